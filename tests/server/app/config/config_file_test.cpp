/*
 * Tests the text form of the settings file: seven lines, each ended by CRLF, holding the history
 * folder, default feed, port, connection limit, feed folder, option flag word and stored password,
 * in that order. Numbers are written with a space on each side, and a minus sign takes the place
 * of the leading space; folders and the password are written bare. ParseConfigFile returns an
 * empty optional for text it refuses. PackOptionFlags and UnpackOptionFlags map the flag word to
 * and from the Configuration fields.
 */
#include <gtest/gtest.h>

#include "server/app/config/config_file.h"

namespace {

using app::Configuration;
using app::FormatConfigFile;
using app::ParseConfigFile;

TEST(ConfigFile, DefaultsInPrintFormat) {
    // The defaults are empty folders and password, feed 0, port 4000, ten connections and flag
    // word 4.
    EXPECT_EQ(FormatConfigFile(Configuration{}), "\r\n 0 \r\n 4000 \r\n 10 \r\n\r\n 4 \r\n\r\n");
}

TEST(ConfigFile, RoundTripsEveryValue) {
    Configuration config;
    config.HistoryDir = "/data/history, old/";  // a comma must not cut the folder name
    config.DefaultFeed = -1;
    config.Port = 65535;
    config.MaxConnections = 3;
    config.FeedDir = "/data/profiles/";
    config.NeedPass = true;
    config.Password = "LGLHLI";
    config.LQByDef = app::kLowQualityByDefaultBit;
    config.ZoomAllow = app::kZoomNotAllowedBit;

    const std::string text = FormatConfigFile(config);
    // The flag word 77 is 1 (password needed) + 8 (zoom not allowed) + 64 (low quality by default)
    // + 4, the same bit the defaults line carries.
    EXPECT_EQ(text, "/data/history, old/\r\n-1 \r\n 65535 \r\n 3 \r\n/data/profiles/\r\n 77 \r\nLGLHLI\r\n");

    const auto read = ParseConfigFile(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HistoryDir, config.HistoryDir);
    EXPECT_EQ(read->DefaultFeed, -1);
    EXPECT_EQ(read->Port, 65535);
    EXPECT_EQ(read->MaxConnections, 3);
    EXPECT_EQ(read->FeedDir, config.FeedDir);
    EXPECT_EQ(read->Password, "LGLHLI");
    // Formatting what was read gives back the same bytes, so one read-and-write cycle neither
    // loses nor reshapes anything.
    EXPECT_EQ(FormatConfigFile(*read), text);
}

// Pairs one flag word with what UnpackOptionFlags makes of it. Need-password, java viewer and
// low-quality-by-default are set by their bits, while high quality, information and zoom stay
// allowed unless their bit is set.
struct FlagRow {
    const char* name;
    std::int16_t word;
    bool needPass, javaViewer, lowQualityByDefault, highQualityAllowed, infoAllowed, zoomAllowed, settingsLoaded;
    std::int16_t writtenBack;  // bit 4 follows "any bit set"
};

class OptionFlags : public testing::TestWithParam<FlagRow> {};

TEST_P(OptionFlags, Unpack) {
    const FlagRow& row = GetParam();
    Configuration config;
    // Each row unpacks into a fresh Configuration, so no field carries over from an earlier row.
    app::UnpackOptionFlags(row.word, config);
    EXPECT_EQ(config.NeedPass, row.needPass);
    EXPECT_EQ(config.JavaViewerSet(), row.javaViewer);
    EXPECT_EQ(config.LowQualityByDefault(), row.lowQualityByDefault);
    EXPECT_EQ(config.HighQualityAllowed(), row.highQualityAllowed);
    EXPECT_EQ(config.InfoAllowed(), row.infoAllowed);
    EXPECT_EQ(config.ZoomAllowed(), row.zoomAllowed);
    EXPECT_EQ(config.SettingsLoaded, row.settingsLoaded);
    // Packing is not the inverse of unpacking: bit 2 is lost and bit 4 is set whenever
    // SettingsLoaded is. For example, 255 packs back to 253, and a word of 2 alone packs back to
    // 4.
    EXPECT_EQ(app::PackOptionFlags(config), row.writtenBack);
}

// SettingsLoaded comes out true for every non-zero word, including one whose only bit is 2, and
// false only for 0.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionFlags,
    testing::Values(FlagRow{"Zero", 0, false, false, false, true, true, true, false, 0},
                    FlagRow{"NeedPass", 1, true, false, false, true, true, true, true, 5},
                    FlagRow{"BitTwoIsDropped", 2, false, false, false, true, true, true, true, 4},
                    FlagRow{"SettingsLoaded", 4, false, false, false, true, true, true, true, 4},
                    FlagRow{"ZoomNotAllowed", 8, false, false, false, true, true, false, true, 12},
                    FlagRow{"InfoNotAllowed", 16, false, false, false, true, false, true, true, 20},
                    FlagRow{"HighQualityNotAllowed", 32, false, false, false, false, true, true, true, 36},
                    FlagRow{"LowQualityByDefault", 64, false, false, true, true, true, true, true, 68},
                    FlagRow{"JavaViewer", 128, false, true, false, true, true, true, true, 132},
                    FlagRow{"Everything", 255, true, true, true, false, false, false, true, 253}),
    [](const testing::TestParamInfo<FlagRow>& info) { return info.param.name; });

