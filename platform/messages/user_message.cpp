/*
 * Shows a message either as a modal Qt message box or, when no widget application runs on a real
 * display, as one line on standard error. Texts go to Qt as Latin-1, so each byte becomes one
 * character.
 */
#include "platform/messages/user_message.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace platform::messages {

namespace {

// Text is bytes: Latin-1 round-trips every byte.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool MessageBoxesAvailable() {
    // qobject_cast fails for a bare QCoreApplication or QGuiApplication, and neither of these can
    // show widgets.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::platformName() != QLatin1String("offscreen");
}

void ShowUserMessage(MessageKind kind, std::string_view title, std::string_view text) {
    if (!MessageBoxesAvailable()) {
        if (!title.empty()) std::cerr << title << ": ";
        std::cerr << text << std::endl;
        return;
    }
    const QString caption = title.empty() ? QApplication::applicationName() : Latin1(title);
    if (kind == MessageKind::Critical)
        QMessageBox::critical(nullptr, caption, Latin1(text));
    else
        QMessageBox::information(nullptr, caption, Latin1(text), QMessageBox::Ok);
}

}  // namespace platform::messages
