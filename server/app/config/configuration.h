#pragma once

#include <cstdint>
#include <string>

namespace app {

/// Bit values of the option word stored in the settings file. 2 is never used.
enum OptionBit : std::uint8_t {
    kNeedPassBit = 1,
    kSettingsLoadedBit = 4,
    kZoomNotAllowedBit = 8,
    kInfoNotAllowedBit = 16,
    kHighQualityNotAllowedBit = 32,
    kLowQualityByDefaultBit = 64,
    kJavaViewerBit = 128,
};

/// Most viewers the table can serve at once.
inline constexpr std::int16_t kMostConnections = 10;

/// The server's settings as held in memory. The five viewer flags keep their stored form: 0 or their bit
/// value, and for the three "Allow" flags a set bit means "not allowed".
struct Configuration {
    std::string HistoryDir;
    std::int16_t DefaultFeed = 0;
    std::int32_t Port = 4000;
    std::int16_t MaxConnections = kMostConnections;
    std::string FeedDir;
    bool NeedPass = false;
    std::string Password;  // scrambled
    std::uint8_t JavaViewer = 0;
    std::uint8_t LQByDef = 0;
    std::uint8_t HQAllow = 0;
    std::uint8_t InfoAllow = 0;
    std::uint8_t ZoomAllow = 0;
    bool SettingsLoaded = true;

    bool JavaViewerSet() const { return JavaViewer != 0; }
    bool LowQualityByDefault() const { return LQByDef != 0; }
    bool HighQualityAllowed() const { return HQAllow == 0; }
    bool InfoAllowed() const { return InfoAllow == 0; }
    bool ZoomAllowed() const { return ZoomAllow == 0; }
};

/// The option word written to the settings file.
std::int16_t PackOptionFlags(const Configuration& config);

/// Spreads an option word read from the settings file over `config`; `SettingsLoaded` becomes true when
/// any bit is set.
void UnpackOptionFlags(std::int16_t word, Configuration& config);

}  // namespace app
