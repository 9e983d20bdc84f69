#pragma once

#include <string>

#include "ConsoleStreams.h"
#include "UserMessageSink.h"

// Shows a refusal of one input file on the terminal; success is told by the
// caller, who knows what the file held.
class ConsoleMessageSink : public kelvane::UserMessageSink {
public:
    ConsoleMessageSink(ConsoleStreams& console, std::string inputPath);

    void Show(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style) override;
    // A refusal prints as "PROGRAM: FILE: TEXT (REASON)".
    void ShowWithReason(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style,
        const std::u16string& reason) override;

private:
    ConsoleStreams& console_;
    std::string inputPath_;
};
