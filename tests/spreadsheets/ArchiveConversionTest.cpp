/*
 * Runs the converter in process on zip archives, and on plain files given an output folder, then
 * checks its exit code, stdout, stderr and the files left on disk. Each test builds its inputs in
 * a fresh TempDir with the zip and workbook helpers. It then calls runConverterInProcess with
 * arguments and that folder as the working directory. In these tests, pinout members of an archive
 * are converted flat into a folder named after the archive without its extension. Members that are
 * no pinout are skipped with a reason, and unsafe paths, links, oversized members and clashing
 * names are refused. A run ends with 1 when anything is refused or nothing converts.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <set>
#include <string>

#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"

namespace kelvane {
namespace {

using test::runConverterInProcess;
using test::TempDir;

// The CSV header that starts every output; each line, the header included, ends in CRLF.
constexpr const char* kHeader = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";

// A tab layout pinout: a device line, a blank line, then ball, bank and name on each row. In
// kTextCsv the two bank 14 rows land in Gate-A and the NA row in Gate-B, so the run reports 3 pins
// and 2 groups.
const std::string kTextPinout = "Device/Package kvx2 2026-12-01\r\n\r\nA1\t14\tIO_L1P_14\r\nA2\t14\tIO_L1N_14\r\n"
                                "B1\tNA\tGND\r\n";
// Seq. counts from 1 within each group: A1 and A2 are 1 and 2 in Gate-A, and B1 starts again at 1
// in Gate-B.
const std::string kTextCsv = std::string(kHeader)
    + "Gate-A,A1,IO_L1P_14,Undefined,0,1\r\nGate-A,A2,IO_L1N_14,Undefined,0,2\r\n" + "Gate-B,B1,GND,Undefined,0,1\r\n";

// Text that a vendor's archive holds beside the pinouts.
const std::string kReadme = "Pinout files of the kvx2 family\r\n\r\nEach file lists one package.\r\n"
                            "Open it in a spreadsheet\tor a text editor.\r\n";

// A workbook of one package, its pins on the second sheet.
test::ZipParts workbook()
{
    // The first row is the table's title, and its last column names the package F484; the last
    // cell of each later row is that package's ball number.
    const test::SheetRows pins = {
        {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", "F484"},
        {"3A", "VREFB3AN0", "IO", "", "", "A5"},
        {"", "", "GND", "", "", "B2"},
    };
    // Sheets are given as name and XML pairs in order, so the Notes sheet comes first and the pin
    // table is sheet 1; the expected CSV holds only A5 and B2.
    return test::workbookParts(
        {{"Notes", test::worksheetXml({{"Revision", "#1.0"}})}, {"Pin List F484", test::worksheetXml(pins)}});
}

// The same table for a second package on a sheet of its own.
test::ZipParts twoPackageWorkbook()
{
    const test::SheetRows title = {
        {"Bank Number", "VREF", "Pin Name/Function", "Optional Function(s)", "Configuration Function", "F484"}};
    // Each package's table is copied from the same title, so both sheets share every column but
    // the last.
    test::SheetRows f484 = title;
    f484.push_back({"3A", "VREFB3AN0", "IO", "", "", "A5"});
    test::SheetRows u484 = title;
    // Column 5 of the title names the package, so renaming it turns the copy into a table for
    // U484.
    u484[0][5] = "U484";
    // The ball is written as #17; the expected U484 CSV gives Number 17, so the leading # is
    // dropped.
    u484.push_back({"", "", "GND", "", "", "#17"});
    return test::workbookParts(
        {{"Pin List F484", test::worksheetXml(f484)}, {"Pin List U484", test::worksheetXml(u484)}});
}

// Nests one archive in another by writing the parts to a scratch zip and reading its bytes back.
// The scratch file is removed, so it never shows in the folder listings that the tests compare.
std::string zipBytes(const TempDir& dir, const test::ZipParts& parts)
{
    test::writeZip(dir.file("scratch.zip"), parts);
    std::string bytes = test::readFile(dir.file("scratch.zip"));
    std::remove(dir.file("scratch.zip").c_str());
    return bytes;
}

// Adds a member stored as a symbolic link, as Unix zip tools store one.
void addLink(const std::string& path, const std::string& name, const std::string& target)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), 0, &error);
    ASSERT_NE(archive, nullptr);
    // The last argument 0 tells libzip not to free the buffer, so target must outlive zip_close,
    // which runs before this function returns.
    zip_source_t* source = zip_source_buffer(archive, target.data(), target.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    // On a Unix entry the upper 16 bits of the external attributes hold the file mode; 0120777
    // marks a symbolic link, and the member's data is its target.
    ASSERT_EQ(
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16),
        0);
    ASSERT_EQ(zip_close(archive), 0);
}

// A vendor's archive: a text pinout, a workbook, files that are no pinout and
// an archive within it.
void writeFamilyArchive(const TempDir& dir, const std::string& name)
{
    // The inner archive becomes family/more.zip; its deep/ folder shows in the shown names, yet
    // its pinout's output lands flat in family/.
    const std::string inner = zipBytes(dir,
        {{"deep/inner-pins.txt", kTextPinout}, {"deep/notes.txt.pdf", "x"}, {"deep/LICENSE.txt", "MIT License\n"}});
    // family/ is a directory entry with no data, and it gets no stderr line. guide.pdf is built
    // with an explicit length of 11 bytes, 8 before the NUL, the NUL and 2 after it, because a
    // plain char pointer would end at the NUL.
    test::writeZip(dir.file(name),
        {{"family/", ""}, {"family/kvx2-pins.txt", kTextPinout}, {"family/cv.xlsx", zipBytes(dir, workbook())},
            {"family/README", "Read me first.\n"}, {"family/guide.pdf", std::string("%PDF-1.4\0\x01\x02", 11)},
            {"family/more.zip", inner}, {"family/readme.txt", kReadme}});
}

TEST(ArchiveConversion, EveryPinoutMemberIsConvertedIntoTheArchivesFolder)
{
    const TempDir dir;
    writeFamilyArchive(dir, "family.zip");
    const auto result = runConverterInProcess({"family.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // README has no extension and notes.txt.pdf ends in .pdf, so both are not a pinout file.
    // LICENSE.txt and readme.txt are text that no layout claims.
    EXPECT_EQ(result.err,
        "kelvane-convert: family.zip/family/README: skipped: not a pinout file\n"
        "kelvane-convert: family.zip/family/guide.pdf: skipped: not a pinout file\n"
        "kelvane-convert: family.zip/family/more.zip/deep/LICENSE.txt: skipped: no pinout layout recognised\n"
        "kelvane-convert: family.zip/family/more.zip/deep/notes.txt.pdf: skipped: not a pinout file\n"
        "kelvane-convert: family.zip/family/readme.txt: skipped: no pinout layout recognised\n");
    // Each output name is the member's file name with .csv appended. The workbook gives 2 pins
    // from its pin sheet, and each text member gives 3.
    EXPECT_EQ(result.out,
        "wrote family/cv.xlsx.csv (Intel table-per-package layout, 2 pins, 2 groups)\n"
        "wrote family/kvx2-pins.txt.csv (tab layout, 3 pins, 2 groups)\n"
        "wrote family/inner-pins.txt.csv (tab layout, 3 pins, 2 groups)\n");
    // The folder is the archive's name without .zip. Member folders such as family/ and deep/ are
    // not kept below it.
    EXPECT_EQ(test::namesIn(dir.file("family")),
        (std::set<std::string>{"cv.xlsx.csv", "kvx2-pins.txt.csv", "inner-pins.txt.csv"}));
    EXPECT_EQ(test::readFile(dir.file("family/kvx2-pins.txt.csv")), kTextCsv);
    EXPECT_EQ(test::readFile(dir.file("family/inner-pins.txt.csv")), kTextCsv);
    EXPECT_EQ(test::readFile(dir.file("family/cv.xlsx.csv")),
        std::string(kHeader) + "Gate-A,A5,IO,Undefined,0,1\r\nGate-B,B2,GND,Undefined,0,1\r\n");
    // Nothing else is left beside the archive: no scratch zip and no unpacked member.
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"family", "family.zip"}));
}

TEST(ArchiveConversion, KicadAndOutputFolderApplyToMembers)
{
    const TempDir dir;
    writeFamilyArchive(dir, "family.zip");
    // -o out takes the place of the archive's folder, so outputs go straight into out with no
    // family folder. --kicad adds a .kicad_sym beside each CSV.
    const auto result = runConverterInProcess({"--kicad", "-o", "out", "family.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::namesIn(dir.file("out")),
        (std::set<std::string>{"cv.xlsx.csv", "cv.xlsx.kicad_sym", "kvx2-pins.txt.csv", "kvx2-pins.txt.kicad_sym",
            "inner-pins.txt.csv", "inner-pins.txt.kicad_sym"}));
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"out", "family.zip"}));
}

TEST(ArchiveConversion, MembersThatLeadOutOfTheFolderOrAreLinksAreRefusedByName)
{
    const TempDir dir;
    // Three names that reach outside the folder: a leading .., an absolute path, and a .. that
    // climbs two levels after entering ok/.
    test::writeZip(dir.file("hostile.zip"),
        {{"../evil.txt", kTextPinout}, {"/abs/evil2.txt", kTextPinout}, {"ok/../../evil3.txt", kTextPinout},
            {"good.txt", kTextPinout}});
    // The link is added after writeZip has closed the archive, so it is the last member.
    addLink(dir.file("hostile.zip"), "linked.txt", "../outside.txt");
    const auto result = runConverterInProcess({"hostile.zip"}, dir.path());
    // The refusals make the exit code 1 even though good.txt converts.
    EXPECT_EQ(result.exitCode, 1);
    // Archive and member are joined with one slash, so the absolute name shows as a double slash.
    EXPECT_EQ(result.err,
        "kelvane-convert: hostile.zip/../evil.txt: refused: a path that leads out of the folder (..)\n"
        "kelvane-convert: hostile.zip//abs/evil2.txt: refused: an absolute or unusual path\n"
        "kelvane-convert: hostile.zip/ok/../../evil3.txt: refused: a path that leads out of the folder (..)\n"
        "kelvane-convert: hostile.zip/linked.txt: refused: a symbolic link\n");
    EXPECT_EQ(result.out, "wrote hostile/good.txt.csv (tab layout, 3 pins, 2 groups)\n");
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"hostile", "hostile.zip"}));
    // Only good.txt has an output; none of the refused names produced a file in dir or in the
    // hostile folder.
    EXPECT_EQ(test::namesIn(dir.file("hostile")), (std::set<std::string>{"good.txt.csv"}));
}

TEST(ArchiveConversion, AMemberThatUnpacksPastTheBoundIsRefusedAsAZipBomb)
{
    const TempDir dir;
    // 65 MiB of blanks pack into a few dozen KiB.
    test::writeZip(dir.file("bomb.zip"), {{"big.txt", std::string(65u << 20, ' ')}, {"good.txt", kTextPinout}});
    const auto result = runConverterInProcess({"bomb.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    // This refusal names the archive, then the member after the reason, not a joined path.
    EXPECT_EQ(result.err, "kelvane-convert: bomb.zip: refused: big.txt: unpacks to more than 64 MiB (a zip bomb?)\n");
    // The refusal does not stop the walk: good.txt is still converted.
    EXPECT_EQ(test::namesIn(dir.file("bomb")), (std::set<std::string>{"good.txt.csv"}));
}

TEST(ArchiveConversion, TwoMembersOfOneFileNameAreNotWrittenOverEachOther)
{
    const TempDir dir;
    // Both members are named pins.txt once their folders are dropped, and b/pins.txt holds a
    // different pinout.
    test::writeZip(dir.file("twice.zip"),
        {{"a/pins.txt", kTextPinout}, {"b/pins.txt", "Device/Package kvx3\r\n\r\nA9\t1\tIO_X\r\n"}});
    const auto result = runConverterInProcess({"twice.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    // a/pins.txt comes first in the archive and converts; the second is refused, and the run ends
    // with 1.
    EXPECT_EQ(result.err, "kelvane-convert: twice.zip/b/pins.txt: refused: an earlier member has the same file name\n");
    // The CSV holds a/pins.txt's pins, so the second member never wrote over it.
    EXPECT_EQ(test::readFile(dir.file("twice/pins.txt.csv")), kTextCsv);
}

TEST(ArchiveConversion, AnArchiveWithoutPinoutsFailsAndAWorkbookWithoutItsPartsStaysAWorkbook)
{
    const TempDir dir;
    test::writeZip(dir.file("docs.zip"), {{"guide.pdf", "%PDF"}});
    const auto docs = runConverterInProcess({"docs.zip"}, dir.path());
    EXPECT_EQ(docs.exitCode, 1);
    EXPECT_EQ(docs.err,
        "kelvane-convert: docs.zip/guide.pdf: skipped: not a pinout file\n"
        "kelvane-convert: docs.zip: no pinout file in the archive\n");

    // A zip named .xlsx is read as a workbook whatever it holds, so its text member is not
    // converted.
    test::writeZip(dir.file("broken.xlsx"), {{"pins.txt", kTextPinout}});
    const auto broken = runConverterInProcess({"broken.xlsx"}, dir.path());
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err, "kelvane-convert: broken.xlsx: a zip file but no workbook (no xl/workbook.xml)\n");
    // Neither failed run left a folder or an output behind.
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"docs.zip", "broken.xlsx"}));

    // Nested in an archive, the same .xlsx member gives the same error under its shown path, and
    // the archive then has no pinout.
    test::writeZip(dir.file("family.zip"), {{"broken.xlsx", zipBytes(dir, {{"pins.txt", kTextPinout}})}});
    const auto member = runConverterInProcess({"family.zip"}, dir.path());
    EXPECT_EQ(member.exitCode, 1);
    EXPECT_EQ(member.err,
        "kelvane-convert: family.zip/broken.xlsx: a zip file but no workbook (no xl/workbook.xml)\n"
        "kelvane-convert: family.zip: no pinout file in the archive\n");
}

TEST(ArchiveConversion, TextMembersAreSkippedUnlessALayoutClaimsThemOrTheirRowsReadAsPins)
{
    const TempDir dir;
    // Prose, an empty file and a .csv of prose: a .txt or .csv extension alone does not make a
    // member a pinout.
    test::writeZip(dir.file("notes.zip"),
        {{"readme.txt", kReadme}, {"empty.txt", ""},
            {"licence.csv", "Terms of use\n\nShare these files unchanged, with this note.\n"}});
    const auto notes = runConverterInProcess({"notes.zip"}, dir.path());
    EXPECT_EQ(notes.exitCode, 1);
    EXPECT_EQ(notes.err,
        "kelvane-convert: notes.zip/empty.txt: skipped: no pinout layout recognised\n"
        "kelvane-convert: notes.zip/licence.csv: skipped: no pinout layout recognised\n"
        "kelvane-convert: notes.zip/readme.txt: skipped: no pinout layout recognised\n"
        "kelvane-convert: notes.zip: no pinout file in the archive\n");
    EXPECT_EQ(notes.out, "");
    // No notes folder is made when no member converts.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"notes.zip"});

    // A title that a layout claims makes a pinout, however poor its rows: it is converted and warned about.
    test::writeZip(dir.file("poor.zip"),
        {{"readme.txt", kReadme}, {"lattice.csv", "PAD,Pin/Ball Function,Bank,CABGA381\n1,PL2A,7,-\n"}});
    // One row with - in its package column; the layout claims the title, yet no pin rows are
    // found. With --check the warning goes to stderr and the run ends with 1.
    const auto poor = runConverterInProcess({"--check", "poor.zip"}, dir.path());
    EXPECT_EQ(poor.exitCode, 1);
    EXPECT_EQ(poor.err,
        "kelvane-convert: poor.zip/lattice.csv: warning: package CABGA381: no pin rows found; the file does not "
        "look like a pinout file\n"
        "kelvane-convert: poor.zip/readme.txt: skipped: no pinout layout recognised\n");
}

TEST(ArchiveConversion, NoFolderIsLeftBehindWhereNothingWasWritten)
{
    const TempDir dir;
    // Every pinout member fails: the folder made for it goes again.
    test::writeZip(dir.file("lattice.zip"), {{"pins.csv", "PAD,Pin/Ball Function,Bank,CABGA381\n1,PL2A,7,A1\n"}});
    // Asking for package X9, which the member lacks, makes its conversion fail.
    const auto failed = runConverterInProcess({"--package", "X9", "lattice.zip"}, dir.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err,
        "kelvane-convert: lattice.zip/pins.csv: File is Not Found\uFF01 (lattice.zip/pins.csv: the file holds no "
        "package X9; its packages are CABGA381)\n");
    // The lattice folder made for the failed member is gone again.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"lattice.zip"});

    // A folder that was there before is not ours to remove, empty or not.
    test::writeZip(dir.file("docs.zip"), {{"readme.txt", kReadme}});
    // docs and out exist before the runs; both runs fail, yet neither folder is removed.
    std::filesystem::create_directory(dir.file("docs"));
    std::filesystem::create_directory(dir.file("out"));
    EXPECT_EQ(runConverterInProcess({"docs.zip"}, dir.path()).exitCode, 1);
    // Options may follow the input: --package comes after lattice.zip here.
    EXPECT_EQ(runConverterInProcess({"-o", "out", "lattice.zip", "--package", "X9"}, dir.path()).exitCode, 1);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"lattice.zip", "docs.zip", "docs", "out"}));
}

TEST(ArchiveConversion, ListingPackagesNamesEachPinoutMemberAndWritesNothing)
{
    const TempDir dir;
    // cv.xlsx holds F484 and U484 on two sheets. lattice.csv has two package columns, and
    // CSFBGA121 has - for pin 1, so it counts 1 pin against 2 for CABGA381.
    test::writeZip(dir.file("family.zip"),
        {{"cv.xlsx", zipBytes(dir, twoPackageWorkbook())}, {"kvx2-pins.txt", kTextPinout}, {"readme.txt", kReadme},
            {"lattice.csv", "PAD,Pin/Ball Function,Bank,CABGA381,CSFBGA121\n1,PL2A,7,A1,-\n2,GND,-,A2,B2\n"}});
    const auto result = runConverterInProcess({"--list-packages", "family.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Each line is the shown name, the package and the pin count, split by tabs, with "pin"
    // singular for a count of 1.
    EXPECT_EQ(result.out,
        "family.zip/cv.xlsx\tF484\t1 pin\nfamily.zip/cv.xlsx\tU484\t1 pin\n"
        "family.zip/lattice.csv\tCABGA381\t2 pins\nfamily.zip/lattice.csv\tCSFBGA121\t1 pin\n");
    // kvx2-pins.txt has no package columns, so it gets a stderr note and no stdout line.
    EXPECT_EQ(result.err,
        "kelvane-convert: family.zip/kvx2-pins.txt: the file is not laid out in package columns; it is converted "
        "whole\n"
        "kelvane-convert: family.zip/readme.txt: skipped: no pinout layout recognised\n");
    // Listing packages makes no folder and no output.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"family.zip"});

    test::writeZip(dir.file("docs.zip"), {{"readme.txt", kReadme}});
    const auto docs = runConverterInProcess({"--list-packages", "docs.zip"}, dir.path());
    EXPECT_EQ(docs.exitCode, 1);
    EXPECT_EQ(docs.err,
        "kelvane-convert: docs.zip/readme.txt: skipped: no pinout layout recognised\n"
        "kelvane-convert: docs.zip: no pinout file in the archive\n");
    // An archive with no pinout fails the listing with 1 and writes nothing.
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"family.zip", "docs.zip"}));
}

TEST(OutputFolder, APlainFileIsWrittenIntoTheFolderAndNotBesideItself)
{
    const TempDir dir;
    test::writeFile(dir.file("pins.txt"), kTextPinout);
    // With --output=out/ the missing folder is made, and the CSV goes inside it as pins.txt.csv.
    const auto result = runConverterInProcess({"--output=out/", "pins.txt"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::readFile(dir.file("out/pins.txt.csv")), kTextCsv);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"out", "pins.txt"}));

    // A file of several packages: each package's CSV, and the library, go there too.
    test::writeZip(dir.file("cv.xlsx"), twoPackageWorkbook());
    const auto packages = runConverterInProcess({"--kicad", "-o", "out", "cv.xlsx"}, dir.path());
    EXPECT_EQ(packages.exitCode, 0) << packages.err;
    // A file of several packages gives one CSV per package, named file.package.csv, and a single
    // .kicad_sym for the whole workbook.
    EXPECT_EQ(
        test::readFile(dir.file("out/cv.xlsx.F484.csv")), std::string(kHeader) + "Gate-A,A5,IO,Undefined,0,1\r\n");
    EXPECT_EQ(
        test::readFile(dir.file("out/cv.xlsx.U484.csv")), std::string(kHeader) + "Gate-A,17,GND,Undefined,0,1\r\n");
    EXPECT_EQ(test::namesIn(dir.file("out")),
        (std::set<std::string>{"pins.txt.csv", "cv.xlsx.F484.csv", "cv.xlsx.U484.csv", "cv.xlsx.kicad_sym"}));
    // The same out folder serves both runs, and nothing is written beside cv.xlsx.
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"out", "pins.txt", "cv.xlsx"}));

    test::writeFile(dir.file("file"), "");
    // -o names an existing plain file; the error is reported against the input, and the run ends
    // with 1.
    const auto notFolder = runConverterInProcess({"-o", "file", "pins.txt"}, dir.path());
    EXPECT_EQ(notFolder.exitCode, 1);
    EXPECT_EQ(notFolder.err, "kelvane-convert: pins.txt: file is not a folder\n");
    // -o with no value after it ends with 2, apart from the 1 of a failed conversion.
    const auto missing = runConverterInProcess({"pins.txt", "-o"}, dir.path());
    EXPECT_EQ(missing.exitCode, 2);
}

}  // namespace
}  // namespace kelvane
