/*
 * Paints a group box as an etched frame whose top edge lies half a line down. The title, elided to
 * fit, is drawn over a gap cut into that edge.
 */
#include "EtchedGroupBox.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace kelvane::shell {

QRect EtchedGroupBox::etchedFrame() const
{
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

void EtchedGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = etchedFrame();
    const int indent = metrics.averageCharWidth();
    const int gap = metrics.averageCharWidth() / 2;
    const QString title =
        metrics.elidedText(this->title(), Qt::ElideRight, qMax(0, frame.width() - 2 * indent - 2 * gap));
    const QRect titleArea(frame.left() + indent, 0, metrics.horizontalAdvance(title) + 2 * gap, metrics.height());

    // Clipping out the title area breaks the frame's top line where the title sits.
    painter.setClipRegion(QRegion(rect()).subtracted(titleArea));
    qDrawShadeRect(&painter, frame, palette(), true, 1);
    painter.setClipping(false);
    style()->drawItemText(&painter, titleArea, Qt::AlignCenter, palette(), isEnabled(), title, QPalette::WindowText);
}

}  // namespace kelvane::shell
