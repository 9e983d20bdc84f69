#pragma once

#include <string>

namespace kelvane {

enum class MessageStyle {
    Error,  // stop icon, OK button
    Plain,  // OK button only
};

// Where the conversion shows its outcome; Show returns once the user has seen it.
class UserMessageSink {
public:
    virtual ~UserMessageSink() = default;
    virtual void Show(const std::u16string& text, const std::u16string& caption, MessageStyle style) = 0;
    // The same message with why it came about (e.g. "board.txt.csv: read-only file"),
    // kept apart from the text; a sink with no room for it shows the message alone.
    virtual void ShowWithReason(
        const std::u16string& text, const std::u16string& caption, MessageStyle style, const std::u16string& reason)
    {
        (void)reason;
        Show(text, caption, style);
    }
};

}  // namespace kelvane
