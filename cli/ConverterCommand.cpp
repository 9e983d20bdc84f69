#include "ConverterCommand.h"

#include <iterator>
#include <optional>

#include "ConsoleStreams.h"
#include "FileConverter.h"
#include "Version.h"
#include "files/ShellQuote.h"
#include "files/Utf16.h"

namespace kelvane::cli {

namespace {

constexpr const char* kUsage = "Convert pinout files into CSV pin lists for schematic symbols.\n"
                               "Each FILE is written beside itself as FILE.csv, replacing any file of that name.\n"
                               "The layout of each FILE is recognised from its first lines: Xilinx's tab-separated,\n"
                               "titled, space-aligned, comma-separated and tab-stop layouts; Intel/Altera .txt\n"
                               "tables (packages side by side, a table per package, dedicated pins only); and\n"
                               "Lattice .csv tables. A FILE that holds several packages is written as one\n"
                               "FILE.PACKAGE.csv for each.\n"
                               "A FILE whose footer states another pin total than was converted, or that does\n"
                               "not look like a pinout file, is warned about.\n"
                               "A FILE that is a zip archive (not a workbook) has each member that is a pinout\n"
                               "file converted, nested archives one level deep, into the folder named after\n"
                               "it (ARCHIVE.zip into ARCHIVE/) or DIR; other members are skipped with a note,\n"
                               "and a member whose name leads out of the folder, or a link, is refused. A text\n"
                               "member that no layout is recognised in (a readme) is skipped too, and the\n"
                               "folder is left behind only when something was written into it.\n"
                               "\n"
                               "      --check           treat a FILE that is warned about as a failure\n"
                               "      --kicad           also write FILE.kicad_sym, a KiCad symbol library holding\n"
                               "                        a symbol for each package written, with a unit for each\n"
                               "                        I/O bank, transceiver quad, processor bank, the\n"
                               "                        configuration pins, the supplies and the grounds\n"
                               "      --units groups    with --kicad, a unit for each pin group of the CSV instead\n"
                               "      --datasheet URL   with --kicad, the symbols' Datasheet (by default the\n"
                               "                        vendor's packaging and pinout guide of the family)\n"
                               "      --library LIB     with --kicad, put the symbols of every FILE into the one\n"
                               "                        library LIB, replacing those of the same name\n"
                               "      --kicad6          with --kicad, write the library in the format of KiCad 6,\n"
                               "                        which every later KiCad reads too; its units are named\n"
                               "                        on their bodies only\n"
                               "      --package NAME    write only the package NAME (as the file or its CSV's\n"
                               "                        name spells it), as FILE.csv\n"
                               "      --list-packages   print each FILE's packages with their pin counts, and\n"
                               "                        write nothing; of an archive, each pinout member's as\n"
                               "                        ARCHIVE/MEMBER, PACKAGE and count\n"
                               "      --sheet NAME      of a spreadsheet FILE (.xlsx, .xls), read the sheet NAME;\n"
                               "                        by default the sheets whose title row is a pinout's\n"
                               "  -o, --output DIR      write the outputs into the folder DIR (made when missing)\n"
                               "                        instead of beside each FILE\n"
                               "  -h, --help            show this help and exit\n"
                               "  -V, --version         show the version and exit\n"
                               "\n"
                               "Exit status:\n"
                               "  0  every FILE was converted\n"
                               "  1  a FILE was not converted (or, with --check, a FILE was warned about),\n"
                               "     or printing to standard output failed\n"
                               "  2  usage error\n";

struct Options {
    std::vector<std::string> files;
    ConverterChoices choices;
    bool listPackages = false;
};

int usageError(ConsoleStreams& console, const std::string& problem)
{
    console.printError(problem);
    console.printErrorLine(std::string("Try '") + kProgramName + " --help' for more information.");
    return 2;
}

// False for a value the option doesn't take.
bool readSymbolOption(const std::string& option, const std::string& value, kelvane::SymbolOptions& symbols)
{
    if (option == "--datasheet")
        symbols.datasheet = kelvane::fromUtf8(value);
    else if (option == "--library")
        symbols.library = kelvane::fromUtf8(value);
    else if (value == "groups" || value == "structure")
        symbols.units = value == "groups" ? kelvane::UnitDivision::Groups : kelvane::UnitDivision::Structure;
    else
        return false;
    return true;
}

// The options and FILEs; an exit status instead where the arguments call for no conversion.
std::optional<int> readArguments(const std::vector<std::string>& args, Options& options, ConsoleStreams& console)
{
    bool optionsEnded = false;
    for (auto next = args.begin(); next != args.end(); ++next) {
        const std::string& arg = *next;
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--check") {
            options.choices.check = true;
        } else if (arg == "--kicad") {
            options.choices.kicad = true;
        } else if (arg == "--kicad6") {
            options.choices.symbols.kicad6 = true;
        } else if (arg == "--list-packages") {
            options.listPackages = true;
        } else if (arg == "--sheet" || arg.starts_with("--sheet=")) {
            if (arg == "--sheet" && std::next(next) == args.end())
                return usageError(console, "option '--sheet' needs a sheet NAME");
            options.choices.sheet = arg == "--sheet" ? *++next : arg.substr(8);
        } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
            if (!arg.starts_with("--output=") && std::next(next) == args.end())
                return usageError(console, "option '" + arg + "' needs a folder DIR");
            options.choices.outputFolder = arg.starts_with("--output=") ? arg.substr(9) : *++next;
        } else if (arg == "--package" || arg.starts_with("--package=")) {
            if (arg == "--package" && std::next(next) == args.end())
                return usageError(console, "option '--package' needs a package NAME");
            options.choices.package = arg == "--package" ? *++next : arg.substr(10);
        } else if (arg == "--units" || arg == "--datasheet" || arg == "--library") {
            if (std::next(next) == args.end())
                return usageError(console, "option '" + arg + "' needs a value");
            if (!readSymbolOption(arg, *++next, options.choices.symbols))
                return usageError(
                    console, "--units takes 'structure' or 'groups', not " + kelvane::shellQuoteAlways(*next));
        } else if (arg == "-h" || arg == "--help") {
            console.print(std::string("Usage: ") + kProgramName + " [OPTION]... FILE...\n" + kUsage);
            return 0;
        } else if (arg == "-V" || arg == "--version") {
            console.print(std::string(kProgramName) + " " + kelvane::kVersion
                + "\nCopyright (c) 2026 The Kelvane developers\n\n"
                  "MIT License, with NO WARRANTY; see the LICENSE or copyright file that comes with it.\n");
            return 0;
        } else {
            return usageError(console, "unrecognized option " + kelvane::shellQuoteAlways(arg));
        }
    }
    if (options.files.empty())
        return usageError(console, "no pinout FILE given");
    if (options.listPackages && (options.choices.kicad || options.choices.package))
        return usageError(console, "--list-packages writes nothing, so it takes no --kicad or --package");
    return std::nullopt;
}

int convertAll(const Options& options, ConsoleStreams& console)
{
    FileConverter converter(console, options.choices);
    converter.takeInputs(options.files);
    bool allConverted = true;
    for (const std::string& file : options.files) {
        const bool done =
            options.listPackages ? converter.listPackages(file, options.files.size() > 1) : converter.convert(file);
        allConverted = done && allConverted;
    }
    allConverted = converter.finish() && allConverted;
    return allConverted ? 0 : 1;
}

}  // namespace

int runConverter(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    ConsoleStreams console(out, err);
    Options options;
    const std::optional<int> done = readArguments(args, options, console);
    return console.finish(done ? *done : convertAll(options, console));
}

}  // namespace kelvane::cli
