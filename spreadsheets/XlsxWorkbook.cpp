/*
 * Reads an .xlsx workbook from one zip archive, charging every part it reads to one unpack budget;
 * sheets are parsed on demand, with a cache for a member that several sheets share.
 */
#include "XlsxWorkbook.h"

#include <algorithm>

#include "MergedCells.h"
#include "SharedStrings.h"
#include "WorksheetXml.h"

namespace kelvane::sheets {

// Members are built in declared order, which parts_ and sharedStrings_ need, since they read
// through archive_ and budget_.
XlsxWorkbook::XlsxWorkbook(ZipArchive archive, std::uint64_t unpackLimit)
    : archive_(std::move(archive))
    , budget_(unpackLimit)
    , parts_(findWorkbookParts(archive_, budget_))
    , sharedStrings_(readSharedStrings(archive_, parts_.sharedStrings, budget_))
{
    for (std::size_t index = 0; index < parts_.sheets.size(); ++index) {
        const std::size_t member = parts_.sheets[index].member;
        // A member is listed when a later sheet names it too, so one that three sheets name is
        // listed twice.
        const auto later = parts_.sheets.begin() + static_cast<std::ptrdiff_t>(index) + 1;
        if (std::any_of(later, parts_.sheets.end(), [&](const SheetPart& part) { return part.member == member; }))
            sharedParts_.push_back(member);
    }
}

Sheet XlsxWorkbook::readSheet(std::size_t index)
{
    const SheetPart& part = parts_.sheets.at(index);
    // A repeat of the kept member is copied and given this sheet's name.
    if (keptPart_ == part.member) {
        Sheet sheet = kept_;
        sheet.name = part.name;
        return sheet;
    }
    WorksheetXml handler(part.name, sharedStrings_);
    readXmlPart(archive_, part.member, handler, budget_);
    Sheet sheet = handler.takeSheet();
    fillMergedRanges(sheet, handler.merged());
    if (std::find(sharedParts_.begin(), sharedParts_.end(), part.member) != sharedParts_.end()) {
        keptPart_ = part.member;
        kept_ = sheet;
    }
    return sheet;
}

}  // namespace kelvane::sheets
