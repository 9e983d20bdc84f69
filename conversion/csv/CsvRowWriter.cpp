#include "CsvRowWriter.h"

#include "CsvField.h"

namespace kelvane {

void CsvRowWriter::takeRoom()
{
    commitRows();
    // The buffer is written out when a row might not fit, as if each row took its room alone.
    start_ = next_ = writer_.reserve(CsvRowBuilder::kShortRowRoom);
    limit_ = start_ + writer_.room();
}

void CsvRowWriter::writeAny(PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
{
    // Rows written so far go first; the room taken for them is the writer's again.
    commitRows();
    start_ = next_ = limit_ = nullptr;
    const std::size_t room = CsvRowBuilder::capacity(group, number, name);
    if (room <= kInPlaceLimit) {
        if (char* const out = writer_.reserve(room)) {
            writer_.commit(static_cast<std::size_t>(CsvRowBuilder::buildAt(out, group, number, name, sequence) - out));
            return;
        }
    }
    writePiecewise(group, number, name, sequence);
}

void CsvRowWriter::writePiecewise(
    std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence)
{
    writer_.Write(std::string_view("Gate-"));
    writer_.Write(group);
    writer_.Write(std::string_view(","));
    writeField(number);
    writer_.Write(std::string_view(","));
    writeField(name);
    char rowEnd[CsvRowBuilder::kRowEndRoom];
    writer_.Write(
        std::string_view(rowEnd, static_cast<std::size_t>(CsvRowBuilder::putRowEnd(rowEnd, sequence) - rowEnd)));
}

void CsvRowWriter::writeField(std::string_view field)
{
    if (!csvFieldNeedsQuotes(field)) {
        writer_.Write(field);
        return;
    }
    writer_.Write(std::string_view("\""));
    for (;;) {
        const auto quote = field.find('"');
        writer_.Write(field.substr(0, quote));
        if (quote == std::string_view::npos)
            break;
        writer_.Write(std::string_view("\"\""));
        field.remove_prefix(quote + 1);
    }
    writer_.Write(std::string_view("\""));
}

}  // namespace kelvane
