#pragma once

#include <set>
#include <string>

namespace kelvane::test {

void writeFile(const std::string& path, const std::string& bytes);
// The whole file as bytes; throws when it can't be read.
std::string readFile(const std::string& path);
// True for anything at the path, a dangling link included.
bool fileExists(const std::string& path);
// The path with every link and ".." resolved; throws when it names nothing.
std::string realPath(const std::string& path);
// What a symbolic link points to, or "" when the path is no link.
std::string linkTarget(const std::string& path);
// The names in a folder, without "." and "..".
std::set<std::string> namesIn(const std::string& folder);
// A file of the project's own test fixtures (tests/fixtures).
std::string fixturePath(const std::string& name);
// The text of a fixture of another vendor's layout, by its name in layouts/vendors/.
std::string vendorFixture(const std::string& name);

// The same file with the other kind of line end: CR LF for LF and LF for CR LF.
std::string withOtherLineEnds(const std::string& text);

// Byte-for-byte views of 8-bit text as the core's text strings and back.
std::u16string widen(const std::string& bytes);
std::string narrow(const std::u16string& text);

}  // namespace kelvane::test
