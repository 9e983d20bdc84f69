#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "FieldCursor.h"
#include "PinRow.h"
#include "PinoutFooter.h"
#include "ShortRow.h"
#include "TitleRow.h"

namespace kelvane {

// The rows below a title row, in whichever separator the title row uses: the
// pin number, bank and name are taken from under their titles. The rows end at
// a line of padding only, or at the footer.
class TitledRowParser {
public:
    explicit TitledRowParser(TitleRow title);

    bool endsRows(std::string_view line) const { return endsPinRows(line); }
    bool passesOver(std::string_view) const { return false; }
    // line is followed by kReadPadding bytes that may be read, as the reader's lines are.
    PinRow parse(std::string_view line)
    {
        if (plainColumns_ && line.size() <= kMaskedRow) {
            // Most rows: short, and each column read a value of its own.
            const std::size_t pin = places_[0].field;
            const std::size_t bank = places_[1].field;
            const std::size_t name = places_[2].field;
            const std::string_view none = line.substr(line.size());
            PinRow row{none, none, none};
            const auto take = [&](std::size_t index, const Field& value) {
                if (index == pin)
                    row.number = value.text;
                if (index == bank)
                    row.groupKey = value.text;
                if (index == name)
                    row.name = value.text;
            };
            if (shortRowValues(line, title_.separator, lastField_ + 1, take, wantedFields_))
                return row;
        }
        return parseByCursor(line);
    }

private:
    PinRow parseByCursor(std::string_view line);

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
    // Bit i for value i of a row when it is one of the three, and every bit when
    // one of them lies further on.
    std::uint64_t wantedFields_;
    // Separated by tabs or commas, without values side by side.
    bool plainColumns_;
    std::string unquoted_;
};

}  // namespace kelvane
