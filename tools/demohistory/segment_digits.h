#pragma once

#include <QPoint>
#include <string_view>

class QPainter;

namespace demohistory {

/// Draws `text` (digits, ":" and "-") as seven-segment figures `height` pixels high with its top-left
/// corner at `origin`, in the painter's brush; needs no font. Returns the width drawn.
int DrawSegmentText(QPainter& painter, QPoint origin, int height, std::string_view text);

}  // namespace demohistory
