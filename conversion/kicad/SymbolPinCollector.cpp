/*
 * Keeps each converted pin as a CollectedPin, its unit set by how many group changes came before
 * it, until a pin count or text length limit is passed; from then on it drops what it kept and
 * only counts pins, and refusal() reports the first limit hit.
 */
#include "SymbolPinCollector.h"

#include "files/Utf16.h"

namespace kelvane {

void SymbolPinCollector::pin(const ConvertedPin& pin)
{
    // Counted before the check, so the pin that passes maxPins_ is itself refused, and every later
    // one still adds to the count that refusal() reports.
    ++seen_;
    if (refused()) {
        stopKeeping();
        return;
    }
    for (const auto& [what, text] : {std::pair{u"name", pin.name}, std::pair{u"number", pin.number}}) {
        if (text.size() > kMaxTextLength) {
            tooLong_ = u"a pin " + std::u16string(what) + u" of " + fromLatin1(std::to_string(text.size()))
                + u" characters, more than the " + fromLatin1(std::to_string(kMaxTextLength))
                + u" a symbol is made for";
            stopKeeping();
            return;
        }
    }
    // Group names never repeat, so a change of name is a new group.
    if (!pin.group.empty() && pin.group != group_) {
        group_.assign(pin.group);
        // units_ starts at 0, so the first group makes unit 1, the same unit that unitCount()
        // gives the pins before it.
        ++units_;
    }
    // The CSV keeps a name as the vendor wrote it; a symbol's name has no blanks around it.
    std::string_view name = pin.name;
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    pins_.push_back(CollectedPin{fromLatin1(pin.number), fromLatin1(name), fromLatin1(pin.groupKey),
        fromLatin1(pin.group), unitCount(), fromLatin1(pin.kind)});
}

bool SymbolPinCollector::refused() const noexcept
{
    return !tooLong_.empty() || static_cast<std::uint64_t>(seen_) > maxPins_;
}

std::u16string SymbolPinCollector::refusal() const
{
    if (!tooLong_.empty())
        return tooLong_;
    if (refused())
        return fromLatin1(std::to_string(seen_)) + u" pins, more than the " + fromLatin1(std::to_string(maxPins_))
            + u" a symbol is made for";
    return {};
}

void SymbolPinCollector::stopKeeping()
{
    pins_.clear();
    pins_.shrink_to_fit();
}

}  // namespace kelvane
