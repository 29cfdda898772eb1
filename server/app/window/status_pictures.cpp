/*
 * Paints the pictures in code instead of loading them: a coloured lamp for each server status and
 * a text banner for the product.
 */
#include "server/app/window/status_pictures.h"

#include <QPainter>

namespace app {

namespace {

// Idle, and any value outside the enum, fall through to green.
QColor LampColour(StatusPicture picture) {
    switch (picture) {
        case StatusPicture::Busy: return QColor(200, 30, 30);
        case StatusPicture::Coasting: return QColor(230, 160, 20);
        case StatusPicture::Idle: break;
    }
    return QColor(40, 160, 60);
}

}  // namespace

QPixmap StatusPixmap(StatusPicture picture) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(LampColour(picture));
    // A 19-pixel circle inset by 2.5 puts the 1-pixel outline on whole pixels, from 2 to 22,
    // inside the 24-pixel square.
    painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    return pixmap;
}

QPixmap ProductPixmap(const QString& title, const QString& subtitle) {
    QPixmap pixmap(420, 160);
    pixmap.fill(QColor(20, 40, 80));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    // The title fills the band from y 30 to 90, and the smaller subtitle fills the band from 90 to
    // 130 below it.
    painter.drawText(QRect(0, 30, pixmap.width(), 60), Qt::AlignCenter, title);
    font.setPointSize(10);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 90, pixmap.width(), 40), Qt::AlignCenter, subtitle);
    return pixmap;
}

}  // namespace app
