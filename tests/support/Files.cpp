/*
 * File and folder helpers for tests. They read and write whole files in binary mode, check paths
 * and links, list a folder, find fixtures under KELVANE_FIXTURES_DIR, swap line ends, and map
 * 8-bit text to 16-bit text and back byte for byte.
 */
#include "Files.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kelvane::test {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream bad too, so this one check covers both opening and writing.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path)
{
    struct stat status {};
    // lstat looks at the link itself, so a link whose target is missing still counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

std::string realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr)
        throw std::runtime_error("cannot resolve " + path);
    return buffer;
}

std::string linkTarget(const std::string& path)
{
    char buffer[PATH_MAX];
    // readlink adds no terminating NUL, so the returned length bounds the string. A path that is
    // not a link returns -1 and yields "".
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    // A folder that cannot be opened yields an empty set rather than an exception.
    while (const dirent* entry = listing ? ::readdir(listing) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.insert(name);
    }
    if (listing)
        ::closedir(listing);
    return names;
}

std::string fixturePath(const std::string& name)
{
    return std::string(KELVANE_FIXTURES_DIR) + "/" + name;
}

std::u16string widen(const std::string& bytes)
{
    std::u16string text;
    for (const char c : bytes)
        text.push_back(static_cast<unsigned char>(c));
    return text;
}

std::string narrow(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t c : text)
        bytes.push_back(static_cast<char>(c));
    return bytes;
}

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains from is not
    // scanned again. For example, "\n" to "\r\n" on "a\nb" replaces at 1 and then searches from 3.
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

}  // namespace

std::string withOtherLineEnds(const std::string& text)
{
    // Any CR LF in the text makes this turn every CR LF into LF and leave lone LFs as they are.
    // Only text with no CR LF at all has each LF turned into CR LF.
    if (text.find("\r\n") != std::string::npos)
        return replaceAll(text, "\r\n", "\n");
    return replaceAll(text, "\n", "\r\n");
}

std::string vendorFixture(const std::string& name)
{
    return readFile(fixturePath("layouts/vendors/" + name));
}

}  // namespace kelvane::test
