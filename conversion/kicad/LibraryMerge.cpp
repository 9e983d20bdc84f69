/*
 * Splits KiCad symbol library text into the lists one level below its own (kicad_symbol_lib ...)
 * list, counting parentheses outside quoted strings, and rebuilds library text from such lists. A
 * list that starts with (symbol and a quoted name is a symbol; any other list is header. Merging
 * reads both texts, replaces symbols of the same name in place and appends the new ones sorted by
 * name.
 */
#include "LibraryMerge.h"

#include <algorithm>
#include <vector>

#include "NaturalOrder.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using TopList = LibraryLists::List;

// The quoted string that starts at text[at] (after its quote), unescaped; at is left past it.
std::string quoted(std::string_view text, std::size_t& at)
{
    std::string value;
    for (; at < text.size() && text[at] != '"'; ++at) {
        // A backslash takes the next character as it is, so a\"b gives a"b.
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;
        value.push_back(text[at]);
    }
    // Steps past the closing quote.
    ++at;
    return value;
}

TopList topList(std::string_view list)
{
    constexpr std::string_view kSymbol = "(symbol";
    TopList top{list, {}};
    std::size_t at = kSymbol.size();
    // The word must end at whitespace, so a list whose word only starts with symbol is kept as
    // header, not taken for a symbol.
    if (!list.starts_with(kSymbol) || at >= list.size() || (list[at] != ' ' && list[at] != '\n' && list[at] != '\t'))
        return top;
    while (at < list.size() && list[at] != '"')
        ++at;
    ++at;
    top.name = quoted(list, at);
    return top;
}

bool byName(const TopList& a, const TopList& b)
{
    return naturalLess(fromUtf8(a.name), fromUtf8(b.name));
}

}  // namespace

std::optional<LibraryLists> readLibraryLists(std::string_view text)
{
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string_view::npos || !text.substr(open).starts_with("(kicad_symbol_lib"))
        return std::nullopt;
    LibraryLists library;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '"') {
            // Skips a quoted string so that parentheses inside it are not counted; at is stepped
            // back because the loop steps it forward again.
            ++at;
            quoted(text, at);
            --at;
        } else if (text[at] == '(' && ++depth == 2) {
            start = at;
        } else if (text[at] == ')' && depth-- == 2) {
            TopList list = topList(text.substr(start, at + 1 - start));
            (list.name.empty() ? library.header : library.symbols).push_back(std::move(list));
        }
    }
    // Unbalanced parentheses mean the text is no single library list.
    if (depth != 0)
        return std::nullopt;
    return library;
}

std::string libraryOfLists(const std::vector<TopList>& header, const std::vector<TopList>& symbols)
{
    std::string text = "(kicad_symbol_lib";
    for (const TopList& list : header)
        text.append("\n  ").append(list.text);
    for (const TopList& list : symbols)
        text.append("\n  ").append(list.text);
    return text + "\n)\n";
}

void appendSymbols(LibraryLists& held, const LibraryLists& added)
{
    std::vector<TopList> appended;
    for (const TopList& symbol : added.symbols) {
        const auto same = std::find_if(
            held.symbols.begin(), held.symbols.end(), [&](const TopList& kept) { return kept.name == symbol.name; });
        if (same != held.symbols.end())
            *same = symbol;
        else
            appended.push_back(symbol);
    }
    // Only the new symbols are sorted; the held ones keep their places.
    std::stable_sort(appended.begin(), appended.end(), byName);
    held.symbols.insert(held.symbols.end(), appended.begin(), appended.end());
    held.header = added.header;
}

std::optional<std::string> mergeSymbolLibraries(std::string_view existing, std::string_view added)
{
    std::optional<LibraryLists> old = readLibraryLists(existing);
    const std::optional<LibraryLists> fresh = readLibraryLists(added);
    if (!old || !fresh)
        return std::nullopt;
    appendSymbols(*old, *fresh);
    return libraryOfLists(old->header, old->symbols);
}

}  // namespace kelvane
