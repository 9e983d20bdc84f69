/*
 * Streams one zip member through expat into an XmlHandler, while a cutter holds back unfinished
 * markup so that each piece handed on ends outside a tag. Callbacks reach the handler through a
 * ParseState in expat's user data. A handler exception or a refusal is stored there and stops the
 * parser, and the parse step raises it once XML_Parse has returned.
 */
#include "XmlPart.h"

#include <expat.h>

#include <exception>
#include <memory>

#include "ReadLimits.h"
#include "SpreadsheetError.h"
#include "files/ShellQuote.h"
#include "UnpackBudget.h"
#include "XmlMarkupCutter.h"
#include "ZipArchive.h"

namespace kelvane::sheets {
namespace {

// The part after the last colon: "x:c" gives "c", and "c" stays "c".
std::string_view localName(const char* name)
{
    const std::string_view full(name);
    const auto colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

struct ParseState {
    XML_Parser parser;
    XmlHandler& handler;
    std::exception_ptr failure;
    std::string refusal;
    std::size_t depth = 0;
};

// A failure raised in a callback stops the parser and is raised again once
// expat has returned, never thrown through its C frames.
template <typename Work>
void guarded(void* data, Work work)
{
    auto& state = *static_cast<ParseState*>(data);
    // Once a failure or refusal is stored, later callbacks do nothing, so the first one is what
    // gets raised.
    if (state.failure || !state.refusal.empty())
        return;
    try {
        work(state);
    } catch (...) {
        state.failure = std::current_exception();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void refuse(void* data, const char* why)
{
    auto& state = *static_cast<ParseState*>(data);
    // Keeps the first reason given.
    if (state.refusal.empty())
        state.refusal = why;
    XML_StopParser(state.parser, XML_FALSE);
}

void setHandlers(XML_Parser parser)
{
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            // The refusal is set before the handler runs, so guarded then skips the element that
            // went too deep.
            if (++static_cast<ParseState*>(data)->depth > ReadLimits::kXmlDepth) {
                static const std::string why =
                    "elements nested more than " + std::to_string(ReadLimits::kXmlDepth) + " deep";
                refuse(data, why.c_str());
            }
            guarded(data, [&](ParseState& state) { state.handler.start(localName(name), attributes); });
        },
        [](void* data, const XML_Char* name) {
            --static_cast<ParseState*>(data)->depth;
            guarded(data, [&](ParseState& state) { state.handler.end(localName(name)); });
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        guarded(data,
            [&](ParseState& state) { state.handler.text(std::string_view(text, static_cast<std::size_t>(length))); });
    });
    // No part of a workbook declares any: one that does is taken for an entity bomb.
    XML_SetStartDoctypeDeclHandler(parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        refuse(data, "declares a document type, which no workbook part does");
    });
    XML_SetEntityDeclHandler(parser,
        [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*, const XML_Char*,
            const XML_Char*) { refuse(data, "declares entities, which no workbook part does"); });
}

}  // namespace

const char* attribute(const char** attributes, std::string_view name)
{
    // Walks the name, value pairs until the null name; a prefixed name such as "r:id" matches
    // "id".
    for (std::size_t index = 0; attributes[index]; index += 2) {
        if (localName(attributes[index]) == name)
            return attributes[index + 1];
    }
    return nullptr;
}

void readXmlPart(const ZipArchive& archive, std::size_t member, XmlHandler& handler, UnpackBudget& budget)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    ParseState state{parser.get(), handler, nullptr, {}};
    XML_SetUserData(parser.get(), &state);
    setHandlers(parser.get());
    // The member's name, quoted, begins every message raised here.
    const std::string name = shellQuote(archive.memberName(member));
    auto parse = [&](std::string_view bytes, bool last) {
        const XML_Status status =
            XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), last ? XML_TRUE : XML_FALSE);
        // A stopped parser also returns XML_STATUS_ERROR, so the stored failure and refusal are
        // checked first, and the handler's exception comes out as it was raised.
        if (state.failure)
            std::rethrow_exception(state.failure);
        if (!state.refusal.empty())
            throw SpreadsheetError(name + ": " + state.refusal);
        if (status == XML_STATUS_ERROR) {
            throw SpreadsheetError(name + ": not well-formed XML at line "
                + std::to_string(XML_GetCurrentLineNumber(parser.get())) + " ("
                + XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
        }
    };
    // A tag is held back until it ends, so that expat scans it once.
    XmlMarkupCutter cutter;
    std::string held;
    archive.read(member, ReadLimits::kPartBytes, [&](std::string_view piece) {
        // Charged before the cut, so held bytes count as they arrive.
        budget.spend(name, piece.size());
        std::size_t cut = 0;
        try {
            cut = cutter.take(piece);
        } catch (const SpreadsheetError& error) {
            // The cutter's message names no part; the part's name is put in front here.
            throw SpreadsheetError(name + ": " + error.what());
        }
        // The whole piece lies inside markup begun earlier, so it waits in held.
        if (cut == std::string_view::npos) {
            held.append(piece);
            return;
        }
        if (held.empty()) {
            // With nothing held, the head that may be passed on is parsed straight from the piece,
            // without a copy.
            parse(piece.substr(0, cut), false);
        } else {
            held.append(piece.substr(0, cut));
            parse(held, false);
            held.clear();
        }
        // What follows the cut is the start of unfinished markup, or nothing; it waits for the
        // next piece.
        held.assign(piece.substr(cut));
    });
    // Parses what is still held with the final flag set, so that expat checks that the document
    // ended complete.
    parse(held, true);
}

}  // namespace kelvane::sheets
