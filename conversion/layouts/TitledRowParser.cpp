#include "TitledRowParser.h"

#include <algorithm>

#include "PinoutFooter.h"
#include "PinoutText.h"

namespace kelvane {

TitledRowParser::TitledRowParser(TitleRow title)
    : title_(std::move(title))
{
}

bool TitledRowParser::endsRows(std::u16string_view line) const
{
    return isFillerLine(line) || isFooterLine(line);
}

PinRow TitledRowParser::parse(std::u16string_view line)
{
    splitter_.split(line, title_.separator, fields_);
    const std::u16string_view number = column(line, title_.pin);
    const std::u16string_view bank = column(line, title_.bank);
    const std::u16string_view name = column(line, title_.name);
    return PinRow{number, bank, name};
}

std::u16string_view TitledRowParser::column(std::u16string_view line, const ColumnPlace& place)
{
    if (title_.separator == Separator::Blanks && fields_.size() != title_.titleStarts.size())
        return alignedColumn(place.field);
    if (place.field >= fields_.size())
        return {};
    const Field& field = fields_[place.field];
    if (place.parts == 1)
        return field.text;

    // Side-by-side values: the first stands at the field's start, unless it is
    // empty; a value that holds blanks can only be the first.
    splitWords(field.text, words_);
    const bool firstEmpty = field.text.data() != line.data() + field.start;
    const std::size_t firstPart = firstEmpty ? 1 : 0;
    if (words_.empty() || place.part < firstPart)
        return {};
    const std::size_t laterParts = place.parts - 1 - firstPart;
    const std::size_t firstWords = words_.size() > laterParts ? words_.size() - laterParts : 1;
    if (place.part == firstPart) {
        const Field& last = words_[std::min(firstWords, words_.size()) - 1];
        return field.text.substr(0, last.start + last.text.size());
    }
    const std::size_t word = firstWords + (place.part - firstPart - 1);
    return word < words_.size() ? words_[word].text : std::u16string_view();
}

// A full row is read value by value, which forgives sloppy alignment; a row
// with empty cells can only be read by where its values stand.
std::u16string_view TitledRowParser::alignedColumn(std::size_t index) const
{
    const auto& starts = title_.titleStarts;
    for (const auto& value : fields_) {
        const auto under = std::upper_bound(starts.begin(), starts.end(), value.start);
        const std::size_t valueColumn = under == starts.begin() ? 0 : static_cast<std::size_t>(under - starts.begin()) - 1;
        if (valueColumn == index)
            return value.text;
        if (valueColumn > index)
            break;
    }
    return {};
}

}  // namespace kelvane
