/*
 * Turns a spreadsheet file into one in-memory text that the pinout converter reads as if it were
 * the file. The constructor opens the workbook, records every sheet's name, and then either takes
 * the one named sheet or scans the sheets in order. During the scan it renders each sheet and asks
 * the known layouts whether its first lines match. The text is kept in a MemoryText, and that
 * text's descriptor, the file's full path and its device and inode make up the SubstituteText.
 * spreadsheetTextOf gives null for files that are not zip or compound files.
 */
#include "SpreadsheetText.h"

#include <sys/stat.h>

#include "MemoryText.h"
#include "ReadLimits.h"
#include "SheetText.h"
#include "SpreadsheetError.h"
#include "files/FullPath.h"
#include "files/ShellQuote.h"
#include "files/TextLineReader.h"
#include "files/Utf16.h"
#include "vendors/KnownLayouts.h"

namespace kelvane::sheets {
namespace {

// The layout a sheet's text was recognised as, and whether that layout spreads its packages over
// several sheets.
struct SheetLayout {
    PinoutLayout layout = PinoutLayout::Tab;
    bool tablePerPackage = false;  // sheets of this layout follow one another, a package each
};

// The layout the text's first lines are recognised as; the tab layout when none claims them.
SheetLayout layoutOf(std::string_view text)
{
    // The layouts look at no more than the first lines.
    const MemoryText memory(text.substr(0, 4 * LineLookahead::kMaxChars));
    // If the reader cannot open, the default is the tab layout with no table per package, so the
    // sheet is skipped.
    TextLineReader reader;
    if (!reader.Open(SubstituteText{memory.descriptor(), {}, {}}))
        return {};
    LineLookahead lines(reader);
    const auto found = KnownLayouts::recognise(lines);
    // Only row kinds derived from PackageTable can report a table per package; every other kind
    // gives false.
    const bool perPackage = std::visit(
        [](const auto& rows) {
            if constexpr (std::is_base_of_v<PackageTable, std::decay_t<decltype(rows)>>)
                return rows.tablePerPackage();
            return false;
        },
        found.rows);
    return {found.layout, perPackage};
}

std::string quotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + shellQuoteAlways(name);
    return list;
}

// The text of the sheets that hold pins; taken says which they are.
std::string pinSheetsText(Workbook& workbook, std::vector<std::string>& taken)
{
    // The first recognised sheet fixes the layout. Later sheets are taken only while that layout
    // has a table per package and they match it, and a layout without one stops the scan. Example:
    // sheets notes (Tab), A (L, per package), B (L), C (M) take A and B.
    std::string text;
    std::optional<PinoutLayout> first;
    for (std::size_t index = 0; index < workbook.sheetCount(); ++index) {
        std::string sheetText;
        // Every sheet is read and rendered, including ones skipped afterwards; each rendering is
        // bounded by kTextBytes.
        appendSheetText(workbook.readSheet(index), sheetText);
        const SheetLayout sheet = layoutOf(sheetText);
        const PinoutLayout layout = sheet.layout;
        if (layout == PinoutLayout::Tab)
            continue;
        if (first && !(sheet.tablePerPackage && layout == *first))
            continue;
        first = layout;
        if (text.size() + sheetText.size() > ReadLimits::kTextBytes)
            throw SpreadsheetError(
                "the sheets with pins make more than " + std::to_string(ReadLimits::kTextBytes >> 20) + " MiB of text");
        // An empty line ends one sheet's rows before the next sheet's title.
        if (!text.empty())
            text.push_back('\n');
        text += sheetText;
        taken.push_back(workbook.sheetName(index));
        if (!sheet.tablePerPackage)
            break;
    }
    return text;
}

// The first sheet whose name matches exactly is taken. If none matches, the error lists every
// sheet's name.
std::string namedSheetText(Workbook& workbook, const std::string& sheet)
{
    for (std::size_t index = 0; index < workbook.sheetCount(); ++index) {
        if (workbook.sheetName(index) == sheet) {
            std::string text;
            appendSheetText(workbook.readSheet(index), text);
            return text;
        }
    }
    std::vector<std::string> names;
    for (std::size_t index = 0; index < workbook.sheetCount(); ++index)
        names.push_back(workbook.sheetName(index));
    throw SpreadsheetError("no sheet named " + shellQuoteAlways(sheet) + " (its sheets: " + quotedList(names) + ")");
}

}  // namespace

SpreadsheetText::SpreadsheetText(const std::string& path, FileKind kind, const std::optional<std::string>& sheet)
{
    // The workbook lives only inside the constructor, and all text is copied out of it.
    const std::unique_ptr<Workbook> workbook = openWorkbook(path, kind);
    for (std::size_t index = 0; index < workbook->sheetCount(); ++index)
        names_.push_back(workbook->sheetName(index));
    std::string text;
    if (sheet) {
        text = namedSheetText(*workbook, *sheet);
        taken_.push_back(*sheet);
    } else {
        text = pinSheetsText(*workbook, taken_);
        // An empty taken_ means no sheet's first lines matched a known layout.
        if (taken_.empty())
            throw SpreadsheetError(
                "no sheet holds a pinout table's title row (its sheets: " + quotedList(names_) + ")");
    }
    // memory_ owns the text behind text_.descriptor, so it has to stay alive as long as text_ is
    // used.
    memory_ = std::make_unique<MemoryText>(text);
    text_.descriptor = memory_->descriptor();
    const std::u16string wide = fromUtf8(path);
    // If the full path cannot be resolved, the path as given is used.
    text_.fullPath = fullPathOf(wide).value_or(wide);
    struct stat status {};
    // identity is set only when stat succeeds; otherwise it keeps its default.
    if (::stat(path.c_str(), &status) == 0)
        text_.identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

SpreadsheetText::~SpreadsheetText() = default;

std::unique_ptr<SpreadsheetText> spreadsheetTextOf(const std::string& path, const std::optional<std::string>& sheet)
{
    const FileKind kind = fileKindOf(path);
    // Also null for a file that could not be opened, because fileKindOf calls it Text.
    if (kind == FileKind::Text)
        return nullptr;
    return std::make_unique<SpreadsheetText>(path, kind, sheet);
}

}  // namespace kelvane::sheets
