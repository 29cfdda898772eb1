/*
 * Paints a synthetic camera frame for one day and second of the day. DrawStill turns the second
 * into a daylight factor between 0 and 1 and paints the sky, ground, building and road in colours
 * blended between night and noon by that factor. It then adds a car placed by the second, a walker
 * only in minutes IsBusyMinute accepts, and a date and clock stamp in seven-segment figures. Later
 * layers cover earlier ones, so the stamp goes last and stays readable. The helpers share only the
 * painter and the still size constants.
 */
#include "tools/demohistory/scene.h"

#include <QPainter>

#include <cmath>
#include <cstdio>

#include "tools/demohistory/segment_digits.h"

namespace demohistory {

namespace {

// The y pixel where the sky meets the ground; the building's bottom edge (120 + 140) sits on it.
constexpr int kHorizon = 260;

// 0 at midnight, 1 at noon.
double Daylight(int second) {
    // A cosine over one day: second 21600 gives 0.5 - 0.5·cos(π/2) = 0.5, and second 43200 gives
    // 1.
    return 0.5 - 0.5 * std::cos(2.0 * M_PI * second / 86400.0);
}

QColor Mix(const QColor& night, const QColor& noon, double light) {
    // Linear blend per channel: light 0 gives `night`, 1 gives `noon`, and 0.5 gives the midpoint
    // of each channel.
    return QColor::fromRgbF(static_cast<float>(night.redF() + (noon.redF() - night.redF()) * light),
                            static_cast<float>(night.greenF() + (noon.greenF() - night.greenF()) * light),
                            static_cast<float>(night.blueF() + (noon.blueF() - night.blueF()) * light));
}

void DrawYard(QPainter& painter, double light) {
    painter.fillRect(0, 0, kStillWidth, kHorizon, Mix(QColor(10, 14, 40), QColor(120, 180, 235), light));
    painter.fillRect(0, kHorizon, kStillWidth, kStillHeight - kHorizon,
                     Mix(QColor(20, 26, 20), QColor(90, 130, 70), light));
    // A building with lit windows at night, and the road in front of it.
    painter.fillRect(360, 120, 220, 140, Mix(QColor(40, 36, 34), QColor(170, 150, 130), light));
    // Daylight falls below 0.35 only while cos(2π·t) exceeds 0.3, so the windows stay lit from
    // about 19:10 to 4:50.
    const QColor window = light < 0.35 ? QColor(250, 220, 120) : QColor(60, 80, 110);
    for (int row = 0; row < 3; ++row) {
        // Five columns on a 42-pixel pitch end at 375 + 4·42 + 24 = 567, and three rows end at
        // 239, so every window stays inside the building.
        for (int col = 0; col < 5; ++col) painter.fillRect(375 + col * 42, 135 + row * 40, 24, 24, window);
    }
    painter.fillRect(0, 330, kStillWidth, 70, Mix(QColor(30, 30, 34), QColor(95, 95, 100), light));
    // Road markings are 40 pixels long and repeat every 80.
    for (int x = 0; x < kStillWidth; x += 80) painter.fillRect(x + 10, 362, 40, 6, QColor(220, 220, 200));
}

void DrawCar(QPainter& painter, int second) {
    // One pass every four minutes, left to right.
    const int span = kStillWidth + 240;
    // The span is 880, so x moves 880 pixels every 240 seconds; second 120 gives 120·880/240 = 440
    // and x = 280. Starting at -160 hides the car at first, and the largest x, 719, takes it past
    // the right edge.
    const int x = (second * span / 240) % span - 160;
    painter.setBrush(QColor(200, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(x, 322, 150, 40), 8, 8);
    painter.drawRoundedRect(QRect(x + 30, 300, 80, 28), 6, 6);
    painter.setBrush(QColor(15, 15, 15));
    // The wheel centres sit 2 pixels below the body's bottom edge at 362, so the wheels overlap
    // it.
    painter.drawEllipse(QPoint(x + 32, 364), 14, 14);
    painter.drawEllipse(QPoint(x + 118, 364), 14, 14);
}

void DrawWalker(QPainter& painter, int second, int hundredths) {
    // Crosses the yard right to left within a minute, so consecutive busy stills show the movement.
    const double phase = ((second % 60) + hundredths / 100.0) / 60.0;
    // x goes from 600 down to 40; at phase 0.5 it is 600 - 280 = 320.
    const int x = static_cast<int>(kStillWidth - 40 - phase * (kStillWidth - 80));
    // The sign flips every second, so the single arm swings across; the legs mirror each other and
    // look alike either way.
    const int stride = (second % 2 == 0) ? 10 : -10;
    painter.setPen(QPen(QColor(30, 60, 200), 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(x, 410, x, 450);           // body
    painter.drawLine(x, 450, x - stride, 475);  // legs
    painter.drawLine(x, 450, x + stride, 475);
    painter.drawLine(x, 420, x + stride, 440);  // arms
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 200, 170));
    painter.drawEllipse(QPoint(x, 398), 10, 10);
}

void DrawStamp(QPainter& painter, const Day& day, int second) {
    char date[16];
    char clock[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", day.year % 100, day.month, day.day);
    // Second 45296 gives 12, 45296/60 % 60 = 34 and 56, so the clock reads "12:34:56".
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    // A translucent backing box keeps the figures readable over both the day and the night sky.
    painter.fillRect(8, 8, 330, 46, QColor(0, 0, 0, 170));
    painter.setBrush(QColor(255, 255, 255));
    // The returned width places the clock 14 pixels after the date.
    const int width = DrawSegmentText(painter, QPoint(16, 16), 30, date);
    painter.setBrush(QColor(255, 230, 60));
    DrawSegmentText(painter, QPoint(16 + width + 14, 16), 30, clock);
}

}  // namespace

QImage DrawStill(const Day& day, const StillTime& time) {
    // BGR888 is the only format EncodeJpeg accepts.
    QImage image(kStillWidth, kStillHeight, QImage::Format_BGR888);
    QPainter painter(&image);
    const double light = Daylight(time.second);
    DrawYard(painter, light);
    DrawCar(painter, time.second);
    // The minute of the day chooses whether the walker appears.
    if (IsBusyMinute(time.second / 60)) DrawWalker(painter, time.second, time.hundredths);
    DrawStamp(painter, day, time.second);
    return image;
}

}  // namespace demohistory
