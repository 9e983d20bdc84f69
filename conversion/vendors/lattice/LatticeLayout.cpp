/*
 * Lets the comma-separated table shape claim a file by its package title, with this vendor's
 * profile.
 */
#include "LatticeLayout.h"

namespace kelvane {

LayoutClaim<LatticeLayout::Rows> LatticeLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::Lattice, kLayout, &kLatticeProfile);
}

}  // namespace kelvane
