#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace app {

// Text is bytes; widgets hold it as Latin-1, which round-trips every byte.
inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace app
