#include "XlsxWorkbook.h"

#include "MergedCells.h"
#include "SharedStrings.h"
#include "WorksheetXml.h"

namespace kelvane::sheets {

XlsxWorkbook::XlsxWorkbook(ZipArchive archive)
    : archive_(std::move(archive))
    , parts_(findWorkbookParts(archive_))
    , sharedStrings_(readSharedStrings(archive_, parts_.sharedStrings))
{
}

Sheet XlsxWorkbook::readSheet(std::size_t index)
{
    const SheetPart& part = parts_.sheets.at(index);
    WorksheetXml handler(part.name, sharedStrings_);
    readXmlPart(archive_, part.member, handler);
    Sheet sheet = handler.takeSheet();
    fillMergedRanges(sheet, handler.merged());
    return sheet;
}

}  // namespace kelvane::sheets
