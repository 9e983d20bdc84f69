#pragma once

#include "ArchiveConversion.h"
#include "OutcomeBox.h"

namespace kelvane::shell {

// The conversions in one box, as summaryBox makes it, with the archives' members
// passed over and refused listed under them; a refusal makes the box a warning.
OutcomeBox archiveSummaryBox(const ArchiveConversion& done);

}  // namespace kelvane::shell
