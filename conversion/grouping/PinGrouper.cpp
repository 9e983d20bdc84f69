#include "PinGrouper.h"

#include <algorithm>

#include "GroupName.h"

namespace kelvane {

void PinGrouper::follow(bool startsGroup, bool keyChanged, std::string_view groupKey)
{
    if (startsGroup) {
        ++groupCount_;
        const std::string name = groupName(groupCount_);
        groupSize_ = std::min(name.size(), kMaxGroupName);
        std::copy_n(name.data(), groupSize_, group_);
        sequence_ = 1;
    }
    if (keyChanged)
        previousGroupKey_.assign(groupKey).append(kReadPadding, '\0');
}

}  // namespace kelvane
