#pragma once

#include <string_view>

namespace kelvane {

// Which layout a file was read in, known by the name the person sees
// ("space-aligned layout"). Each layout names itself; these are the ones
// recognised from the start.
class PinoutLayout {
public:
    constexpr explicit PinoutLayout(std::string_view name) noexcept
        : name_(name)
    {
    }
    constexpr std::string_view name() const noexcept { return name_; }
    friend constexpr bool operator==(PinoutLayout, PinoutLayout) = default;

    static const PinoutLayout Tab;        // two lines of anything, then tab-separated pin rows
    static const PinoutLayout TitledTab;  // a tab-separated title row "Pin, Bank, ..., Pin Description" above the rows
    static const PinoutLayout SpaceAligned;    // blank-padded columns under a title row "Pin  Pin Name  ...  Bank ..."
    static const PinoutLayout CommaSeparated;  // the same titles and rows, separated by commas
    static const PinoutLayout TabStop;         // tab-stop aligned rows under a title block closed by a rule of dashes

private:
    std::string_view name_;
};

inline constexpr PinoutLayout PinoutLayout::Tab{"tab layout"};
inline constexpr PinoutLayout PinoutLayout::TitledTab{"titled tab layout"};
inline constexpr PinoutLayout PinoutLayout::SpaceAligned{"space-aligned layout"};
inline constexpr PinoutLayout PinoutLayout::CommaSeparated{"comma-separated layout"};
inline constexpr PinoutLayout PinoutLayout::TabStop{"tab-stop layout"};

// How the layout is called where the person sees it, e.g. "space-aligned layout".
constexpr std::string_view layoutName(PinoutLayout layout) noexcept
{
    return layout.name();
}

}  // namespace kelvane
