#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace app {

/// The product picture shown while the program starts. Its timer fires once, 3000 ms after the splash is
/// created, and calls `onElapsed`, which loads the main window.
class Splash : public QWidget {
public:
    explicit Splash(std::function<void()> onElapsed, QWidget* parent = nullptr);

private:
    std::function<void()> onElapsed_;
    QTimer elapseTimer_;
};

}  // namespace app
