#include "TitleRow.h"

#include <algorithm>
#include <string>

#include "FieldCursor.h"

namespace kelvane {
namespace {

// The first place of each title the layouts know, as the titles of a row go by;
// nothing is held of the others, however many there are.
class TitleFinder {
public:
    void see(std::string_view text, ColumnPlace place)
    {
        const auto note = [&](std::optional<ColumnPlace>& title, std::string_view wanted) {
            if (!title && text == wanted)
                title = place;
        };
        note(pin_, "Pin");
        note(bank_, "Bank");
        note(pinName_, "Pin Name");
        note(pinDescription_, "Pin Description");
    }

    std::optional<TitleRow> row(Separator separator) const
    {
        const auto name = pinName_ ? pinName_ : pinDescription_;
        if (!pin_ || !bank_ || !name)
            return std::nullopt;
        return TitleRow{separator, *pin_, *bank_, *name, 0, {}};
    }

private:
    std::optional<ColumnPlace> pin_;
    std::optional<ColumnPlace> bank_;
    std::optional<ColumnPlace> pinName_;
    std::optional<ColumnPlace> pinDescription_;
};

// A tab field may hold several titles set apart by two or more blanks, as in
// "Pin Name<blanks>Bank": the rows below then hold those values side by side.
std::optional<TitleRow> readTabTitles(std::string_view line)
{
    std::string unquoted;
    FieldCursor fields(line, Separator::Tab, unquoted);
    TitleFinder titles;
    std::size_t index = 0;
    for (Field field{}; fields.next(field); ++index) {
        const std::size_t parts = countFields(field.text, Separator::Blanks);
        if (parts <= 1) {
            titles.see(field.text, ColumnPlace{index, 0, 1});
            continue;
        }
        FieldCursor partCursor(field.text, Separator::Blanks, unquoted);
        std::size_t part = 0;
        for (Field each{}; partCursor.next(each); ++part)
            titles.see(each.text, ColumnPlace{index, part, parts});
    }
    return titles.row(Separator::Tab);
}

std::optional<TitleRow> readSeparatedTitles(std::string_view line, Separator separator)
{
    std::string unquoted;
    TitleFinder titles;
    std::size_t count = 0;
    FieldCursor fields(line, separator, unquoted);
    for (Field field{}; fields.next(field); ++count)
        titles.see(field.text, ColumnPlace{count, 0, 1});
    auto row = titles.row(separator);
    if (!row)
        return std::nullopt;
    row->titleCount = count;
    // A value is told to stand under a column read by the starts up to the next column's.
    const std::size_t kept = std::max({row->pin.field, row->bank.field, row->name.field}) + 2;
    FieldCursor starts(line, separator, unquoted);
    for (Field field{}; row->titleStarts.size() < kept && starts.next(field);)
        row->titleStarts.push_back(field.start);
    return row;
}

}  // namespace

std::optional<TitleRow> readTitleRow(std::string_view line)
{
    if (line.find('\t') != std::string_view::npos)
        return readTabTitles(line);
    if (line.find(',') != std::string_view::npos) {
        if (auto row = readSeparatedTitles(line, Separator::Comma))
            return row;
    }
    return readSeparatedTitles(line, Separator::Blanks);
}

}  // namespace kelvane
