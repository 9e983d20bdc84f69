#pragma once

#include <stdexcept>
#include <string>

namespace kelvane::sheets {

// What is wrong with a spreadsheet or archive, in words for the person who
// gave it ("sheet 'Pins': cell B7 names shared string 90, but there are 12").
class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

}  // namespace kelvane::sheets
