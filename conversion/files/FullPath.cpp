#include "FullPath.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Utf16.h"

namespace kelvane {
namespace {

std::optional<std::u16string> currentFolder()
{
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
    return fromUtf8(buffer.data());
}

// The folder is resolved and the last name kept as it is: the last name may be
// missing (a file to create) or a link (which must not be resolved away).
std::optional<std::u16string> resolvedThroughFileSystem(const std::u16string& path)
{
    const auto slash = path.rfind(u'/');
    const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == u"." || name == u"..") {
        auto full = realFolder(path);
        if (full && path.back() == u'/' && full->back() != u'/')
            full->push_back(u'/');
        return full;
    }
    auto full = realFolder(folderPartOf(path));
    if (!full)
        return std::nullopt;
    if (full->back() != u'/')
        full->push_back(u'/');
    return *full + name;
}

std::optional<std::u16string> lexicalFullPathOf(const std::u16string& path)
{
    std::u16string joined;
    if (path.front() == u'/') {
        joined = path;
    } else {
        auto cwd = currentFolder();
        if (!cwd)
            return std::nullopt;
        joined = *cwd + u'/' + path;
    }

    std::vector<std::u16string_view> parts;
    std::u16string_view rest = joined;
    while (!rest.empty()) {
        const auto slash = rest.find(u'/');
        const auto part = rest.substr(0, slash);
        rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
        if (part.empty() || part == u".")
            continue;
        if (part == u"..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }

    std::u16string full;
    for (const auto part : parts) {
        full += u'/';
        full += part;
    }
    // A trailing slash says "a folder"; keep it so the message shows what was asked for.
    if (full.empty() || joined.back() == u'/')
        full.push_back(u'/');
    return full;
}

}  // namespace

std::optional<std::u16string> realFolder(const std::u16string& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(toUtf8(folder).c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return fromUtf8(real.get());
}

std::u16string folderPartOf(const std::u16string& path)
{
    const auto slash = path.rfind(u'/');
    return slash == std::u16string::npos ? u"." : slash == 0 ? u"/" : path.substr(0, slash);
}

std::optional<std::u16string> fullPathOf(const std::u16string& path)
{
    if (path.empty())
        return std::nullopt;
    if (auto full = resolvedThroughFileSystem(path))
        return full;
    return lexicalFullPathOf(path);
}

std::optional<ResolvedPath> resolveForOpen(const std::u16string& path, OpenRefusal& refusal)
{
    using Kind = OpenRefusal::Kind;
    if (path.empty()) {
        refusal = Kind::EmptyPath;
        return std::nullopt;
    }
    if (path.size() >= kMaxPathLength) {
        refusal = Kind::PathTooLong;
        return std::nullopt;
    }
    if (path.find(u'\0') != std::u16string::npos) {
        refusal = Kind::InvalidName;
        return std::nullopt;
    }
    auto full = fullPathOf(path);
    if (!full) {
        refusal = Kind::NoCurrentFolder;
        return std::nullopt;
    }
    if (full->size() >= kMaxPathLength) {
        refusal = Kind::PathTooLong;
        return std::nullopt;
    }
    return ResolvedPath{std::move(*full), toUtf8(path)};
}

}  // namespace kelvane
