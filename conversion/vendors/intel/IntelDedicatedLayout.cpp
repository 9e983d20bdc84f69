/*
 * Lets the dedicated-pins table shape claim a file by its package title, passing claimPackageTitle
 * the shape, the layout name and this vendor's profile.
 */
#include "IntelDedicatedLayout.h"

namespace kelvane {

LayoutClaim<IntelDedicatedLayout::Rows> IntelDedicatedLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::IntelDedicated, kLayout, &kIntelProfile);
}

}  // namespace kelvane
