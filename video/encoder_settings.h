#pragma once

// How the exporter encodes, in one place so that the benchmark's plain FFmpeg loop can use the same.

namespace video {

// x264's "veryfast": on 640x480 camera stills about twice as fast as its default "medium", with files no
// larger at this quality; "superfast" and "ultrafast" are quicker but make files 1.4 to 2 times the size
// (video_bench --survey). An export is waited for on a machine that is also recording.
constexpr const char* kH264Preset = "veryfast";
// x264's default constant quality: camera stills stay clean without a bitrate to guess.
constexpr const char* kH264Crf = "23";
// A key frame every two seconds of video, so a browser seeks without decoding far.
constexpr int kKeyFrameSeconds = 2;
// Browsers and common players open 4:2:0 H.264 only.
constexpr const char* kPreferredEncoder = "libx264";
// The index goes before the frames, so a browser can play the file while it still downloads.
constexpr const char* kMovFlags = "+faststart";

}  // namespace video
