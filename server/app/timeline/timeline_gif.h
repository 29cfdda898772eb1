#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// The fixed-capacity byte buffer the timeline picture is written into, one byte at a time.
// Its capacity (indexes 0 to 4096) is far above the 1904 bytes a timeline needs.
class GifBuffer {
public:
    static constexpr std::size_t kCapacity = 4097;

    // Stores the byte at `gifpos` and advances it; throws std::out_of_range when the buffer is full.
    void gifput(std::uint8_t gifbyte);

    std::size_t gifpos() const { return gifpos_; }

    // gifbuf[0 .. gifpos - 1].
    std::string Bytes() const;

private:
    std::array<char, kCapacity> gifbuf_{};
    std::size_t gifpos_ = 0;
};

// Size of every timeline picture.
inline constexpr int kTimelineWidth = 90;
inline constexpr int kTimelineHeight = 16;
inline constexpr std::size_t kTimelineGifSize = 1904;

// Draws a day's motion timeline (one character per minute, "0" plus the number of stills of that
// minute) as the 90 x 16 GIF87a picture with one red bar per slice of about 16.7 minutes, scaled
// against the busiest slice of the day. Minutes 0 to 14 and minute 1439 fall in no slice.
// Returns the 1904 file bytes. Throws std::overflow_error for a character below "0" in a read
// position, and std::invalid_argument for a text shorter than the 1439 positions that are read.
std::string MakeTimelineGif(std::string_view TimeLineText);

}  // namespace app
