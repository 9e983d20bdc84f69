/*
 * Claims the line at index through the shared package-title claim, in Gowin's shape.
 */
#include "GowinLayout.h"

namespace kelvane {

LayoutClaim<GowinLayout::Rows> GowinLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::Gowin, kLayout, &kGowinProfile);
}

}  // namespace kelvane
