/*
 * Follows a part's bytes across calls to take, tracking whether the stream is in text or inside
 * markup and where a piece may be cut. The state stays across calls, so one cutter follows one
 * part from its first byte to its last. take moves state_ through the kinds of markup, calls
 * growMarkup for each byte of markup, and calls endAfterTwo at the ends of comments and CDATA.
 */
#include "XmlMarkupCutter.h"

#include <cstring>
#include <string>

#include "ReadLimits.h"
#include "SpreadsheetError.h"

namespace kelvane::sheets {
namespace {

// Whole units, rounded down: 3 MiB gives "3 MiB", 512 KiB gives "512 KiB".
std::string mebibytes(std::size_t bytes)
{
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

void XmlMarkupCutter::endAfterTwo(char c, char closer) noexcept
{
    // Consecutive closers are counted and any other byte sets the count to zero, so "-- >" does
    // not end a comment but "--->" does.
    if (c == closer) {
        ++closing_;
        return;
    }
    if (c == '>' && closing_ >= 2)
        state_ = State::Text;
    closing_ = 0;
}

void XmlMarkupCutter::growMarkup(std::size_t bytes)
{
    // markupBytes_ counts the current markup from its '<' or '&' and is reset when the next one
    // begins.
    markupBytes_ += bytes;
    if (markupBytes_ > ReadLimits::kXmlMarkupBytes)
        throw SpreadsheetError("a tag of more than " + mebibytes(ReadLimits::kXmlMarkupBytes));
}

std::size_t XmlMarkupCutter::take(std::string_view bytes)
{
    // Stays npos unless some byte of this piece leaves the cursor in text or CDATA; for "a<b" met
    // in text the answer is 1, and "<b" waits for more.
    std::size_t cut = std::string_view::npos;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* at = begin;
    while (at < end) {
        switch (state_) {
        case State::Text: {
            // Text is handed on in any piece: expat reports it as it comes.
            const char* next = at;
            while (next < end && *next != '<' && *next != '&')
                ++next;
            cut = static_cast<std::size_t>(next - begin);
            if (next == end)
                return cut;
            state_ = *next == '<' ? State::Open : State::Reference;
            markupBytes_ = 0;
            at = next + 1;
            // Counts the '<' or '&' itself; continue skips the step at the loop's end, since at is
            // already past it.
            growMarkup(1);
            continue;
        }
        case State::Cdata:
            endAfterTwo(*at, ']');
            break;
        case State::Reference:
            // A reference cut short is left for expat to refuse.
            if (*at == ';' || *at == ' ' || *at == '\n' || *at == '<')
                state_ = *at == '<' ? State::Open : State::Text;
            break;
        case State::Open:
            // The byte after '<' chooses the kind of markup; "<>" returns to text at once.
            state_ = *at == '!' ? State::Bang : *at == '?' ? State::Instruction : State::Tag;
            attributes_ = 0;
            closing_ = 0;
            if (*at == '>')
                state_ = State::Text;
            break;
        case State::Bang:
            state_ = *at == '-' ? State::BangDash : *at == '[' ? State::Cdata : State::Tag;
            if (*at == '>')
                state_ = State::Text;
            break;
        case State::BangDash:
            state_ = *at == '-' ? State::Comment : State::Tag;
            if (*at == '>')
                state_ = State::Text;
            break;
        case State::Tag: {
            const char* next = at;
            while (next < end && *next != '"' && *next != '\'' && *next != '>')
                ++next;
            // A run up to the next quote or '>' is counted as markup in one step; a piece that
            // ends inside the tag leaves state_ at Tag for the next call.
            growMarkup(static_cast<std::size_t>(next - at));
            at = next;
            if (at == end)
                continue;
            if (*at == '>') {
                state_ = State::Text;
            } else {
                if (++attributes_ > ReadLimits::kXmlAttributes)
                    throw SpreadsheetError(
                        "a tag of more than " + std::to_string(ReadLimits::kXmlAttributes) + " attributes");
                // A quote opens an attribute value, which counts against kXmlAttributes; a '>'
                // inside the value does not end the tag.
                state_ = State::Quoted;
                quote_ = *at;
                valueBytes_ = 0;
            }
            break;
        }
        case State::Quoted: {
            const void* found = std::memchr(at, quote_, static_cast<std::size_t>(end - at));
            const char* next = found ? static_cast<const char*>(found) : end;
            // valueBytes_ adds up across calls, since a value may be split between pieces.
            valueBytes_ += static_cast<std::size_t>(next - at);
            if (valueBytes_ > ReadLimits::kXmlAttributeBytes)
                throw SpreadsheetError("an attribute of more than " + mebibytes(ReadLimits::kXmlAttributeBytes));
            growMarkup(static_cast<std::size_t>(next - at));
            at = next;
            if (at == end)
                continue;
            state_ = State::Tag;
            break;
        }
        case State::Comment:
            endAfterTwo(*at, '-');
            break;
        case State::Instruction:
            if (*at == '>' && closing_ == 1)
                state_ = State::Text;
            closing_ = *at == '?' ? 1 : 0;
            break;
        }
        ++at;
        // A cut is allowed behind each byte that ends in text or CDATA, whose content expat takes
        // in any piece; otherwise the byte is one more of markup.
        if (state_ == State::Text || state_ == State::Cdata)
            cut = static_cast<std::size_t>(at - begin);
        else
            growMarkup(1);
    }
    return cut;
}

}  // namespace kelvane::sheets
