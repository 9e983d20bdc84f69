/*
 * Finds the columns of Microchip's pin assignment table in its title row: each tab-separated field
 * becomes a key through titleKey and is matched against the title lists, the first column of each
 * kind is kept, and the row is taken only when a pin number, a pin name and a bank are all found.
 */
#include "PolarFireTitle.h"

#include <algorithm>
#include <array>
#include <string>

#include "layouts/vendors/PackageTitle.h"
#include "layouts/vendors/RecordCells.h"
#include "layouts/FieldCursor.h"

namespace kelvane {
namespace {

constexpr std::array<std::string_view, 6> kNumberTitles{
    "pinnumber", "pinno", "pin#", "packagepin", "ballnumber", "ball"};
constexpr std::array<std::string_view, 4> kBankTitles{"banknumber", "bank#", "bankno", "bank"};
constexpr std::array<std::string_view, 2> kDirectionTitles{"direction", "dir"};

template <std::size_t N>
bool isOneOf(const std::string& key, const std::array<std::string_view, N>& titles)
{
    return std::find(titles.begin(), titles.end(), key) != titles.end();
}

// The first column wins, so a second "Bank" title further right does not move the bank column.
void note(std::optional<std::size_t>& place, std::size_t column)
{
    if (!place)
        place = column;
}

}  // namespace

std::optional<PolarFireTitle> readPolarFireTitle(std::string_view line)
{
    // Without a tab the row is a single field and cannot hold the three columns needed.
    if (line.find('\t') == std::string_view::npos)
        return std::nullopt;
    std::optional<std::size_t> number, name, bank, direction;
    std::string unquoted;
    FieldCursor fields(line, Separator::Tab, unquoted);
    std::size_t column = 0;
    for (Field field{}; fields.next(field); ++column) {
        const std::string key = titleKey(field.text);
        if (isOneOf(key, kNumberTitles))
            note(number, column);
        else if (key == "pinname")
            note(name, column);
        else if (isOneOf(key, kBankTitles))
            note(bank, column);
        else if (isOneOf(key, kDirectionTitles))
            note(direction, column);
        else if (isPackageName(field.text))
            return std::nullopt;
    }
    if (!number || !name || !bank)
        return std::nullopt;
    return PolarFireTitle{*number, *name, *bank, direction};
}

}  // namespace kelvane
