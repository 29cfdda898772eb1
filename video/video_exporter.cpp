/*
 * Runs one export: options are checked at construction and any problem is stored as the error.
 * Each AddStill decodes a still, opens the temporary file and the MP4 writer when the first still
 * decodes, scales the still into the writer's next frame and writes it. Fail records the error and
 * drops both the writer's output and the temporary file, which stops later AddStill calls. Finish
 * either commits the file by renaming it into place or fails, and reports counts that Progress
 * also exposes through atomics.
 */
#include "video/video_exporter.h"

#include <utility>

namespace video {

namespace {

constexpr int kFastestFrameRate = 120;
// H.264's levels stop at 8192 pixels a side.
constexpr int kLargestSide = 8192;

std::string CheckOptions(const ExportOptions& options) {
    if (options.outputPath.empty()) return "no output file given";
    if (options.framesPerSecond < 1 || options.framesPerSecond > kFastestFrameRate) {
        return "the frame rate must be 1 to " + std::to_string(kFastestFrameRate) + " frames a second";
    }
    if (options.size.width < 0 || options.size.height < 0 || options.size.width > kLargestSide ||
        options.size.height > kLargestSide) {
        return "the video size must be 0 to " + std::to_string(kLargestSide) + " pixels a side";
    }
    return {};
}

std::string SizeText(FrameSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

VideoExporter::VideoExporter(ExportOptions options)
    : options_(std::move(options)), part_(options_.outputPath), error_(CheckOptions(options_)) {}

VideoExporter::~VideoExporter() {
    writer_.Abandon();
    part_.Discard();
}

void VideoExporter::Cancel() {
    cancelled_ = true;
}

ExportProgress VideoExporter::Progress() const {
    // totalFrames is the caller's estimate; the two counters are read separately, so a concurrent
    // AddStill can land between them.
    return {framesWritten_.load(), stillsSkipped_.load(), options_.totalFrames};
}

std::string VideoExporter::Fail(std::string error) {
    error_ = std::move(error);
    writer_.Abandon();
    part_.Discard();
    return error_;
}

bool VideoExporter::Start(FrameSize stillSize) {
    size_ = OutputSize(stillSize, options_.size);
    // The requested size was checked in CheckOptions, but the size derived from the still is
    // checked again here.
    if (size_.width > kLargestSide || size_.height > kLargestSide) {
        Fail("the video would be " + SizeText(size_) + ", more than " + std::to_string(kLargestSide) + " a side");
        return false;
    }
    std::string error = part_.Create();
    // The writer is opened only when the temporary file exists, and it writes to that temporary
    // path, never to the destination.
    if (error.empty()) error = writer_.Open(part_.Path(), size_, options_.framesPerSecond);
    if (!error.empty()) Fail(error);
    return error.empty();
}

bool VideoExporter::AddStill(const std::string& path) {
    if (Stopped()) return false;
    const std::optional<DecodedStill> still = reader_.Read(path);
    if (!still) {
        // Returning true lets the caller carry on with the next still.
        ++stillsSkipped_;
        return true;
    }
    // Only the first decoded still opens the file; later stills of another size are scaled into
    // the same frame size.
    if (!writer_.IsOpen() && !Start({still->width, still->height})) return false;
    std::string error;
    AVFrame* frame = writer_.NextFrame(error);
    if (!frame) {
        Fail(error);
        return false;
    }
    if (!scaler_.Scale(*still, *frame)) {
        // The frame buffer is overwritten whole by the next still, so nothing of this one is encoded.
        ++stillsSkipped_;
        return true;
    }
    error = writer_.WriteFrame();
    if (!error.empty()) {
        Fail(error);
        return false;
    }
    ++framesWritten_;
    return true;
}

ExportResult VideoExporter::Finish() {
    ExportResult result;
    result.stillsSkipped = stillsSkipped_;
    if (finished_) {
        result.error = "the export was already finished";
        return result;
    }
    finished_ = true;
    // A cancel wins over any earlier error: Fail replaces error_ with the cancel message.
    if (cancelled_) {
        result.cancelled = true;
        Fail("the export was cancelled");
    } else if (error_.empty() && !writer_.IsOpen()) {
        Fail(stillsSkipped_ > 0 ? "none of the " + std::to_string(stillsSkipped_) + " stills could be read"
                                : "there are no stills to export");
    } else if (error_.empty()) {
        std::string error = writer_.Finish();
        if (error.empty()) error = part_.Commit();
        if (!error.empty()) Fail(error);
    }
    result.error = error_;
    // Frame count and size are reported only for a committed file; a failed result keeps just the
    // skip count.
    if (result.Ok()) {
        result.framesWritten = framesWritten_;
        result.size = size_;
    }
    return result;
}

}  // namespace video
