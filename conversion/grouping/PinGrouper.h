#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/ByteBlock.h"

namespace kelvane {

// Decides, pin by pin in file order, which group each pin falls into and its
// sequence number there. Ground pins, supply pins and runs of one group key
// form the groups.
class PinGrouper {
public:
    // Places the pin with this group key and name (the name as it is to be
    // written, already fixed up by the caller) and returns its sequence number
    // in its group. A nameless pin takes its group key as name: name is then
    // made the group key. groupKey is followed by kReadPadding bytes that may be read.
    std::int64_t place(std::string_view groupKey, std::string_view& name)
    {
        const bool named = !name.empty();
        // A nameless pin takes its group key as name and joins the current group.
        if (!named)
            name = groupKey;
        const bool ground = isGroundName(name);
        const bool supply = isSupplyName(name);
        if (named) {
            const bool keyChanged = !sameText(groupKey, previousGroupKey());
            // Supply pins of several banks stay one group.
            const bool starts = (ground && !previousWasGround_) || (supply && !previousWasSupply_) || (keyChanged && !supply);
            if (starts || keyChanged) [[unlikely]]
                follow(starts, keyChanged, groupKey);
        }
        previousWasGround_ = ground;
        previousWasSupply_ = supply;
        return sequence_++;
    }

    // The letters after "Gate-" of the last pin's group, empty before the first
    // group, followed by kReadPadding bytes that may be read.
    std::string_view group() const { return std::string_view(group_, groupSize_); }

    std::int64_t groupCount() const noexcept { return groupCount_; }

private:
    // Names and keys are a few characters: compared in place, without a library call.
    static bool isGroundName(std::string_view name)
    {
        return name.size() == 3 && std::memcmp(name.data(), "GND", 3) == 0;
    }
    static bool isSupplyName(std::string_view name)
    {
        return name.size() >= 3 && std::memcmp(name.data(), "VCC", 3) == 0;
    }
    // Both texts are followed by kReadPadding bytes that may be read.
    static bool sameText(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        if (a.size() > ByteBlock::kSize) [[unlikely]]
            return a == b;
        const unsigned same = ByteBlock::load(a.data()).equals(ByteBlock::load(b.data())).bits();
        return (~same & lowBits(a.size())) == 0;
    }
    std::string_view previousGroupKey() const
    {
        return {previousGroupKey_.data(), previousGroupKey_.size() - kReadPadding};
    }

    // Seldom needed, so kept out of the way of each pin's few steps.
    void follow(bool startsGroup, bool keyChanged, std::string_view groupKey);

    // Group names are at most 14 letters: no count of groups reaches 26 to the 14th.
    static constexpr std::size_t kMaxGroupName = 14;

    std::int64_t groupCount_ = 0;
    char group_[kMaxGroupName + kReadPadding] = {};
    std::size_t groupSize_ = 0;
    std::int64_t sequence_ = 1;
    // The rules look at the previous name only as ground or supply name.
    bool previousWasGround_ = false;
    bool previousWasSupply_ = false;
    // With its padding.
    std::string previousGroupKey_ = std::string(kReadPadding, '\0');
};

}  // namespace kelvane
