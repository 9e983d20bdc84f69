#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The lists one level inside a library's own: the header's (version, generator)
// and the symbols, each with its name. Views into the library's text.
struct LibraryLists {
    struct List {
        std::string_view text;
        std::string name;  // empty for a list that is no symbol
    };
    std::vector<List> header;
    std::vector<List> symbols;
};

// Nothing for text that is not one library list.
std::optional<LibraryLists> readLibraryLists(std::string_view text);

// The library text holding these lists, in this order.
std::string libraryOfLists(
    const std::vector<LibraryLists::List>& header, const std::vector<LibraryLists::List>& symbols);

// A library holding the symbols of existing, in their order, each replaced by the
// symbol of that name in added, then the rest of added's symbols in natural order
// of their names; the header (version, generator) is added's. Nothing when
// existing is not a symbol library's text.
std::optional<std::string> mergeSymbolLibraries(std::string_view existing, std::string_view added);

// The symbols of added after those of held, as mergeSymbolLibraries puts them; the
// header is added's.
void appendSymbols(LibraryLists& held, const LibraryLists& added);

}  // namespace kelvane
