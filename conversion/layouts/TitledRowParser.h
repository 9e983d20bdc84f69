#pragma once

#include <vector>

#include "FieldSplitter.h"
#include "PinoutRowParser.h"
#include "TitleRow.h"

namespace kelvane {

// The rows below a title row, in whichever separator the title row uses: the
// pin number, bank and name are taken from under their titles. The rows end at
// a line of padding only, or at the footer.
class TitledRowParser : public PinoutRowParser {
public:
    explicit TitledRowParser(TitleRow title);

    bool endsRows(std::u16string_view line) const override;
    PinRow parse(std::u16string_view line) override;

private:
    std::u16string_view column(std::u16string_view line, const ColumnPlace& place);
    std::u16string_view alignedColumn(std::size_t index) const;

    TitleRow title_;
    FieldSplitter splitter_;
    std::vector<Field> fields_;
    std::vector<Field> words_;
};

}  // namespace kelvane
