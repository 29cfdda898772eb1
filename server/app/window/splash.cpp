/*
 * Builds the start-up splash: a frameless window holding the product picture with the version line
 * under the caption, and a one-shot timer that hands control to the caller's callback after
 * kSplashMs.
 */
#include "server/app/window/splash.h"

#include <QLabel>
#include <QVBoxLayout>

#include "server/app/window/mainfrm.h"
#include "server/app/window/status_pictures.h"
#include "server/app/window/version.h"

namespace app {

namespace {

constexpr int kSplashMs = 3000;

}  // namespace

Splash::Splash(std::function<void()> onElapsed, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), onElapsed_(std::move(onElapsed)) {
    setObjectName("Splash");
    auto* picture = new QLabel(this);
    picture->setPixmap(ProductPixmap(QString::fromLatin1(kMainCaption.data(), kMainCaption.size()),
                                     QString::fromStdString(VersionLine())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);

    elapseTimer_.setSingleShot(true);
    elapseTimer_.setInterval(kSplashMs);
    // Giving the splash as the context ties the connection to it, so a splash destroyed before the
    // timer fires never calls onElapsed_.
    connect(&elapseTimer_, &QTimer::timeout, this, [this] { onElapsed_(); });
    elapseTimer_.start();
}

}  // namespace app
