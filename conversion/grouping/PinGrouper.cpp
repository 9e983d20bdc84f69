#include "PinGrouper.h"

#include "GroupName.h"

namespace kelvane {

void PinGrouper::follow(bool startsGroup, bool keyChanged, std::string_view groupKey)
{
    if (startsGroup) {
        ++groupCount_;
        groupSize_ = putNextGroupName(groupCount_, group_, groupSize_);
        sequence_ = 1;
    }
    if (keyChanged)
        previousGroupKey_.assign(groupKey).append(kReadPadding, '\0');
}

}  // namespace kelvane
