#pragma once

#include <string>
#include <vector>

#include "CellReference.h"
#include "SheetCells.h"
#include "XmlPart.h"

namespace kelvane::sheets {

// A cell range merged into one, its value in the top left cell.
struct MergedRange {
    CellReference first;
    CellReference last;
};

// Reads a worksheet part's cells as the spreadsheet shows them (shared and
// inline strings, numbers in their general format, TRUE/FALSE) and its merged
// ranges. Raises SpreadsheetError, naming the sheet, for a cell that refers
// to a shared string that isn't there, a cell reference out of bounds, or
// more than ReadLimits allows.
class WorksheetXml : public XmlHandler {
public:
    WorksheetXml(std::string sheetName, const std::vector<std::string>& sharedStrings);

    void start(std::string_view name, const char** attributes) override;
    void end(std::string_view name) override;
    void text(std::string_view text) override;

    // The sheet read, its rows in order and each row's cells by column.
    Sheet takeSheet();
    const std::vector<MergedRange>& merged() const noexcept { return merged_; }

private:
    void startCell(const char** attributes);
    void endCell();
    std::string cellText();
    [[noreturn]] void fail(const std::string& what) const;

    Sheet sheet_;
    const std::vector<std::string>& shared_;
    std::vector<MergedRange> merged_;
    CellReference cell_;
    std::uint32_t nextRow_ = 0;
    std::string type_;
    std::string value_;
    std::size_t cells_ = 0;
    std::size_t bytes_ = 0;
    std::size_t textStart_ = 0;  // where the text of the <t> being read starts in value_
    bool inCell_ = false;
    bool inValue_ = false;
    bool inText_ = false;
    bool inPhonetic_ = false;
};

}  // namespace kelvane::sheets
