// The motion strip's columns, bars and marker lines, read back from the painted strip.
#include <QImage>

#include <gtest/gtest.h>

#include "contract/playback_control_contract.h"
#include "control/surface/strip_columns.h"
#include "tests/control/surface/hosted_panel.h"

namespace replaypane::testing_support {
namespace {

using platform::automation::Variant;

// The painted strip is compared pixel by pixel with these exact colours: red for bars, blue for
// marker lines.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// A strip stripWidth pixels wide (the panel is 44 wider), painted.
QImage PaintedStrip(HostedPanel& host, int stripWidth) {
    // The layout keeps the strip 44 pixels narrower than the panel, 22 on each side.
    host.window.resize(stripWidth + 44, 120);
    host.panel->resize(stripWidth + 44, 99);
    QWidget* strip = host.Find<QWidget>("motionStrip");
    EXPECT_EQ(strip->width(), stripWidth);
    // Converting to RGB32 lets pixel() be compared directly with the qRgb constants.
    return strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Rows of column x painted in `colour`.
int RowsOf(const QImage& image, int x, QRgb colour) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += image.pixel(x, y) == colour ? 1 : 0;
    return rows;
}

TEST(StripColumns, MinutesFallIntoTheirColumn) {
    // {width, minute, column}
    const int cases[][3] = {{360, 719, 179},  {360, 720, 180},    {360, 723, 180},    {360, 724, 181}, {360, 1439, 359},
                            {1440, 360, 360}, {1440, 1080, 1080}, {1440, 1439, 1439}, {356, 720, 178}};
    for (const auto& [width, minute, column] : cases)
        EXPECT_EQ(StripColumnOf(minute, width), column) << width << " " << minute;
}

TEST(StripColumns, BarsScaleAgainstTheFullestColumnAndAreAtLeastTwoHigh) {
    std::array<int32_t, kMinutesPerDay> perMinute{};
    // The fullest column, 180, holds 60 + 40 = 100 stills, and bars are 18 high: column 359 gets
    // 18 × 50 / 100 = 9 rows (top 9), and column 0 gets 0.18 rows, which rounds to 0 and is raised
    // to the 2-row minimum (top 16).
    perMinute[0] = 1;     // column 0 alone: 1 of 100 rounds to 0 rows, drawn 2 high
    perMinute[720] = 60;  // with 721..723 the fullest column 180
    perMinute[721] = 40;
    perMinute[1436] = 50;  // column 359: half
    const std::vector<StripBar> bars = StripBars(perMinute, 360, 18);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(std::pair(bars[0].x, bars[0].top), std::pair(0, 16));
    EXPECT_EQ(std::pair(bars[1].x, bars[1].top), std::pair(180, 0));
    EXPECT_EQ(std::pair(bars[2].x, bars[2].top), std::pair(359, 9));
}

TEST(MotionStrip, FourMinutesOfStillsAtNoonDrawOneFullBar) {
    HostedPanel host;
    // At 360 wide, minutes 720 to 723 all fall in column 180, so four stills make one full 18-row
    // bar and every other column stays empty.
    host.ScanDay({May12Still(12, 0), May12Still(12, 1, 30), May12Still(12, 2), May12Still(12, 3, 59)});
    const QImage strip = PaintedStrip(host, 360);
    EXPECT_EQ(RowsOf(strip, 180, kRed), 18);
    for (int x = 0; x < 360; ++x) {
        if (x != 180) {
            EXPECT_EQ(RowsOf(strip, x, kRed), 0) << x;
        }
    }
}

TEST(MotionStrip, MarkersDrawBlueLinesOverTheBars) {
    HostedPanel host;
    host.ScanDay({May12Still(6, 0), May12Still(6, 0, 30), May12Still(9, 15), May12Still(18, 0)});
    host.control->Put(contract::dispid::StartMarkerTime, Variant::FromText(May12Still(6, 0)));
    host.control->Put(contract::dispid::StopMarkerTime, Variant::FromText(May12Still(18, 0)));
    // At 1440 wide each minute has its own column: 06:00 is column 360 and 18:00 is column 1080.
    const QImage strip = PaintedStrip(host, 1440);
    EXPECT_EQ(RowsOf(strip, 360, kBlue), 18);
    EXPECT_EQ(RowsOf(strip, 1080, kBlue), 18);
    // 09:15 is column 555; two stills at 06:00 make that column the fullest, so one still gives 9
    // rows.
    EXPECT_EQ(RowsOf(strip, 555, kRed), 9);  // 09:15, one still against two at 06:00
    for (const int x : {359, 361, 555, 1079, 1081}) EXPECT_EQ(RowsOf(strip, x, kBlue), 0) << x;

    // Removing a marker takes its line away.
    host.control->Put(contract::dispid::StopMarkerTime, Variant::FromText(""));
    const QImage without = PaintedStrip(host, 1440);
    EXPECT_EQ(RowsOf(without, 1080, kBlue), 0);
    // With the line gone, the 9-row bar for the single still at 18:00 shows in red.
    EXPECT_EQ(RowsOf(without, 1080, kRed), 9);
}

}  // namespace
}  // namespace replaypane::testing_support
