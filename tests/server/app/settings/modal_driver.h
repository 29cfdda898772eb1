#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace testing_support {

/// Answers the modal dialogs a click opens, one step per dialog in the order they come up. A dialog still
/// open after `limitMs` is rejected, so a test that expected no dialog, or a step that missed, fails
/// instead of waiting forever.
class ModalDriver {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalDriver(std::vector<Step> steps, int limitMs = 10'000) : steps_(std::move(steps)), limitMs_(limitMs) {
        elapsed_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    std::size_t StepsDone() const { return done_; }
    bool GaveUp() const { return gaveUp_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (elapsed_.elapsed() > limitMs_) {
            gaveUp_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (modal == last_ || done_ >= steps_.size()) return;
        last_ = modal;
        steps_[done_++](modal);
    }

    std::vector<Step> steps_;
    int limitMs_;
    std::size_t done_ = 0;
    bool gaveUp_ = false;
    QPointer<QWidget> last_;
    QElapsedTimer elapsed_;
    QTimer timer_;
};

}  // namespace testing_support
