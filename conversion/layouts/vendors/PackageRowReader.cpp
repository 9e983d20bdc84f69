#include "PackageRowReader.h"

#include <algorithm>
#include <optional>
#include <charconv>
#include <string>
#include <tuple>
#include <vector>

#include "bytes/PaddedView.h"
#include "DedicatedUserPins.h"
#include "NoteMarks.h"
#include "PinFunctions.h"
#include "RecordCells.h"
#include "TitleLines.h"
#include "bytes/PaddedString.h"
#include "layouts/LineLookahead.h"
#include "layouts/PinoutText.h"
#include "files/LineChecksum.h"

namespace kelvane {
namespace {

// Pins without a bank are grouped as a bank of this name.
const PaddedString kNoBank("NA");

// "G31*", "C17 (5)": the ball is G31, C17; the mark is a note of the vendor's document.
PaddedView withoutNoteMark(PaddedView cell)
{
    const std::string_view text = cell;
    if (!mayEndInNoteMark(text))
        return cell;
    const std::string_view kept = withoutNoteMarks(text);
    return cell.part(static_cast<std::size_t>(kept.data() - text.data()), kept.size());
}

// A package's cell that names no ball: empty, "-", or Gowin's "NONE".
bool isNoBall(PaddedView cell)
{
    return cell.empty() || cell == "-" || cell == "NONE" || cell == "None" || cell == "none";
}

class TableReader {
public:
    TableReader(const PackageTitle& title, PackagePinSink& sink)
        : sink_(sink)
    {
        start(title);
    }

    // line: the record's one line, which can have no cell that ends as a title
    // does without a pair of bytes of a title end; none for a record of several.
    void take(const RecordCells& cells, std::optional<PaddedView> line)
    {
        const std::string_view first = cells[0];
        if (first.starts_with("#") || (cells.size() == 1 && first.empty()))
            return;
        // The cells' last bytes tell most pins' rows first, the line unlooked at.
        if (mayBeTitle(cells) && (!line || mayHoldTitleEnd(*line))) {
            if (auto title = readPackageTitle(cells, title_.separator); title && title->words == title_.words) {
                start(*title);
                return;
            }
        }
        const PaddedView name = cells[title_.nameColumn];
        if (name.empty())
            return;
        if (dedicated() && isFooter(name)) {
            takeTotals(cells);
            return;
        }
        const PaddedView kind = title_.kindColumn ? cells[*title_.kindColumn] : PaddedView();
        PaddedView bank = title_.bankColumn ? cells[*title_.bankColumn] : PaddedView();
        if (bank.empty() || bank == "-")
            bank = kNoBank.view();
        functions_.takeRow(cells, title_.functionColumns);
        for (std::size_t at = 0; at < title_.packages.size(); ++at) {
            const PackageColumn& package = title_.packages[at];
            const PaddedView cell = cells[package.column];
            if (dedicated()) {
                takeNumberList(indices_[at], bank, cell, name);
            } else if (!isNoBall(cell) && !repeatsAPad(indices_[at], cell, name)) {
                const std::string_view group = package.groupColumn ? cells[*package.groupColumn] : std::string_view();
                sink_.pin(indices_[at], bank, withoutNoteMark(cell), functions_.nameOf(name, group), kind);
            }
        }
    }

    // The user I/O pins that tables of dedicated pins leave to their footers.
    void finish() { userPins_.finish(sink_); }

private:
    static bool mayBeTitle(const RecordCells& cells) { return cells.anyEndsWith(kTitleEnds); }

    bool dedicated() const { return title_.shape == TableShape::IntelDedicated; }

    // "Total User I/O Pins", or "User I/O Pins" alone.
    static bool isFooter(PaddedView name)
    {
        const std::string_view text = name;
        return text.starts_with("Total ") || titleKey(text.substr(0, 12)).starts_with("useri/o");
    }

    void start(const PackageTitle& title)
    {
        title_ = title;
        indices_.clear();
        // Two columns of one name in a row are two packages ("CABGA381" and
        // "CABGA381 (2)"); a later title row takes them up again in that order.
        for (std::size_t at = 0; at < title_.packages.size(); ++at) {
            std::size_t occurrence = 0;
            for (std::size_t before = 0; before < at; ++before)
                occurrence += title_.packages[before].name == title_.packages[at].name ? 1 : 0;
            indices_.push_back(sink_.packageIndex(title_.packages[at].name, occurrence));
            if (dedicated())
                userPins_.package(indices_.back(), title_.packages[at].name);
        }
    }

