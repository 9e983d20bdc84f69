#include "ConsoleMessageSink.h"

#include <cstdio>

#include "PathQuoting.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"

ConsoleMessageSink::ConsoleMessageSink(std::string program, std::string inputPath)
    : program_(std::move(program))
    , inputPath_(std::move(inputPath))
{
}

void ConsoleMessageSink::Show(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style)
{
    ShowWithReason(text, caption, style, {});
}

void ConsoleMessageSink::ShowWithReason(const std::u16string& text, const std::u16string&,
    kelvane::MessageStyle style, const std::u16string& reason)
{
    // Success is told by the caller, who knows what the file held.
    if (style == kelvane::MessageStyle::Plain) {
        succeeded_ = true;
        return;
    }
    std::string line = program_ + ": " + kelvane::shellQuote(inputPath_) + ": " + kelvane::toUtf8(text);
    if (!reason.empty())
        line += " (" + withLeadingPathQuoted(kelvane::toUtf8(reason), {inputPath_ + ".csv", inputPath_}) + ")";
    line += '\n';
    std::fputs(line.c_str(), stderr);
}
