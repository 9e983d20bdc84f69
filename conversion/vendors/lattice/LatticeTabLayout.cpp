/*
 * Lets the tab-separated table shape claim a file by its package title, with this vendor's
 * profile.
 */
#include "LatticeTabLayout.h"

namespace kelvane {

LayoutClaim<LatticeTabLayout::Rows> LatticeTabLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::LatticeTab, kLayout, &kLatticeProfile);
}

}  // namespace kelvane
