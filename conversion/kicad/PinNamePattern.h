#pragma once

#include <string_view>

namespace kelvane {

// Whether an upper-case pin name fits a rule's pattern: `*` stands for any run of
// characters, none included, `#` for one digit, anything else for itself.
bool matchesNamePattern(std::string_view pattern, std::string_view name);

// The name without the footnote marks some guides put after it: "NC (Note 3)",
// "NC(2)", "NC*" are NC. Marks are a trailing `*` or a bracketed number or note
// number; other brackets ("NO CONNECT (N.C.)") are part of the name.
std::string_view withoutFootnoteMarks(std::string_view name);

}  // namespace kelvane
