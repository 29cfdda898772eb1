/*
 * Converts between the viewer flags of a Configuration and the option word kept in pb.cfg.
 */
#include "server/app/config/configuration.h"

namespace app {

std::int16_t PackOptionFlags(const Configuration& config) {
    // The five flags already hold 0 or their own bit, so OR-ing them builds the word: JavaViewer
    // 128 with NeedPass and SettingsLoaded gives 133.
    int word = config.JavaViewer | config.LQByDef | config.HQAllow | config.InfoAllow | config.ZoomAllow;
    if (config.NeedPass) word |= kNeedPassBit;
    if (config.SettingsLoaded) word |= kSettingsLoadedBit;
    return static_cast<std::int16_t>(word);
}

void UnpackOptionFlags(std::int16_t word, Configuration& config) {
    config.JavaViewer = word & kJavaViewerBit;
    config.LQByDef = word & kLowQualityByDefaultBit;
    config.HQAllow = word & kHighQualityNotAllowedBit;
    config.InfoAllow = word & kInfoNotAllowedBit;
    config.ZoomAllow = word & kZoomNotAllowedBit;
    config.NeedPass = (word & kNeedPassBit) != 0;
    config.SettingsLoaded = word != 0;
}

}  // namespace app
