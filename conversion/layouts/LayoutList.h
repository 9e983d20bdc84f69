#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <variant>

#include "LayoutClaim.h"
#include "bytes/PaddedView.h"
#include "LineLookahead.h"
#include "PinRow.h"
#include "TabRowParser.h"
#include "vendors/PackageTable.h"

namespace kelvane {

// What the row loop asks of a layout's rows: whether a line ends them, whether
// it is passed over, and the pin a row holds.
template <class R>
concept PinRows = requires(R rows, PaddedView line)
{
    {
        rows.endsRows(line)
        } -> std::convertible_to<bool>;
    {
        rows.passesOver(line)
        } -> std::convertible_to<bool>;
    {
        rows.parse(line)
        } -> std::same_as<PinRow>;
};

// A layout: its rows, one pin a row or packages side by side, and a claim on the
// line at an index of the first lines.
template <class L>
concept PinoutLayoutKind = (PinRows<typename L::Rows> || std::derived_from<typename L::Rows, PackageTable>)&&requires(
    LineLookahead& lines, std::size_t index)
{
    {
        L::claim(lines, index)
        } -> std::same_as<LayoutClaim<typename L::Rows>>;
};

// The layout of a file, with the reader of its rows.
template <class Rows>
struct RecognisedLayout {
    PinoutLayout layout = PinoutLayout::Tab;
    // Lines above the first row, skipped whatever they hold; below a title,
    // lines of padding are passed over too.
    std::size_t linesAbove = 2;
    bool paddingBelowTitle = false;
    Rows rows;
};

// The layouts recognised from the first lines, asked in this order of each line
// in turn; the first claim decides. A file that none claims is of the plain tab
// layout: two lines of anything, then tab-separated rows.
template <PinoutLayoutKind... Layouts>
struct LayoutList {
    using Rows = std::variant<TabRowParser, typename Layouts::Rows...>;
    // The same list with further layouts after these, such as a program's own.
    template <PinoutLayoutKind... More>
    using With = LayoutList<Layouts..., More...>;

    static RecognisedLayout<Rows> recognise(LineLookahead& lines)
    {
        for (std::size_t index = 0; lines.peek(index); ++index) {
            RecognisedLayout<Rows> found;
            if ((claimed<Layouts>(lines, index, found) || ...))
                return found;
        }
        return {};
    }

private:
    // True when the layout made a claim on the line, which found then holds.
    template <class Layout>
    static bool claimed(LineLookahead& lines, std::size_t index, RecognisedLayout<Rows>& found)
    {
        auto claim = Layout::claim(lines, index);
        using Kind = typename decltype(claim)::Kind;
        if (claim.kind == Kind::Mine)
            found = {claim.layout, claim.titleLine + 1, true, Rows(std::move(*claim.rows))};
        return claim.kind != Kind::NotMine;
    }
};

}  // namespace kelvane
