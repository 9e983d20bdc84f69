/*
 * Recognizes the title row of a vendor pinout table whose packages are columns of their own.
 * columnsOf looks at each cell once, keys it with titleKey after its note marks are taken off, and
 * keeps the first column of each known title word, every function and DQS group column, and each
 * cell that names a package. readPackageTitle then picks a shape from what was found and from the
 * separator, the first matching case winning, and moves the package columns into the PackageTitle.
 */
#include "PackageTitle.h"

#include "NoteMarks.h"
#include "RecordCells.h"
#include "layouts/PinoutText.h"

namespace kelvane {
namespace {

// ASCII letters only, so no locale bears on a package code.
constexpr bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters then digits: "F256", "HF55", "CABGA381", "csfBGA285".
bool isPackageCode(std::string_view code)
{
    // "CABGA381" gives 5 letters and 3 digits and passes; "F1" fails on fewer than 2 digits, "BGA"
    // on none, and "F25x" fails the digit loop below, since every byte after the letters counts as
    // a digit.
    std::size_t letters = 0;
    while (letters < code.size() && isLetter(code[letters]))
        ++letters;
    const std::size_t digits = code.size() - letters;
    if (letters < 1 || letters > 8 || digits < 2 || digits > 4)
        return false;
    for (std::size_t at = letters; at < code.size(); ++at) {
        if (!isDigit(code[at]))
            return false;
    }
    return true;
}

// A note mark after the name, as in "E144 (4)", "F484*" or "QN88 (Note 1)".
std::string_view withoutNoteMark(std::string_view title)
{
    // A parenthesis that withoutNoteMarks did not take as a mark is cut too, but not when "(" is
    // the first character, so "(CB132)" stays whole for leadingCode.
    title = withoutNoteMarks(title);
    if (title.ends_with(')')) {
        const auto open = title.rfind('(');
        if (open != std::string_view::npos && open > 0)
            title = trimBlanks(title.substr(0, open));
    }
    return title;
}

bool isPinCountName(std::string_view title)
{
    std::size_t digits = 0;
    while (digits < title.size() && isDigit(title[digits]))
        ++digits;
    // "144-Pin TQFP" has 3 digits then "-Pin "; five digits or more, or no space after "Pin", is
    // no pin-count name.
    return digits > 0 && digits <= 4 && title.substr(digits).starts_with("-Pin ");
}

// iCE40's "(CB132)" before the words of a title names the package CB132.
std::optional<std::string_view> leadingCode(std::string_view title)
{
    title = trimBlanks(title);
    const auto close = title.find(')');
    // Once the "(" is known to be first, close is at least 1, so close - 1 cannot wrap; the first
    // ")" ends the code.
    if (!title.starts_with('(') || close == std::string_view::npos || !isPackageCode(title.substr(1, close - 1)))
        return std::nullopt;
    return title.substr(1, close - 1);
}

struct GroupColumn {
    std::size_t column;
    std::string package;  // the package of "DQS for X8/X9 in F256/U256"; empty for all
};

struct TitleColumns {
    std::optional<std::size_t> intelName, latticeName, plainName, intelBank, latticeBank, function, pinType;
    std::vector<PackageColumn> packages;
    std::vector<std::size_t> intelFunctions, latticeFunctions;
    std::vector<GroupColumn> groups;
    bool allPinCounts = true;
};

bool isIntelFunctionKey(std::string_view key)
{
    return key == "optionalfunction(s)" || key == "optionalfunctions" || key == "optionalfunction"
        || key == "configurationfunction" || key == "hpsfunction" || key == "dedicatedtx/rxchannel";
}

std::string withoutLineBreaks(std::string_view text)
{
    std::string joined;
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            joined.push_back(c);
    }
    return joined;
}

// "DQS for X8/X9 in F256/U256" holds the groups of F256/U256 alone.
GroupColumn groupColumn(std::size_t column, std::string_view title)
{
    // Line breaks are joined out first, so " in " is found even when the title was split across
    // lines there.
    const std::string joined = withoutLineBreaks(title);
    const auto in = joined.find(" in ");
    if (in == std::string::npos)
        return GroupColumn{column, {}};
    return GroupColumn{column, std::string(withoutNoteMark(trimBlanks(std::string_view(joined).substr(in + 4))))};
}

// Each package takes the first group column that is its own or every package's:
// the narrowest group, which the files list first.
void placeGroups(TitleColumns& found)
{
    for (PackageColumn& package : found.packages) {
        for (const GroupColumn& group : found.groups) {
            // An empty package matches every package, and the first match ends the search, so the
            // order of group columns in the row decides which one a package gets.
            if (group.package.empty() || group.package == package.name) {
                package.groupColumn = group.column;
                break;
            }
        }
    }
}

// Titles are a few words; a longer cell is a value, not looked at letter by letter.
constexpr std::size_t kLongestTitle = 1024;

TitleColumns columnsOf(const RecordCells& cells)
{
    TitleColumns found;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        // A cell this long is passed over entirely, so it can be no title word and no package
        // column.
        if (cells[column].size() > kLongestTitle)
            continue;
        const std::string key = titleKey(withoutNoteMarks(cells[column]));
        // Only the first column of each title word is kept; a repeat of the same word later in the
        // row is ignored.
        auto note = [&](std::optional<std::size_t>& place) {
            if (!place)
                place = column;
        };
        if (key == "pinname/function")
            note(found.intelName);
        else if (key == "pin/ballfunction" || key == "ballfunction" || key == "fnc")
            note(found.latticeName);
        else if (key == "function")
            note(found.function);
        else if (key == "pinname")
            note(found.plainName);
        else if (key == "pintype")
            note(found.pinType);
        else if (key == "banknumber" || key == "iobank")
            note(found.intelBank);
        else if (key == "bank")
            note(found.latticeBank);
        else if (isIntelFunctionKey(key))
            found.intelFunctions.push_back(column);
        else if (key == "dualfunction")
            found.latticeFunctions.push_back(column);
        else if (key.starts_with("dqsforx"))
            found.groups.push_back(groupColumn(column, cells[column]));
        else if (const auto code = leadingCode(cells[column])) {
            // A "(code)" column is no pin-count name, so a row with one can never be taken as
            // IntelDedicated.
            found.allPinCounts = false;
            found.packages.push_back(PackageColumn{column, std::string(*code)});
        } else if (isPackageName(cells[column])) {
            // A title cell over two lines, "F256/" and "U256", names one package.
            std::string name = withoutLineBreaks(withoutNoteMark(cells[column]));
            // allPinCounts stays true only while every package column so far is a pin-count name
            // such as "84-Pin PLCC".
            found.allPinCounts = found.allPinCounts && isPinCountName(name);
            found.packages.push_back(PackageColumn{column, std::move(name)});
        }
    }
    return found;
}

}  // namespace

