#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "RowConversion.h"
#include "TempDir.h"
#include "files/FileError.h"
#include "files/ReplacedFiles.h"
#include "files/ReplacementFile.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "vendors/KnownLayouts.h"
#include "packages/PackageConversion.h"
#include "packages/PackageOutputs.h"

// A file of many packages is written as a set: every package the listing shows,
// each to a CSV of a name no other shares, all in place or none, in bounded
// memory and descriptors, and nothing left behind by a signal.

namespace kelvane {
namespace {

using test::namesIn;
using test::readFile;
using test::runConverterInProcess;
using test::TempDir;
using test::widen;
using test::writeFile;

// Package names CB0001, CB0002, ...: a Lattice table of rows pins, each package
// given a ball on every row.
std::string packageName(std::size_t package)
{
    std::string digits = std::to_string(package + 1);
    return "CB" + std::string(4 - digits.size(), '0') + digits;
}

std::string latticeColumns(std::size_t packages, std::size_t rows)
{
    std::string text = "PAD,Pin/Ball Function,Bank";
    for (std::size_t package = 0; package < packages; ++package)
        text.append(",").append(packageName(package));
    text += "\n";
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string number = std::to_string(row);
        text.append(number).append(",PL").append(number).append("A,").append(std::to_string(row / 100));
        for (std::size_t package = 0; package < packages; ++package)
            text.append(",A").append(number);
        text.append("\n");
    }
    return text;
}

std::set<std::string> newFilesIn(const std::string& folder)
{
    std::set<std::string> found;
    for (const std::string& name : namesIn(folder)) {
        if (name.ends_with(".new"))
            found.insert(name);
    }
    return found;
}

struct ClashCase {
    const char* name;
    const char* file;
    const char* pinout;
    std::vector<std::string> csvs;     // in the order written
    std::vector<std::string> numbers;  // the first pin's number in each
    const char* symbols;
};

class PackageNameClashes : public ::testing::TestWithParam<ClashCase> {};

// Names that make one file name each get a CSV and a symbol of their own, the later one numbered.
TEST_P(PackageNameClashes, GiveEachPackageItsOwnCsvAndSymbol)
{
    const ClashCase& c = GetParam();
    TempDir dir;
    writeFile(dir.file(c.file), c.pinout);
    const auto result = runConverterInProcess({"--kicad", c.file}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::set<std::string> expected = {c.file, std::string(c.file) + ".kicad_sym"};
    for (std::size_t at = 0; at < c.csvs.size(); ++at) {
        const std::string csv = std::string(c.file) + "." + c.csvs[at] + ".csv";
        expected.insert(csv);
        EXPECT_NE(readFile(dir.file(csv)).find("\r\nGate-A," + c.numbers[at] + ","), std::string::npos) << csv;
        const std::string told = "wrote " + csv + " (";
        const auto first = result.out.find(told);
        EXPECT_NE(first, std::string::npos) << result.out;
        EXPECT_EQ(result.out.find(told, first + 1), std::string::npos) << result.out;
    }
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_NE(result.out.find(c.symbols), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageNameClashes,
    ::testing::Values(
        ClashCase{"NoteMarkedTwin", "lat.csv", "PAD,Pin/Ball Function,Bank,CABGA381,CABGA381 (2)\n1,PL2A,7,A1,B1\n",
            {"CABGA381", "CABGA381-2"}, {"A1", "B1"}, "(symbol LAT-CABGA381, LAT-CABGA381-2,"},
        ClashCase{"SameFileName", "ded.txt", "Pin Name\t84-Pin A.B\t84-Pin A/B\nVCC\t1, 2\t3\n",
            {"84-Pin-A-B", "84-Pin-A-B-2"}, {"1", "3"}, "(symbol DED-84-PIN-A-B, DED-84-PIN-A-B-2,"},
        ClashCase{"OtherCase", "case.csv", "PAD,Pin/Ball Function,Bank,CABGA381,cabga381\n1,PL2A,7,A1,B1\n",
            {"CABGA381", "cabga381-2"}, {"A1", "B1"}, "(symbol CASE-CABGA381, CASE-CABGA381-2,"}),
    [](const auto& info) { return std::string(info.param.name); });

// A title row further down that names a package the first did not is written
// like the others, as the listing shows it.
TEST(PackageSetLaterTitles, WriteEveryPackageTheListingShows)
{
    const struct {
        const char* file;
        const char* pinout;
        const char* listed;
        std::set<std::string> csvs;
    } cases[] = {
        {"sbs.txt",
            "Bank Number\tPin Name/Function\tF256\tU256\nB1\tIO1\tA1\tA1\n\n"
            "Bank Number\tPin Name/Function\tF256\tE144\nB1\tIO3\tA3\t7\n",
            "F256\t2 pins\nU256\t1 pin\nE144\t1 pin\n", {"sbs.txt.F256.csv", "sbs.txt.U256.csv", "sbs.txt.E144.csv"}},
        {"one.csv",
            "PAD,Pin/Ball Function,Bank,CABGA381\n1,PL2A,7,A1\n"
            "PAD,Pin/Ball Function,Bank,CABGA381,CSFBGA289\n3,PL3A,7,A3,C3\n",
            "CABGA381\t2 pins\nCSFBGA289\t1 pin\n", {"one.csv.CABGA381.csv", "one.csv.CSFBGA289.csv"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir.file(c.file), c.pinout);
        const auto listed = runConverterInProcess({"--list-packages", c.file}, dir.path());
        EXPECT_EQ(listed.out, c.listed) << c.file;
        const auto result = runConverterInProcess({c.file}, dir.path());
        EXPECT_EQ(result.exitCode, 0) << c.file << result.err;
        std::set<std::string> expected = c.csvs;
        expected.insert(c.file);
        EXPECT_EQ(namesIn(dir.path()), expected) << c.file;
        for (const std::string& csv : c.csvs)
            EXPECT_NE(readFile(dir.file(csv)).find("\r\nGate-"), std::string::npos) << csv;
    }
}

// The names come from a first reading; the conversion reads the file again and
// must find the same lines, else it writes nothing.
TEST(PackageSetChangedBetweenReadings, FailsWithNothingWritten)
{
    const std::string before = "Bank Number\tPin Name/Function\tE144\nB1\tIO1\t1\n"
                               "Bank Number\tPin Name/Function\tF256\nB1\tIO2\tA1\n";
    const struct {
        const char* name;
        std::string after;  // rewritten in place, of the same size
        bool changed;
    } cases[] = {
        {"unchanged", before, false},
        {"other package",
            "Bank Number\tPin Name/Function\tE144\nB1\tIO1\t1\n"
            "Bank Number\tPin Name/Function\tU256\nB1\tIO2\tA1\n",
            true},
        {"other pin",
            "Bank Number\tPin Name/Function\tE144\nB1\tIO1\t2\n"
            "Bank Number\tPin Name/Function\tF256\nB1\tIO2\tA1\n",
            true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string input = dir.file("pins.txt");
        writeFile(input, before);
        PackageListing listing = listPackages(widen(input), true);
        ASSERT_EQ(c.after.size(), before.size());
        writeFile(input, c.after);
        std::vector<std::string> names;
        for (const PackageSummary& package : listing.packages)
            names.push_back(package.name);
        TextLineReader reader;
        ASSERT_TRUE(reader.Open(widen(input)));
        TextLineWriter csv;
        ASSERT_TRUE(csv.Create(widen(input + ".csv"), reader.identity()));
        {
            PackageOutputs outputs(widen(input), reader.identity(), {});
            outputs.givePackageNames(names, listing.lineChecksum);
            bool failed = false;
            try {
                convertLines<KnownLayouts>(reader, csv, nullptr, &outputs);
                ASSERT_TRUE(outputs.store());
                outputs.close();
            } catch (const FileError& error) {
                failed = true;
                EXPECT_EQ(error.reason(), u"changed while it was read") << c.name;
            }
            EXPECT_EQ(failed, c.changed) << c.name;
        }
        reader.Close();
        csv.Discard();
        const std::set<std::string> written = c.changed
            ? std::set<std::string>{"pins.txt"}
            : std::set<std::string>{"pins.txt", "pins.txt.E144.csv", "pins.txt.F256.csv"};
        EXPECT_EQ(namesIn(dir.path()), written) << c.name;
    }
}

// A package's CSV that can't be written after another's was leaves every target as it was.
TEST(PackageSetCommit, AllOrNone)
{
    TempDir dir;
    std::string pinout = "PAD,Pin/Ball Function,Bank,CB0001,CB0002\n0,PL0A,1,A0,B0\n";
    for (int row = 1; row < 3000; ++row)
        pinout += std::to_string(row) + ",PL" + std::to_string(row) + "A,1,-,B" + std::to_string(row) + "\n";
    writeFile(dir.file("pins.csv"), pinout);
    writeFile(dir.file("pins.csv.CB0001.csv"), "old one");
    writeFile(dir.file("pins.csv.CB0002.csv"), "old two");
    // The first package's CSV fits under the limit, the second's does not.
    const auto child = test::runInChild(
        [&] {
            const auto result = runConverterInProcess({"pins.csv"}, dir.path());
            return std::to_string(result.exitCode) + "|" + result.out + "|" + result.err;
        },
        32 * 1024);
    EXPECT_EQ(child.exitCode, 0) << child.output;
    EXPECT_TRUE(child.output.starts_with("1||")) << child.output;
    EXPECT_NE(child.output.find("pins.csv.CB0002.csv"), std::string::npos) << child.output;
    EXPECT_EQ(readFile(dir.file("pins.csv.CB0001.csv")), "old one");
    EXPECT_EQ(readFile(dir.file("pins.csv.CB0002.csv")), "old two");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"pins.csv", "pins.csv.CB0001.csv", "pins.csv.CB0002.csv"}));
}

// Hundreds of packages under a limit of 64 descriptors: none is held open per package.
TEST(PackageSetBounds, ManyPackagesTakeNoDescriptorEach)
{
    TempDir dir;
    writeFile(dir.file("pins.csv"), latticeColumns(500, 3));
    const auto child = test::runInChild([&] {
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return std::string("no limit");
        const auto result = runConverterInProcess({"pins.csv"}, dir.path());
        return std::to_string(result.exitCode) + "|" + result.err;
    });
    EXPECT_EQ(child.output, "0|");
    EXPECT_EQ(namesIn(dir.path()).size(), 501u);
    EXPECT_EQ(readFile(dir.file("pins.csv.CB0500.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A0,PL0A,Undefined,0,1\r\nGate-A,A1,PL1A,Undefined,0,2\r\n"
        "Gate-A,A2,PL2A,Undefined,0,3\r\n");
}

// The bytes held for the packages' rows stay near one budget, however many packages there are.
TEST(PackageSetBounds, MemoryHeldDoesNotGrowWithThePackages)
{
    for (const std::size_t packages : {20u, 200u, 2000u}) {
        TempDir dir;
        const std::string input = dir.file("pins.csv");
        writeFile(input, latticeColumns(packages, 20000 / packages));
        TextLineReader reader;
        ASSERT_TRUE(reader.Open(widen(input)));
        TextLineWriter csv;
        ASSERT_TRUE(csv.Create(widen(input + ".csv"), reader.identity()));
        PackageOutputs outputs(widen(input), reader.identity(), {});
        const ConversionSummary facts = convertLines<KnownLayouts>(reader, csv, nullptr, &outputs);
        EXPECT_EQ(facts.packages.size(), packages);
        EXPECT_GT(outputs.peakHeldBytes(), 0u) << packages;
        EXPECT_LE(outputs.peakHeldBytes(), 10u * 1024 * 1024) << packages;
        reader.Close();
    }
}

// Rows that went through the shared file come back in order: each package's CSV
// is the one written for it alone.
TEST(PackageSetBounds, SpilledRowsMatchThePackageWrittenAlone)
{
    TempDir dir;
    writeFile(dir.file("pins.csv"), latticeColumns(200, 2500));
    const auto all = runConverterInProcess({"pins.csv"}, dir.path());
    ASSERT_EQ(all.exitCode, 0) << all.err;
    for (const std::size_t package : {0u, 117u, 199u}) {
        const std::string name = packageName(package);
        const std::string own = readFile(dir.file("pins.csv." + name + ".csv"));
        EXPECT_GT(own.size(), 60000u);
        const auto alone = runConverterInProcess({"--package", name, "pins.csv"}, dir.path());
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        EXPECT_EQ(own, readFile(dir.file("pins.csv.csv"))) << name;
    }
}

// A signal as the last of many packages' CSVs is begun: every new file is removed.
// The tags of the new files' names mark the moment, so that no timing decides it.
int signalToRaise = 0;
int tagsBeforeSignal = 0;

unsigned long long raisingTags()
{
    static unsigned long long drawn = 0;
    if (++drawn == static_cast<unsigned long long>(tagsBeforeSignal))
        std::raise(signalToRaise);
    return drawn * 0x9E3779B97F4A7C15ULL;
}

class PackageSetSignalled : public ::testing::TestWithParam<int> {};

TEST_P(PackageSetSignalled, LeavesNoNewFile)
{
    constexpr std::size_t kPackages = 120;
    TempDir dir;
    writeFile(dir.file("pins.csv"), latticeColumns(kPackages, 2));
    writeFile(dir.file("pins.csv.CB0001.csv"), "old");
    const auto child = test::runInChild([&] {
        removeReplacementsOnSignals();
        signalToRaise = GetParam();
        // The file's own CSV, then one for each package.
        tagsBeforeSignal = 1 + kPackages;
        setReplacementTags(raisingTags);
        return std::to_string(runConverterInProcess({"pins.csv"}, dir.path()).exitCode);
    });
    EXPECT_EQ(child.exitCode, -1) << child.output;
    EXPECT_EQ(newFilesIn(dir.path()), std::set<std::string>{});
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"pins.csv", "pins.csv.CB0001.csv"}));
    EXPECT_EQ(readFile(dir.file("pins.csv.CB0001.csv")), "old");
}

INSTANTIATE_TEST_SUITE_P(Signals, PackageSetSignalled, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
    [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace kelvane
