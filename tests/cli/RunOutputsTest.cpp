#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "ConverterFixture.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "files/ReplacementFile.h"

namespace kelvane {
namespace {

using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::writeFile;

void makeFolder(const std::string& path)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path;
}

std::string devicePinout(const std::string& device, const std::string& firstPin = "IO_L1P_T0_14")
{
    return "Device/Package " + device + "\n\nA1\t14\t" + firstPin + " \nA2\tNA\tGND \n";
}

// Within one run no output replaces another's or an input: the later one is
// refused by name and the earlier kept.
TEST(RunOutputs, AClashBetweenInputsIsRefusedAndTheEarlierKept)
{
    TempDir dir;
    makeFolder(dir.file("a"));
    makeFolder(dir.file("b"));
    writeFile(dir.file("a/p.txt"), devicePinout("xc7a35tcsg324", "FROM_A"));
    writeFile(dir.file("b/p.txt"), devicePinout("xc7a35tcsg324", "FROM_B"));

    auto result = runConverterInProcess({"-o", "out", "a/p.txt", "b/p.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("b/p.txt: refused: its output out/p.txt.csv is also that of a/p.txt"), std::string::npos)
        << result.err;
    EXPECT_NE(readFile(dir.file("out/p.txt.csv")).find("FROM_A"), std::string::npos);
    EXPECT_EQ(result.out.find("wrote out/p.txt.csv"), result.out.rfind("wrote out/p.txt.csv")) << result.out;

    // An output named like a later input would replace it before it is read.
    writeFile(dir.file("q.txt"), devicePinout("xc7a35tcsg324"));
    writeFile(dir.file("q.txt.csv"), devicePinout("xc7a50tcsg324"));
    const std::string laterInput = readFile(dir.file("q.txt.csv"));
    result = runConverterInProcess({"q.txt", "q.txt.csv"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("q.txt: refused: its output q.txt.csv is an input of this run"), std::string::npos)
        << result.err;
    EXPECT_EQ(readFile(dir.file("q.txt.csv")), laterInput);
    EXPECT_TRUE(test::fileExists(dir.file("q.txt.csv.csv")));
}

std::atomic<unsigned long long> tagsTaken{0};

unsigned long long countedTag()
{
    return 1000 + tagsTaken.fetch_add(1);
}

// However many files there are, the one library is read and replaced once.
TEST(RunOutputs, OneLibraryIsWrittenOncePerRun)
{
    TempDir dir;
    std::vector<std::string> args{"--kicad", "--library", "family.kicad_sym"};
    constexpr int kFiles = 100;
    for (int i = 1; i <= kFiles; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        writeFile(dir.file(name), devicePinout("xc7a" + std::to_string(i) + "tcsg324"));
        args.push_back(name);
    }
    tagsTaken = 0;
    const ReplacementTags previous = setReplacementTags(countedTag);
    const auto result = runConverterInProcess(args, dir.path());
    setReplacementTags(previous);

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A new file for each CSV and one for the library.
    EXPECT_EQ(tagsTaken.load(), kFiles + 1u);
    const auto library = test::readSymbolLibrary(readFile(dir.file("family.kicad_sym")));
    EXPECT_EQ(library.symbols.size(), static_cast<std::size_t>(kFiles));
    EXPECT_NE(result.out.find("wrote family.kicad_sym (symbol XC7A1T-CSG324, "), std::string::npos) << result.out;
}

// Two files of one run that make a symbol of the same name: the later is refused,
// never silently put in the earlier's place.
TEST(RunOutputs, TwoFilesOfOneSymbolNameAreReported)
{
    TempDir dir;
    writeFile(dir.file("first.txt"), devicePinout("xc7a35tcsg324", "FIRST"));
    writeFile(dir.file("second.txt"), devicePinout("xc7a35tcsg324", "SECOND"));
    const auto result =
        runConverterInProcess({"--kicad", "--library", "lib.kicad_sym", "first.txt", "second.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("second.txt: no symbol written: symbol XC7A35T-CSG324 is made from an earlier file of "
                              "this run too (first.txt)"),
        std::string::npos)
        << result.err;
    const auto library = test::readSymbolLibrary(readFile(dir.file("lib.kicad_sym")));
    ASSERT_EQ(library.symbols.size(), 1u);
    EXPECT_EQ(library.symbols.front().units.front().pins.front().name, "FIRST");
}

// What stands where the library is to go is read only when it is a regular file
// that may be read; anything else is refused and left as it was.
TEST(RunOutputs, ALibraryThatCannotBeReadIsRefusedNotTakenForAbsent)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"unreadable",
            [](const std::string& path) {
                writeFile(path, "(kicad_symbol_lib)\n");
                ::chmod(path.c_str(), 0200);
            },
            "lib.kicad_sym: permission denied"},
        {"fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }, "lib.kicad_sym: not a regular file"},
        {"folder", [](const std::string& path) { makeFolder(path); }, "lib.kicad_sym: is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir.file("lib.kicad_sym"));
        writeFile(dir.file("a.txt"), devicePinout("xc7a35tcsg324"));
        struct stat before {};
        ::lstat(dir.file("lib.kicad_sym").c_str(), &before);

        const auto result = runConverterInProcess({"--kicad", "--library", "lib.kicad_sym", "a.txt"}, dir.path());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(
            result.err.find(std::string("lib.kicad_sym: library not written (") + c.reason + ")"), std::string::npos)
            << result.err;
        EXPECT_TRUE(test::fileExists(dir.file("a.txt.csv")));
        struct stat after {};
        ::lstat(dir.file("lib.kicad_sym").c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

// Names from a file's content reach the terminal quoted, so that none can forge a
// line or send the terminal an escape sequence.
TEST(RunOutputs, PackageNamesAreListedQuoted)
{
    TempDir dir;
    writeFile(dir.file("pins.csv"),
        "PAD,Pin/Ball Function,Bank,\"84-Pin \x1b]0;owned\x07\",\"100-Pin x y\"\n1,PL2A,7,A1,1\n2,GND,-,A2,2\n");
    const auto result = runConverterInProcess({"--list-packages", "pins.csv"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    EXPECT_EQ(result.out, "'84-Pin '$'\\033'']0;owned'$'\\a'\t2 pins\n'100-Pin x y'\t2 pins\n");
}

}  // namespace
}  // namespace kelvane
