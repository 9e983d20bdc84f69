#include "ArchiveOutcomeBox.h"

namespace kelvane::shell {

OutcomeBox archiveSummaryBox(const ArchiveConversion& done)
{
    OutcomeBox box = summaryBox(done.conversions);
    if (!done.refused.isEmpty() && box.icon == PromptIcon::Information)
        box.icon = PromptIcon::Exclamation;
    // Each line says itself whether the member was skipped or refused.
    const QStringList passedOver = done.refused + done.skipped;
    if (!passedOver.isEmpty())
        box.informative += QStringLiteral("\n\n") + passedOver.join(u'\n');
    return box;
}

}  // namespace kelvane::shell
