#pragma once

namespace kelvane {

// How the values of a titled row are set apart.
enum class Separator {
    Tab,     // tab characters; a tab field may hold several blank-separated values
    Comma,   // commas; a value that holds a comma comes in double quotes
    Blanks,  // runs of two or more blanks; values are left-aligned under their titles
};

}  // namespace kelvane
