#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include "platform/shell/shell.h"

namespace platform::shell {

namespace {

// Folder names are bytes: the file system's own encoding round-trips them.
QString FolderName(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace

std::string BrowseForFolder(std::string_view title, std::string_view start, std::string_view cancelValue) {
    QFileDialog browser(QApplication::activeWindow(), FolderName(title));
    browser.setObjectName("FolderBrowser");
    browser.setFileMode(QFileDialog::Directory);
    browser.setOptions(QFileDialog::ShowDirsOnly);
    if (!start.empty()) browser.setDirectory(FolderName(start));
    if (browser.exec() != QDialog::Accepted) return std::string(cancelValue);
    const QStringList chosen = browser.selectedFiles();
    // A browser that accepts without a folder falls back to where it started, as the shell's did.
    if (chosen.isEmpty()) return std::string(start);
    return QFile::encodeName(chosen.first()).toStdString();
}

}  // namespace platform::shell
