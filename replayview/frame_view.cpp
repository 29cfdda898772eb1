#include "replayview/frame_view.h"

#include <QPainter>

namespace replayview {

FrameView::FrameView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keys reach the window through this widget, so the arrows step frames rather than move a slider.
    setFocusPolicy(Qt::StrongFocus);
}

void FrameView::Show(QImage still) {
    still_ = std::move(still);
    update();
}

void FrameView::Clear() {
    still_ = QImage();
    update();
}

QRect FrameView::ShownRect() const {
    if (still_.isNull()) return {};
    const QSize shown = still_.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void FrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 32, 32));
    if (still_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ShownRect(), still_);
}

}  // namespace replayview
