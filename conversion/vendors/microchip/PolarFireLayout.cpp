#include "PolarFireLayout.h"

#include <algorithm>

#include "layouts/FieldCursor.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinoutFooter.h"
#include "layouts/Preamble.h"

namespace kelvane {
namespace {

const PaddedString& noBank()
{
    static const PaddedString text("NA");
    return text;
}

}  // namespace

PolarFireLayout::Rows::Rows(PolarFireTitle title)
    : title_(title)
    , lastColumn_(std::max({title.number, title.name, title.bank, title.direction.value_or(0)}))
{
}

bool PolarFireLayout::Rows::endsRows(std::string_view line) const
{
    return endsPinRows(line);
}

bool PolarFireLayout::Rows::passesOver(PaddedView line)
{
    const PinRow row = parse(line);
    return row.number.empty() || row.name.empty();
}

PinRow PolarFireLayout::Rows::parse(PaddedView line)
{
    std::fill(std::begin(values_), std::end(values_), PaddedView());
    const std::size_t columns[4] = {
        title_.number, title_.bank, title_.name, title_.direction.value_or(lastColumn_ + 1)};
    FieldCursor fields(line, Separator::Tab, unquoted_);
    std::size_t column = 0;
    for (Field field{}; column <= lastColumn_ && fields.next(field); ++column) {
        for (std::size_t which = 0; which < 4; ++which) {
            if (columns[which] != column)
                continue;
            if (line.holds(field.text))
                values_[which] =
                    line.part(static_cast<std::size_t>(field.text.data() - line.data()), field.text.size());
            else
                values_[which] = copies_[which].assign(field.text).view();
        }
    }
    // Supplies have no bank, written either way; as in the other vendors' tables
    // they share one key, so that they form a group of their own.
    if (values_[1].empty() || values_[1] == "N/A")
        values_[1] = noBank().view();
    return PinRow{values_[0], values_[1], values_[2], values_[3]};
}

LayoutClaim<PolarFireLayout::Rows> PolarFireLayout::claim(LineLookahead& lines, std::size_t index)
{
    using Claim = LayoutClaim<Rows>;
    const std::string_view line = *lines.peek(index);
    // A title row is a few hundred bytes: a far longer line is a row of values.
    if (line.size() > LineLookahead::kMaxChars || isCommentLine(line))
        return Claim::notMine();
    const auto title = readPolarFireTitle(line);
    if (!title)
        return Claim::notMine();
    return Claim::mine(kLayout, index, Rows(*title));
}

}  // namespace kelvane
