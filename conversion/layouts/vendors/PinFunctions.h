#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/PaddedString.h"
#include "bytes/PaddedView.h"

namespace kelvane {

class RecordCells;

// The name a pin is known by on a schematic: its name in the file, then each
// further function the vendor's other columns give it, joined by "/" as the
// vendors' own symbols join them: "IO/DIFFIO_L3p/DQ1L", "PT19A/PCLKT0_0".
class PinFunctions {
public:
    // The functions that the row's cells under columns give every package's pin;
    // the cells must outlive the calls of nameOf for the row.
    void takeRow(const RecordCells& cells, const std::vector<std::size_t>& columns);
    // name and the row's functions, then group's (a package's own column); name
    // itself when they add nothing. Valid until the next call.
    PaddedView nameOf(PaddedView name, std::string_view group = {});

    // A name grows no longer than this: a schematic shows some 40 characters of it.
    static constexpr std::size_t kLongestName = 128;

private:
    std::vector<std::string_view> functions_;
    std::string joined_;
    PaddedString named_;
};

}  // namespace kelvane
