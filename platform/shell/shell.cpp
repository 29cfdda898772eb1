#include "platform/shell/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform::shell {

bool OpenWithDesktop(std::string_view target) {
    const QString text = QString::fromLatin1(target.data(), static_cast<qsizetype>(target.size()));
    const bool isAddress = target.find("://") != std::string_view::npos;
    return QDesktopServices::openUrl(isAddress ? QUrl(text) : QUrl::fromLocalFile(text));
}

}  // namespace platform::shell
