#include "SymbolPinCollector.h"

namespace kelvane {

void SymbolPinCollector::pin(const ConvertedPin& pin)
{
    ++seen_;
    if (overflowed()) {
        pins_.clear();
        pins_.shrink_to_fit();
        return;
    }
    // Group names never repeat, so a change of name is a new group.
    if (!pin.group.empty() && pin.group != group_) {
        group_ = pin.group;
        ++units_;
    }
    pins_.push_back(CollectedPin{std::u16string(pin.number), std::u16string(pin.name), std::u16string(pin.groupKey),
        units_ == 0 ? 1 : units_});
}

}  // namespace kelvane
