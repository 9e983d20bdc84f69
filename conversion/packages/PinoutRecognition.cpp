/*
 * Decides whether text looks like a pinout. When recognition settles on the plain tab rows, it
 * counts how many of the first rows hold a pin number and name.
 */
#include "PinoutRecognition.h"

#include <variant>

#include "ConversionSummary.h"
#include "files/TextLineReader.h"
#include "vendors/KnownLayouts.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinLikeness.h"

namespace kelvane {

bool looksLikePinout(const SubstituteText& text)
{
    TextLineReader reader;
    // Text that can't be opened counts as a pinout, so the conversion reports the failure.
    if (!reader.Open(text))
        return true;
    LineLookahead lines(reader);
    auto found = KnownLayouts::recognise(lines);
    const auto* tabRows = std::get_if<TabRowParser>(&found.rows);
    // Any other recognised layout is taken as a pinout without counting rows.
    if (!tabRows)
        return true;
    // The same rows, and the same share of them, as the conversion's doubt about a pinout.
    PaddedView line;
    for (std::size_t index = 0; index < found.linesAbove; ++index)
        lines.next(line);
    std::int64_t rows = 0;
    std::int64_t pinLike = 0;
    for (bool more = lines.next(line); more && rows < ConversionSummary::kRowsLookedAt && !tabRows->endsRows(line);
         more = lines.next(line)) {
        const PinRow row = tabRows->parse(line);
        pinLike += looksLikePin(row.number, row.name) ? 1 : 0;
        ++rows;
    }
    reader.Close();
    // Half or more must look like pins: 5 of 10 gives 10 >= 10 and passes, and no rows at all
    // fails.
    return rows > 0 && pinLike * 2 >= rows;
}

}  // namespace kelvane
