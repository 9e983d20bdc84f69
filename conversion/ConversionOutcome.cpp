#include "ConversionOutcome.h"

#include <utility>

namespace kelvane {

ConversionOutcome ConversionOutcome::converted(ConversionSummary summary, std::u16string csvFullPath)
{
    ConversionOutcome outcome;
    outcome.status = summary.warnings.empty() ? Status::Converted : Status::ConvertedWithWarnings;
    outcome.summary = std::move(summary);
    // A file of several packages is written as their CSVs, not as the one named.
    for (const PackageSummary& package : outcome.summary.packages) {
        if (package.written && package.path != csvFullPath)
            outcome.filesWritten.push_back(package.path);
    }
    if (outcome.filesWritten.empty())
        outcome.filesWritten.push_back(std::move(csvFullPath));
    return outcome;
}

ConversionOutcome ConversionOutcome::refused(std::u16string reason)
{
    ConversionOutcome outcome;
    outcome.refusal = std::move(reason);
    return outcome;
}

}  // namespace kelvane
