/*
 * Collects each message passed to Show as a Message appended to the public shown vector, so tests
 * can read the messages in order or count those with a given text through CountText.
 */
#pragma once

#include <string>
#include <vector>

#include "server/app/messages/user_messages.h"

namespace testing_support {

/// Keeps every message the server would have shown, in order.
class RecordedMessages : public app::UserMessages {
public:
    struct Message {
        app::MessageKind kind;
        std::string title;
        std::string text;
    };

    void Show(app::MessageKind kind, std::string_view title, std::string_view text) override {
        shown.push_back({kind, std::string(title), std::string(text)});
    }

    int CountText(std::string_view text) const {
        int count = 0;
        // The bool adds 0 or 1, so only exact whole-text matches are counted.
        for (const auto& message : shown) count += message.text == text;
        return count;
    }

    std::vector<Message> shown;
};

}  // namespace testing_support
