#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace replayview {

// Shows one still scaled to fit the widget with its aspect kept, centred on a dark ground.
class FrameView : public QWidget {
public:
    explicit FrameView(QWidget* parent = nullptr);

    void Show(QImage still);
    void Clear();
    const QImage& Still() const { return still_; }
    // Where the still is drawn, in the widget's coordinates; empty when none is shown.
    QRect ShownRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage still_;
};

}  // namespace replayview
