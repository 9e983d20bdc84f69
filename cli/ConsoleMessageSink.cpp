#include "ConsoleMessageSink.h"

#include <cstdio>

#include "files/ShellQuote.h"
#include "files/Utf16.h"

namespace {

// The reason starts with the path it concerns, the input's or the CSV's, as given;
// that part is quoted like every other name printed.
std::string quotedReason(const std::string& reason, const std::string& inputPath)
{
    for (const std::string& path : {inputPath + ".csv", inputPath}) {
        if (!path.empty() && reason.starts_with(path + ": "))
            return kelvane::shellQuote(path) + reason.substr(path.size());
    }
    return reason;
}

}  // namespace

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
        line += " (" + quotedReason(kelvane::toUtf8(reason), inputPath_) + ")";
    line += '\n';
    std::fputs(line.c_str(), stderr);
}
