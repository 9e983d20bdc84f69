/*
 * Centres a minimised window's icon: client width 33 and icon 32 give x = (33-32+1)/2 = 1.
 */
#include "MinimisedIcon.h"

namespace kelvane::shell {

QPoint minimisedIconPosition(const QSize& clientArea, const QSize& icon)
{
    return QPoint((clientArea.width() - icon.width() + 1) / 2, (clientArea.height() - icon.height() + 1) / 2);
}

}  // namespace kelvane::shell
