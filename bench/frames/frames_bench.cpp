// Frames a second of LoadFrameBytes against a bare TurboJPEG decode-then-encode loop on the same stills,
// measured in the same run, the sides taking turns round by round. The bare loop is the limit: the still
// already in memory, codec instances and buffers made once, the same flags as our JPEG layer. Target: the
// bare loop's CPU rate over ours within 1.1.
//
//   frames_bench [--smoke] [--survey] STILLS_DIR
//   frames_bench --count N ours|bare|bare-bu STILL QUALITY
//
// The table gives CPU rates (frames per second of this thread's CPU time: what the code costs, whatever
// else the shared machine runs) and the bare loop's wall rate as well (frames per second of elapsed time,
// which bench/nextframe/run sets beside the server's wall rate). Each figure is the best of many short
// rounds: on a loaded machine the best round is the least disturbed one.
//
// --smoke runs each case a few times and checks that both sides produce the same bytes (ctest).
// --survey adds the bare loop under each choice of DCT (decoding and encoding) and upsampling, with the
// error of what a viewer sees against the recorded still itself, to justify the flags our layer uses, and
// the bare loop with its pixel rows on a 32-byte boundary, which our bitmaps avoid.
// --count runs exactly N frames of one side and nothing else, for instruction counts and page-fault
// counts that repeat from run to run (bench/frames/count, perf stat); it times nothing.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include <turbojpeg.h>

#include "bench/frames/bare_loop.h"
#include "platform/jpeg/jpeg_library.h"
#include "server/http/bodies/load_frame_bytes.h"

namespace {

using bench::BareLoop;
using bench::kPlainBlockOffset;
using bench::ReadAll;

// Thread CPU time, not wall time: the machine is shared, and time spent waiting for a core says
// nothing about the code. Both sides run on this one thread.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

struct Options {
    bool smoke = false;
    bool survey = false;
    std::string stillsDir;  // with --count: the still itself
    int countFrames = 0;
    std::string countSide;
    std::string countQuality;
};

struct Rates {
    double cpu = 0;   // frames per second of thread CPU time
    double wall = 0;  // frames per second of elapsed time
    void KeepBest(const Rates& other) {
        cpu = std::max(cpu, other.cpu);
        wall = std::max(wall, other.wall);
    }
};

// Frames a second of `frame`, best of `rounds` rounds of at least `seconds` of CPU time each.
template <typename Frame>
Rates FramesPerSecond(Frame&& frame, int rounds, double seconds, int minimumFrames) {
    Rates best;
    for (int round = 0; round < rounds; ++round) {
        int frames = 0;
        const auto start = Clock::now();
        const auto wallStart = std::chrono::steady_clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            frame();
            ++frames;
            elapsed = Clock::now() - start;
        } while (elapsed.count() < seconds || frames < minimumFrames);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        best.KeepBest({frames / elapsed.count(), frames / wall.count()});
    }
    return best;
}

// Largest difference of any byte between two pixel buffers, and the PSNR in dB.
std::pair<int, double> Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int largest = 0;
    double squares = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        largest = std::max(largest, d);
        squares += double(d) * d;
    }
    const double mse = squares / a.size();
    return {largest, mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse)};
}

// Decodes an encoded result accurately, to compare what a viewer would see.
std::vector<unsigned char> DecodeAccurately(const unsigned char* jpeg, unsigned long size) {
    tjhandle decoder = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    tjDecompressHeader3(decoder, jpeg, size, &width, &height, &subsampling, &colorspace);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * 3 * height);
    tjDecompress2(decoder, jpeg, size, pixels.data(), width, 0, height, TJPF_BGR, 0);
    tjDestroy(decoder);
    return pixels;
}