bool isPackageName(std::string_view title)
{
    // A leading "(code)" is tested before note marks are cut, as withoutNoteMark would keep it
    // anyway.
    if (leadingCode(title))
        return true;
    title = withoutNoteMark(title);
    if (isPinCountName(title))
        return true;
    const std::string joined = withoutLineBreaks(title);
    std::string_view rest = joined;
    // "F256/U256" checks "F256", then "U256", where no slash is left and the loop returns true;
    // "F256/" fails on the empty rest, since a code needs a letter.
    for (;;) {
        const auto slash = rest.find('/');
        if (!isPackageCode(rest.substr(0, slash)))
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<PackageTitle> readPackageTitle(const RecordCells& cells, char separator)
{
    TitleColumns found = columnsOf(cells);
    // A row without a package column is not a title of these shapes.
    if (found.packages.empty())
        return std::nullopt;
    PackageTitle title;
    title.separator = separator;
    // The cases are tried in order: a tab row with both "Function" and "Pin Type" beside "Pin
    // Name" and "Bank" becomes Gowin, as that case comes first.
    if (separator == ',' && found.latticeName && found.latticeBank) {
        title.shape = TableShape::Lattice;
        title.words = TitleWords::Lattice;
        title.nameColumn = *found.latticeName;
        title.bankColumn = found.latticeBank;
        title.functionColumns = found.latticeFunctions;
    } else if (separator == '\t' && found.latticeName && found.latticeBank) {
        title.shape = TableShape::LatticeTab;
        title.words = TitleWords::Lattice;
        title.nameColumn = *found.latticeName;
        title.bankColumn = found.latticeBank;
        title.kindColumn = found.pinType;
        title.functionColumns = found.latticeFunctions;
    } else if (separator == '\t' && found.plainName && found.function && found.latticeBank) {
        title.shape = TableShape::Gowin;
        title.words = TitleWords::Gowin;
        title.nameColumn = *found.plainName;
        title.bankColumn = found.latticeBank;
    } else if (separator == '\t' && found.plainName && found.pinType && found.latticeBank) {
        // iCE40's older tables: "Pin Name", "Pin Type", "Bank", then "VQ100", "CB132".
        title.shape = TableShape::LatticeTab;
        title.words = TitleWords::Lattice;
        title.nameColumn = *found.plainName;
        title.bankColumn = found.latticeBank;
        title.kindColumn = found.pinType;
    } else if (separator == '\t' && found.intelName && found.intelBank) {
        // The Intel cases leave words at its default of Intel.
        title.shape = found.packages.size() == 1 ? TableShape::IntelPerPackage : TableShape::IntelSideBySide;
        title.nameColumn = *found.intelName;
        title.bankColumn = found.intelBank;
        title.functionColumns = found.intelFunctions;
        placeGroups(found);
    } else if (separator == '\t' && found.plainName == 0 && found.allPinCounts && !found.intelBank
        && !found.latticeBank) {
        title.shape = TableShape::IntelDedicated;
        title.nameColumn = 0;
    } else {
        return std::nullopt;
    }
    // Packages are moved only after placeGroups, so the group columns it set go with them.
    title.packages = std::move(found.packages);
    return title;
}

}  // namespace kelvane
