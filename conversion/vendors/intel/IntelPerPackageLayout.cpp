/*
 * Lets the table-per-package shape claim a file by its package title, with this vendor's profile
 * attached through claimPackageTitle.
 */
#include "IntelPerPackageLayout.h"

namespace kelvane {

LayoutClaim<IntelPerPackageLayout::Rows> IntelPerPackageLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::IntelPerPackage, kLayout, &kIntelProfile);
}

}  // namespace kelvane
