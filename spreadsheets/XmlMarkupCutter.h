#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvane::sheets {

// Follows a part's XML as it streams in, to tell where a piece may end so that
// expat sees every tag, comment and instruction whole: expat scans an
// unfinished one again from its start each time it is given more, which
// makes a long tag cost the square of its length. On the way it refuses what
// ReadLimits bounds before expat would store it: too many attributes in a
// tag, too long an attribute, too long a tag.
class XmlMarkupCutter {
public:
    // Takes the next bytes of the part. Returns how many of them may be handed
    // on with all before them, because the XML after them is outside any
    // markup; npos when none may, the markup begun before going on past them.
    // Raises SpreadsheetError, saying what is too large, without the part's name.
    std::size_t take(std::string_view bytes);

private:
    enum class State : std::uint8_t {
        Text,
        Reference,
        Open,
        Bang,
        BangDash,
        Tag,
        Quoted,
        Comment,
        Instruction,
        Cdata,
    };

    void growMarkup(std::size_t bytes);
    // A comment or CDATA section ends at '>' after two or more of its closer.
    void endAfterTwo(char c, char closer) noexcept;

    State state_ = State::Text;
    char quote_ = 0;
    unsigned closing_ = 0;  // the dashes, question mark or brackets before a possible end of markup
    std::size_t markupBytes_ = 0;
    std::size_t attributes_ = 0;
    std::size_t valueBytes_ = 0;
};

}  // namespace kelvane::sheets
