#include "PinGrouper.h"

#include "GroupName.h"

namespace kelvane {

void PinGrouper::follow(bool startsGroup, bool keyChanged, std::string_view groupKey)
{
    if (startsGroup) {
        ++groupCount_;
        groupSize_ = putGroupName(groupCount_, group_);
        sequence_ = 1;
    }
    if (keyChanged)
        previousGroupKey_.assign(groupKey).append(kReadPadding, '\0');
}

}  // namespace kelvane
