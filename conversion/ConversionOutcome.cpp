#include "ConversionOutcome.h"

#include <utility>

namespace kelvane {

ConversionOutcome ConversionOutcome::converted(ConversionSummary summary, std::u16string csvFullPath)
{
    ConversionOutcome outcome;
    outcome.status = summary.warnings.empty() ? Status::Converted : Status::ConvertedWithWarnings;
    outcome.summary = std::move(summary);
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
