/*
 * Turns what the user typed or pasted into the path field into a path, and checks paths against
 * the file system. cleanPastedPath trims blanks, strips one pair of matching quotes and decodes a
 * local file: address. pathMeant prefers the text as typed and tries the cleaned form only when
 * the typed text names no file. namesFile, namesFolder and folderOfPath all rest on stat of the
 * UTF-8 path, which follows links.
 */
#include "FieldPath.h"

#include <sys/stat.h>

#include <string_view>

#include "files/FullPath.h"
#include "files/Utf16.h"

namespace kelvane::shell {

namespace {

bool isBlank(char16_t c)
{
    // ASCII blanks only; a no-break space or other Unicode space stays part of the path.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text's ASCII capitals are folded, so prefix must be written in lower case.
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? char16_t(text[i] - u'A' + u'a') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The local path of a file: address, or nothing when the text is none or names
// another host. Escapes stand for bytes, so a name that is not UTF-8 survives.
std::optional<std::u16string> localPathOfFileUri(std::u16string_view text)
{
    if (!startsWithNoCase(text, u"file:"))
        return std::nullopt;
    // 5 is the length of "file:".
    std::u16string_view rest = text.substr(5);
    if (rest.starts_with(u"//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find(u'/');
        if (slash == std::u16string_view::npos)
            return std::nullopt;
        const std::u16string_view host = rest.substr(0, slash);
        // The size check makes this an exact match: "localhostx" is another host.
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, u"localhost")))
            return std::nullopt;
        rest.remove_prefix(slash);
    }
    // "file:/tmp/a", with no authority, is accepted; "file:tmp/a" is not.
    if (!rest.starts_with(u"/"))
        return std::nullopt;
    // Cuts off any query or fragment; with neither, find gives npos and substr keeps everything.
    rest = rest.substr(0, rest.find_first_of(u"?#"));

    const std::string encoded = kelvane::toUtf8(rest);
    std::string bytes;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A '%' needs two more characters after it, and both must be hex digits: "%20" becomes a
        // space byte, while "%zz" or a trailing "%2" is kept as written.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            const int high = hexValue(encoded[i + 1]);
            const int low = hexValue(encoded[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += encoded[i];
    }
    return kelvane::fromUtf8(bytes);
}

std::optional<struct stat> statOf(const std::u16string& path)
{
    struct stat info {};
    // An empty path gives nothing without calling stat.
    if (path.empty() || ::stat(kelvane::toUtf8(path).c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

bool namesFile(const std::u16string& path)
{
    const auto info = statOf(path);
    // Anything that exists and is not a directory counts as a file, devices included.
    return info && !S_ISDIR(info->st_mode);
}

}  // namespace

std::u16string cleanPastedPath(const std::u16string& text)
{
    std::u16string_view path = text;
    while (!path.empty() && isBlank(path.front()))
        path.remove_prefix(1);
    while (!path.empty() && isBlank(path.back()))
        path.remove_suffix(1);
    // The quotes must match: "'a\"" keeps both, and a lone quote character is left as it is.
    if (path.size() >= 2 && path.front() == path.back() && (path.front() == u'"' || path.front() == u'\''))
        path = path.substr(1, path.size() - 2);
    // Text that is no local file: address passes through as trimmed and unquoted.
    if (auto local = localPathOfFileUri(path))
        return *local;
    return std::u16string(path);
}

std::u16string pathMeant(const std::u16string& text)
{
    // The raw text is tried first, so a file whose name really holds blanks or quotes wins over
    // its cleaned form.
    if (namesFile(text))
        return text;
    std::u16string cleaned = cleanPastedPath(text);
    // When cleaning changed nothing, a second stat would only repeat the first.
    if (cleaned != text && namesFile(cleaned))
        return cleaned;
    // When neither form names a file, the text comes back as typed, so any later error shows what
    // the user entered.
    return text;
}

std::optional<std::u16string> folderOfPath(const std::u16string& path)
{
    if (path.empty())
        return std::nullopt;
    if (namesFolder(path))
        return kelvane::realFolder(path);
    // For a file, or for a path that does not exist, the folder part is tried; if that is no
    // folder either, the result is nothing.
    const std::u16string folder = kelvane::folderPartOf(path);
    if (!namesFolder(folder))
        return std::nullopt;
    return kelvane::realFolder(folder);
}

bool namesFolder(const std::u16string& path)
{
    const auto info = statOf(path);
    return info && S_ISDIR(info->st_mode);
}

}  // namespace kelvane::shell
