/*
 * Runs each viewer slot's clip export on a thread of its own. Start replaces a slot's job after
 * stopping the old one, Status polls the job's atomic flag and joins the worker once it has ended,
 * and FinishedFile hands out the path only for a job that ended successfully. The destructor and
 * Start both go through Stop, which cancels and then joins.
 */
#include "server/app/endpoints/clip_exports.h"

namespace app {

namespace {

/// Clips of real footage play at the recorder's busiest pace.
constexpr int kClipFramesPerSecond = 10;

}  // namespace

ClipExports::~ClipExports() {
    for (auto& job : jobs_) {
        if (job) Stop(*job);
    }
}

void ClipExports::Stop(Job& job) {
    if (job.exporter) job.exporter->Cancel();
    if (job.worker.joinable()) job.worker.join();
}

void ClipExports::Start(int slot, std::vector<std::string> stills, std::string outputPath) {
    // at() throws std::out_of_range for a slot outside 0..10.
    auto& job = jobs_.at(static_cast<std::size_t>(slot));
    // The old worker is cancelled and joined before its Job is destroyed, because that worker
    // holds a raw pointer to it.
    if (job) Stop(*job);
    job = std::make_unique<Job>();
    job->path = outputPath;
    job->totalFrames = static_cast<int>(stills.size());
    job->exporter = std::make_unique<video::VideoExporter>(video::ExportOptions{
        .outputPath = outputPath, .framesPerSecond = kClipFramesPerSecond, .totalFrames = job->totalFrames});
    Job* running = job.get();
    // The raw pointer stays valid for the worker's whole run: a Job is replaced or destroyed only
    // after Stop has joined its thread.
    running->worker = std::thread([running, stills = std::move(stills)] {
        for (const std::string& still : stills) {
            // The loop stops at the first still the exporter refuses, and Finish still runs to
            // produce the result.
            if (!running->exporter->AddStill(still)) break;
        }
        running->result = running->exporter->Finish();
        // Stored after `result` is written, so a reader that sees true also sees the finished
        // result.
        running->ended.store(true);
    });
}

ClipStatus ClipExports::Status(int slot) {
    const auto& job = jobs_.at(static_cast<std::size_t>(slot));
    ClipStatus status;
    if (!job) return status;
    status.totalFrames = job->totalFrames;
    if (!job->ended.load()) {
        status.state = ClipStatus::State::Running;
        status.framesWritten = job->exporter->Progress().framesWritten;
        return status;
    }
    // The joinable check keeps a second Status call on the same job from joining twice.
    if (job->worker.joinable()) job->worker.join();
    status.framesWritten = job->result.framesWritten;
    status.error = job->result.error;
    status.state = job->result.Ok() ? ClipStatus::State::Done : ClipStatus::State::Failed;
    return status;
}

std::string ClipExports::FinishedFile(int slot) {
    const ClipStatus status = Status(slot);
    return status.state == ClipStatus::State::Done ? jobs_.at(static_cast<std::size_t>(slot))->path : std::string();
}

}  // namespace app
