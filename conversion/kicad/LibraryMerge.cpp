#include "LibraryMerge.h"

#include <algorithm>
#include <vector>

#include "NaturalOrder.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

// A list one level inside the library's own: its text, and the name of a symbol.
struct TopList {
    std::string_view text;
    std::string name;  // empty for a list that is no symbol
};

struct Library {
    std::vector<TopList> header;
    std::vector<TopList> symbols;
};

// The quoted string that starts at text[at] (after its quote), unescaped; at is left past it.
std::string quoted(std::string_view text, std::size_t& at)
{
    std::string value;
    for (; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;
        value.push_back(text[at]);
    }
    ++at;
    return value;
}

TopList topList(std::string_view list)
{
    constexpr std::string_view kSymbol = "(symbol";
    TopList top{list, {}};
    std::size_t at = kSymbol.size();
    if (!list.starts_with(kSymbol) || at >= list.size() || (list[at] != ' ' && list[at] != '\n' && list[at] != '\t'))
        return top;
    while (at < list.size() && list[at] != '"')
        ++at;
    ++at;
    top.name = quoted(list, at);
    return top;
}

// The library's lists, or nothing for text that is not one library list.
std::optional<Library> readLibrary(std::string_view text)
{
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string_view::npos || !text.substr(open).starts_with("(kicad_symbol_lib"))
        return std::nullopt;
    Library library;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '"') {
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
    if (depth != 0)
        return std::nullopt;
    return library;
}

bool byName(const TopList& a, const TopList& b)
{
    return naturalLess(fromUtf8(a.name), fromUtf8(b.name));
}

}  // namespace

std::optional<std::string> mergeSymbolLibraries(std::string_view existing, std::string_view added)
{
    const std::optional<Library> old = readLibrary(existing);
    const std::optional<Library> fresh = readLibrary(added);
    if (!old || !fresh)
        return std::nullopt;
    std::vector<TopList> symbols = old->symbols;
    std::vector<TopList> appended;
    for (const TopList& symbol : fresh->symbols) {
        const auto same =
            std::find_if(symbols.begin(), symbols.end(), [&](const TopList& kept) { return kept.name == symbol.name; });
        if (same != symbols.end())
            *same = symbol;
        else
            appended.push_back(symbol);
    }
    std::stable_sort(appended.begin(), appended.end(), byName);
    symbols.insert(symbols.end(), appended.begin(), appended.end());

    std::string merged = "(kicad_symbol_lib";
    for (const TopList& list : fresh->header)
        merged.append("\n  ").append(list.text);
    for (const TopList& list : symbols)
        merged.append("\n  ").append(list.text);
    return merged + "\n)\n";
}

}  // namespace kelvane
