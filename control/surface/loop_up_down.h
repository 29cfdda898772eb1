#pragma once

#include <QWidget>

#include <functional>

namespace replaypane {

// The loop-length box's up-down buttons: two stacked arrows that step the box's number by one.
class LoopUpDown : public QWidget {
public:
    // `step` is called with +1 or -1.
    LoopUpDown(std::function<void(int)> step, QWidget* parent);
};

}  // namespace replaypane
