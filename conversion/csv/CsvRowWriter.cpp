#include "CsvRowWriter.h"

#include <charconv>

#include "CsvField.h"

namespace kelvane {

void CsvRowWriter::writeAny(std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    const std::size_t room = CsvRowBuilder::capacity(group, number, name);
    if (room <= kInPlaceLimit) {
        if (char* const out = writer_.reserve(room)) {
            writer_.commit(static_cast<std::size_t>(CsvRowBuilder::buildAt(out, group, number, name, sequence) - out));
            return;
        }
    }
    writePiecewise(group, number, name, sequence);
}

void CsvRowWriter::writePiecewise(std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    writer_.Write(std::string_view("Gate-"));
    writer_.Write(group);
    writer_.Write(std::string_view(","));
    writeField(number);
    writer_.Write(std::string_view(","));
    writeField(name);
    writer_.Write(std::string_view(",Undefined,0,"));
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, sequence).ptr;
    writer_.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    writer_.Write(std::string_view("\r\n"));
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
