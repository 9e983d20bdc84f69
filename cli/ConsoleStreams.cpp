#include "ConsoleStreams.h"

#include <cerrno>

#include "files/SystemReason.h"
#include "files/Utf16.h"

namespace kelvane::cli {

void ConsoleStreams::print(const std::string& text)
{
    if (std::fputs(text.c_str(), out_) == EOF && outError_ == 0)
        outError_ = errno;
}

void ConsoleStreams::printError(const std::string& text)
{
    printErrorLine(std::string(kProgramName) + ": " + text);
}

void ConsoleStreams::printErrorLine(const std::string& text)
{
    std::fputs((text + "\n").c_str(), err_);
}

int ConsoleStreams::finish(int status)
{
    if (std::fflush(out_) != 0 && outError_ == 0)
        outError_ = errno;
    if (outError_ == 0)
        return status;
    if (outError_ != EPIPE)
        printError("write error: " + kelvane::toUtf8(kelvane::systemReason(outError_)));
    return status == 0 ? 1 : status;
}

}  // namespace kelvane::cli
