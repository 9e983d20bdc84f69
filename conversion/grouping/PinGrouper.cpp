/*
 * Rare step of place: a new group bumps the count, advances its letters and restarts numbering at
 * 1; a changed key is copied.
 */
#include "PinGrouper.h"

#include "GroupName.h"

namespace kelvane {

void PinGrouper::follow(bool startsGroup, bool keyChanged, PaddedView groupKey)
{
    if (startsGroup) {
        ++groupCount_;
        groupSize_ = putNextGroupName(groupCount_, group_.data(), groupSize_);
        sequence_ = 1;
    }
    if (keyChanged)
        previousGroupKey_ = previousGroupKeyCopy_.assign(groupKey).view();
}

}  // namespace kelvane
