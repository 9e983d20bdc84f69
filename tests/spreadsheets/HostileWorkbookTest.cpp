/*
 * Feeds the spreadsheet reader files built to break its size limits or its formats, and checks
 * that each one is refused with a message that says what is wrong. Each HostileCase's write
 * function builds a file at a temporary path. The parameterised test then checks that the file is
 * not taken for text and that the reader's error starts with the case's expected text. The
 * remaining tests check the XML limits at their largest allowed values. They also check how a part
 * named by several sheets counts against the unpacked-bytes limit, that control characters in
 * sheet names are quoted in messages, and that an encrypted member is refused.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <string>

#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"
#include "XlsWriter.h"
#include "spreadsheets/SheetText.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/SpreadsheetFile.h"
#include "spreadsheets/SpreadsheetText.h"
#include "spreadsheets/XlsxWorkbook.h"
#include "spreadsheets/ZipArchive.h"

namespace kelvane {
namespace {

// What reading the file's pins sheet says is wrong with it; empty when nothing is.
std::string errorOf(const std::string& path)
{
    // Only the constructor runs, so any refusal has to come from it. Only SpreadsheetError is
    // caught, so any other exception fails the test instead of being reported as a message.
    try {
        sheets::SpreadsheetText text(path, sheets::fileKindOf(path), std::string("Pins"));
        return {};
    } catch (const sheets::SpreadsheetError& error) {
        return error.what();
    }
}

// One hostile file. The name becomes the test's name, write builds the file at the given path, and
// error is the text the refusal's message must start with.
struct HostileCase {
    const char* name;
    std::function<void(const std::string& path)> write;
    const char* error;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes, which include the
// std::function.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Writes a workbook with one sheet, named Pins, whose worksheet is the given XML as it stands and
// whose shared-string table is shared. The expected messages call that part
// xl/worksheets/sheet1.xml.
void writeSheet(const std::string& path, const std::string& xml, const std::vector<std::string>& shared = {})
{
    test::writeZip(path, test::workbookParts({{"Pins", xml}}, shared));
}

std::string rowsOfOneCell(std::size_t count)
{
    std::string data;
    // 26 is the length of the one-cell row appended below, so the string is allocated once even
    // for a million rows.
    data.reserve(count * 26);
    for (std::size_t row = 0; row < count; ++row)
        data += "<row><c><v>1</v></c></row>";
    return data;
}

// A tag of the given attributes, each a value of valueBytes.
std::string rowWithAttributes(std::size_t count, std::size_t valueBytes)
{
    std::string row = "<row";
    // The names a0, a1 and so on keep any two attributes from colliding. With valueBytes zero each
    // value is empty, which lets only the count of attributes matter.
    for (std::size_t index = 0; index < count; ++index)
        row += " a" + std::to_string(index) + "=\"" + std::string(valueBytes, 'x') + "\"";
    return row + "/>";
}

// Writes depth opening a tags followed by their closing tags, so the innermost one lies depth
// levels down; nested(2) is <a><a></a></a>.
std::string nested(std::size_t depth)
{
    std::string open;
    std::string close;
    for (std::size_t level = 0; level < depth; ++level) {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

// Each expected message is compared as a prefix of the reader's message, not as the whole of it.
const HostileCase kCases[] = {
    // The sheet's root and its data are two levels: 254 more are the most allowed.
    {"NestedDeeperThanAnyWorkbook", [](const std::string& path) { writeSheet(path, test::worksheetOf(nested(255))); },
        "xl/worksheets/sheet1.xml: elements nested more than 256 deep"},
    {"TagOfTooManyAttributes",
        [](const std::string& path) { writeSheet(path, test::worksheetOf(rowWithAttributes(257, 0))); },
        "xl/worksheets/sheet1.xml: a tag of more than 256 attributes"},
    {"AttributeTooLong",
        [](const std::string& path) { writeSheet(path, test::worksheetOf(rowWithAttributes(1, (1u << 20) + 1))); },
        "xl/worksheets/sheet1.xml: an attribute of more than 1 MiB"},
    {"TagTooLong", [](const std::string& path) { writeSheet(path, test::worksheetOf(rowWithAttributes(5, 1u << 20))); },
        "xl/worksheets/sheet1.xml: a tag of more than 4 MiB"},
    {"TagNameTooLong",
        [](const std::string& path) { writeSheet(path, test::worksheetOf("<" + std::string(5u << 20, 'r') + "/>")); },
        "xl/worksheets/sheet1.xml: a tag of more than 4 MiB"},
    {"SharedStringOutOfRange",
        [](const std::string& path) {
            // Only index 0 exists in the one-string table, so index 5 in B1 is past its end; the
            // message counts the strings that exist.
            writeSheet(path, test::worksheetOf("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>5</v></c></row>"), {"only"});
        },
        "sheet 'Pins': cell B1 names shared string '5', but there are 1"},
    {"ReferenceBeyondTheLastCell",
        [](const std::string& path) { writeSheet(path, test::worksheetOf("<row><c r=\"XFE1\"><v>1</v></c></row>")); },
        "sheet 'Pins': cell reference 'XFE1' is beyond the last cell, XFD1048576"},
    {"RowBeyondTheLastRow",
        [](const std::string& path) { writeSheet(path, test::worksheetOf("<row r=\"1048577\"/>")); },
        "sheet 'Pins': row number 1048577 is beyond 1048576"},
    {"EntityBomb",
        [](const std::string& path) {
            // The entities would expand to 10 × 6 × 7 = 420 characters. The expected refusal is
            // for the document type declaration itself, which comes before any entity is used.
            writeSheet(path,
                "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;\">]><worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&c;"
                "</t></is></c></row></sheetData></worksheet>");
        },
        "xl/worksheets/sheet1.xml: declares a document type, which no workbook part does"},
    {"NotWellFormed", [](const std::string& path) { writeSheet(path, "<worksheet><sheetData><row>"); },
        "xl/worksheets/sheet1.xml: not well-formed XML at line 1"},
    {"ZipWithoutWorkbook",
        [](const std::string& path) {
            // A well-formed zip whose only member is a text file, so the file is a zip but holds
            // no workbook part.
            test::writeZip(path, {{"pins.txt", "Pin\tBank\n"}});
        },
        "a zip file but no workbook (no xl/workbook.xml)"},
    {"WorkbookWithoutSheets", [](const std::string& path) { test::writeZip(path, test::workbookParts({})); },
        "a workbook without any worksheet"},
    {"TruncatedZip",
        [](const std::string& path) {
            // A valid workbook is written first, so the half that is kept starts with real zip
            // bytes. Cutting it loses the central directory, which zip keeps at the end.
            writeSheet(path, test::worksheetXml({{"Pin", "Bank", "Pin Name"}, {"A1", "#0", "IO_0"}}));
            const std::string bytes = test::readFile(path);
            test::writeFile(path, bytes.substr(0, bytes.size() / 2));
        },
        "not a zip file, or one cut short"},
    {"MillionRows", [](const std::string& path) { writeSheet(path, test::worksheetOf(rowsOfOneCell(1'000'001))); },
        "sheet 'Pins': more than 1000000 cells"},
    {"ZipBomb",
        [](const std::string& path) {
            // 257 MiB of blanks in the sheet's XML pack into a few hundred KiB.
            writeSheet(path, test::worksheetOf(std::string(257u << 20, ' ')));
        },
        "xl/worksheets/sheet1.xml: unpacks to more than 256 MiB (a zip bomb?)"},
    {"MergedRangeOfEveryRow",
        [](const std::string& path) {
            // One cell, but the merge spans all 1048576 rows of column A. Copying A1 into every
            // row would pass the limit of 1000000 cells, so the merge alone trips it.
            writeSheet(path,
                test::worksheetOf("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
                    "<mergeCells><mergeCell ref=\"A1:A1048576\"/></mergeCells>"));
        },
        "sheet 'Pins': merged ranges copy more than 1000000 cells"},
    {"XlsWithoutWorksheet",
        [](const std::string& path) {
            test::writeXls(path, {{"Pins", {{"Pin", "Bank", "Pin Name"}}}});
            // The record naming the sheet, 12 bytes before its name, becomes one of no known kind.
            std::string bytes = test::readFile(path);
            // Finds the sheet's name in the written bytes. The assertion checks the two bytes 12
            // before it, so a change in the writer's layout fails the case instead of altering
            // unrelated bytes.
            const std::size_t record = bytes.find("Pins") - 12;
            ASSERT_EQ(bytes.substr(record, 2), std::string("\x85\0", 2));
            // Only the record's second byte changes; its length and contents stay as written.
            bytes[record + 1] = '\x0F';
            test::writeFile(path, bytes);
        },
        "a workbook without any worksheet"},
    {"OfficeContainerWithoutWorkbook",
        [](const std::string& path) {
            // Eight header bytes followed by 4096 zero bytes: not text, yet nothing the .xls
            // reader can read.
            test::writeFile(path, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(4096, '\0'));
        },
        "not an .xls workbook that can be read"},
};

// Parameterised over kCases; the instantiation below names each test after its case.
class HostileWorkbook : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileWorkbook, IsRefusedSayingWhatIsWrong)
{
    const test::TempDir dir;
    // Every case gets the .xlsx name, the .xls ones included, because the kind is judged by
    // content.
    const std::string path = dir.file("hostile.xlsx");
    GetParam().write(path);
    // Each file must still count as a spreadsheet, so its refusal comes from the workbook reader
    // and not from the text reader.
    EXPECT_NE(sheets::fileKindOf(path), sheets::FileKind::Text);
    // Taking the first size() characters makes the expected text a prefix. A shorter actual
    // message fails, and so does the empty one that success gives.
    EXPECT_EQ(errorOf(path).substr(0, std::string(GetParam().error).size()), GetParam().error);
}

// gtest needs each generated name to be unique and made of letters, digits or underscores, which
// every case name here is.
INSTANTIATE_TEST_SUITE_P(Cases, HostileWorkbook, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(HostileWorkbook, TheBoundsOfXmlLetTheirLargestAllowedThrough)
{
    const test::TempDir dir;
    const std::string path = dir.file("edge.xlsx");
    // Each part of this sheet sits at a bound. nested(254) plus the root and sheetData makes 256
    // levels. One row has 256 empty attributes. The last row has four attributes of 1 MiB − 64
    // bytes each, which keeps that tag just under 4 MiB. Each is one step short of a case above
    // that is refused.
    writeSheet(
        path, test::worksheetOf(nested(254) + rowWithAttributes(256, 0) + rowWithAttributes(4, (1u << 20) - 64)));
    EXPECT_EQ(errorOf(path), "");
}

// Three sheets name one part: it is read once, and a limit that holds it
// once but not twice lets all three be read.
TEST(HostileWorkbook, APartThatSheetsShareIsReadOnce)
{
    const test::TempDir dir;
    const std::string path = dir.file("shared.xlsx");
    // About 600 000 blank bytes put the part over half of the 1 MiB limit used below, so counting
    // it twice, 1.2 million bytes, would pass the limit.
    const std::string sheet =
        test::worksheetXml({{"Pin", "Bank", "Pin Name"}, {"A1", "#1", "IO_A1"}}) + std::string(600'000, ' ');
    test::ZipParts parts = test::workbookParts({{"A", sheet}, {"B", ""}, {"C", ""}});
    // Sheets B and C get no parts of their own; their relationships are pointed at sheet1.xml
    // instead.
    parts.erase("xl/worksheets/sheet2.xml");
    parts.erase("xl/worksheets/sheet3.xml");
    std::string& relations = parts["xl/_rels/workbook.xml.rels"];
    for (const char* other : {"sheet2.xml", "sheet3.xml"})
        relations.replace(relations.find(other), 10, "sheet1.xml");
    test::writeZip(path, parts);

    // The second argument is the limit on unpacked bytes: 1u << 20 is 1 MiB, as the next test's
    // message says.
    sheets::XlsxWorkbook workbook(sheets::ZipArchive::openFile(path), 1u << 20);
    const std::uint64_t beforeSheets = workbook.unpackedBytes();
    // Opening the workbook unpacks only workbook.xml and its relationships, so the count before
    // any sheet is read is the sum of their sizes.
    EXPECT_EQ(beforeSheets, parts["xl/workbook.xml"].size() + relations.size());
    for (std::size_t index = 0; index < 3; ++index) {
        const sheets::Sheet read = workbook.readSheet(index);
        EXPECT_EQ(read.name, std::string(1, static_cast<char>('A' + index)));
        ASSERT_EQ(read.rows.size(), 2u);
        // Column 2 is Pin Name. All three sheets give row 1's text from the one shared part.
        EXPECT_EQ(read.rows[1].cells.at(2).text, "IO_A1");
    }
    // The part is read three times but adds its bytes only once.
    EXPECT_EQ(workbook.unpackedBytes(), beforeSheets + sheet.size());
}

TEST(HostileWorkbook, PartsThatUnpackToMoreThanTheWorkbookMayTogetherAreRefused)
{
    const test::TempDir dir;
    const std::string path = dir.file("many.xlsx");
    // One such sheet fits under 1 MiB together with the workbook and its relationships; two do
    // not.
    const std::string sheet = test::worksheetXml({{"Pin"}}) + std::string(600'000, ' ');
    test::writeZip(path, test::workbookParts({{"A", sheet}, {"B", sheet}}));
    sheets::XlsxWorkbook workbook(sheets::ZipArchive::openFile(path), 1u << 20);
    // The first read stays under the limit. The second pushes the total of parts unpacked so far
    // past 1 MiB.
    EXPECT_NO_THROW(workbook.readSheet(0));
    try {
        workbook.readSheet(1);
        ADD_FAILURE() << "the second sheet was read";
    } catch (const sheets::SpreadsheetError& error) {
        EXPECT_STREQ(error.what(), "xl/worksheets/sheet2.xml: the workbook's parts unpack to more than 1 MiB together");
    }
}

// Sheet names in messages are quoted as paths are, so that a line break or a
// terminal's escape in one shows as such, never as a line of its own.
TEST(HostileWorkbook, SheetNamesInMessagesCannotForgeLines)
{
    const test::TempDir dir;
    const std::string xlsx = dir.file("names.xlsx");
    test::ZipParts parts = test::workbookParts(
        {{"Pins@\nkelvane-convert: done", test::worksheetOf("<row><c t=\"s\"><v>3</v></c></row>")}});
    // A literal line break in an XML attribute reads back as a space. The builder writes the name
    // with an @ before the break, and swapping "@\n" for the character reference &#10; makes the
    // name hold a real line feed.
    std::string& workbook = parts["xl/workbook.xml"];
    workbook.replace(workbook.find("@\n"), 2, "&#10;");
    test::writeZip(xlsx, parts);
    const std::string xls = dir.file("names.xls");
    // The writer takes no control character in a name: it is put in after.
    test::writeXls(xls, {{"PinsQQQQ", {{"Pin"}}}});
    std::string bytes = test::readFile(xls);
    // The marker must occur only once, so the replacement can only hit the sheet's name. The four
    // new bytes keep the name's stored length correct.
    ASSERT_EQ(bytes.find("QQQQ"), bytes.rfind("QQQQ"));
    bytes.replace(bytes.find("QQQQ"), 4, "\x1b[2J");
    test::writeFile(xls, bytes);

    struct Read {
        std::string path;
        std::string sheet;
        std::string error;
    };
    // Names are quoted as a shell quotes them. A control character leaves the quotes as $'\\n' or
    // $'\\033', so it can't begin a line of its own in the message. The second read names the
    // sheet exactly, line feed included, and fails on its cell instead.
    const Read reads[] = {
        {xlsx, "Other", "no sheet named 'Other' (its sheets: 'Pins'$'\\n''kelvane-convert: done')"},
        {xlsx, "Pins\nkelvane-convert: done",
            "sheet 'Pins'$'\\n''kelvane-convert: done': cell A1 names shared string '3', but there are 0"},
        {xls, "Other", "no sheet named 'Other' (its sheets: 'Pins'$'\\033''[2J')"},
    };
    for (const Read& read : reads) {
        std::string error;
        try {
            // Construction alone reads the file. A read that succeeds leaves error empty, which
            // fails the comparison.
            sheets::SpreadsheetText text(read.path, sheets::fileKindOf(read.path), read.sheet);
        } catch (const sheets::SpreadsheetError& refused) {
            error = refused.what();
        }
        EXPECT_EQ(error, read.error);
    }
}

TEST(HostileWorkbook, AnEncryptedMemberIsRefusedAsEncrypted)
{
    const test::TempDir dir;
    const std::string path = dir.file("locked.xlsx");
    writeSheet(path, test::worksheetXml({{"Pin", "Bank", "Pin Name"}}));
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), 0, &error);
    ASSERT_NE(archive, nullptr);
    // The name is the one writeSheet gives the sheet's part, as the expected messages show.
    const zip_int64_t sheet = zip_name_locate(archive, "xl/worksheets/sheet1.xml", 0);
    // A libzip build that can't encrypt with AES returns an error here. The archive is then
    // discarded unchanged and the test is skipped, not failed.
    if (zip_file_set_encryption(archive, static_cast<zip_uint64_t>(sheet), ZIP_EM_AES_256, "secret") != 0) {
        zip_discard(archive);
        GTEST_SKIP() << "this libzip writes no encrypted members";
    }
    // zip_close writes the encrypted member back; until then the file on disk is as writeSheet
    // left it.
    ASSERT_EQ(zip_close(archive), 0);
    EXPECT_EQ(errorOf(path), "xl/worksheets/sheet1.xml: encrypted; save it without a password");
}

}  // namespace
}  // namespace kelvane
