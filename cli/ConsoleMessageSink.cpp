#include "ConsoleMessageSink.h"

#include "PathQuoting.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"

ConsoleMessageSink::ConsoleMessageSink(ConsoleStreams& console, std::string inputPath)
    : console_(console)
    , inputPath_(std::move(inputPath))
{
}

void ConsoleMessageSink::Show(const std::u16string& text, const std::u16string& caption, kelvane::MessageStyle style)
{
    ShowWithReason(text, caption, style, {});
}

void ConsoleMessageSink::ShowWithReason(
    const std::u16string& text, const std::u16string&, kelvane::MessageStyle style, const std::u16string& reason)
{
    if (style == kelvane::MessageStyle::Plain)
        return;
    std::string line = kelvane::shellQuote(inputPath_) + ": " + kelvane::toUtf8(text);
    if (!reason.empty())
        line += " (" + withLeadingPathQuoted(kelvane::toUtf8(reason), {inputPath_ + ".csv", inputPath_}) + ")";
    console_.printError(line);
}
