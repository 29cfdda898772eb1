#pragma once

#include "server/app/messages/user_messages.h"

namespace app {

/// The program's own sink: a modal message box on a desktop, "title: text" on standard error when headless
/// (see platform::messages::ShowUserMessage).
class PlatformMessages : public UserMessages {
public:
    void Show(MessageKind kind, std::string_view title, std::string_view text) override;
};

}  // namespace app
