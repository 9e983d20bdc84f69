#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "CKelvaneApp.h"
#include "CommandLine.h"
#include "DisplayConnection.h"
#include "QtUserPrompts.h"
#include "Version.h"
#include "files/ReplacedFiles.h"
#include "files/Utf16.h"

using namespace kelvane::shell;

namespace {

int usageError(const CommandLine& line)
{
    std::fprintf(stderr, "kelvane: %s\nTry 'kelvane --help' for more information.\n", line.error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Help and version need no display.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine asked = parseCommandLine(args);
    if (asked.action == CommandLine::Action::Help) {
        std::fputs(commandLineUsage(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (asked.action == CommandLine::Action::Version) {
        std::printf("kelvane %s\n", kelvane::kVersion);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    // A file-size limit then fails the write like a full disk instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // Closed by a signal during a conversion, it leaves no half-written output.
    kelvane::removeReplacementsOnSignals();

    const std::unique_ptr<QApplication> qtApplication = connectToDisplay(argc, argv);
    // Qt has taken its own options out of argv by now.
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.action != CommandLine::Action::Run)
        return usageError(line);
    QtUserPrompts prompts;
    std::vector<std::u16string> files;
    for (const std::string& file : line.files)
        files.push_back(kelvane::fromUtf8(file));
    CKelvaneApp app(prompts, std::move(files));
    return app.start();
}
