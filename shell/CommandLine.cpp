/*
 * Turns the dialog program's arguments into one action and the files to open, and supplies the
 * help text. An argument counts as an option only before "--"; a plain word, or a lone "-", is a
 * file. The first unknown option makes the result a usage error, and its files are dropped.
 */
#include "CommandLine.h"

#include "files/ShellQuote.h"

namespace kelvane::shell {

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    // Only the first unknown option's message is kept: for "-x -y" the error names -x.
    auto refuse = [&line](std::string error) {
        if (line.action != CommandLine::Action::UsageError) {
            line.action = CommandLine::Action::UsageError;
            line.error = std::move(error);
        }
    };
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // The size test lets a lone "-" through as a file name.
        if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // Returning here ignores everything before it: "-x --help" gives Help, not a usage
            // error.
            if (arg == "--help" || arg == "-h")
                return {CommandLine::Action::Help, {}, {}};
            if (arg == "--version" || arg == "-V")
                return {CommandLine::Action::Version, {}, {}};
            if (arg == "--")
                optionsEnded = true;
            else
                refuse("unrecognized option " + kelvane::shellQuoteAlways(arg));
        } else {
            line.files.push_back(arg);
        }
    }
    // On a usage error no file is kept, so nothing is opened.
    if (line.action == CommandLine::Action::UsageError)
        line.files.clear();
    return line;
}

const char* commandLineUsage()
{
    return "Usage: kelvane [FILE]...\n"
           "Open the dialog that converts an FPGA package pinout file into a CSV pin\n"
           "list, with FILE in its path field when given. \"Gen CSV\" writes the pin\n"
           "list beside the pinout file as FILE.csv, and, when asked, a KiCad symbol\n"
           "library as FILE.kicad_sym. Given several FILEs, the dialog converts each\n"
           "in turn as it opens and tells of them all in one message box.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "The dialog needs a graphical display; without one, convert with\n"
           "kelvane-convert FILE... instead.\n"
           "\n"
           "Exit status: 0 once the dialog is closed, 1 when it cannot be opened,\n"
           "2 for a usage error.\n";
}

}  // namespace kelvane::shell
