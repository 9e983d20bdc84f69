#include "CsvField.h"

namespace kelvane {

char* writeQuotedCsvField(char* out, std::string_view field)
{
    *out++ = '"';
    for (const char c : field) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

bool csvFieldNeedsQuotes(std::string_view field)
{
    std::size_t done = 0;
    for (; done + ByteBlock::kSize <= field.size(); done += ByteBlock::kSize) {
        if (csvQuotingBytes(ByteBlock::load(field.data() + done)) != 0)
            return true;
    }
    return csvQuotingBytes(ByteBlock::loadShort(field.data() + done, field.size() - done)) != 0;
}

}  // namespace kelvane
