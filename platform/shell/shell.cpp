/*
 * Sends open requests to the desktop, or to a handler installed in the desktop's place; one
 * function-local static holds that handler for both functions.
 */
#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform::shell {

namespace {

OpenHandler& ReplacedOpen() {
    static OpenHandler handler;
    return handler;
}

}  // namespace

bool OpenWithDesktop(std::string_view target) {
    if (const OpenHandler& handler = ReplacedOpen()) return handler(target);
    // Latin-1 maps each byte to one character, so no byte of the target is rejected.
    const QString text = QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size()));
    const bool isAddress = target.find("://") != std::string_view::npos;
    return QDesktopServices::openUrl(isAddress ? QUrl(text) : QUrl::fromLocalFile(text));
}

void ReplaceDesktopOpen(OpenHandler handler) {
    ReplacedOpen() = std::move(handler);
}

}  // namespace platform::shell
