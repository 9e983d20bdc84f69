#include "CsvRowBuilder.h"

namespace kelvane {

std::string_view CsvRowBuilder::build(std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    const std::size_t room = capacity(group, number, name);
    if (buffer_.size() < room)
        buffer_.resize(room);
    char* const end = buildAt(buffer_.data(), group, number, name, sequence);
    return std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data()));
}

}  // namespace kelvane
