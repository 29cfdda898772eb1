#pragma once

#include <QWidget>

#include "server/app/user_messages.h"

namespace app {

/// Headless: every message-box text goes to standard error as "title: text".
class StandardErrorMessages : public UserMessages {
public:
    void Show(MessageKind kind, std::string_view title, std::string_view text) override;
};

/// On a desktop: a modal message box.
class MessageBoxMessages : public UserMessages {
public:
    void Show(MessageKind kind, std::string_view title, std::string_view text) override;
};

}  // namespace app
