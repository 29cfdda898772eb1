/*
 * Encodes yuv420p frames as H.264 and muxes them into an MP4 file through libavcodec and
 * libavformat. Open builds the encoder first and then the file and its header. The caller then
 * repeats NextFrame, fills the frame and calls WriteFrame, and Finish drains the encoder, writes
 * the trailer and closes the file. Every step returns error text, and a failed Open, or any
 * Finish, ends in Abandon, which frees every FFmpeg object and resets the timestamp counter so the
 * writer can open again. IsOpen follows format_, which is set only once OpenFile runs.
 */
#include "video/mp4_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "video/av_error.h"
#include "video/encoder_settings.h"

namespace video {

namespace {

// Options a codec or muxer did not take are left in the dictionary; they are harmless (another H.264
// encoder than x264 has no preset), so the dictionary is just freed.
struct Options {
    AVDictionary* entries = nullptr;
    // Frees whatever entries the codec or muxer left behind, on every return path.
    ~Options() { av_dict_free(&entries); }
    void Set(const char* key, const char* value) { av_dict_set(&entries, key, value, 0); }
};

const AVCodec* FindH264Encoder() {
    // The named preferred encoder is tried first, then any H.264 encoder the build has.
    if (const AVCodec* preferred = avcodec_find_encoder_by_name(kPreferredEncoder)) return preferred;
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

}  // namespace

Mp4Writer::~Mp4Writer() {
    Abandon();
}

std::string Mp4Writer::Open(const std::string& path, FrameSize size, int framesPerSecond) {
    if (IsOpen()) return "the video file is already open";
    std::string error = OpenEncoder(size, framesPerSecond);
    // The file is opened after the encoder because the stream copies its parameters from the open
    // encoder.
    if (error.empty()) error = OpenFile(path, framesPerSecond);
    // Abandon frees whatever was built before the failure.
    if (!error.empty()) Abandon();
    return error;
}

std::string Mp4Writer::OpenEncoder(FrameSize size, int framesPerSecond) {
    const AVCodec* codec = FindH264Encoder();
    if (!codec) return "no H.264 encoder in this FFmpeg build";
    encoder_ = avcodec_alloc_context3(codec);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!encoder_ || !frame_ || !packet_) return "out of memory for the encoder";
    encoder_->width = size.width;
    encoder_->height = size.height;
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    // With a time base of 1/fps, each frame's pts advances by 1; at 10 fps the group size is 20,
    // so a key frame comes every 20 frames.
    encoder_->time_base = {1, framesPerSecond};
    encoder_->framerate = {framesPerSecond, 1};
    encoder_->gop_size = framesPerSecond * kKeyFrameSeconds;
    // These tags mark the video as limited-range BT.601, matching what FrameScaler produces.
    encoder_->color_range = AVCOL_RANGE_MPEG;
    encoder_->colorspace = AVCOL_SPC_SMPTE170M;
    encoder_->color_primaries = AVCOL_PRI_SMPTE170M;
    encoder_->color_trc = AVCOL_TRC_SMPTE170M;
    encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;  // MP4 keeps the parameter sets in its index
    Options options;
    options.Set("preset", kH264Preset);
    options.Set("crf", kH264Crf);
    if (const int status = avcodec_open2(encoder_, codec, &options.entries); status < 0) {
        return std::string("cannot open the H.264 encoder ") + codec->name + ": " + AvErrorText(status);
    }
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = size.width;
    frame_->height = size.height;
    // Alignment 0 lets FFmpeg choose the buffer alignment itself.
    if (const int status = av_frame_get_buffer(frame_, 0); status < 0) {
        return "cannot make a frame buffer: " + AvErrorText(status);
    }
    return {};
}

std::string Mp4Writer::OpenFile(const std::string& path, int framesPerSecond) {
    // "file:" keeps a name with a colon from being read as another protocol; the muxer reopens the
    // same name to move the index to the front.
    const std::string url = "file:" + path;
    // Both the status and format_ are checked before the context is used.
    if (avformat_alloc_output_context2(&format_, nullptr, "mp4", url.c_str()) < 0 || !format_) {
        return "this FFmpeg build cannot write MP4";
    }
    stream_ = avformat_new_stream(format_, nullptr);
    if (!stream_) return "out of memory for the video stream";
    // The muxer may change this time base when it writes the header, so Send rescales every
    // packet.
    stream_->time_base = encoder_->time_base;
    stream_->avg_frame_rate = encoder_->framerate;
    if (const int status = avcodec_parameters_from_context(stream_->codecpar, encoder_); status < 0) {
        return "cannot describe the video stream: " + AvErrorText(status);
    }
    // Creates the file or truncates an existing one.
    if (const int status = avio_open(&format_->pb, url.c_str(), AVIO_FLAG_WRITE); status < 0) {
        return "cannot create " + path + ": " + AvErrorText(status);
    }
    Options options;
    options.Set("movflags", kMovFlags);
    if (const int status = avformat_write_header(format_, &options.entries); status < 0) {
        return "cannot write the start of " + path + ": " + AvErrorText(status);
    }
    return {};
}

AVFrame* Mp4Writer::NextFrame(std::string& error) {
    if (!IsOpen()) {
        error = "the video file is not open";
        return nullptr;
    }
    // The encoder may still hold the previous picture; this copies it away only when it does.
    if (const int status = av_frame_make_writable(frame_); status < 0) {
        error = "cannot get a frame buffer: " + AvErrorText(status);
        return nullptr;
    }
    return frame_;
}

std::string Mp4Writer::WriteFrame() {
    if (!IsOpen()) return "the video file is not open";
    // pts counts frames 0, 1, 2…, so frame n is shown at n/fps seconds.
    frame_->pts = nextPts_++;
    return Send(frame_);
}

// A null frame tells the encoder to flush; either way, the loop writes every packet the encoder
// can hand over now.
std::string Mp4Writer::Send(const AVFrame* frame) {
    if (const int status = avcodec_send_frame(encoder_, frame); status < 0) {
        return "the encoder refused a frame: " + AvErrorText(status);
    }
    while (true) {
        const int status = avcodec_receive_packet(encoder_, packet_);
        // EAGAIN means the encoder wants more input and EOF means it is fully drained; both are
        // normal ends.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return {};
        if (status < 0) return "the encoder failed: " + AvErrorText(status);
        // Converts from the encoder's time base to the stream's, which the header may have
        // changed.
        av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // Takes the packet's data whether it succeeds or not.
        if (const int written = av_interleaved_write_frame(format_, packet_); written < 0) {
            return "cannot write the video: " + AvErrorText(written);
        }
    }
}

std::string Mp4Writer::Finish() {
    if (!IsOpen()) return "the video file is not open";
    // Flushing emits the frames the encoder still buffers before the trailer is written.
    std::string error = Send(nullptr);
    if (error.empty()) {
        if (const int status = av_write_trailer(format_); status < 0) {
            error = "cannot complete the video: " + AvErrorText(status);
        }
    }
    // Write errors in buffered I/O may not show up in earlier calls, so the I/O context's error is
    // checked.
    if (error.empty() && format_->pb->error < 0) error = "cannot write the video: " + AvErrorText(format_->pb->error);
    if (error.empty()) {
        // Closing flushes the last bytes, so its failure also counts as a failed export.
        if (const int status = avio_closep(&format_->pb); status < 0) {
            error = "cannot close the video: " + AvErrorText(status);
        }
    }
    // Abandon also runs after a successful Finish to free the contexts; the file is already closed
    // by then.
    Abandon();
    return error;
}

void Mp4Writer::Abandon() {
    if (format_) {
        // The I/O handle is closed first because freeing the format context alone does not close
        // it.
        avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
        stream_ = nullptr;
    }
    // These free functions take pointer-to-pointer and set it to null, so Abandon can run again
    // from the destructor.
    avcodec_free_context(&encoder_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    // A reopened writer starts its timestamps at zero.
    nextPts_ = 0;
}

}  // namespace video
