#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

// One pin as its CSV row states it, one byte per character.
struct ConvertedPin {
    std::string_view group;  // the letters after "Gate-"; empty before the first group
    std::string_view groupKey;
    std::string_view number;
    std::string_view name;
    std::int64_t sequence;
    std::string_view kind = {};  // the vendor's own pin type, where its table states one
};

// Told of every pin, in file order, as its row is written; for outputs that are
// built beside the CSV from the same pins. The views are valid during the call only.
class ConvertedPinObserver {
public:
    virtual ~ConvertedPinObserver() = default;
    virtual void pin(const ConvertedPin& pin) = 0;
};

}  // namespace kelvane
