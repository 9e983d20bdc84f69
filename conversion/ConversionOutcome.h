#pragma once

#include <string>
#include <vector>

#include "ConversionSummary.h"

namespace kelvane {

// How one conversion ended: what the sink was shown, as values a caller can act on.
// A failure part way is no outcome: it leaves the conversion as a FileError.
struct ConversionOutcome {
    enum class Status {
        Converted,
        // The CSV is written, but summary.warnings tells what makes it doubtful.
        ConvertedWithWarnings,
        // The input could not be opened, or its CSV created: nothing was written.
        Refused,
    };

    Status status = Status::Refused;
    // What the file held; empty when refused.
    ConversionSummary summary;
    // The full paths of the files written.
    std::vector<std::u16string> filesWritten;
    // Why it was refused, "PATH: REASON" with the path as the caller gave it.
    std::u16string refusal;

    static ConversionOutcome converted(ConversionSummary summary, std::u16string csvFullPath);
    static ConversionOutcome refused(std::u16string reason);

    bool written() const noexcept { return status != Status::Refused; }
};

}  // namespace kelvane
