/*
 * Tests the converter's package options by running it in-process: --list-packages reports each
 * package of a file with its pin count, and --package writes one package's pins alone. Each test
 * copies vendor fixtures into a temporary folder through Folder and runs the converter with that
 * folder as its working directory. It then compares the exit code, standard output, standard error
 * and the files left in the folder. Exit code 0 means success, 1 means a file failed or, under
 * --check, warned, and 2 means the arguments were refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"

namespace kelvane {
namespace {

using test::kNotFound;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::vendorFixture;
using test::writeFile;

// A folder holding copies of the vendor fixtures named, for the converter to run in.
struct Folder {
    // Writes each named fixture's text under the same name in the fresh TempDir, which is built
    // before this body runs; an empty list gives an empty folder.
    explicit Folder(const std::vector<std::string>& fixtures)
    {
        for (const std::string& name : fixtures)
            writeFile(dir.file(name), vendorFixture(name));
    }
    // Reads a file back by its bare name, for comparing a written CSV with what a case expects.
    std::string file(const std::string& name) const { return readFile(dir.file(name)); }

    TempDir dir;
};

TEST(ConverterListPackages, PrintsEachPackageWithItsPinsAndWritesNothing)
{
    Folder folder({"intel-side-by-side.txt", "lattice-nx.csv"});
    // With a single file, each line is just the package name, a tab and the pin count.
    const auto one = runConverterInProcess({"--list-packages", "intel-side-by-side.txt"}, folder.dir.path());
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, "F256/U256\t7 pins\nE144\t4 pins\n");
    EXPECT_EQ(one.err, "");

    // With several files, each line names its file, as grep does.
    const auto two =
        runConverterInProcess({"--list-packages", "intel-side-by-side.txt", "lattice-nx.csv"}, folder.dir.path());
    EXPECT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(two.out,
        "intel-side-by-side.txt\tF256/U256\t7 pins\nintel-side-by-side.txt\tE144\t4 pins\n"
        "lattice-nx.csv\tCABGA400\t5 pins\nlattice-nx.csv\tQFN72\t4 pins\n");
    // Listing leaves only the inputs behind: no CSV is created next to either file.
    EXPECT_EQ(test::namesIn(folder.dir.path()), (std::set<std::string>{"intel-side-by-side.txt", "lattice-nx.csv"}));
}

TEST(ConverterListPackages, SaysWhenThereIsNothingToList)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), test::kPinout);
    // Both failures are reported, in the order the files were given, and either one alone makes
    // the exit code 1.
    const auto result = runConverterInProcess({"--list-packages", "board.txt", "gone.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "kelvane-convert: board.txt: the file is not laid out in package columns; it is converted whole\n"
        "kelvane-convert: gone.txt: "
            + kNotFound + " (gone.txt: no such file)\n");
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"board.txt"});
}

// Chosen by the name in the file or in its CSV's name; a name the file lacks
// writes nothing and keeps the CSV there was.
TEST(ConverterPackages, WritesTheChosenPackageAloneOrNothing)
{
    // One row per case: the arguments, the expected exit code, stdout and stderr, and what
    // intel-side-by-side.txt.csv must hold afterwards.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err;
        std::string csv;
    } cases[] = {
        {{"--package", "F256/U256", "intel-side-by-side.txt"}, 0,
            "wrote intel-side-by-side.txt.csv (Intel packages side-by-side layout, 7 pins, 4 groups)\n", "",
            vendorFixture("intel-side-by-side.F256-U256.expected.csv")},
        {{"--package=F256-U256", "intel-side-by-side.txt"}, 0,
            "wrote intel-side-by-side.txt.csv (Intel packages side-by-side layout, 7 pins, 4 groups)\n", "",
            vendorFixture("intel-side-by-side.F256-U256.expected.csv")},
        {{"--package", "F999", "intel-side-by-side.txt"}, 1, "",
            "kelvane-convert: intel-side-by-side.txt: " + kNotFound
                + " (intel-side-by-side.txt: the file holds no package F999; its packages are F256/U256, E144)\n",
            "the CSV there was"},
    };
    // Each case gets a new folder with a stale CSV, so the refused case can show that the old CSV
    // was kept word for word.
    for (const auto& c : cases) {
        Folder folder({"intel-side-by-side.txt"});
        writeFile(folder.dir.file("intel-side-by-side.txt.csv"), "the CSV there was");
        const auto result = runConverterInProcess(c.args, folder.dir.path());
        // args[1] is the package name or the file, which is enough to tell the three cases apart
        // in a failure message.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(result.out, c.out) << c.args[1];
        EXPECT_EQ(result.err, c.err) << c.args[1];
        EXPECT_EQ(folder.file("intel-side-by-side.txt.csv"), c.csv) << c.args[1];
        EXPECT_EQ(test::namesIn(folder.dir.path()),
            (std::set<std::string>{"intel-side-by-side.txt", "intel-side-by-side.txt.csv"}))
            << c.args[1];
    }
}

// A file of one package has nothing to choose from: it is written whole, and the
// choice that did nothing is a warning.
TEST(ConverterPackages, WarnsOfAChoiceThatAFileOfOnePackageCannotMake)
{
    TempDir dir;
    writeFile(dir.file("board.txt"), test::kPinout);
    // --check turns the warning into exit code 1, even though the CSV is still written in full.
    const auto result = runConverterInProcess({"--check", "--package", "E144", "board.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "wrote board.txt.csv (tab layout, 2 pins, 2 groups)\n");
    EXPECT_EQ(result.err,
        "kelvane-convert: board.txt: warning: the file is not laid out in package columns, so --package 'E144' "
        "chose nothing: all its pins were written\n");
}

TEST(ConverterPackages, WritesOneLibraryWithASymbolPerPackageWritten)
{
    const struct {
        std::vector<std::string> args;
        std::string library;
        std::vector<std::string> symbols;
    } cases[] = {
        {{"--kicad", "intel-per-package.txt"},
            "wrote intel-per-package.txt.kicad_sym (symbol 5CGXC4-F484, 5CGXC4-U484, 8 units)\n",
            {"5CGXC4-F484", "5CGXC4-U484"}},
        {{"--kicad", "--package", "U484", "intel-per-package.txt"},
            "wrote intel-per-package.txt.kicad_sym (symbol 5CGXC4-U484, 3 units)\n", {"5CGXC4-U484"}},
    };
    for (const auto& c : cases) {
        Folder folder({"intel-per-package.txt"});
        const auto result = runConverterInProcess(c.args, folder.dir.path());
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // Only the end of stdout is checked, because the CSV's "wrote" line comes before the
        // library's.
        EXPECT_TRUE(result.out.ends_with(c.library)) << result.out;
        const std::string library = folder.file("intel-per-package.txt.kicad_sym");
        std::vector<std::string> symbols;
        // Collects top-level symbol names: 12 is the length of the text searched for (newline, two
        // spaces, "(symbol", a space, a quote), so start points at the name, which runs to the
        // next quote; units nested deeper are not matched.
        for (std::size_t at = library.find("\n  (symbol \""); at != std::string::npos;
             at = library.find("\n  (symbol \"", at + 1)) {
            const std::size_t start = at + 12;
            symbols.push_back(library.substr(start, library.find('"', start) - start));
        }
        // The argument count, 2 or 4, tells the cases apart.
        EXPECT_EQ(symbols, c.symbols) << c.args.size();
    }
}

// A table of dedicated pins states the user I/O pins it leaves out: with its rows
// they make every pin the package's name promises, or --check fails.
TEST(ConverterPackages, ChecksDedicatedPinsAgainstTheUserPinsTheFooterStates)
{
    TempDir dir;
    // For 84-Pin PLCC the rows list 3 pins (4 and 20 for VCCINT, 10 for GND), so a footer of 81
    // makes 84; for 100-Pin TQFP, 98 plus 2 makes 100.
    const std::string pinout = "Pin Name\t84-Pin PLCC\t100-Pin TQFP\n"
                               "VCCINT\t4, 20\t1\n"
                               "GND\t10\t2\n"
                               "Total User I/O Pins\t";
    writeFile(dir.file("right.txt"), pinout + "81\t98\n");
    writeFile(dir.file("short.txt"), pinout + "59\t98\n");
    const auto right = runConverterInProcess({"--check", "--package", "84-Pin PLCC", "right.txt"}, dir.path());
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_EQ(right.err, "");

    // Without --package every package is checked, and only the PLCC warns, because 59 + 3 = 62,
    // not 84.
    const auto shortOf = runConverterInProcess({"--check", "short.txt"}, dir.path());
    EXPECT_EQ(shortOf.exitCode, 1);
    EXPECT_EQ(shortOf.err,
        "kelvane-convert: short.txt: warning: package '84-Pin PLCC': the footer states 59 user I/O pins and the rows "
        "list 3 pins, 62 in all, where the package's name promises 84\n");
}

TEST(ConverterPackages, RefusesOptionsThatMakeNoSense)
{
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"x.txt", "--package"}, "option '--package' needs a package NAME"},
        {{"--list-packages", "--kicad", "x.txt"},
            "--list-packages writes nothing, so it takes no --kicad or --package"},
        {{"--list-packages", "--package", "E144", "x.txt"},
            "--list-packages writes nothing, so it takes no --kicad or --package"},
    };
    for (const auto& c : cases) {
        // With no working directory and no file x.txt, the usage message is the only error, so the
        // arguments are refused before any file is looked at.
        const auto result = runConverterInProcess(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(
            result.err, "kelvane-convert: " + c.problem + "\nTry 'kelvane-convert --help' for more information.\n");
    }
}

}  // namespace
}  // namespace kelvane
