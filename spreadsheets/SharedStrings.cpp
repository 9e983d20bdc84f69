/*
 * Reads a workbook's shared string table with a streaming XML handler. Each si element becomes one
 * string made of the text of its t elements joined, rich text runs included, but not the text
 * inside rPh. Escapes are decoded for each t element as it closes. The string count and total text
 * are checked against ReadLimits while parsing. With no member given, the table is empty.
 */
#include "SharedStrings.h"

#include "CellEscapes.h"
#include "ReadLimits.h"
#include "SpreadsheetError.h"
#include "XmlPart.h"
#include "ZipArchive.h"

namespace kelvane::sheets {
namespace {

class SharedStringsXml : public XmlHandler {
public:
    void start(std::string_view name, const char**) override
    {
        if (name == "si") {
            inString_ = true;
            current_.clear();
        } else if (name == "t") {
            inText_ = true;
            // Marks where this run's text begins, so that the decoding at its end touches only
            // this run and never joins a "_x00" ending one run to a "41_" starting the next.
            textStart_ = current_.size();
        } else if (name == "rPh") {
            // A phonetic reading shown above the text, not part of it.
            inPhonetic_ = true;
        }
    }
    void end(std::string_view name) override
    {
        if (name == "t") {
            inText_ = false;
            // Each run's text is escaped on its own.
            decodeEscapesFrom(current_, textStart_);
        } else if (name == "rPh") {
            inPhonetic_ = false;
        } else if (name == "si" && inString_) {
            inString_ = false;
            // Checked before the push, so the table stops at exactly kSharedStrings strings.
            if (strings.size() == ReadLimits::kSharedStrings)
                throw SpreadsheetError("more than " + std::to_string(ReadLimits::kSharedStrings) + " shared strings");
            strings.push_back(std::move(current_));
            current_.clear();
        }
    }
    void text(std::string_view text) override
    {
        if (!inString_ || !inText_ || inPhonetic_)
            return;
        // Counts the raw text of all strings before decoding, phonetic text excluded.
        bytes_ += text.size();
        if (bytes_ > ReadLimits::kSharedTextBytes)
            throw SpreadsheetError(
                "shared strings of more than " + std::to_string(ReadLimits::kSharedTextBytes >> 20) + " MiB");
        current_.append(text);
    }

    std::vector<std::string> strings;

private:
    std::string current_;
    std::size_t bytes_ = 0;
    std::size_t textStart_ = 0;
    bool inString_ = false;
    bool inText_ = false;
    bool inPhonetic_ = false;
};

}  // namespace

std::vector<std::string> readSharedStrings(
    const ZipArchive& archive, std::optional<std::size_t> member, UnpackBudget& budget)
{
    if (!member)
        return {};
    SharedStringsXml handler;
    readXmlPart(archive, *member, handler, budget);
    return std::move(handler.strings);
}

}  // namespace kelvane::sheets
