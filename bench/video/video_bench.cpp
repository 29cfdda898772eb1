// Frames a second of the video exporter against a plain FFmpeg-library loop doing the same work (see
// plain_export.h), on the same stretch of camera-like stills, in the same run, the two sides taking
// turns round by round. Target: ours at least 0.9 of the plain loop's rate.
//
//   video_bench [--smoke | --survey] STILL
//
// STILL is a recorded still (bench/frames/stills/still_640x480.jpg); the stretch is made from it. Rates
// are given per second of process CPU time (both sides run the encoder's own threads, so all of them
// count; what the code costs, whatever else the shared machine runs) and per second of elapsed time.
// Each figure is the best of the rounds: on a loaded machine the best round is the least disturbed.
// --smoke runs one short round and checks that both sides write every frame (ctest).
// --survey adds the plain loop under x264's faster and slower presets with their file sizes, to justify
// the exporter's choice.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "bench/video/bench_stills.h"
#include "bench/video/plain_export.h"
#include "tests/support/temp_folder.h"
#include "video/encoder_settings.h"
#include "video/video_exporter.h"

namespace {

constexpr int kFrames = 120;
constexpr int kRounds = 7;
constexpr int kSmokeFrames = 10;

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Rates {
    double cpu = 0;
    double wall = 0;
};

// Runs one export of `frames` frames and keeps the better rates.
template <typename Export>
void Measure(Rates& best, int frames, Export&& run) {
    const double cpuStart = ProcessSeconds(), wallStart = WallSeconds();
    const int written = run();
    const double cpu = ProcessSeconds() - cpuStart, wall = WallSeconds() - wallStart;
    if (written != frames) throw std::runtime_error("an export wrote " + std::to_string(written) + " frames");
    best.cpu = std::max(best.cpu, frames / cpu);
    best.wall = std::max(best.wall, frames / wall);
}

void Survey(const std::vector<std::string>& stills, const std::string& folder) {
    std::printf("%-28s %12s %12s\n", "plain loop, x264 preset", "process CPU", "bytes");
    for (const char* preset : {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium"}) {
        const std::string output = folder + "/survey.mp4";
        Rates best;
        for (int round = 0; round < 3; ++round) {
            Measure(best, static_cast<int>(stills.size()),
                    [&] { return bench::PlainExport(stills, output, video::kDefaultFramesPerSecond, preset); });
        }
        std::printf("%-28s %12.1f %12ju\n", preset, best.cpu,
                    static_cast<uintmax_t>(std::filesystem::file_size(output)));
    }
}

int Run(const std::string& still, bool smoke, bool survey) {
    const int frames = smoke ? kSmokeFrames : kFrames;
    const int rounds = smoke ? 1 : kRounds;
    const testing_support::TempFolder scratch;
    const std::string folder = scratch.Root().string();
    const std::vector<std::string> stills = bench::WriteStretch(still, folder, frames);
    const std::string ours = folder + "/ours.mp4", plain = folder + "/plain.mp4";

    std::printf("video_bench: %d stills made from %s, %d rounds, %s preset, load average before: %s\n", frames,
                still.c_str(), rounds, video::kH264Preset, LoadAverage().c_str());
    Rates oursBest, plainBest;
    for (int round = 0; round < rounds; ++round) {
        Measure(oursBest, frames, [&] {
            video::VideoExporter exporter({.outputPath = ours});
            for (const std::string& path : stills) exporter.AddStill(path);
            const video::ExportResult result = exporter.Finish();
            if (!result.Ok()) throw std::runtime_error(result.error);
            return result.framesWritten;
        });
        Measure(plainBest, frames, [&] { return bench::PlainExport(stills, plain, video::kDefaultFramesPerSecond); });
    }
    std::printf("%-28s %12s %12s\n", "frames a second", "process CPU", "elapsed");
    std::printf("%-28s %12.1f %12.1f\n", "exporter (TurboJPEG decode)", oursBest.cpu, oursBest.wall);
    std::printf("%-28s %12.1f %12.1f\n", "plain FFmpeg loop (mjpeg)", plainBest.cpu, plainBest.wall);
    const double ratio = oursBest.cpu / plainBest.cpu;
    std::printf("%-28s %12.3f %12.3f   (target >= 0.900 on CPU)%s\n", "exporter / plain", ratio,
                oursBest.wall / plainBest.wall, ratio >= 0.9 ? "" : "  BELOW TARGET");
    std::printf("file sizes: exporter %ju bytes, plain %ju bytes; load average after: %s\n",
                static_cast<uintmax_t>(std::filesystem::file_size(ours)),
                static_cast<uintmax_t>(std::filesystem::file_size(plain)), LoadAverage().c_str());
    if (survey) Survey(stills, folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics would bury the table
    const std::string option = argc == 3 ? argv[1] : "";
    const bool smoke = option == "--smoke", survey = option == "--survey";
    if (argc != 2 && !smoke && !survey) {
        std::fprintf(stderr, "usage: video_bench [--smoke | --survey] STILL\n");
        return 2;
    }
    try {
        return Run(argv[argc - 1], smoke, survey);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "video_bench: %s\n", error.what());
        return 1;
    }
}
