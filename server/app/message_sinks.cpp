/*
 * Two UserMessages sinks. The standard-error sink ignores the kind. The message-box sink shows a
 * critical box for Critical and an information box for every other kind, with no parent window,
 * converting each text from Latin-1.
 */
#include "server/app/message_sinks.h"

#include <QMessageBox>

#include <iostream>

namespace app {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void StandardErrorMessages::Show(MessageKind, std::string_view title, std::string_view text) {
    std::cerr << title << ": " << text << std::endl;
}

void MessageBoxMessages::Show(MessageKind kind, std::string_view title, std::string_view text) {
    if (kind == MessageKind::Critical) {
        QMessageBox::critical(nullptr, Latin1(title), Latin1(text));
    } else {
        QMessageBox::information(nullptr, Latin1(title), Latin1(text));
    }
}

}  // namespace app
