/*
 * Converts a layout given in dialog units into pixels for one font. The base units come from the
 * font's letters and line height, and each coordinate is scaled and rounded to nearest.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QString>

namespace kelvane::shell {

namespace {

int scaleRounded(int value, int numerator, int denominator)
{
    // The long long product cannot overflow int, and for negatives the half is subtracted, so
    // rounding is symmetric: -3*5/2 gives -8.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

QSize dialogBaseUnits(const QFontMetrics& metrics)
{
    const int alphabetWidth =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters over 26 give twice the average width, so +1 and /2 rounds it: 364 px gives
    // 14, then 7.
    return QSize((alphabetWidth / 26 + 1) / 2, metrics.height());
}

QRect dialogUnitsToPixels(const QRect& units, const QSize& baseUnits)
{
    const int bx = baseUnits.width();
    const int by = baseUnits.height();
    return QRect(scaleRounded(units.x(), bx, 4), scaleRounded(units.y(), by, 8), scaleRounded(units.width(), bx, 4),
        scaleRounded(units.height(), by, 8));
}

}  // namespace kelvane::shell
