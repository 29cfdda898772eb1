#pragma once

#include <QFrame>

namespace replaypane {

class PlaybackPanel;

// The day's motion as red bars, one per pixel column, with the video markers as blue lines.
class MotionStrip : public QFrame {
public:
    MotionStrip(const PlaybackPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PlaybackPanel& panel_;
};

}  // namespace replaypane
