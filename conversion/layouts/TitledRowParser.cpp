#include "TitledRowParser.h"

#include <algorithm>

#include "ShortRow.h"

namespace kelvane {

TitledRowParser::TitledRowParser(TitleRow title)
    : title_(std::move(title))
    , places_{title_.pin, title_.bank, title_.name}
    , lastField_(std::max({title_.pin.field, title_.bank.field, title_.name.field}))
    , plainColumns_(title_.separator != Separator::Blanks && title_.pin.parts == 1 && title_.bank.parts == 1
          && title_.name.parts == 1)
{
    for (std::size_t field = 0; field < placesOfField_.size(); ++field) {
        placesOfField_[field] = static_cast<std::uint8_t>(searchPlacesOf(field));
        if (placesOfField_[field] != 0)
            wantedFields_ |= std::uint64_t{1} << field;
    }
    for (std::size_t start = 0; start < placesAtStart_.size(); ++start)
        placesAtStart_[start] = static_cast<std::uint8_t>(searchPlacesOf(alignedColumn(start)));
}

unsigned TitledRowParser::searchPlacesOf(std::size_t field) const
{
    unsigned places = 0;
    for (std::size_t which = 0; which < 3; ++which) {
        if (places_[which].field == field)
            places |= 1u << which;
    }
    return places;
}

PinRow TitledRowParser::parseByCursor(PaddedView line)
{
    Found byPlace;
    FieldCursor values(line, title_.separator, unquoted_);
    if (title_.separator != Separator::Blanks) {
        // Each place is met once: the values up to the last column read are all looked at.
        std::size_t index = 0;
        for (Field value{}; index <= lastField_ && values.next(value); ++index)
            note(byPlace, placesOf(index), value);
    } else {
        // A full row is read value by value, which forgives sloppy alignment; a
        // row with empty cells can only be read by where its values stand.
        BlankAligned found;
        for (Field value{}; values.next(value);)
            noteBlankAligned(found, value);
        return blankAlignedRow(line, found);
    }
    return row(line, byPlace);
}

PinRow TitledRowParser::parseBlankAligned(PaddedView line)
{
    BlankAligned found;
    blankRowValues(line, [&](const Field& value) { noteBlankAligned(found, value); });
    return blankAlignedRow(line, found);
}

std::string_view TitledRowParser::sideBySide(std::string_view line, const Field& field, const ColumnPlace& place)
{
    // Side-by-side values: the first stands at the field's start, unless the
    // field starts with blanks and has too few words for every value; a value
    // that holds blanks can only be the first.
    const TextWords fieldWords(field.text);
    const std::size_t words = fieldWords.count();
    const bool firstEmpty = field.text.data() != line.data() + field.start && words < place.parts;
    const std::size_t firstPart = firstEmpty ? 1 : 0;
    const std::string_view none = line.substr(line.size());
    if (words == 0 || place.part < firstPart)
        return none;
    const std::size_t laterParts = place.parts - 1 - firstPart;
    const std::size_t firstWords = words > laterParts ? words - laterParts : 1;
    if (place.part == firstPart) {
        const Field last = fieldWords.word(std::min(firstWords, words) - 1);
        return field.text.substr(0, last.start + last.text.size());
    }
    const std::size_t word = firstWords + (place.part - firstPart - 1);
    return word < words ? fieldWords.word(word).text : none;
}

// The column whose title starts last at or before start; past the columns read,
// no column that is read.
std::size_t TitledRowParser::alignedColumn(std::size_t start) const
{
    const auto& starts = title_.titleStarts;
    const auto under = std::upper_bound(starts.begin(), starts.end(), start);
    return under == starts.begin() ? 0 : static_cast<std::size_t>(under - starts.begin()) - 1;
}

}  // namespace kelvane
