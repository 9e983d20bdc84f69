/*
 * Converts between A1-style names and zero-based row and column indexes, bounded by ReadLimits'
 * kRows and kColumns.
 */
#include "CellReference.h"

#include "ReadLimits.h"

namespace kelvane::sheets {

std::optional<std::uint32_t> readRowNumber(std::string_view text)
{
    // Seven digits are at most 9,999,999, which fits a uint32 without overflow. The range check
    // follows.
    if (text.empty() || text.size() > 7)
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (number < 1 || number > ReadLimits::kRows)
        return std::nullopt;
    return number - 1;
}

std::optional<CellReference> readCellReference(std::string_view text)
{
    std::size_t letters = 0;
    std::uint32_t column = 0;
    // Letters are read as a base-26 number without a zero digit, so "AB" is 1*26+2 = 28, column
    // 27. A fourth letter is left to readRowNumber, which rejects it as no digit.
    while (letters < text.size() && letters < 3) {
        char c = text[letters];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + static_cast<std::uint32_t>(c - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || column > ReadLimits::kColumns)
        return std::nullopt;
    const auto row = readRowNumber(text.substr(letters));
    if (!row)
        return std::nullopt;
    return CellReference{*row, column - 1};
}

std::string cellName(CellReference cell)
{
    std::string letters;
    // The inverse of that count: column 27 gives 28, (28-1)%26 = 1 is 'B', then (28-1)/26 = 1
    // gives 'A', so "AB".
    for (std::uint32_t column = cell.column + 1; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters + std::to_string(cell.row + 1);
}

}  // namespace kelvane::sheets
