/*
 * Turns device and package names into upper-case words and vendor package codes, and passes
 * ordering-code lookup to the vendor's own function.
 */
#include "OrderingCode.h"

#include <algorithm>

#include "AsciiDigit.h"
#include "VendorProfile.h"

namespace kelvane {
namespace {

char16_t upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool isAlnum(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

std::vector<std::u16string> nameWords(std::u16string_view text)
{
    std::vector<std::u16string> words;
    std::u16string word;
    const auto flush = [&] {
        // Each PINOUT inside a word splits it: ICE40PINOUTHX8K pushes ICE40 and leaves HX8K in
        // word.
        for (std::size_t at; (at = word.find(u"PINOUT")) != std::u16string::npos;) {
            if (at > 0)
                words.push_back(word.substr(0, at));
            word.erase(0, at + 6);
        }
        // A lone PKG word is dropped.
        if (!word.empty() && word != u"PKG")
            words.push_back(word);
        word.clear();
    };
    for (const char16_t c : text) {
        if (isAlnum(c))
            word.push_back(upper(c));
        else
            flush();
    }
    flush();
    return words;
}

bool wordsName(const std::vector<std::u16string>& words, std::u16string_view device)
{
    for (std::size_t first = 0; first < words.size(); ++first) {
        std::u16string joined;
        // From each starting word, words are joined without separators, stopping once the joined
        // text is as long as the device.
        for (std::size_t next = first; next < words.size() && joined.size() < device.size(); ++next) {
            joined += words[next];
            if (joined == device)
                return true;
        }
    }
    return false;
}

std::u16string packageCode(std::u16string_view package, const std::vector<std::u16string_view>& known)
{
    std::vector<std::u16string> words = nameWords(package);
    // Intel's dedicated-pin tables: "144-Pin TQFP".
    if (words.size() == 3 && std::all_of(words[0].begin(), words[0].end(), isAsciiDigit) && words[1] == u"PIN")
        return words[2] + words[0];
    std::u16string code;
    // Other package names become their words joined by hyphens.
    for (const std::u16string& word : words)
        code += (code.empty() ? u"" : u"-") + word;
    const auto isKnown = [&](std::u16string_view text) {
        return std::find(known.begin(), known.end(), text) != known.end();
    };
    // Only one trailing digit is dropped, and only where the code without it is known: QN881 gives
    // QN88 when QN88 is listed.
    if (!isKnown(code) && code.size() > 1 && isAsciiDigit(code.back())
        && isKnown(std::u16string_view(code).substr(0, code.size() - 1)))
        code.pop_back();
    return code;
}

std::optional<OrderingCode> orderingCode(Vendor vendor, std::u16string_view device, std::u16string_view package)
{
    // A vendor without an ordering-code function gives nothing for any device.
    if (!vendor->orderingCode)
        return std::nullopt;
    return vendor->orderingCode(device, package);
}

}  // namespace kelvane
