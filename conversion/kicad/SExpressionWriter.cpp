#include "SExpressionWriter.h"

#include <cstdint>
#include <cstdlib>

namespace kelvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendEscaped(std::string& out, char32_t c)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    switch (c) {
    case U'"':
        out += "\\\"";
        return;
    case U'\\':
        out += "\\\\";
        return;
    case U'\n':
        out += "\\n";
        return;
    case U'\r':
        out += "\\r";
        return;
    case U'\t':
        out += "\\t";
        return;
    default:
        break;
    }
    // C1 controls stand for no character in a name; most likely bytes of another code page.
    if (c == 0 || (c >= 0x80 && c < 0xA0)) {
        appendUtf8(out, kReplacement);
    } else if (c < 0x20 || c == 0x7F) {
        out += "\\x";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    } else {
        appendUtf8(out, c);
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void SExpressionWriter::space()
{
    if (!text_.empty() && text_.back() != '(')
        text_.push_back(' ');
}

void SExpressionWriter::open(std::string_view keyword)
{
    if (!holdsLines_.empty()) {
        holdsLines_.back() = true;
        text_.push_back('\n');
        text_.append(2 * holdsLines_.size(), ' ');
    }
    text_.push_back('(');
    text_ += keyword;
    holdsLines_.push_back(false);
}

void SExpressionWriter::openInline(std::string_view keyword)
{
    space();
    text_.push_back('(');
    text_ += keyword;
    holdsLines_.push_back(false);
}

void SExpressionWriter::close()
{
    const bool holdsLines = holdsLines_.back();
    holdsLines_.pop_back();
    if (holdsLines) {
        text_.push_back('\n');
        text_.append(2 * holdsLines_.size(), ' ');
    }
    text_.push_back(')');
}

void SExpressionWriter::word(std::string_view text)
{
    space();
    text_ += text;
}

void SExpressionWriter::string(std::u16string_view text)
{
    space();
    text_.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendEscaped(text_, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendEscaped(text_, kReplacement);
        } else {
            appendEscaped(text_, c);
        }
    }
    text_.push_back('"');
}

void SExpressionWriter::mils(int value)
{
    // Ten-thousandths of a millimetre: every mil is a whole number of them.
    const std::int64_t tenThousandths = static_cast<std::int64_t>(value) * 254;
    std::string number = tenThousandths < 0 ? "-" : "";
    const std::int64_t magnitude = std::llabs(tenThousandths);
    number += std::to_string(magnitude / 10000);
    std::int64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        number += "." + digits;
    }
    word(number);
}

std::string SExpressionWriter::take()
{
    if (holdsLines_.empty())
        text_.push_back('\n');
    std::string taken;
    taken.swap(text_);
    return taken;
}

}  // namespace kelvane
