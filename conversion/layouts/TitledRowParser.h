#pragma once

#include <vector>

#include "FieldSplitter.h"
#include "PinRow.h"
#include "TitleRow.h"

namespace kelvane {

// The rows below a title row, in whichever separator the title row uses: the
// pin number, bank and name are taken from under their titles. The rows end at
// a line of padding only, or at the footer.
class TitledRowParser {
public:
    explicit TitledRowParser(TitleRow title);

    bool endsRows(std::string_view line) const;
    bool passesOver(std::string_view) const { return false; }
    PinRow parse(std::string_view line);

private:
    std::string_view column(std::string_view line, const ColumnPlace& place);
    std::string_view alignedColumn(std::size_t index) const;

    TitleRow title_;
    FieldSplitter splitter_;
    std::vector<Field> fields_;
    std::vector<Field> words_;
};

}  // namespace kelvane