struct ParseRow {
    const char* name;
    std::string text;
    bool readable;
};

class ParseConfig : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseConfig, ReadsOrRefuses) {
    EXPECT_EQ(ParseConfigFile(GetParam().text).has_value(), GetParam().readable);
}

// Line ends may be CRLF or LF alone, and the last one may be missing, but all seven lines must be
// there. Numbers may carry spaces, tabs and a plus sign, yet they must be whole, wholly numeric
// and fit their field. The default feed refuses 40000, which is above a signed 16-bit value's
// 32767, and the port refuses 3000000000.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseConfig,
    testing::Values(ParseRow{"Written", "/h/\r\n 0 \r\n 4000 \r\n 10 \r\n/f/\r\n 4 \r\nLGLHLI\r\n", true},
                    ParseRow{"LineFeedsOnly", "/h/\n0\n4000\n10\n/f/\n4\nLGLHLI\n", true},
                    ParseRow{"NoFinalLineEnd", "/h/\r\n0\r\n4000\r\n10\r\n/f/\r\n4\r\nLGLHLI", true},
                    ParseRow{"EmptyPasswordLine", "/h/\r\n0\r\n4000\r\n10\r\n/f/\r\n4\r\n\r\n", true},
                    ParseRow{"TabsAndSpacesAroundNumbers", "\r\n\t0 \r\n  4000\t\r\n+10\r\n\r\n 4 \r\n\r\n", true},
                    ParseRow{"Empty", "", false}, ParseRow{"SixLines", "/h/\r\n0\r\n4000\r\n10\r\n/f/\r\n4\r\n", false},
                    ParseRow{"PortNotANumber", "/h/\r\n0\r\nport\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"PortEmpty", "/h/\r\n0\r\n\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"PortWithTrailingText", "/h/\r\n0\r\n4000x\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"PortFractional", "/h/\r\n0\r\n4000.5\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"DefaultFeedTooWideFor16Bits", "/h/\r\n40000\r\n4000\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"PortTooWideFor32Bits", "/h/\r\n0\r\n3000000000\r\n10\r\n/f/\r\n4\r\n\r\n", false},
                    ParseRow{"OptionFlagsNotANumber", "/h/\r\n0\r\n4000\r\n10\r\n/f/\r\nall\r\n\r\n", false}),
    [](const testing::TestParamInfo<ParseRow>& info) { return info.param.name; });

// The connection limit is capped rather than refused: 25 is read as 10, while 3 is kept.
TEST(ParseConfig, MaxConnectionsAboveTenIsReadAsTen) {
    const auto config = ParseConfigFile("\r\n0\r\n4000\r\n25\r\n\r\n4\r\n\r\n");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->MaxConnections, 10);
    EXPECT_EQ(ParseConfigFile("\r\n0\r\n4000\r\n3\r\n\r\n4\r\n\r\n")->MaxConnections, 3);
}

}  // namespace
