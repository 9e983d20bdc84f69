#include "TitleRow.h"

#include <array>

#include "PinoutText.h"

namespace kelvane {
namespace {

constexpr std::u16string_view kPinTitle = u"Pin";
constexpr std::u16string_view kBankTitle = u"Bank";
constexpr std::array<std::u16string_view, 2> kNameTitles{u"Pin Name", u"Pin Description"};

struct Title {
    ColumnPlace place;
    std::u16string_view text;
};

std::optional<ColumnPlace> find(const std::vector<Title>& titles, std::u16string_view text)
{
    for (const auto& title : titles) {
        if (title.text == text)
            return title.place;
    }
    return std::nullopt;
}

std::optional<TitleRow> rowOf(const std::vector<Title>& titles, Separator separator)
{
    const auto pin = find(titles, kPinTitle);
    const auto bank = find(titles, kBankTitle);
    std::optional<ColumnPlace> name;
    for (const auto nameTitle : kNameTitles) {
        if ((name = find(titles, nameTitle)))
            break;
    }
    if (!pin || !bank || !name)
        return std::nullopt;
    return TitleRow{separator, *pin, *bank, *name, {}};
}

// A tab field may hold several titles set apart by two or more blanks, as in
// "Pin Name<blanks>Bank": the rows below then hold those values side by side.
std::optional<TitleRow> readTabTitles(std::u16string_view line)
{
    FieldSplitter splitter;
    std::vector<Field> fields;
    std::vector<Field> parts;
    std::vector<Title> titles;
    splitter.split(line, Separator::Tab, fields);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        splitter.split(fields[index].text, Separator::Blanks, parts);
        if (parts.size() <= 1) {
            titles.push_back(Title{ColumnPlace{index, 0, 1}, fields[index].text});
            continue;
        }
        for (std::size_t part = 0; part < parts.size(); ++part)
            titles.push_back(Title{ColumnPlace{index, part, parts.size()}, parts[part].text});
    }
    return rowOf(titles, Separator::Tab);
}

std::optional<TitleRow> readSeparatedTitles(std::u16string_view line, Separator separator)
{
    FieldSplitter splitter;
    std::vector<Field> fields;
    splitter.split(line, separator, fields);
    std::vector<Title> titles;
    for (std::size_t index = 0; index < fields.size(); ++index)
        titles.push_back(Title{ColumnPlace{index, 0, 1}, fields[index].text});
    auto row = rowOf(titles, separator);
    if (row) {
        for (const auto& field : fields)
            row->titleStarts.push_back(field.start);
    }
    return row;
}

}  // namespace

std::optional<TitleRow> readTitleRow(std::u16string_view line)
{
    if (line.find(u'\t') != std::u16string_view::npos)
        return readTabTitles(line);
    if (line.find(u',') != std::u16string_view::npos) {
        if (auto row = readSeparatedTitles(line, Separator::Comma))
            return row;
    }
    return readSeparatedTitles(line, Separator::Blanks);
}

}  // namespace kelvane
