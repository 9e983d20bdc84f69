#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FieldCursor.h"
#include "PinRow.h"
#include "PinoutFooter.h"
#include "ShortRow.h"
#include "TitleRow.h"
#include "bytes/PaddedString.h"

namespace kelvane {

// The rows below a title row, in whichever separator the title row uses: the
// pin number, bank and name are taken from under their titles. The rows end at
// a line of padding only, or at the footer.
class TitledRowParser {
public:
    explicit TitledRowParser(TitleRow title);

    bool endsRows(std::string_view line) const { return endsPinRows(line); }
    bool passesOver(std::string_view) const { return false; }
    PinRow parse(PaddedView line)
    {
        if (plainColumns_ && line.size() <= kMaskedRow && lastField_ < placesOfField_.size()) {
            // Most rows: short, and each column read a value of its own.
            PinRow row;
            if (line.size() <= kShortLine ? parseMasked<2>(line, row) : parseMasked<4>(line, row))
                return row;
        }
        if (title_.separator == Separator::Blanks && line.size() <= kMaskedBlankRow)
            return parseBlankAligned(line);
        return parseByCursor(line);
    }

private:
    // The values of the columns read, into row, from the masks of a row of at
    // most Blocks blocks; false for a comma row with a double quote among them
    // or before them, which row then doesn't hold. Flattened, so that the masks are worked out in the row loop
    // itself: an ordinary call of them took a tenth more of a row's steps.
    template <std::size_t Blocks>
    [[gnu::flatten]] bool parseMasked(PaddedView line, PinRow& row) const
    {
        return shortrow::maskedRowValues<Blocks>(
            line, title_.separator, lastField_ + 1,
            [&](std::size_t index, const PaddedField& value) {
                const unsigned places = placesOfField_[index];
                if ((places & 1) != 0)
                    row.number = value.text;
                if ((places & 2) != 0)
                    row.groupKey = value.text;
                if ((places & 4) != 0)
                    row.name = value.text;
            },
            wantedFields_);
    }
    PinRow parseByCursor(PaddedView line);
    PinRow parseBlankAligned(PaddedView line);

    // The values under the three columns read, by their place among the row's
    // values or, for a blank-aligned row, by where they stand: bit which of found
    // for each one there is.
    struct Found {
        Field field[3];
        unsigned found = 0;
    };

    // A blank-aligned row is read both ways while its values are met, and by where
    // they stand if it has another count of values than titles.
    struct BlankAligned {
        Found byPlace;
        Found byStart;
        std::size_t count = 0;
    };
    void noteBlankAligned(BlankAligned& found, const Field& value) const
    {
        note(found.byPlace, placesOf(found.count++), value);
        note(found.byStart, placesAtStart(value.start), value);
    }
    PinRow blankAlignedRow(PaddedView line, const BlankAligned& found)
    {
        const Found& chosen = found.count != title_.titleCount ? found.byStart : found.byPlace;
        return row(line, chosen);
    }
    PinRow row(PaddedView line, const Found& found)
    {
        return PinRow{padded(line, column(line, found, 0), 0), padded(line, column(line, found, 1), 1),
            padded(line, column(line, found, 2), 2)};
    }
    // A value lies in the line, or, with its quotes undone, is copied so that it
    // too is followed by padding.
    PaddedView padded(PaddedView line, std::string_view value, std::size_t which)
    {
        if (line.holds(value)) [[likely]]
            return line.part(static_cast<std::size_t>(value.data() - line.data()), value.size());
        return unquotedCopies_[which].assign(value).view();
    }

    // The value goes to those of the places (bits, as in Found) that have none yet.
    static void note(Found& found, unsigned places, const Field& value)
    {
        const unsigned fresh = places & ~found.found;
        found.found |= fresh;
        for (unsigned each = fresh; each != 0; each &= each - 1)
            found.field[std::countr_zero(each)] = value;
    }
    std::string_view column(std::string_view line, const Found& found, std::size_t which) const
    {
        if ((found.found >> which & 1) == 0)
            return line.substr(line.size());
        return places_[which].parts == 1 ? found.field[which].text
                                         : sideBySide(line, found.field[which], places_[which]);
    }
    static std::string_view sideBySide(std::string_view line, const Field& field, const ColumnPlace& place);

    // The places (bits, as in Found) of the columns read that lie under a field,
    // and under the title whose column a value starting at start stands in.
    unsigned placesOf(std::size_t field) const
    {
        return field < placesOfField_.size() ? placesOfField_[field] : searchPlacesOf(field);
    }
    unsigned placesAtStart(std::size_t start) const
    {
        return start < placesAtStart_.size() ? placesAtStart_[start] : searchPlacesOf(alignedColumn(start));
    }
    unsigned searchPlacesOf(std::size_t field) const;
    std::size_t alignedColumn(std::size_t start) const;

    TitleRow title_;
    // The columns read, in the order of PinRow: pin, bank, name.
    ColumnPlace places_[3];
    std::size_t lastField_;
    // Bit i for each of the first 64 values of a row that is one of the three.
    std::uint64_t wantedFields_ = 0;
    // Separated by tabs or commas, without values side by side.
    bool plainColumns_;
    // placesOf and placesAtStart for the fields and starts of most rows, worked out once.
    std::array<std::uint8_t, 64> placesOfField_;
    std::array<std::uint8_t, kMaskedBlankRow> placesAtStart_;
    std::string unquoted_;
    PaddedString unquotedCopies_[3];
};

}  // namespace kelvane
