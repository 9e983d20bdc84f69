#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleStreams.h"
#include "ConverterCommand.h"
#include "files/ReplacedFiles.h"
#include "files/SystemReason.h"
#include "files/Utf16.h"

namespace {

using kelvane::cli::kProgramName;

// runConverter has flushed standard output and told of any failure it met; a
// failure that only the close finds is told here. A reader that went away (a
// pipe into head) needs no message.
int closeStandardOutput(int status)
{
    const bool told = std::ferror(stdout) != 0;
    if (std::fclose(stdout) == 0 || told)
        return status;
    const int error = errno;
    if (error != EPIPE) {
        std::fprintf(
            stderr, "%s: write error: %s\n", kProgramName, kelvane::toUtf8(kelvane::systemReason(error)).c_str());
    }
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file-size limit then fails the write like a full disk instead of killing us,
    // and a reader that stops early (a pipe into head) doesn't stop the conversions.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Ctrl+C or a kill ends the program without leaving a half-written output.
    kelvane::removeReplacementsOnSignals();
    // Each line goes out as it is printed, in order with the messages on standard error.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int status = kelvane::cli::runConverter(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
    return closeStandardOutput(status);
}
