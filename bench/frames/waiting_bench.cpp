// What waiting between frames costs the bare TurboJPEG loop itself. A server at concurrency 1 answers a
// frame, then waits for its client's next request; the plain loop never waits. This runs the bare loop
// three ways and gives the CPU time of the JPEG work alone, per frame:
//   alone       frame after frame, as frames_bench runs it;
//   other CPU   each frame handed to a peer process on the other CPU, waiting for its one-byte answer;
//   same CPU    the same, with the peer on this loop's CPU, so the CPU never idles while the loop waits.
// On a virtual machine an idle CPU may lose its caches to the host; the difference between the rows is
// what the server's wait costs before it does any HTTP work (bench/nextframe/run prints it).
//
//   waiting_bench STILL QUALITY [FRAMES]

#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/frames/bare_loop.h"
#include "platform/jpeg/jpeg_library.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool PinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

bool WriteExactly(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t wrote = write(fd, bytes, size);
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

bool ReadExactly(int fd, void* data, size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The peer: reads each frame (its size, then its bytes) and answers one byte, until the socket closes.
[[noreturn]] void Peer(int fd) {
    std::vector<unsigned char> frame;
    uint64_t size = 0;
    while (ReadExactly(fd, &size, sizeof size)) {
        frame.resize(size);
        if (!ReadExactly(fd, frame.data(), frame.size()) || !WriteExactly(fd, "k", 1)) break;
    }
    _exit(0);
}

// Seconds of this thread's CPU per frame of JPEG work, best of `rounds`; with a peer CPU (>= 0), each
// frame is sent to a peer process pinned there and its answer awaited before the next frame.
double SecondsPerFrame(bench::BareLoop& loop, int quality, int frames, int rounds, int loopCpu, int peerCpu) {
    int sockets[2] = {-1, -1};
    pid_t peer = -1;
    if (peerCpu >= 0) {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) throw std::runtime_error("socketpair failed");
        peer = fork();
        if (peer < 0) throw std::runtime_error("fork failed");
        if (peer == 0) {
            close(sockets[0]);
            PinTo(peerCpu);
            Peer(sockets[1]);
        }
        close(sockets[1]);
    }
    PinTo(loopCpu);
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        double jpegSeconds = 0;
        for (int i = 0; i < frames; ++i) {
            const double start = ThreadSeconds();
            const uint64_t size = loop.Frame(quality);
            jpegSeconds += ThreadSeconds() - start;
            if (peer > 0) {
                char answer = 0;
                if (!WriteExactly(sockets[0], &size, sizeof size) || !WriteExactly(sockets[0], loop.Output(), size) ||
                    !ReadExactly(sockets[0], &answer, 1)) {
                    throw std::runtime_error("the peer went away");
                }
            }
        }
        best = std::min(best, jpegSeconds / frames);
    }
    if (peer > 0) {
        close(sockets[0]);
        waitpid(peer, nullptr, 0);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STILL QUALITY [FRAMES]\n", argv[0]);
        return 2;
    }
    const std::string still = argv[1];
    const int quality = std::stoi(argv[2]);
    const int frames = argc > 3 ? std::stoi(argv[3]) : 100;
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    try {
        bench::BareLoop loop(bench::ReadAll(still), platform::jpeg::TurboDecodeFlags(),
                             platform::jpeg::TurboEncodeFlags());
        const int rounds = 7;
        double alone = 1e9, otherCpu = 1e9, sameCpu = 1e9;
        // The arrangements take turns, so that all see the same machine load.
        for (int turn = 0; turn < 3; ++turn) {
            alone = std::min(alone, SecondsPerFrame(loop, quality, frames, rounds, 0, -1));
            if (cpus > 1) otherCpu = std::min(otherCpu, SecondsPerFrame(loop, quality, frames, rounds, 0, 1));
            sameCpu = std::min(sameCpu, SecondsPerFrame(loop, quality, frames, rounds, 0, 0));
        }
        std::printf("bare loop, CPU time of the JPEG work a frame (best of %d rounds of %d frames):\n", 3 * rounds,
                    frames);
        std::printf("  alone                      %7.3f ms  %7.1f frames/s  1.00x\n", alone * 1e3, 1 / alone);
        if (cpus > 1) {
            std::printf("  waiting, peer on other CPU %7.3f ms  %7.1f frames/s  %.2fx\n", otherCpu * 1e3, 1 / otherCpu,
                        alone / otherCpu);
        }
        std::printf("  waiting, peer on same CPU  %7.3f ms  %7.1f frames/s  %.2fx\n", sameCpu * 1e3, 1 / sameCpu,
                    alone / sameCpu);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "waiting_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
