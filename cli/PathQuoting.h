#pragma once

#include <string>
#include <vector>

namespace kelvane::cli {

// The core's messages name paths as given; printed, they are quoted like every other name.

// The text with the first of the paths found in it quoted, when it needs quotes. Only
// one is: a path that starts another, listed after it, would be found again inside
// the quotes.
std::string withPathQuoted(std::string text, const std::vector<std::string>& paths);

// A reason that starts with one of the paths and ": ", that path quoted.
std::string withLeadingPathQuoted(const std::string& reason, const std::vector<std::string>& paths);

}  // namespace kelvane::cli