void Survey(const std::string& name, const std::string& jpeg, const Options& options) {
    struct Variant {
        const char* name;
        int decodeFlags;
        int encodeFlags;
        size_t pixelOffset = kPlainBlockOffset;
    };
    // TurboJPEG decodes with the accurate inverse DCT unless told TJFLAG_FASTDCT, and encodes with the fast
    // forward DCT unless told TJFLAG_ACCURATEDCT.
    const Variant variants[] = {
        {"ours (see jpeg_library)", platform::jpeg::TurboDecodeFlags(), platform::jpeg::TurboEncodeFlags()},
        {"acc. IDCT, fast FDCT", 0, 0},
        {"acc. IDCT, acc. FDCT", 0, TJFLAG_ACCURATEDCT},
        {"fast IDCT, fast FDCT", TJFLAG_FASTDCT, 0},
        {"fast IDCT, acc. FDCT", TJFLAG_FASTDCT, TJFLAG_ACCURATEDCT},
        {"+ FASTUPSAMPLE", TJFLAG_FASTUPSAMPLE, 0},
        {"rows 32-byte aligned", 0, 0, 0}};
    // What the camera recorded, decoded accurately: the picture every choice is measured against.
    const auto recordedPixels =
        DecodeAccurately(reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    for (const int quality : {65, 10}) {
        for (const Variant& variant : variants) {
            BareLoop loop(jpeg, variant.decodeFlags, variant.encodeFlags, 0, variant.pixelOffset);
            const double fps = FramesPerSecond([&] { loop.Frame(quality); }, 3, 0.4, 3).cpu;
            const auto size = loop.Frame(quality);
            const auto [largest, psnr] = Compare(recordedPixels, DecodeAccurately(loop.Output(), size));
            std::printf("  survey %-20s q%-3d %-23s %8.1f fps %8lu bytes  vs recorded: max diff %3d, PSNR %6.2f dB\n",
                        name.c_str(), quality, variant.name, fps, size, largest, psnr);
        }
    }
}

// Fixed work for counting tools: N frames of one side, each behind a call of its own name.
[[gnu::noinline]] void OursFrames(const std::string& path, int quality, int frames) {
    std::string body;
    server::http::FrameWorkspace workspace;
    for (int i = 0; i < frames; ++i) server::http::LoadFrameBytes(path, body, quality, workspace);
}

[[gnu::noinline]] void BareFrames(BareLoop& loop, int quality, int frames) {
    for (int i = 0; i < frames; ++i) loop.Frame(quality);
}

int Count(const Options& options) {
    const int quality = std::stoi(options.countQuality);
    if (options.countSide == "ours") {
        OursFrames(options.stillsDir, quality, options.countFrames);
        return 0;
    }
    if (options.countSide != "bare" && options.countSide != "bare-bu") throw std::runtime_error("unknown side");
    BareLoop loop(ReadAll(options.stillsDir), platform::jpeg::TurboDecodeFlags(), platform::jpeg::TurboEncodeFlags(),
                  options.countSide == "bare-bu" ? TJFLAG_BOTTOMUP : 0);
    BareFrames(loop, quality, options.countFrames);
    return 0;
}

int Run(const Options& options) {
    const char* stills[] = {"still_640x480.jpg", "still_1280x720.jpg", "still_1920x1080.jpg"};
    const int rounds = options.smoke ? 1 : 12;
    const double seconds = options.smoke ? 0.0 : 0.15;
    const int minimumFrames = options.smoke ? 2 : 3;
    bool sameBytes = true;
    double worstRatio = 0;
    // Kept for the whole run, as the server keeps its own.
    server::http::FrameWorkspace workspace;

    std::printf("CPU rates in frames per second of CPU time; bare wall in frames per second of elapsed time.\n");
    std::printf("%-20s %3s %9s %9s %9s %9s %9s %8s %10s %10s %5s\n", "still", "q", "bare cpu", "bare-bu", "ours cpu",
                "bare/ours", "bu/ours", "bare wall", "bare bytes", "ours bytes", "same");
    for (const char* still : stills) {
        const std::string path = options.stillsDir + "/" + still;
        const std::string jpeg = ReadAll(path);
        for (const int quality : {65, 10}) {
            const int decodeFlags = platform::jpeg::TurboDecodeFlags(),
                      encodeFlags = platform::jpeg::TurboEncodeFlags();
            BareLoop bare(jpeg, decodeFlags, encodeFlags);
            // The same loop over bottom-up rows, the order a DIB section keeps: what the layout alone costs.
            BareLoop bareBottomUp(jpeg, decodeFlags, encodeFlags, TJFLAG_BOTTOMUP);
            std::string body;
            // Interleave the sides round by round so that all see the same machine load.
            Rates bareRates, bottomUpRates, oursRates;
            for (int round = 0; round < rounds; ++round) {
                bareRates.KeepBest(FramesPerSecond([&] { bare.Frame(quality); }, 1, seconds, minimumFrames));
                bottomUpRates.KeepBest(
                    FramesPerSecond([&] { bareBottomUp.Frame(quality); }, 1, seconds, minimumFrames));
                oursRates.KeepBest(FramesPerSecond(
                    [&] { server::http::LoadFrameBytes(path, body, quality, workspace); }, 1, seconds, minimumFrames));
            }
            const unsigned long bareSize = bare.Frame(quality);
            const bool same = bareSize == body.size() && std::memcmp(bare.Output(), body.data(), bareSize) == 0;
            sameBytes = sameBytes && same;
            const double ratio = bareRates.cpu / oursRates.cpu;
            worstRatio = std::max(worstRatio, ratio);
            std::printf("%-20s %3d %9.1f %9.1f %9.1f %9.3f %9.3f %8.1f %10lu %10zu %5s\n", still, quality,
                        bareRates.cpu, bottomUpRates.cpu, oursRates.cpu, ratio, bottomUpRates.cpu / oursRates.cpu,
                        bareRates.wall, bareSize, body.size(), same ? "yes" : "NO");
        }
        if (options.survey) Survey(still, jpeg, options);
    }
    std::printf("worst bare/ours CPU ratio: %.3f (target <= 1.100)%s\n", worstRatio,
                options.smoke ? " [smoke run: too short to judge speed]" : "");
    if (!sameBytes) std::printf("FAIL: LoadFrameBytes and the bare loop produced different bytes\n");
    return sameBytes ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--smoke") {
            options.smoke = true;
        } else if (argument == "--survey") {
            options.survey = true;
        } else if (argument == "--count" && i + 4 < argc) {
            options.countFrames = std::stoi(argv[++i]);
            options.countSide = argv[++i];
            options.stillsDir = argv[++i];
            options.countQuality = argv[++i];
        } else {
            options.stillsDir = argument;
        }
    }
    if (options.stillsDir.empty()) {
        std::fprintf(stderr,
                     "usage: %s [--smoke] [--survey] STILLS_DIR\n       %s --count N ours|bare|bare-bu STILL QUALITY\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        return options.countFrames > 0 ? Count(options) : Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "frames_bench: %s\n", error.what());
        return 1;
    }
}
