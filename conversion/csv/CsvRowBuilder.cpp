#include "CsvRowBuilder.h"

#include <algorithm>
#include <charconv>

#include "CsvField.h"

namespace kelvane {
namespace {

constexpr std::string_view kGroupPrefix = "Gate-";
constexpr std::string_view kFixedFields = ",Undefined,0,";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxDecimalSize = 20;

char* put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

char* putDecimal(char* out, std::int64_t value)
{
    char digits[kMaxDecimalSize];
    const auto end = std::to_chars(digits, digits + kMaxDecimalSize, value).ptr;
    return std::copy(digits, end, out);
}

}  // namespace

std::size_t CsvRowBuilder::capacity(std::string_view group, std::string_view number, std::string_view name)
{
    return kGroupPrefix.size() + group.size() + 1 + csvFieldCapacity(number.size()) + 1
        + csvFieldCapacity(name.size()) + kFixedFields.size() + kMaxDecimalSize + kLineEnd.size();
}

char* CsvRowBuilder::buildAt(char* out, std::string_view group, std::string_view number, std::string_view name,
    std::int64_t sequence)
{
    out = put(out, kGroupPrefix);
    out = put(out, group);
    *out++ = ',';
    out = writeCsvField(out, number);
    *out++ = ',';
    out = writeCsvField(out, name);
    out = put(out, kFixedFields);
    out = putDecimal(out, sequence);
    return put(out, kLineEnd);
}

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
