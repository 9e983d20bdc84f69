#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// How the values of a titled row are set apart.
enum class Separator {
    Tab,     // tab characters; a tab field may hold several blank-separated values
    Comma,   // commas; a value that holds a comma comes in double quotes
    Blanks,  // runs of two or more blanks; values are left-aligned under their titles
};

// One value of a row, with its blanks trimmed, and where it begins in the row.
struct Field {
    std::size_t start;
    std::u16string_view text;
};

// Splits rows into their values. The views point into the row, or into the
// splitter for a quoted value whose doubled quotes had to be undone; they are
// valid until the next split.
class FieldSplitter {
public:
    void split(std::u16string_view line, Separator separator, std::vector<Field>& fields);

private:
    void splitCommas(std::u16string_view line, std::vector<Field>& fields);

    std::u16string unquoted_;
};

// The values of a tab field that holds several, as words: the blank-free runs of its text.
void splitWords(std::u16string_view text, std::vector<Field>& words);

}  // namespace kelvane
