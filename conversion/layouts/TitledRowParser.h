#pragma once

#include <cstddef>
#include <string>

#include "FieldCursor.h"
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
    // line is followed by kReadPadding bytes that may be read, as the reader's lines are.
    PinRow parse(std::string_view line);

private:
    // The values under the three columns read, by their place among the row's
    // values or, for a blank-aligned row, by where they stand.
    struct Found {
        Field field[3];
        bool found[3] = {false, false, false};
    };

    void note(Found& found, std::size_t column, const Field& value) const
    {
        for (std::size_t which = 0; which < 3; ++which) {
            if (!found.found[which] && places_[which].field == column) {
                found.field[which] = value;
                found.found[which] = true;
            }
        }
    }
    std::string_view column(std::string_view line, const Found& found, std::size_t which) const
    {
        if (!found.found[which])
            return line.substr(line.size());
        return places_[which].parts == 1 ? found.field[which].text : sideBySide(line, found.field[which], places_[which]);
    }
    static std::string_view sideBySide(std::string_view line, const Field& field, const ColumnPlace& place);
    std::size_t alignedColumn(std::size_t start) const;

    TitleRow title_;
    // The columns read, in the order of PinRow: pin, bank, name.
    ColumnPlace places_[3];
    std::size_t lastField_;
    // Separated by tabs or commas, without values side by side.
    bool plainColumns_;
    std::string unquoted_;
};

}  // namespace kelvane
