/*
 * Lets the side-by-side package table shape claim a file by its package title, with this vendor's
 * profile attached.
 */
#include "IntelSideBySideLayout.h"

namespace kelvane {

LayoutClaim<IntelSideBySideLayout::Rows> IntelSideBySideLayout::claim(LineLookahead& lines, std::size_t index)
{
    return claimPackageTitle<Rows>(lines, index, TableShape::IntelSideBySide, kLayout, &kIntelProfile);
}

}  // namespace kelvane
