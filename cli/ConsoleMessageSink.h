#pragma once

#include <string>

#include "UserMessageSink.h"

// Shows the conversion's outcome for one input file on the terminal.
class ConsoleMessageSink : public kelvane::UserMessageSink {
public:
    ConsoleMessageSink(std::string program, std::string inputPath);

    void Show(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style) override;
    // A refusal prints as "PROGRAM: FILE: TEXT (REASON)".
    void ShowWithReason(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style,
        const std::u16string& reason) override;

    bool succeeded() const noexcept { return succeeded_; }

private:
    std::string program_;
    std::string inputPath_;
    bool succeeded_ = false;
};
