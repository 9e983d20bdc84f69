/*
 * Tests how ConversionService runs a job on a single pinout file, a workbook or a zip archive,
 * tells a JobObserver about each member in turn, and returns a JobResult that matches what the
 * observer was told. RecordingObserver turns every callback into one text line, so a test can
 * compare the whole conversation, in order, against an expected list. jobOf builds the jobs, and
 * twoSheetWorkbook supplies a workbook with one package on each sheet. The failure cases run
 * through one parameterised test, which checks that a failing file is reported with its step and
 * writes nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConversionService.h"
#include "ConverterFixture.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "files/FileError.h"
#include "files/Utf16.h"

namespace kelvane::service {
namespace {

using test::kCsv;
using test::kPinout;
using test::readFile;
using test::TempDir;

// Rethrows the stored exception to get back its message. A FileError's reason is UTF-16, so it is
// converted, and any other std::exception gives what(). Callers test the pointer before calling,
// and a failure not derived from std::exception propagates out of here.
std::string whatFailed(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return toUtf8(error.reason());
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Keeps what the service tells, in the order told.
class RecordingObserver : public JobObserver {
public:
    // Returning false refuses the file before it is converted; AFileTheObserverRefusesIsNotWritten
    // expects no result and no output in that case.
    bool starting(const std::string& input, const std::string& stem) override
    {
        events.push_back("starting " + input + " -> " + stem);
        return !refuse;
    }
    // Keeps a copy of each FileResult so a test can check it equals what run() returns. The answer
    // simply echoes the file's own outcome.
    bool finished(const FileResult& file) override
    {
        events.push_back("finished " + file.input);
        told.push_back(file);
        return file.converted();
    }
    // Records either the failure's message or one name=pins pair per package, e.g. "listed
    // …/w.xlsx: F484=1 U484=2" for twoSheetWorkbook.
    bool listed(const std::string& input, const PackageListing& listing, const std::exception_ptr& failure) override
    {
        std::string line = "listed " + input + ":";
        for (const PackageSummary& package : listing.packages)
            line += " " + package.name + "=" + std::to_string(package.pins);
        events.push_back(failure ? "failed to list " + input + ": " + whatFailed(failure) : line);
        return !failure;
    }
    void passedOver(const std::string& member, const std::string& why) override
    {
        events.push_back("passed over " + member + ": " + why);
    }
    void refused(const std::string& member, const std::string& why) override
    {
        events.push_back("refused " + member + ": " + why);
    }

    // Set before run() to make every starting() call refuse.
    bool refuse = false;
    std::vector<std::string> events;
    std::vector<FileResult> told;
};

// With no sheet and no output folder, the whole file is read and outputs go beside the input, so
// the stem equals the input path.
ConversionJob jobOf(const std::string& input, std::optional<std::string> sheet = std::nullopt,
    std::optional<std::string> outputFolder = std::nullopt)
{
    ConversionJob job;
    job.input = input;
    job.sheet = std::move(sheet);
    job.outputFolder = std::move(outputFolder);
    return job;
}

TEST(ConversionService, AFileIsConvertedWithItsLibraryAndToldOfAsItIsDone)
{
    const TempDir dir;
    test::writeFile(dir.file("p.txt"), kPinout);
    // symbolLibrary with default symbols puts the library beside the input, as p.txt.kicad_sym.
    ConversionService service({.symbolLibrary = true, .symbols = {}});
    RecordingObserver observer;
    const JobResult result = service.run(jobOf(dir.file("p.txt")), observer);

    EXPECT_TRUE(result.succeeded);
    // archive is only set when the input is unpacked as a zip.
    EXPECT_FALSE(result.archive);
    EXPECT_EQ(observer.events,
        (std::vector<std::string>{
            "starting " + dir.file("p.txt") + " -> " + dir.file("p.txt"), "finished " + dir.file("p.txt")}));
    ASSERT_EQ(result.files.size(), 1u);
    const FileResult& file = result.files[0];
    EXPECT_TRUE(file.converted());
    EXPECT_EQ(file.failedAt, FileResult::Step::None);
    EXPECT_EQ(file.conversion.status, ConversionOutcome::Status::Converted);
    EXPECT_EQ(file.conversion.summary.pins, 2);
    EXPECT_EQ(
        file.conversion.filesWritten, std::vector<std::u16string>{fromUtf8(test::realPath(dir.file("p.txt.csv")))});
    ASSERT_TRUE(file.symbol.has_value());
    EXPECT_EQ(file.symbol->status, SymbolLibraryOutcome::Status::Written);
    EXPECT_EQ(readFile(dir.file("p.txt.csv")), kCsv);
    EXPECT_TRUE(test::fileExists(dir.file("p.txt.kicad_sym")));
    // What the observer was told is what is returned.
    ASSERT_EQ(observer.told.size(), 1u);
    EXPECT_EQ(observer.told[0].conversion.filesWritten, file.conversion.filesWritten);
}

TEST(ConversionService, AnOutputFolderTakesTheOutputsAndOnlyTheCsvIsWrittenUnasked)
{
    const TempDir dir;
    test::writeFile(dir.file("p.txt"), kPinout);
    // Default options ask for no symbol library, which is why only the CSV appears.
    ConversionService service({});
    RecordingObserver observer;
    const JobResult result = service.run(jobOf(dir.file("p.txt"), std::nullopt, dir.file("out")), observer);
    ASSERT_EQ(result.files.size(), 1u);
    // The stem is the output folder joined with the input's file name, so outputs become
    // out/p.txt.csv and so on.
    EXPECT_EQ(result.files[0].stem, dir.file("out/p.txt"));
    EXPECT_FALSE(result.files[0].symbol.has_value());
    EXPECT_EQ(test::namesIn(dir.file("out")), std::set<std::string>{"p.txt.csv"});
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"out", "p.txt"}));
}

TEST(ConversionService, AnArchivesMembersGoIntoItsFolderEachToldOfWhateverBecameOfIt)
{
    const TempDir dir;
    // Four members: two pinouts (one in a subfolder), one that is no pinout, and one whose path
    // climbs out with "..".
    test::writeZip(dir.file("kit.zip"),
        {{"a.txt", kPinout}, {"b/c.txt", kPinout}, {"README", "Read me.\n"}, {"../up.txt", kPinout}});
    ConversionService service({});
    RecordingObserver observer;
    const JobResult result = service.run(jobOf(dir.file("kit.zip")), observer);

    EXPECT_TRUE(result.archive);
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.noPinoutFile);
    // A refused member leaves the job short of success, the others written.
    EXPECT_FALSE(result.succeeded);
    const std::string zip = dir.file("kit.zip");
    // Refusals and skips are reported before any conversion starts. The nested b/c.txt lands as
    // kit/c.txt, so the member's folders are not kept in the output.
    EXPECT_EQ(observer.events,
        (std::vector<std::string>{"refused " + zip + "/../up.txt: refused: a path that leads out of the folder (..)",
            "passed over " + zip + "/README: skipped: not a pinout file",
            "starting " + zip + "/a.txt -> " + dir.file("kit/a.txt"), "finished " + zip + "/a.txt",
            "starting " + zip + "/b/c.txt -> " + dir.file("kit/c.txt"), "finished " + zip + "/b/c.txt"}));
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_TRUE(result.files[0].converted());
    EXPECT_TRUE(result.files[1].converted());
    EXPECT_EQ(test::namesIn(dir.file("kit")), (std::set<std::string>{"a.txt.csv", "c.txt.csv"}));
    EXPECT_EQ(readFile(dir.file("kit/c.txt.csv")), kCsv);
}

TEST(ConversionService, AnArchiveOfNoPinoutMakesNoFolder)
{
    const TempDir dir;
    test::writeZip(dir.file("docs.zip"), {{"README", "Read me.\n"}});
    ConversionService service({});
    RecordingObserver observer;
    const JobResult result = service.run(jobOf(dir.file("docs.zip")), observer);
    // noPinoutFile distinguishes an archive with nothing to convert from one whose conversions
    // failed; in both cases succeeded is false.
    EXPECT_TRUE(result.noPinoutFile);
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(result.files.empty());
    // No kit-style folder is created when no member is a pinout.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"docs.zip"});
}

// Two packages, each on a sheet of its own.
test::ZipParts twoSheetWorkbook()
{
    // A title row, an empty row, then the header row; the package column is at index 5.
    const test::SheetRows title = {{"Pin Information for the Kvx Device"}, {},
        {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", "F484"}};
    test::SheetRows f484 = title;
    f484.push_back({"3A", "VREFB3AN0", "IO", "", "", "A5"});
    test::SheetRows u484 = title;
    // Renames only the header's package column, so this sheet describes U484.
    u484[2][5] = "U484";
    u484.push_back({"3A", "VREFB3AN0", "IO", "", "", "W1"});
    // The expected CSV gives this pin the number 17, so the leading '#' is dropped.
    u484.push_back({"", "", "VCC", "", "", "#17"});
    return test::workbookParts({{"Pins F", test::worksheetXml(f484)}, {"Pins U", test::worksheetXml(u484)}});
}

// Writes the parts to a scratch zip and reads its bytes back, so a workbook can be nested inside
// another archive. The scratch file is removed so it does not show up in namesIn.
std::string zipBytes(const TempDir& dir, const test::ZipParts& parts)
{
    test::writeZip(dir.file("scratch.zip"), parts);
    std::string bytes = readFile(dir.file("scratch.zip"));
    std::remove(dir.file("scratch.zip").c_str());
    return bytes;
}

TEST(ConversionService, TheSheetChosenIsTheOnlyOneRead)
{
    const TempDir dir;
    test::writeZip(dir.file("w.xlsx"), twoSheetWorkbook());
    ConversionService service({});
    RecordingObserver observer;

    // Without a sheet, every sheet is read and each package gets its own CSV named after it.
    const JobResult whole = service.run(jobOf(dir.file("w.xlsx")), observer);
    ASSERT_TRUE(whole.succeeded);
    EXPECT_EQ(whole.files[0].conversion.filesWritten.size(), 2u);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"w.xlsx", "w.xlsx.F484.csv", "w.xlsx.U484.csv"}));

    // One sheet yields one package, so its CSV has no package suffix: w.xlsx.csv, holding W1 and
    // 17.
    const JobResult chosen = service.run(jobOf(dir.file("w.xlsx"), "Pins U"), observer);
    ASSERT_TRUE(chosen.succeeded);
    EXPECT_EQ(chosen.files[0].conversion.summary.pins, 2);
    EXPECT_EQ(readFile(dir.file("w.xlsx.csv")),
        "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,W1,IO,Undefined,0,1\r\nGate-B,17,VCC,Undefined,0,1\r\n");
}

// A file's failure is its own, told with the step it came at; nothing is written.
struct FailureCase {
    const char* name;
    // A plain function pointer, so the captureless lambdas in kFailures convert to it.
    ConversionJob (*job)(const TempDir& dir);
    FileResult::Step step;
    const char* reason;
};

// A missing input is reported as a refusal in conversion.refusal with Step::None, not as a thrown
// failure. The other two cases carry an exception and the step where it happened.
const FailureCase kFailures[] = {
    {"MissingInputIsRefusedNotFailed", [](const TempDir& dir) { return jobOf(dir.file("absent.txt")); },
        FileResult::Step::None, "no such file"},
    {"SheetNoWorkbookHas", [](const TempDir& dir) { return jobOf(dir.file("w.xlsx"), "Pins X"); },
        FileResult::Step::Sheets, "no sheet named 'Pins X' (its sheets: 'Pins F', 'Pins U')"},
    {"OutputFolderThatIsAFile",
        [](const TempDir& dir) { return jobOf(dir.file("p.txt"), std::nullopt, dir.file("p.txt")); },
        FileResult::Step::OutputFolder, "is not a folder"},
};

// Makes gtest print a case by its name rather than as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConversionServiceFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConversionServiceFailure, IsToldForTheFileAndWritesNothing)
{
    const TempDir dir;
    test::writeFile(dir.file("p.txt"), kPinout);
    test::writeZip(dir.file("w.xlsx"), twoSheetWorkbook());
    // Snapshots the folder so the test can check that neither a CSV nor a symbol library appears,
    // even with symbolLibrary on.
    const std::set<std::string> before = test::namesIn(dir.path());
    ConversionService service({.symbolLibrary = true, .symbols = {}});
    RecordingObserver observer;
    const JobResult result = service.run(GetParam().job(dir), observer);

    EXPECT_FALSE(result.succeeded);
    ASSERT_EQ(result.files.size(), 1u);
    ASSERT_EQ(observer.told.size(), 1u);
    const FileResult& file = result.files[0];
    EXPECT_FALSE(file.converted());
    EXPECT_EQ(file.failedAt, GetParam().step);
    EXPECT_FALSE(file.symbol.has_value());
    // A refusal carries no exception, so its text comes from the conversion outcome instead.
    const std::string reason = file.failure ? whatFailed(file.failure) : toUtf8(file.conversion.refusal);
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    EXPECT_EQ(test::namesIn(dir.path()), before);
}

// Names each instance after its case, e.g. Cases/ConversionServiceFailure.SheetNoWorkbookHas.
INSTANTIATE_TEST_SUITE_P(Cases, ConversionServiceFailure, ::testing::ValuesIn(kFailures),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionService, ListingAnArchiveNamesEachMembersPackagesAndWritesNothing)
{
    const TempDir dir;
    test::writeZip(dir.file("kit.zip"), {{"w.xlsx", zipBytes(dir, twoSheetWorkbook())}, {"README", "Read me.\n"}});
    ConversionService service({});
    RecordingObserver observer;
    // list() reports packages through listed() only; the archive is not unpacked to disk and
    // nothing is written.
    const JobResult result = service.list(jobOf(dir.file("kit.zip")), observer);
    EXPECT_TRUE(result.succeeded);
    EXPECT_TRUE(result.files.empty());
    const std::string zip = dir.file("kit.zip");
    EXPECT_EQ(observer.events,
        (std::vector<std::string>{
            "passed over " + zip + "/README: skipped: not a pinout file", "listed " + zip + "/w.xlsx: F484=1 U484=2"}));
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"kit.zip"});

    // An unknown sheet in the nested workbook fails the listing, so the whole job fails.
    const JobResult unknownSheet = service.list(jobOf(dir.file("kit.zip"), "Pins X"), observer);
    EXPECT_FALSE(unknownSheet.succeeded);
}

TEST(ConversionService, AFileTheObserverRefusesIsNotWritten)
{
    const TempDir dir;
    test::writeFile(dir.file("p.txt"), kPinout);
    ConversionService service({});
    RecordingObserver observer;
    observer.refuse = true;
    const JobResult result = service.run(jobOf(dir.file("p.txt")), observer);
    EXPECT_FALSE(result.succeeded);
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"p.txt"});
}

TEST(ConversionService, GatheredSymbolsAreHeldAcrossJobsUntilStored)
{
    const TempDir dir;
    test::writeFile(dir.file("a.txt"), "Device/Package kva\n\nA1\t0\tIO_A \n");
    test::writeFile(dir.file("b.txt"), "Device/Package kvb\n\nA1\t0\tIO_B \n");
    SymbolOptions symbols;
    symbols.library = fromUtf8(dir.file("lib.kicad_sym"));
    ConversionService service({.symbolLibrary = true, .symbols = symbols});
    RecordingObserver observer;
    // With a shared library path set, each run adds its symbols to what the service holds instead
    // of writing a library.
    EXPECT_TRUE(service.run(jobOf(dir.file("a.txt")), observer).succeeded);
    EXPECT_TRUE(service.run(jobOf(dir.file("b.txt")), observer).succeeded);
    ASSERT_NE(service.gathered(), nullptr);
    EXPECT_FALSE(test::fileExists(dir.file("lib.kicad_sym")));
    EXPECT_FALSE(test::fileExists(dir.file("a.txt.kicad_sym")));

    // Only storeGathered writes the library, holding the symbols of both jobs, here KVA and KVB.
    const SymbolLibraryOutcome stored = service.storeGathered();
    EXPECT_EQ(stored.status, SymbolLibraryOutcome::Status::Written);
    const std::string library = readFile(dir.file("lib.kicad_sym"));
    EXPECT_NE(library.find("(symbol \"KVA\""), std::string::npos);
    EXPECT_NE(library.find("(symbol \"KVB\""), std::string::npos);
}

}  // namespace
}  // namespace kelvane::service
