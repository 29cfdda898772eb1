#pragma once

// An H.264 encoder and an MP4 muxer writing to one file, through libavcodec and libavformat.

#include <string>

#include "video/output_size.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace video {

class Mp4Writer {
public:
    Mp4Writer() = default;
    ~Mp4Writer();  // abandons an unfinished file: closes it as it is
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    // Opens the encoder and the file at `path` (created or truncated) for frames of `size`. Every call
    // below returns the error text, empty on success.
    std::string Open(const std::string& path, FrameSize size, int framesPerSecond);
    bool IsOpen() const { return format_ != nullptr; }

    // The frame to fill for the next picture, writable, yuv420p of the opened size; null on failure.
    AVFrame* NextFrame(std::string& error);
    // Encodes the frame NextFrame gave as the next picture.
    std::string WriteFrame();
    // Drains the encoder, writes the index ahead of the frames and closes the file.
    std::string Finish();
    // Closes the file as it is; what was written is to be thrown away.
    void Abandon();

private:
    std::string OpenEncoder(FrameSize size, int framesPerSecond);
    std::string OpenFile(const std::string& path, int framesPerSecond);
    std::string Send(const AVFrame* frame);

    AVCodecContext* encoder_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    long long nextPts_ = 0;
};

}  // namespace video
