/*
 * Reads the S-expression text of symbol files into an SNode tree and offers lookups by keyword,
 * along with a parser that turns decimal millimetre lengths into integer ten-thousandths.
 * readSExpression checks the whole text as UTF-8 first, then Reader walks it with one byte offset,
 * at_. Each parse method starts at the current byte and leaves at_ just past what it consumed.
 * Every error throws std::runtime_error naming that offset.
 */
#include "SExpressionReader.h"

#include <stdexcept>

namespace kelvane::test {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text)
        : text_(text)
    {
    }

    SNode document()
    {
        skipBlanks();
        SNode root = list();
        skipBlanks();
        // Once the root list and the blanks after it are consumed, any byte left over is an error,
        // so a file holding two expressions fails.
        if (at_ != text_.size())
            fail("text after the expression");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(what + " at byte " + std::to_string(at_));
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t')) {
            ++at_;
        }
        // A CR where blanks end throws, so CRLF line endings are rejected.
        if (at_ < text_.size() && text_[at_] == '\r')
            fail("a CR");
    }

    SNode list()
    {
        if (at_ >= text_.size() || text_[at_] != '(')
            fail("no list");
        ++at_;
        SNode node;
        for (;;) {
            skipBlanks();
            if (at_ >= text_.size())
                fail("unclosed list");
            const char c = text_[at_];
            if (c == ')') {
                ++at_;
                break;
            }
            // The first byte chooses the element: '(' recurses into a nested list, '"' reads a
            // string, and anything else a bare word, which can't be empty since blanks and ')'
            // were handled above.
            if (c == '(')
                node.items.push_back(list());
            else if (c == '"')
                node.items.push_back(quoted());
            else
                node.items.push_back(bare());
        }
        // A list's text is its keyword only when the first item is bare; a list opening with a
        // string or a list keeps empty text, and all() and one() never find it by keyword.
        if (!node.items.empty() && node.items.front().kind == SNode::Kind::Bare)
            node.text = node.items.front().text;
        return node;
    }

    SNode bare()
    {
        SNode node;
        node.kind = SNode::Kind::Bare;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            // The word stops before blanks, a CR or a parenthesis without consuming them, so
            // list() still sees the closing ')'.
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '(' || c == ')')
                break;
            if (c == '"')
                fail("a quote inside a bare word");
            node.text.push_back(c);
            ++at_;
        }
        return node;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }

    SNode quoted()
    {
        SNode node;
        node.kind = SNode::Kind::Quoted;
        ++at_;
        for (;;) {
            if (at_ >= text_.size())
                fail("unterminated string");
            const char c = text_[at_++];
            if (c == '"')
                break;
            if (c == '\n' || c == '\r')
                fail("a line break inside a string");
            if (c != '\\') {
                node.text.push_back(c);
                continue;
            }
            if (at_ >= text_.size())
                fail("unterminated escape");
            const char escape = text_[at_++];
            switch (escape) {
            case '"':
            case '\\':
                node.text.push_back(escape);
                break;
            case 'n':
                node.text.push_back('\n');
                break;
            case 'r':
                node.text.push_back('\r');
                break;
            case 't':
                node.text.push_back('\t');
                break;
            case 'x': {
                // Exactly two hex digits of either case must follow: "\x2F" pushes 2*16+15 = 47.
                if (at_ + 2 > text_.size() || hexValue(text_[at_]) < 0 || hexValue(text_[at_ + 1]) < 0)
                    fail("a hex escape without two digits");
                node.text.push_back(static_cast<char>(hexValue(text_[at_]) * 16 + hexValue(text_[at_ + 1])));
                at_ += 2;
                break;
            }
            default:
                fail(std::string("an unknown escape \\") + escape);
            }
        }
        return node;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

void checkUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: below 0x80 one, 0xC2–0xDF two, 0xE0–0xEF three,
        // 0xF0–0xF4 four. Lone continuation bytes, 0xC0, 0xC1 and 0xF5 and above get 0 and throw.
        std::size_t length = lead < 0x80  ? 1
            : lead >= 0xC2 && lead < 0xE0 ? 2
            : lead >= 0xE0 && lead < 0xF0 ? 3
            : lead >= 0xF0 && lead < 0xF5 ? 4
                                          : 0;
        if (length == 0 || i + length > text.size())
            throw std::runtime_error("not UTF-8 at byte " + std::to_string(i));
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                throw std::runtime_error("not UTF-8 at byte " + std::to_string(i));
        }
        i += length;
    }
}

}  // namespace

std::string SNode::keyword() const
{
    return isList() ? text : std::string();
}

std::vector<const SNode*> SNode::all(std::string_view wanted) const
{
    std::vector<const SNode*> found;
    for (const SNode& item : items) {
        // This matches on text, which only lists with a bare first word carry (see list()).
        if (item.isList() && item.text == wanted)
            found.push_back(&item);
    }
    return found;
}

const SNode& SNode::one(std::string_view wanted) const
{
    const auto found = all(wanted);
    if (found.size() != 1)
        throw std::runtime_error(
            std::to_string(found.size()) + " lists (" + std::string(wanted) + ") in (" + text + ")");
    return *found.front();
}

bool SNode::hasWord(std::string_view word) const
{
    // Starting at 1 skips the keyword: for (pin hide), hasWord("hide") is true and hasWord("pin")
    // false.
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i].kind == Kind::Bare && items[i].text == word)
            return true;
    }
    return false;
}

const std::string& SNode::atom(std::size_t index) const
{
    // Index 0 of a list with a bare keyword is that keyword; a nested list at the index throws,
    // just as a missing one does.
    if (index >= items.size() || items[index].isList())
        throw std::runtime_error("no atom " + std::to_string(index) + " in (" + text + ")");
    return items[index].text;
}

SNode readSExpression(std::string_view text)
{
    checkUtf8(text);
    return Reader(text).document();
}

// For "1.27", whole is 1 and fraction 27 over 2 decimals, padded to 2700, giving 12700. "-0.5"
// gives -5000, and ".5" and "5." are accepted. "", "-" and "." throw because no digit was seen,
// and a fifth decimal throws on reaching it.
long long tenThousandthsOfMm(const std::string& text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++at;
    long long whole = 0;
    long long fraction = 0;
    int decimals = 0;
    bool digits = false;
    for (; at < text.size() && text[at] != '.'; ++at) {
        if (text[at] < '0' || text[at] > '9')
            throw std::runtime_error("not a length: " + text);
        whole = whole * 10 + (text[at] - '0');
        digits = true;
    }
    if (at < text.size()) {
        for (++at; at < text.size(); ++at, ++decimals) {
            if (text[at] < '0' || text[at] > '9' || decimals == 4)
                throw std::runtime_error("not a length in ten-thousandths: " + text);
            fraction = fraction * 10 + (text[at] - '0');
            digits = true;
        }
    }
    if (!digits)
        throw std::runtime_error("not a length: " + text);
    for (; decimals < 4; ++decimals)
        fraction *= 10;
    const long long value = whole * 10000 + fraction;
    return negative ? -value : value;
}

}  // namespace kelvane::test