    // "Total User I/O Pins<TAB>59<TAB>102": a count for each package, or none.
    void takeTotals(const RecordCells& cells)
    {
        for (std::size_t at = 0; at < title_.packages.size(); ++at) {
            const std::string_view cell = trimBlanks(cells[title_.packages[at].column]);
            std::int64_t count = 0;
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), count);
            if (error == std::errc() && end == cell.data() + cell.size() && !cell.empty())
                userPins_.stated(indices_[at], count);
        }
    }

    // "4, 20, 33, 40": one pin for each number.
    void takeNumberList(std::size_t package, PaddedView bank, PaddedView cell, PaddedView name)
    {
        const std::string_view text = cell;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t comma = std::min(text.find(',', at), text.size());
            const std::string_view trimmed = trimBlanks(text.substr(at, comma - at));
            const PaddedView number =
                withoutNoteMark(cell.part(static_cast<std::size_t>(trimmed.data() - text.data()), trimmed.size()));
            if (!isNoBall(number)) {
                sink_.pin(package, bank, number, name, {});
                userPins_.listed(package, number);
            }
            at = comma + 1;
        }
    }

    // iCE40 UltraPlus lists its exposed pad once for each ground it joins, the
    // same name and number each time: one pad, taken once.
    bool repeatsAPad(std::size_t package, PaddedView number, PaddedView name)
    {
        if (!isExposedPad(number))
            return false;
        for (const auto& [seenPackage, seenNumber, seenName] : pads_) {
            if (seenPackage == package && seenNumber == number.text() && seenName == name.text())
                return true;
        }
        // A file of many pads of many names is no exposed pad; their numbers are refused as ever.
        if (pads_.size() < kPadsRemembered)
            pads_.emplace_back(package, std::string(number), std::string(name));
        return false;
    }

    static bool isExposedPad(PaddedView number)
    {
        if (number.size() > 12)
            return false;
        // Most numbers start otherwise than every name of a pad: told without a key made.
        const std::string_view text = number;
        std::size_t first = 0;
        while (first < text.size()
            && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r' || text[first] == '\n'))
            ++first;
        if (first == text.size() || ((text[first] | 0x20) != 'p' && (text[first] | 0x20) != 'e'))
            return false;
        const std::string key = titleKey(number);
        return key == "paddle" || key == "pad" || key == "ep" || key == "epad" || key == "exposedpad";
    }

    static constexpr std::size_t kPadsRemembered = 64;

    PackagePinSink& sink_;
    PinFunctions functions_;
    std::vector<std::tuple<std::size_t, std::string, std::string>> pads_;
    PackageTitle title_;
    std::vector<std::size_t> indices_;
    DedicatedUserPins userPins_;
};

}  // namespace

std::optional<std::uint64_t> readPackageRows(
    const PackageTitle& title, LineLookahead& lines, PackagePinSink& sink, bool titlesOnly, LineChecksum* checksum)
{
    TableReader reader(title, sink);
    RecordJoiner joiner;
    RecordCells cells;
    PaddedView line;
    std::uint64_t lineIndex = 0;
    std::uint64_t recordStart = 0;
    std::optional<std::uint64_t> unclosed;
    const auto take = [&] {
        if (joiner.leftOpen() && !unclosed)
            unclosed = recordStart;
        reader.take(cells, joiner.lineCount() == 1 && !joiner.leftOpen() ? std::optional(line) : std::nullopt);
    };
    for (; lines.next(line); ++lineIndex) {
        if (checksum)
            checksum->add(line);
        if (titlesOnly && !joiner.holding() && !mayBeTitleLine(line))
            continue;
        if (!joiner.holding())
            recordStart = lineIndex;
        if (joiner.add(line, title.separator, cells))
            take();
    }
    if (joiner.finish(cells))
        take();
    if (!titlesOnly)
        reader.finish();
    return unclosed;
}

}  // namespace kelvane
