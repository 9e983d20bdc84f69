#pragma once

#include <cstddef>

#include "bytes/PaddedView.h"
#include "layouts/LayoutClaim.h"
#include "layouts/PinRow.h"
#include "layouts/Vendor.h"

namespace kelvane {
class LineLookahead;
}

namespace kelvane::test {

// A vendor made up for the tests, to show what a new one takes: its profile and
// its layout, rows "NUMBER;BANK;NAME" below a line "#made-up pins".
extern const VendorProfile kMadeUpProfile;

struct MadeUpLayout {
    static constexpr PinoutLayout kLayout{"made-up vendor's layout"};

    class Rows {
    public:
        static constexpr Vendor kVendor = &kMadeUpProfile;
        bool endsRows(PaddedView line) const { return line.empty(); }
        bool passesOver(PaddedView) const { return false; }
        PinRow parse(PaddedView line) const;
    };

    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane::test
