#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane::sheets {

class UnpackBudget;
class ZipArchive;

// What a streamed XML part tells as it is read. Names come without their
// namespace prefix ("c" for "x:c").
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // attributes: name, value, name, value, ..., nullptr, as expat gives them.
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
};

// The value of the attribute of that local name, or nullptr.
const char* attribute(const char** attributes, std::string_view name);

// Reads the XML of the archive's member through handler, a piece at a time,
// its bytes spent from budget. A part that is no well-formed XML, declares a
// document type or entities, unpacks to too much or passes the XML bounds of
// ReadLimits is refused with SpreadsheetError naming it; so is an error the
// handler raises, which it gives as SpreadsheetError too.
void readXmlPart(const ZipArchive& archive, std::size_t member, XmlHandler& handler, UnpackBudget& budget);

}  // namespace kelvane::sheets
