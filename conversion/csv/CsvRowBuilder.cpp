#include "CsvRowBuilder.h"

namespace kelvane {

char* CsvRowBuilder::buildAnyAt(char* out, PaddedView group, PaddedView number, PaddedView name, std::int64_t sequence)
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

std::string_view CsvRowBuilder::build(
    std::string_view group, std::string_view number, std::string_view name, std::int64_t sequence)
{
    const std::size_t room = capacity(group, number, name);
    if (buffer_.size() < room)
        buffer_.resize(room);
    char* const end = buildAt(buffer_.data(), fields_[0].assign(group).view(), fields_[1].assign(number).view(),
        fields_[2].assign(name).view(), sequence);
    return std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data()));
}

}  // namespace kelvane
