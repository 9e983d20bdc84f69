#pragma once

#include <cstddef>
#include <optional>

#include "PackageTitle.h"
#include "layouts/LayoutClaim.h"
#include "layouts/PinoutLayout.h"
#include "layouts/Vendor.h"

namespace kelvane {

class LineLookahead;

// The rows of a file whose packages are columns of their own: each row gives a
// pin to every package that has a number under its column. Its rows are read
// apart from the single-package layouts' row loop, by convertPackageTable.
class PackageTable {
public:
    PackageTable(PinoutLayout layout, Vendor vendor, PackageTitle title)
        : layout_(layout)
        , vendor_(vendor)
        , title_(std::move(title))
    {
    }
    PinoutLayout layout() const noexcept { return layout_; }
    Vendor vendor() const noexcept { return vendor_; }
    // A file of such tables repeats preamble, title and rows for each package.
    bool tablePerPackage() const noexcept { return title_.shape == TableShape::IntelPerPackage; }
    const PackageTitle& title() const noexcept { return title_; }

private:
    PinoutLayout layout_;
    Vendor vendor_;
    PackageTitle title_;
};

// A package title that starts at line index of the first lines, and the last
// line it takes (a quoted title cell may span lines).
struct PlacedPackageTitle {
    PackageTitle title;
    std::size_t lastLine;
};
std::optional<PlacedPackageTitle> packageTitleAt(LineLookahead& lines, std::size_t index);

// The claim of a layout of these shapes: the title at index when it has the shape.
template <class Rows>
LayoutClaim<Rows> claimPackageTitle(
    LineLookahead& lines, std::size_t index, TableShape shape, PinoutLayout layout, Vendor vendor)
{
    auto placed = packageTitleAt(lines, index);
    if (!placed || placed->title.shape != shape)
        return LayoutClaim<Rows>::notMine();
    return LayoutClaim<Rows>::mine(layout, placed->lastLine, Rows(layout, vendor, std::move(placed->title)));
}

}  // namespace kelvane
