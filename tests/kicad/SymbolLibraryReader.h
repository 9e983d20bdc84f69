#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::test {

// Lengths are in ten-thousandths of a millimetre, as written: 254 to the mil.
inline constexpr long long kPerMil = 254;

inline bool onGrid(long long length, long long mils)
{
    return length % (mils * kPerMil) == 0;
}

struct ReadAlternate {
    std::string name;
    std::string type;
    std::string shape;
};

struct ReadPin {
    std::size_t unit = 0;
    std::string type;
    std::string shape;
    long long x = 0;
    long long y = 0;
    int angle = 0;
    long long length = 0;
    bool hidden = false;
    std::string name;
    std::string number;
    long long nameSize = 0;
    long long numberSize = 0;
    std::vector<ReadAlternate> alternates;

    // The name the pin has in full: a name too long to show is its alternate's.
    // A name shown cut short has its whole self as the first alternate; the
    // further functions joined to a name are alternates too.
    const std::string& fullName() const
    {
        const bool cut = !alternates.empty() && alternates.front().name.size() > name.size()
            && alternates.front().name.starts_with(name);
        return cut ? alternates.front().name : name;
    }
};

struct ReadText {
    std::string text;
    long long x = 0;
    long long y = 0;
    long long size = 0;
};

struct ReadUnit {
    std::string id;  // the sub-symbol's name, NAME_unit_style
    std::size_t unit = 0;
    std::string name;  // the unit's name, as schematics from version 7 on show it
    std::size_t rectangles = 0;
    // The body: the first rectangle's corners.
    long long left = 0, top = 0, right = 0, bottom = 0;
    std::string fill;
    long long outline = 0;
    std::vector<ReadText> texts;
    std::vector<ReadPin> pins;
};

struct ReadField {
    std::string value;
    int id = -1;
    bool hidden = false;
    long long size = 0;
    long long x = 0;
    long long y = 0;
};

struct ReadSymbol {
    std::string name;
    long long pinNameOffset = -1;
    bool inBom = false;
    bool onBoard = false;
    std::map<std::string, ReadField> fields;
    std::vector<ReadUnit> units;

    std::vector<const ReadPin*> pins() const;
};

struct ReadLibrary {
    std::string version;
    std::string generator;
    std::vector<ReadSymbol> symbols;
};

// Reads a symbol library file back through readSExpression; throws when it is not
// one, or a part that the writer always writes is missing.
ReadLibrary readSymbolLibrary(std::string_view text);

}  // namespace kelvane::test
