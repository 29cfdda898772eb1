#pragma once

#include <QImage>

#include <optional>
#include <string>

#include "tools/demohistory/day_plan.h"
#include "tools/demohistory/scene.h"

namespace demohistory {

/// The day's folder name as the recorder writes it: yymmdd.
std::string DayFolderName(const Day& day);

/// The still's file name: yymmdd, hhmmss, the hundredths of the second, ".jpg" (e.g. 03051210153007.jpg).
/// The time of day sits at characters 6..11 and the sub-second digit at character 13.
std::string StillFileName(const Day& day, const StillTime& time);

/// The picture as JPEG bytes at `quality`, through our JPEG layer; nothing when encoding fails.
std::optional<std::string> EncodeJpeg(const QImage& image, int quality);

}  // namespace demohistory
