#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "GroupName.h"
#include "bytes/ByteBlock.h"
#include "bytes/PaddedArray.h"
#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"

namespace kelvane {

// Decides, pin by pin in file order, which group each pin falls into and its
// sequence number there. Ground pins, supply pins and runs of one group key
// form the groups.
class PinGrouper {
public:
    // Places the pin with this group key and name (the name as it is to be
    // written, already fixed up by the caller) and returns its sequence number
    // in its group. A nameless pin takes its group key as name: name is then
    // made the group key.
    // Always inlined: the row loops call it for every pin.
    [[gnu::always_inline]] std::int64_t place(PaddedView groupKey, PaddedView& name)
    {
        const bool named = !name.empty();
        // A nameless pin takes its group key as name and joins the current group.
        if (!named) [[unlikely]]
            name = groupKey;
        const NameKind kind = kindOf(name);
        if (named) {
            const bool keyChanged = !sameText(groupKey, previousGroupKey_);
            // A run of ground or of supply names starts a group; supply pins of
            // several banks stay one group.
            const bool starts =
                (kind != NameKind::Other && kind != previousKind_) || (keyChanged && kind != NameKind::Supply);
            if (starts || keyChanged) [[unlikely]]
                follow(starts, keyChanged, groupKey);
        }
        previousKind_ = kind;
        return sequence_++;
    }

    // The letters after "Gate-" of the last pin's group, empty before the first group.
    PaddedView group() const { return group_.view(groupSize_); }

    std::int64_t groupCount() const noexcept { return groupCount_; }

private:
    // The rules look at a name only as a ground name ("GND"), a supply name
    // (starting with "VCC") or neither.
    enum class NameKind : unsigned char { Other, Ground, Supply };

    // Names and keys are a few characters: compared in place, without a library call.
    [[gnu::always_inline]] static NameKind kindOf(std::string_view name)
    {
        if (name.size() < 3 || (name[0] != 'G' && name[0] != 'V')) [[likely]]
            return NameKind::Other;
        if (name.size() == 3 && std::memcmp(name.data(), "GND", 3) == 0)
            return NameKind::Ground;
        return std::memcmp(name.data(), "VCC", 3) == 0 ? NameKind::Supply : NameKind::Other;
    }
    [[gnu::always_inline]] static bool sameText(PaddedView a, PaddedView b)
    {
        if (a.size() != b.size())
            return false;
        if (a.size() > ByteBlock::kSize) [[unlikely]]
            return a.text() == b.text();
        const unsigned same = ByteBlock::load(a, 0).equals(ByteBlock::load(b, 0)).bits();
        return (~same & lowBits(a.size())) == 0;
    }

    // Seldom needed, so kept out of the way of each pin's few steps.
    void follow(bool startsGroup, bool keyChanged, PaddedView groupKey);

    std::int64_t groupCount_ = 0;
    PaddedArray<kMaxGroupName> group_;
    std::size_t groupSize_ = 0;
    std::int64_t sequence_ = 1;
    NameKind previousKind_ = NameKind::Other;
    PaddedString previousGroupKeyCopy_;
    // The copy's view, kept as it is asked for every pin.
    PaddedView previousGroupKey_;
};

}  // namespace kelvane
