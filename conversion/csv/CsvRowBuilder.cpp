#include "CsvRowBuilder.h"

namespace kelvane {

char* CsvRowBuilder::buildAnyAt(char* out, std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    std::memcpy(out, kGroupPrefix, sizeof kGroupPrefix);
    out += 5;
    // A group is letters only, never quoted.
    std::memcpy(out, group.data(), group.size());
    out += group.size();
    *out++ = ',';
    out = writeCsvField(out, number);
    *out++ = ',';
    out = writeCsvField(out, name);
    return putRowEnd(out, sequence);
}

std::string_view CsvRowBuilder::build(std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    padded_.clear();
    for (const std::string_view field : {group, number, name})
        padded_.append(field).append(kReadPadding, '\0');
    group = std::string_view(padded_.data(), group.size());
    number = std::string_view(group.data() + group.size() + kReadPadding, number.size());
    name = std::string_view(number.data() + number.size() + kReadPadding, name.size());

    const std::size_t room = capacity(group, number, name);
    if (buffer_.size() < room)
        buffer_.resize(room);
    char* const end = buildAt(buffer_.data(), group, number, name, sequence);
    return std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data()));
}

}  // namespace kelvane
