#pragma once

#include <cstddef>
#include <string>

#include "PolarFireTitle.h"
#include "bytes/PaddedString.h"
#include "layouts/LayoutClaim.h"
#include "layouts/PinRow.h"
#include "MicrochipProfile.h"

namespace kelvane {

class LineLookahead;

// Microchip's package pin assignment table: tab-separated rows under a title row
// of pin number, pin name, function, bank, direction and I/O type.
struct PolarFireLayout {
    static constexpr PinoutLayout kLayout{"Microchip pin assignment layout"};

    class Rows {
    public:
        static constexpr Vendor kVendor = &kMicrochipProfile;

        explicit Rows(PolarFireTitle title);
        bool endsRows(std::string_view line) const;
        // A line without a pin number or name, such as a note among the rows.
        bool passesOver(PaddedView line);
        // The direction column, when there is one, is the pin's kind.
        PinRow parse(PaddedView line);

    private:
        PaddedView value(PaddedView line, std::size_t column);

        PolarFireTitle title_;
        std::size_t lastColumn_;
        // Each column's value in the row last read, as PinRow's fields are ordered.
        PaddedView values_[4];
        std::string unquoted_;
        PaddedString copies_[4];
    };

    static LayoutClaim<Rows> claim(LineLookahead& lines, std::size_t index);
};

}  // namespace kelvane
