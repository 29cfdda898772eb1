/*
 * Transcodes JPEG stills into one H.264 MP4 with FFmpeg's libraries. Each file is read into a
 * packet, decoded by the MJPEG decoder, converted by swscale to YUV 4:2:0, encoded and muxed. The
 * encoder, frame buffer, scaler and muxer are set up from the first decoded still, and later
 * stills are scaled with that still's size and pixel format. Drain moves the packets the encoder
 * has ready into the file after each frame and once more after the flush. Failures come out as
 * exceptions from Check, and the count returned is the number of frames sent to the encoder.
 */
#include "bench/video/plain_export.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "video/encoder_settings.h"

namespace bench {

namespace {

// FFmpeg reports errors as negative values; zero and positive results pass.
void Check(int status, const char* what) {
    if (status < 0) throw std::runtime_error(std::string(what) + " failed");
}

// The loop ends at the first nonzero result, meaning the encoder needs more input or is fully
// flushed. Timestamps go from the encoder's 1/fps base to the stream's base, which the muxer may
// change when writing the header. For example, pts 30 at 1/30 becomes 15360 if the stream uses
// 1/15360.
void Drain(AVCodecContext* encoder, AVPacket* packet, AVFormatContext* format, AVStream* stream) {
    while (avcodec_receive_packet(encoder, packet) == 0) {
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "writing a packet");
    }
}

}  // namespace

int PlainExport(const std::vector<std::string>& stills, const std::string& output, int framesPerSecond,
                const char* preset) {
    const AVCodec* mjpeg = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    const AVCodec* h264 = avcodec_find_encoder_by_name(video::kPreferredEncoder);
    if (!mjpeg || !h264) throw std::runtime_error("no MJPEG decoder or no H.264 encoder");
    AVCodecContext* decoder = avcodec_alloc_context3(mjpeg);
    Check(avcodec_open2(decoder, mjpeg, nullptr), "opening the decoder");

    AVCodecContext* encoder = avcodec_alloc_context3(h264);
    AVFrame* decoded = av_frame_alloc();
    AVFrame* picture = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    int frames = 0;
    for (const std::string& still : stills) {
        std::ifstream in(still, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The packet is allocated at exactly the file's size, and the bytes are copied in.
        Check(av_new_packet(packet, static_cast<int>(bytes.size())), "making a packet");
        std::copy(bytes.begin(), bytes.end(), packet->data);
        Check(avcodec_send_packet(decoder, packet), "decoding");
        // Released here so the same packet can be reused by Drain.
        av_packet_unref(packet);
        // Each packet must yield its frame right away; anything else throws.
        Check(avcodec_receive_frame(decoder, decoded), "decoding");
        if (!format) {  // the first still sets the size, as in the exporter
            encoder->width = decoded->width;
            encoder->height = decoded->height;
            encoder->pix_fmt = AV_PIX_FMT_YUV420P;
            // With a time base of 1/fps and pts counting frames, each frame lasts one tick.
            encoder->time_base = {1, framesPerSecond};
            encoder->framerate = {framesPerSecond, 1};
            // For example, at 30 fps with a two-second setting, a key frame comes at least every
            // 60 frames.
            encoder->gop_size = framesPerSecond * video::kKeyFrameSeconds;
            encoder->color_range = AVCOL_RANGE_MPEG;
            encoder->colorspace = AVCOL_SPC_SMPTE170M;
            encoder->color_primaries = AVCOL_PRI_SMPTE170M;
            encoder->color_trc = AVCOL_TRC_SMPTE170M;
            // MP4 needs the codec headers in extradata, and this must be set before avcodec_open2.
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            // A null preset falls back to the exporter's preset.
            av_opt_set(encoder->priv_data, "preset", preset ? preset : video::kH264Preset, 0);
            av_opt_set(encoder->priv_data, "crf", video::kH264Crf, 0);
            Check(avcodec_open2(encoder, h264, nullptr), "opening the encoder");
            picture->format = AV_PIX_FMT_YUV420P;
            picture->width = decoded->width;
            picture->height = decoded->height;
            Check(av_frame_get_buffer(picture, 0), "making a frame");
            scaler = sws_getContext(decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                                    decoded->width, decoded->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                                    nullptr);
            const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
            // Source range 1 means full (JPEG) and destination range 0 means limited (video),
            // matching the MPEG range tag above. Brightness is 0, and contrast and saturation are
            // 1.0 in 16.16 fixed point.
            sws_setColorspaceDetails(scaler, bt601, 1, bt601, 0, 0, 1 << 16, 1 << 16);
            const std::string url = "file:" + output;
            // The "file:" prefix makes the path be opened as a plain file even if it contains a
            // colon.
            Check(avformat_alloc_output_context2(&format, nullptr, "mp4", url.c_str()), "making the muxer");
            stream = avformat_new_stream(format, nullptr);
            stream->time_base = encoder->time_base;
            // Copied after the encoder is opened so that the stream description carries its
            // extradata.
            Check(avcodec_parameters_from_context(stream->codecpar, encoder), "describing the stream");
            Check(avio_open(&format->pb, url.c_str(), AVIO_FLAG_WRITE), "creating the file");
            AVDictionary* options = nullptr;
            av_dict_set(&options, "movflags", video::kMovFlags, 0);
            Check(avformat_write_header(format, &options), "writing the header");
            av_dict_free(&options);
        }
        // The encoder may still reference the previous buffer; if so, a fresh one is allocated
        // before scaling into it.
        Check(av_frame_make_writable(picture), "making the frame writable");
        sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, picture->data, picture->linesize);
        av_frame_unref(decoded);
        picture->pts = frames++;
        Check(avcodec_send_frame(encoder, picture), "encoding");
        Drain(encoder, packet, format, stream);
    }
    // A null muxer means `stills` was empty: nothing was opened, and 0 is returned.
    if (format) {
        // A null frame starts the flush; Drain then collects the delayed packets before the
        // trailer is written.
        Check(avcodec_send_frame(encoder, nullptr), "flushing");
        Drain(encoder, packet, format, stream);
        Check(av_write_trailer(format), "writing the index");
        avio_closep(&format->pb);
        avformat_free_context(format);
    }
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&picture);
    av_frame_free(&decoded);
    avcodec_free_context(&encoder);
    avcodec_free_context(&decoder);
    return frames;
}

}  // namespace bench
