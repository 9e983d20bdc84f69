#pragma once

#include <cstdint>
#include <string>

#include "ReadLimits.h"
#include "SpreadsheetError.h"

namespace kelvane::sheets {

// What one workbook's parts may unpack to together, counted as they are read.
class UnpackBudget {
public:
    explicit UnpackBudget(std::uint64_t limit = ReadLimits::kWorkbookBytes) noexcept
        : limit_(limit)
    {
    }

    // Raises SpreadsheetError, naming the part read, once the total passes the limit.
    void spend(const std::string& part, std::uint64_t bytes)
    {
        spent_ += bytes;
        if (spent_ > limit_)
            throw SpreadsheetError(
                part + ": the workbook's parts unpack to more than " + std::to_string(limit_ >> 20) + " MiB together");
    }
    std::uint64_t spent() const noexcept { return spent_; }

private:
    std::uint64_t limit_;
    std::uint64_t spent_ = 0;
};

}  // namespace kelvane::sheets
