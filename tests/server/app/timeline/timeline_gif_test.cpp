/*
 * Checks the timeline GIF that MakeTimelineGif builds from a day string holding one level
 * character per minute. It checks the exact byte layout, the frame and dashed base drawn around
 * the bars, and how each bar column's height follows the busiest minute in its slice. Pixel checks
 * decode with Qt's reader, so they hold for any encoding that reads back the same. Errors for day
 * strings that are too short or hold bad characters, and GifBuffer's capacity limit, are checked
 * last.
 */
#include "server/app/timeline/timeline_gif.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include <map>
#include <stdexcept>
#include <string>

namespace app {
namespace {

// The five colours the image may use, in the order the palette holds them; Decode converts to
// RGB32 so pixels compare directly with these values.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kDarkGrey = qRgb(66, 66, 66);
const QRgb kGrey = qRgb(132, 132, 132);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

std::string QuietDay() {
    // One character per minute of a 24-hour day, every minute at level '0'.
    return std::string(1440, '0');
}

// 1-based position p holds minute p - 1.
std::string DayWith(std::map<int, char> levels) {
    std::string day = QuietDay();
    for (auto [position, level] : levels) day[position - 1] = level;
    return day;
}

// Decodes with Qt's GIF reader, which shares no code with the encoder.
QImage Decode(const std::string& gif) {
    QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    // EXPECT rather than ASSERT, so the image is still returned and the caller's size check
    // reports as well.
    EXPECT_EQ(reader.imageCount(), 1);
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // Converting to RGB32 gives each pixel as an opaque QRgb, whatever indexed format the reader
    // produced.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::uint8_t At(const std::string& bytes, std::size_t offset) {
    // at() bounds-checks, so a file shorter than an expected offset fails the test with an
    // exception instead of reading past the end.
    return static_cast<std::uint8_t>(bytes.at(offset));
}

TEST(TimelineGif, FileLayoutIsTheFixedGif87a) {
    const std::string gif = MakeTimelineGif(QuietDay());
    // Every offset below assumes this fixed size, so the test stops here if it differs.
    ASSERT_EQ(gif.size(), kTimelineGifSize);

    EXPECT_EQ(gif.substr(0, 6), "GIF87a");
    const std::string screen = {90, 0, 16, 0, static_cast<char>(0xC6), 0, 0};
    // Logical screen 90 wide and 16 high, each value as two little-endian bytes.
    EXPECT_EQ(gif.substr(6, 7), screen);

    const std::uint8_t palette[5][3] = {{0, 0, 0}, {66, 66, 66}, {132, 132, 132}, {255, 255, 255}, {255, 0, 0}};
    // The palette starts at offset 13 with 128 entries of three bytes: the five colours, then
    // white. It ends at 13 + 384 = 397, where the image descriptor begins.
    for (int entry = 0; entry < 128; ++entry)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(At(gif, 13 + 3 * entry + c), entry < 5 ? palette[entry][c] : 255) << "entry " << entry;

    const std::string descriptor = {0x2C, 0, 0, 0, 0, 90, 0, 16, 0, 0, 7};
    // These eleven bytes occupy offsets 397 to 407, so the data sub-blocks start at 408.
    EXPECT_EQ(gif.substr(397, 11), descriptor);

    // Five full sub-blocks and one of 213 bytes; clear codes every 32 bytes of each sub-block.
    std::size_t offset = 408;
    // Each data byte is read as one whole code. The 5 x 255 + 213 = 1488 bytes hold 8 clear codes
    // per full sub-block and 7 in the last, 47 in all, plus the end code. That leaves 1440 codes,
    // one per pixel of 90 x 16.
    for (int block = 0; block < 6; ++block) {
        const std::size_t count = At(gif, offset);
        EXPECT_EQ(count, block < 5 ? 255u : 213u) << "sub-block " << block;
        for (std::size_t i = 1; i <= count; ++i) {
            const std::uint8_t code = At(gif, offset + i);
            if ((i - 1) % 32 == 0)
                EXPECT_EQ(code, 128) << "sub-block " << block << " byte " << i;
            else if (block == 5 && i == count)
                EXPECT_EQ(code, 129) << "end code";
            else
                EXPECT_LT(code, 5) << "sub-block " << block << " byte " << i;
        }
        // Each sub-block takes its count byte plus count data bytes: 408 + 5 x 256 + 214 = 1902.
        offset += count + 1;
    }
    EXPECT_EQ(offset, 1902u);
    // A zero-length sub-block closes the image data, and 0x3B is the GIF trailer.
    EXPECT_EQ(At(gif, 1902), 0);
    EXPECT_EQ(At(gif, 1903), 0x3B);
}

TEST(TimelineGif, FrameAndDashesSurroundTheBars) {
    const QImage image = Decode(MakeTimelineGif(QuietDay()));
    ASSERT_EQ(image.size(), QSize(90, 16));

    for (int x = 0; x < 90; ++x) {
        EXPECT_EQ(image.pixel(x, 0), kDarkGrey) << "top row x " << x;
        // (x & 2) makes the bottom row alternate in pairs: grey at x 0 and 1, white at 2 and 3,
        // and so on.
        EXPECT_EQ(image.pixel(x, 15), (x & 2) ? kWhite : kGrey) << "dashed bottom row x " << x;
    }
    // Columns 0 and 89 frame the sides. Columns 1 and 88, with rows 1 and 14, form a black border
    // around the 86 x 12 bar area at x 2 to 87, y 2 to 13.
    for (int y = 1; y <= 14; ++y) {
        EXPECT_EQ(image.pixel(0, y), kDarkGrey) << "y " << y;
        EXPECT_EQ(image.pixel(1, y), kBlack) << "y " << y;
        EXPECT_EQ(image.pixel(88, y), kBlack) << "y " << y;
        EXPECT_EQ(image.pixel(89, y), kGrey) << "y " << y;
    }
    for (int x = 2; x <= 87; ++x) {
        EXPECT_EQ(image.pixel(x, 1), kBlack) << "x " << x;
        EXPECT_EQ(image.pixel(x, 14), kBlack) << "x " << x;
    }
}

struct BarCase {
    const char* name;
    std::string timeline;
    std::map<int, int> top_row;  // x -> highest red row; every other bar column is red on row 13 only
};

// Failure messages name the case instead of dumping the struct's bytes.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class TimelineBars : public testing::TestWithParam<BarCase> {};

TEST_P(TimelineBars, RedRowsFollowTheBusiestMinuteOfEachSlice) {
    const BarCase& c = GetParam();
    const QImage image = Decode(MakeTimelineGif(c.timeline));
    ASSERT_EQ(image.size(), QSize(90, 16));
    for (int x = 2; x <= 87; ++x) {
        const auto found = c.top_row.find(x);
        // Base row 13 is red in every column. A bar whose top is row t is red from t down to 13
        // and white above, so row 2 is full height, 11 rows above the base.
        const int top = found == c.top_row.end() ? 13 : found->second;
        for (int y = 2; y <= 13; ++y) EXPECT_EQ(image.pixel(x, y), y >= top ? kRed : kWhite) << "x " << x << " y " << y;
    }
}

// Bar height is 11 x level / highest level of the day, rounded, drawn at x = column + 1. In
// LevelsAboveNine, ':' follows '9' and counts as level 10, so level 3 gets 3.3, rounded to 3, top
// row 10. In ScaledAgainstBusiestColumn, position 32's '1' shares column 1 with position 16's '4',
// so only the 4 shows.
INSTANTIATE_TEST_SUITE_P(
    Days, TimelineBars,
    testing::Values(BarCase{"QuietDayDrawsOnlyTheBaseLine", QuietDay(), {}},
                    // Position 100 lies in column 6 (positions 100 to 116), drawn at x = 7.
                    BarCase{"SingleBusyMinuteFillsItsColumn", DayWith({{100, '5'}}), {{7, 2}}},
                    // Highest level 2: a level-1 column gets 5.5, rounded to the even 6, rows 7 to 13.
                    BarCase{"HalfHeightRoundsToEven", DayWith({{100, '2'}, {200, '1'}}), {{7, 2}, {13, 7}}},
                    // Highest level 4: level 2 gets 5.5, rounded to the even 6; level 1 gets 2.75, rounded to 3.
                    BarCase{"ScaledAgainstBusiestColumn",
                            DayWith({{16, '4'}, {32, '1'}, {33, '2'}, {50, '1'}}),
                            {{2, 2}, {3, 7}, {4, 10}}},
                    // Column edges: position 32 closes column 1, 33 opens column 2, 1436 to 1439 are column 86.
                    BarCase{"ColumnEdges", DayWith({{32, '1'}, {33, '1'}, {1439, '1'}}), {{2, 2}, {3, 2}, {87, 2}}},
                    // More than nine stills a minute go past "9" in the character set.
                    BarCase{"LevelsAboveNine", DayWith({{500, ':'}, {700, '3'}}), {{30, 2}, {42, 10}}},
                    // Positions 1 to 15 lie in no column and position 1440 is never read.
                    BarCase{"MinutesOutsideEveryColumnNeverShow", DayWith({{1, '9'}, {15, '9'}, {1440, '9'}}), {}}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST(TimelineGif, LastMinuteIsNotNeeded) {
    const std::string day = QuietDay().substr(0, 1439);
    // The 1440th character is never read, so a 1439-character day yields identical bytes; one
    // character fewer is refused.
    EXPECT_EQ(MakeTimelineGif(day), MakeTimelineGif(QuietDay()));
    EXPECT_THROW(MakeTimelineGif(QuietDay().substr(0, 1438)), std::invalid_argument);
    EXPECT_THROW(MakeTimelineGif(""), std::invalid_argument);
}

TEST(TimelineGif, CharacterBelowZeroIsAnOverflow) {
    // '/' sits one below '0' in ASCII, so this minute reads as a negative level.
    EXPECT_THROW(MakeTimelineGif(DayWith({{100, '/'}})), std::overflow_error);
    // Positions that are never read may hold anything.
    EXPECT_NO_THROW(MakeTimelineGif(DayWith({{3, ' '}, {1440, '\0'}})));
}

TEST(GifBuffer, RefusesBytesBeyondItsCapacity) {
    GifBuffer buffer;
    // Each value is truncated to eight bits, so position 300 holds 300 % 256 = 44.
    for (std::size_t i = 0; i < GifBuffer::kCapacity; ++i) buffer.gifput(static_cast<std::uint8_t>(i));
    EXPECT_EQ(buffer.gifpos(), GifBuffer::kCapacity);
    // The refused put throws without appending, as the size check after it confirms.
    EXPECT_THROW(buffer.gifput(0), std::out_of_range);
    EXPECT_EQ(buffer.Bytes().size(), GifBuffer::kCapacity);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer.Bytes()[300]), 300 % 256);
}

}  // namespace
}  // namespace app
