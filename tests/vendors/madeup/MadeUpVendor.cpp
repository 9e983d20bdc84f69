#include "MadeUpVendor.h"

#include <algorithm>

#include "kicad/VendorProfile.h"
#include "layouts/LineLookahead.h"

namespace kelvane::test {
namespace {

const PinKindRule kPinKinds[] = {
    PinKindRule{"GND", pinkind::kGround},
    PinKindRule{"VDD*", pinkind::kSupply},
    PinKindRule{"IO#*", pinkind::kIo},
};

const FamilyRule kFamilies[] = {FamilyRule{u"MU1", u"Made-Up One", u"https://example.com/mu1-pinout"}};

const FootprintRow kFootprints[] = {FootprintRow{u"MQ8", u"Package_SO:SOIC-8_3.9x4.9mm_P1.27mm", u"SOIC?8*"}};

}  // namespace

const VendorProfile kMadeUpProfile{
    .name = u"MadeUp",
    .pinKindRules = kPinKinds,
    .families = kFamilies,
    .pinoutsPage = u"https://example.com/pinouts",
    .footprints = kFootprints,
};

PinRow MadeUpLayout::Rows::parse(PaddedView line) const
{
    const std::string_view text = line;
    const std::size_t first = std::min(text.find(';'), text.size());
    const std::size_t second = std::min(text.find(';', first + 1), text.size());
    const auto part = [&](std::size_t from, std::size_t to) {
        return line.part(std::min(from, to), to - std::min(from, to));
    };
    return PinRow{part(0, first), part(first + 1, second), part(second + 1, text.size())};
}

LayoutClaim<MadeUpLayout::Rows> MadeUpLayout::claim(LineLookahead& lines, std::size_t index)
{
    if (*lines.peek(index) != "#made-up pins")
        return LayoutClaim<Rows>::notMine();
    return LayoutClaim<Rows>::mine(kLayout, index, Rows{});
}

}  // namespace kelvane::test
