/*
 * Builds the library's S-expression text in one string. Each open list pushes an entry on
 * holdsLines_, and a nested block sets its parent's entry, so close knows to put its ")" on a new
 * line. That line is indented two spaces per list still open. Items are separated by single
 * spaces, and strings are decoded from UTF-16 and written as escaped UTF-8.
 */
#include "SExpressionWriter.h"

#include <cstdint>
#include <cstdlib>

#include "files/Utf16.h"

namespace kelvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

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
        // A control character below 0x20, or DEL, fits in two hex digits; for example 0x1F is
        // written \x1F.
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    } else {
        appendUtf8(out, c);
    }
}

}  // namespace

// Every list opens with its keyword, so no item ever directly follows a "(".
void SExpressionWriter::space()
{
    if (!text_.empty())
        text_.push_back(' ');
}

void SExpressionWriter::openOnThisLine(std::string_view keyword)
{
    space();
    text_.push_back('(');
    text_ += keyword;
    holdsLines_.push_back(false);
}

void SExpressionWriter::openOnNewLine(std::string_view keyword)
{
    // The parent's close will then go on a line of its own.
    if (!holdsLines_.empty())
        holdsLines_.back() = true;
    if (!text_.empty()) {
        text_.push_back('\n');
        // The indent counts the lists open before this one, and the very first list of the text
        // gets no line break.
        text_.append(2 * holdsLines_.size(), ' ');
    }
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

void SExpressionWriter::item(std::string_view word)
{
    space();
    text_ += word;
}

void SExpressionWriter::item(std::u16string_view text)
{
    space();
    text_.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = codePointAt(text, i);
        i += cp.units;
        // A lone surrogate, which codePointAt passes on as a value, is replaced before escaping.
        appendEscaped(text_, isSurrogate(cp.value) ? kReplacement : cp.value);
    }
    text_.push_back('"');
}

void SExpressionWriter::item(int number)
{
    space();
    text_ += std::to_string(number);
}

void SExpressionWriter::item(Mils length)
{
    space();
    // Ten-thousandths of a millimetre: every mil is a whole number of them.
    const std::int64_t tenThousandths = static_cast<std::int64_t>(length.value) * 254;
    if (tenThousandths < 0)
        text_.push_back('-');
    const std::int64_t magnitude = std::llabs(tenThousandths);
    text_ += std::to_string(magnitude / 10000);
    const std::int64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Padding to four digits keeps the fraction's leading zeros: 1 mil is 254, written 0.0254.
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text_ += '.' + digits;
    }
}

std::string SExpressionWriter::take()
{
    text_.push_back('\n');
    std::string taken;
    // Swapping hands over the buffer and leaves text_ empty.
    taken.swap(text_);
    return taken;
}

}  // namespace kelvane
