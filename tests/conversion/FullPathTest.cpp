/*
 * Checks how paths become full paths: fullPathOf makes them absolute against the current folder
 * and removes ".", ".." and doubled slashes, but keeps a trailing slash. The 259-character limit
 * counts the full path, not the name as typed. TextLineReader::Open and TextLineWriter::Create
 * follow a linked folder before a ".." as the system does. The Utf16 tests check that UTF-8 names,
 * including bytes that are not valid UTF-8, come back byte for byte, and that a non-ASCII name
 * reaches the file system unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "Files.h"
#include "files/FullPath.h"
#include "TempDir.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::TempDir;
using test::widen;

// Runs the body with the current folder changed, and changes it back.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
    {
        char buffer[4096];
        previous_ = ::getcwd(buffer, sizeof buffer);
        // EXPECT rather than ASSERT: a failed change marks the test failed, but construction still
        // completes, so the destructor later tries to go back.
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    // Going back runs even when the test body fails, so later tests start in the same folder; the
    // result is ignored.
    ~InFolder() { (void)::chdir(previous_.c_str()); }

private:
    std::string previous_;
};

struct FullPathCase {
    std::u16string path;
    std::u16string expected;  // relative results are below the current folder
};

class FullPathResolution : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(FullPathResolution, IsAbsoluteAndLexicallyNormal)
{
    TempDir dir;
    InFolder in(dir.path());
    const auto full = fullPathOf(GetParam().path);
    ASSERT_TRUE(full.has_value());
    // A relative expected path is prefixed with the temporary folder, for example "a/board.txt"
    // becomes the folder plus "/a/board.txt".
    const std::u16string expected =
        GetParam().expected.starts_with(u"/") ? GetParam().expected : widen(dir.path()) + u"/" + GetParam().expected;
    EXPECT_EQ(*full, expected);
}

// A ".." at the root stays at the root, so "/x/../../y/z.txt" gives "/y/z.txt"; "a/" keeps its
// slash.
INSTANTIATE_TEST_SUITE_P(Paths, FullPathResolution,
    ::testing::Values(FullPathCase{u"board.txt", u"board.txt"}, FullPathCase{u"./a/./board.txt", u"a/board.txt"},
        FullPathCase{u"a/b/../board.txt", u"a/board.txt"}, FullPathCase{u"a//b", u"a/b"},
        FullPathCase{u"/x/../../y/z.txt", u"/y/z.txt"}, FullPathCase{u"/", u"/"}, FullPathCase{u"a/", u"a/"},
        FullPathCase{u"Pl\u00e4ne/\u5f15\u811a.txt", u"Pl\u00e4ne/\u5f15\u811a.txt"}));

TEST(FullPath, EmptyPathHasNone)
{
    EXPECT_FALSE(fullPathOf(u"").has_value());
}

// With the current folder as base, a short relative name can still make a full
// path past the limit: 259 characters open, 260 don't.
TEST(FullPath, LimitAppliesToTheFullPath)
{
    TempDir dir;
    InFolder in(dir.path());
    // The base counts the folder and the slash after it, so fits gives a full path of exactly 259
    // characters and tooLong one of 260.
    const std::size_t base = dir.path().size() + 1;
    // This leaves each name at least 20 characters, so the files can still be made in this folder.
    ASSERT_LT(base, 259u - 20u);
    const std::string fits(259 - base, 'f');
    const std::string tooLong(260 - base, 'g');
    test::writeFile(fits, "a\tb\tc \n");
    test::writeFile(tooLong, "a\tb\tc \n");

    TextLineReader reader;
    EXPECT_TRUE(reader.Open(widen(fits)));
    EXPECT_EQ(reader.fullPath().size(), 259u);
    EXPECT_FALSE(TextLineReader().Open(widen(tooLong)));
    TextLineWriter writer;
    // The writer is refused before touching anything, so the file already at that name keeps its
    // contents.
    EXPECT_FALSE(writer.Create(widen(tooLong)));
    EXPECT_EQ(test::readFile(tooLong), "a\tb\tc \n");
}

TEST(FullPath, PathOf260CharactersIsRefusedBeforeResolution)
{
    OpenRefusal refusal;
    // A slash plus 259 letters is 260 characters, refused as PathTooLong; a slash plus 258 letters
    // passes.
    EXPECT_FALSE(resolveForOpen(u"/" + std::u16string(259, u'a'), refusal).has_value());
    EXPECT_EQ(refusal.kind(), OpenRefusal::Kind::PathTooLong);
    EXPECT_TRUE(resolveForOpen(u"/" + std::u16string(258, u'a'), refusal).has_value());
}

// Through a linked folder and "..", the full path names the file the system
// opens, not the one the letters of the path suggest; a link as the last name
// stays itself.
TEST(FullPath, FollowsLinkedFoldersAsTheSystemDoes)
{
    TempDir dir;
    // Expected names use the resolved folder, since the full paths compared against them are
    // resolved too.
    const std::string real = test::realPath(dir.path());
    ::mkdir((real + "/a").c_str(), 0700);
    ::mkdir((real + "/a/b").c_str(), 0700);
    ASSERT_EQ(::symlink((real + "/a/b").c_str(), dir.file("link").c_str()), 0);
    test::writeFile(real + "/a/board.txt", "a\tb\tc \n");
    // Read by its letters this would be the folder's own board.txt, but link points to a/b, so
    // ".." lands in a.
    const std::string path = dir.file("link/../board.txt");

    TextLineReader reader;
    ASSERT_TRUE(reader.Open(widen(path)));
    EXPECT_EQ(reader.fullPath(), widen(real + "/a/board.txt"));
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(widen(path + ".csv")));
    EXPECT_EQ(writer.fullPath(), widen(real + "/a/board.txt.csv"));
    writer.Close();
    EXPECT_TRUE(test::fileExists(real + "/a/board.txt.csv"));

    // Only the folders above are resolved: the final name "link" is kept rather than replaced by
    // a/b.
    EXPECT_EQ(fullPathOf(widen(dir.file("link"))), widen(real + "/link"));
    InFolder in(dir.path());
    EXPECT_EQ(fullPathOf(u"link/../board.txt"), widen(real + "/a/board.txt"));
}

TEST(Utf16, NonAsciiAndNonUtf8NamesRoundTrip)
{
    const std::string names[] = {
        "Pl\xC3\xA4ne.txt", "\xE5\xBC\x95\xE8\x84\x9A.txt", "\xF0\x9F\x93\x8C.txt", "raw\xFF\xFE.txt", "cut\xE5\xBC"};
    for (const auto& name : names)
        EXPECT_EQ(toUtf8(fromUtf8(name)), name);
    EXPECT_EQ(fromUtf8("Pl\xC3\xA4ne"), u"Pl\u00e4ne");
    // A four-byte sequence becomes one code point above U+FFFF, held as two UTF-16 units.
    EXPECT_EQ(fromUtf8("\xF0\x9F\x93\x8C"), u"\U0001F4CC");
}

TEST(Utf16, NonAsciiFileNameReachesTheFileSystem)
{
    TempDir dir;
    // Reading the file back by its UTF-8 name shows that the name written to disk is those exact
    // bytes.
    const std::string name = dir.file("Pl\xC3\xA4ne-\xE5\xBC\x95\xE8\x84\x9A.txt");
    TextLineWriter writer;
    ASSERT_TRUE(writer.Create(fromUtf8(name)));
    writer.Write(u"x");
    writer.Close();
    EXPECT_EQ(test::readFile(name), "x");
}

}  // namespace
}  // namespace kelvane
