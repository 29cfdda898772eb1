#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/app/config/configuration.h"

namespace app {

/// The text of "pb.cfg": seven lines ended by CR LF, in the order HistoryDir, DefaultFeed, Port,
/// MaxConnections, FeedDir, option word, scrambled Password. Numbers are in print format: a blank (or the
/// minus sign) before and a blank after.
std::string FormatConfigFile(const Configuration& config);

/// Reads the text of "pb.cfg". Text values are whole lines; numbers may have blanks around them. Lines may
/// end in CR LF or LF alone. Nothing is returned when a line is missing or a number does not parse or does
/// not fit its width. A MaxConnections above the viewer table's ten slots is read as 10.
std::optional<Configuration> ParseConfigFile(std::string_view text);

}  // namespace app
