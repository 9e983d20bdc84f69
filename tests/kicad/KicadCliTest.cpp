/*
 * Checks the symbol libraries the converter writes against KiCad's own kicad-cli, when one is
 * found on PATH. writeFixtureLibraries converts each fixture file in a temporary folder and writes
 * its .kicad_sym. The test then has kicad-cli upgrade each library and export the first one as SVG
 * drawings. Without kicad-cli the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "RunProgram.h"
#include "SymbolChecks.h"
#include "TempDir.h"
#include "kicad/PackageSymbolPins.h"
#include "kicad/SymbolLibraryFile.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

// KiCad's own command-line program, where it is installed; the project never needs it.
std::string kicadCli()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // Walks the colon-separated PATH entries. Example: for "/a::/b", the entries are "/a" (0..2),
    // an empty one at 3 that the end > from test skips, and "/b" (4..6). Then from becomes 7 and
    // the loop stops. An unset PATH gives one empty entry and so no candidate.
    for (std::size_t from = 0; from <= dirs.size();) {
        // find returns npos for the last entry, and the min clamps it to the string's end.
        const std::size_t end = std::min(dirs.find(':', from), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(from, end - from)) / "kicad-cli";
        if (end > from && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        from = end + 1;
    }
    // An empty result means not found; the test skips on it.
    return {};
}

// The library of every pinout fixture, written into dir as the converter writes it.
std::vector<std::string> writeFixtureLibraries(const test::TempDir& dir)
{
    std::vector<std::string> libraries;
    // Every regular file under the fixture folder, subfolders included, except the expected-CSV
    // files, is written into dir under its bare file name.
    for (const auto& entry : fs::recursive_directory_iterator(test::fixturePath(""))) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.ends_with(".expected.csv"))
            continue;
        const std::string input = dir.file(name);
        test::writeFile(input, test::readFile(entry.path().string()));
        PackageSymbolPins packages;
        SymbolPinCollector pins;
        ConvertOptions options;
        options.packagePins = &packages;
        test::RecordingSink sink;
        ConversionSummary summary;
        PinoutCsvConverter().Convert(test::widen(input), sink, summary, &pins, options);
        // A file the converter split into packages is written from the per-package pins; otherwise
        // the single collector's pins are used.
        const SymbolLibraryOutcome outcome = summary.packages.empty()
            ? writeSymbolLibrary(test::widen(input), summary, pins)
            : writeSymbolLibrary(test::widen(input), summary, packages);
        // EXPECT rather than ASSERT, so one failed fixture still lets the others be checked.
        EXPECT_EQ(outcome.status, SymbolLibraryOutcome::Status::Written)
            << name << ": " << test::narrow(outcome.problem);
        libraries.push_back(input + ".kicad_sym");
    }
    return libraries;
}

// KiCad itself reads every library written (an upgrade fails on any it can't read)
// and draws each unit of one.
TEST(KicadCli, ReadsEveryFixtureLibraryAndDrawsItsUnits)
{
    const std::string cli = kicadCli();
    if (cli.empty())
        GTEST_SKIP() << "kicad-cli is not installed: the libraries were not read by KiCad itself";
    test::TempDir dir;
    const std::vector<std::string> libraries = writeFixtureLibraries(dir);
    ASSERT_FALSE(libraries.empty());
    for (const std::string& library : libraries) {
        // The upgrade writes to a separate .upgraded file, leaving the library itself in place for
        // the SVG export below.
        const auto upgraded = test::runProgram(cli, {"sym", "upgrade", library, "-o", library + ".upgraded"});
        EXPECT_EQ(upgraded.exitCode, 0) << library << "\n" << upgraded.out << upgraded.err;
        // A zero exit code alone is not enough: the output must also hold a symbol library's
        // opening token.
        EXPECT_NE(test::readFile(library + ".upgraded").find("(kicad_symbol_lib"), std::string::npos) << library;
    }
    const std::string drawings = dir.file("svg");
    fs::create_directory(drawings);
    const auto drawn = test::runProgram(cli, {"sym", "export", "svg", "-o", drawings, libraries.front()});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.out << drawn.err;
    std::size_t svgs = 0;
    for (const auto& entry : fs::directory_iterator(drawings))
        svgs += entry.path().extension() == ".svg" && fs::file_size(entry.path()) > 0;
    EXPECT_GT(svgs, 0u) << "no unit drawn of " << libraries.front();
}

}  // namespace
}  // namespace kelvane
