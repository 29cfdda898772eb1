#pragma once

#include <QWidget>

#include <functional>

namespace replaypane {

// Up-down buttons beside a number box: two stacked arrows that step its number by one.
class UpDownButtons : public QWidget {
public:
    // `step` is called with +1 or -1.
    UpDownButtons(std::function<void(int)> step, QWidget* parent);
};

}  // namespace replaypane
