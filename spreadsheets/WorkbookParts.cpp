/*
 * Finds a .xlsx workbook's worksheet members and its shared-strings member. xl/workbook.xml gives
 * each sheet's name and relationship id. The workbook's relationships part maps ids to worksheet
 * targets and names the shared-strings target. The two are joined in the workbook's sheet order.
 * Both parts are charged to the budget as they are parsed.
 */
#include "WorkbookParts.h"

#include <map>
#include <string_view>

#include "SpreadsheetError.h"
#include "XmlPart.h"
#include "ZipArchive.h"

namespace kelvane::sheets {
namespace {

struct SheetEntry {
    std::string name;
    std::string relation;
};

class WorkbookXml : public XmlHandler {
public:
    void start(std::string_view name, const char** attributes) override
    {
        const char* sheetName = attribute(attributes, "name");
        const char* relation = attribute(attributes, "id");
        // Only an element named sheet that has both attributes is kept; anything else is ignored.
        if (name == "sheet" && sheetName && relation)
            sheets.push_back(SheetEntry{sheetName, relation});
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

    std::vector<SheetEntry> sheets;
};

// Relationship id to target, and the target of the shared strings.
class RelationsXml : public XmlHandler {
public:
    void start(std::string_view name, const char** attributes) override
    {
        const char* id = attribute(attributes, "Id");
        const char* type = attribute(attributes, "Type");
        const char* target = attribute(attributes, "Target");
        if (name != "Relationship" || !id || !type || !target)
            return;
        // Relationships are told apart by the end of their Type, and a repeated Id keeps the last
        // target.
        if (std::string_view(type).ends_with("/worksheet"))
            worksheets[id] = target;
        else if (std::string_view(type).ends_with("/sharedStrings"))
            sharedStrings = target;
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

    std::map<std::string, std::string> worksheets;
    std::string sharedStrings;
};

// A target is relative to the workbook's folder, or from the top with a '/'.
std::string memberOf(std::string_view target)
{
    // Example: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
    // "/xl/worksheets/sheet1.xml" loses its leading slash.
    if (target.starts_with('/'))
        return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

}  // namespace

WorkbookParts findWorkbookParts(const ZipArchive& archive, UnpackBudget& budget)
{
    const auto workbook = archive.find("xl/workbook.xml");
    if (!workbook)
        throw SpreadsheetError("a zip file but no workbook (no xl/workbook.xml)");
    WorkbookXml sheets;
    readXmlPart(archive, *workbook, sheets, budget);
    RelationsXml relations;
    // Without a relationships part no sheet finds its target, so the empty check below raises an
    // error.
    if (const auto rels = archive.find("xl/_rels/workbook.xml.rels"))
        readXmlPart(archive, *rels, relations, budget);

    WorkbookParts parts;
    for (const SheetEntry& entry : sheets.sheets) {
        // A chart sheet, or a sheet whose part is missing, holds no cells to read.
        const auto target = relations.worksheets.find(entry.relation);
        if (target == relations.worksheets.end())
            continue;
        if (const auto member = archive.find(memberOf(target->second)))
            parts.sheets.push_back(SheetPart{entry.name, *member});
    }
    if (parts.sheets.empty())
        throw SpreadsheetError("a workbook without any worksheet");
    // If no relationship names the shared strings, the usual member is tried. The result is empty
    // when the archive lacks it.
    parts.sharedStrings = archive.find(
        relations.sharedStrings.empty() ? std::string("xl/sharedStrings.xml") : memberOf(relations.sharedStrings));
    return parts;
}

}  // namespace kelvane::sheets
