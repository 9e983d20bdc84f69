#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/SubstituteText.h"
#include "SpreadsheetFile.h"

namespace kelvane::sheets {

class MemoryText;

// The sheets of a spreadsheet that hold pins, set out as the tab-separated
// text that the text layouts read, for the converter to read in place of the
// file's bytes. The pins' sheet is the first whose rows hold a title row of a
// known layout; a workbook with a table per package on sheets of their own
// gives every such sheet, one after another.
class SpreadsheetText {
public:
    // path: native bytes, of kind Zip or Ole. sheet: the one sheet to take,
    // by its name, whatever it holds. Raises SpreadsheetError.
    SpreadsheetText(const std::string& path, FileKind kind, const std::optional<std::string>& sheet);
    ~SpreadsheetText();
    SpreadsheetText(const SpreadsheetText&) = delete;
    SpreadsheetText& operator=(const SpreadsheetText&) = delete;

    const SubstituteText& text() const noexcept { return text_; }
    const std::vector<std::string>& sheetsTaken() const noexcept { return taken_; }
    // Every sheet's name, in the workbook's order.
    const std::vector<std::string>& sheetNames() const noexcept { return names_; }

private:
    std::unique_ptr<MemoryText> memory_;
    SubstituteText text_;
    std::vector<std::string> taken_;
    std::vector<std::string> names_;
};

// The text of a spreadsheet file, which stands in for the file while it is read;
// nothing for a text file. Raises SpreadsheetError.
std::unique_ptr<SpreadsheetText> spreadsheetTextOf(const std::string& path, const std::optional<std::string>& sheet);

}  // namespace kelvane::sheets
