/*
 * Reads exported videos back through external tools and a direct scan of the file. Probe and
 * DecodeRaw build shell commands from quoted paths and send them through Run, which gives empty on
 * any nonzero exit, including the time limit. ffprobe's key=value lines are parsed into
 * StreamFacts, and raw frames are accepted only when their length matches the requested size
 * exactly. TopLevelBoxes walks the file's box headers by itself, with no tool involved.
 */
#include "tests/video/media_probe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace video_test {

namespace {

// Every tool run is bounded, so a hung decoder fails the test instead of blocking it.
constexpr const char* kTimeLimit = "timeout 60 ";

// Wraps the text in single quotes for the shell, turning each embedded quote into '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Standard output of a shell command; empty when it fails.
std::optional<std::string> Run(const std::string& command) {
    // Reads the child's whole output in 64 KiB chunks until end of file.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[65536];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    // A nonzero status counts as failure even when some output was read, so partial output is
    // never returned.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

// Folds the bytes most significant first. For example, 00 00 00 18 gives 24.
uint64_t BigEndian(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Frame `index` (from 0) as raw pixels of `pixelFormat`, `bytes` long; empty when it cannot be decoded.
std::optional<std::string> DecodeRaw(const std::string& file, int index, const char* pixelFormat, size_t bytes) {
    // The comma in eq(n\,index) is escaped so the filter reads it as an argument, not a separator.
    // Passthrough stops frames from being duplicated or dropped, so `index` counts the frames
    // stored in the file.
    auto output =
        Run(std::string(kTimeLimit) + FFMPEG_EXECUTABLE + " -v error -i " + Quoted(file) + " -vf 'select=eq(n\\," +
            std::to_string(index) + ")' -fps_mode passthrough -frames:v 1 -f rawvideo -pix_fmt " + pixelFormat + " -");
    // A length mismatch, for example from decoding at a different size than requested, is treated
    // as a failed decode.
    if (!output || output->size() != bytes) return std::nullopt;
    return output;
}

}  // namespace

// Missing keys read as empty text, which atoi turns into 0.
std::optional<StreamFacts> Probe(const std::string& file) {
    const auto output = Run(std::string(kTimeLimit) + FFPROBE_EXECUTABLE +
                            " -v error -count_frames -select_streams v:0"
                            " -show_entries stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames"
                            ":format=format_name -of default=noprint_wrappers=1 " +
                            Quoted(file));
    if (!output) return std::nullopt;
    std::map<std::string, std::string> fields;
    std::istringstream lines(*output);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    StreamFacts facts;
    facts.container = fields["format_name"];
    facts.codec = fields["codec_name"];
    facts.pixelFormat = fields["pix_fmt"];
    facts.frameRate = fields["r_frame_rate"];
    facts.width = std::atoi(fields["width"].c_str());
    facts.height = std::atoi(fields["height"].c_str());
    facts.frames = std::atoi(fields["nb_read_frames"].c_str());
    return facts;
}

std::vector<std::string> TopLevelBoxes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> boxes;
    in.seekg(0, std::ios::end);
    const uint64_t end = static_cast<uint64_t>(in.tellg());
    uint64_t at = 0;
    // Each box starts with a 4-byte big-endian size and a 4-byte type. A 32-byte box at offset 0
    // moves the walk to offset 32.
    while (at + 8 <= end) {
        unsigned char header[16] = {};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8)) break;
        uint64_t size = BigEndian(header, 4);
        // The type is recorded before the size is checked, so the last entry may be a box whose
        // size ended the walk.
        boxes.emplace_back(reinterpret_cast<char*>(header + 4), 4);
        if (size == 1) {  // a 64-bit size follows the type
            if (!in.read(reinterpret_cast<char*>(header + 8), 8)) break;
            size = BigEndian(header + 8, 8);
        } else if (size == 0) {  // the box runs to the end of the file
            size = end - at;
        }
        // A size below the 8-byte header could not move the walk forward, so the walk stops there
        // instead of looping.
        if (size < 8) break;
        at += size;
    }
    return boxes;
}

// Pixels are packed RGB rows, three bytes each. Callers must keep x below width and y below
// height.
Rgb RgbFrame::At(int x, int y) const {
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

std::optional<RgbFrame> DecodeFrame(const std::string& file, int index, int width, int height) {
    const auto output = DecodeRaw(file, index, "rgb24", static_cast<size_t>(width) * height * 3);
    if (!output) return std::nullopt;
    return RgbFrame{width, height, std::vector<unsigned char>(output->begin(), output->end())};
}

std::optional<std::vector<unsigned char>> DecodeLuma(const std::string& file, int index, int width, int height) {
    const size_t luma = static_cast<size_t>(width) * height;
    // A yuv420p frame is the full luma plane plus two quarter-size chroma planes: 320x240 gives
    // 76800 + 2*19200 = 115200 bytes.
    const auto output = DecodeRaw(file, index, "yuv420p", luma + 2 * (luma / 4));
    if (!output) return std::nullopt;
    // Only the leading luma plane is returned; the chroma bytes are dropped.
    return std::vector<unsigned char>(output->begin(), output->begin() + static_cast<std::ptrdiff_t>(luma));
}

bool Near(Rgb actual, Rgb expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

}  // namespace video_test
