/*
 * Feeds the converter archives built to exhaust or escape it, and checks that each one is refused
 * by name while the rest of the work goes on. overlappedZip writes zip bytes by hand with
 * putLittleEndian and crc32Of, so one stored member can be listed under many names that all point
 * at the same data. One test runs that archive against the member count bound in a full run,
 * another against the total size bound through ArchiveMembers directly. The others plant a link
 * where the output folder would go, and name an archive as its own member's output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ArchiveMembers.h"
#include "ConverterInProcess.h"
#include "Files.h"
#include "TempDir.h"
#include "WorkbookBuilder.h"

namespace kelvane {
namespace {

using test::runConverterInProcess;
using test::TempDir;

// Two pins and no GND row. Stored uncompressed, each name listed for it adds kPinout.size(), 68
// bytes, to what unpacks.
const std::string kPinout = "Device/Package kvx2 2026-12-01\r\n\r\nA1\t14\tIO_L1P_14\r\nA2\t14\tIO_L1N_14\r\n";

// Appends the low size bytes of value, lowest first, as zip stores its integers.
void putLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Bitwise CRC-32 with the inverted start and end values that zip checks against a member's data.
std::uint32_t crc32Of(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zip of one stored member whose central directory lists it under each of
// the names, every entry pointing at the same bytes: an overlapped zip bomb.
std::string overlappedZip(const std::string& data, const std::vector<std::string>& names)
{
    // Writes a local header when central is false and a central directory entry when true; only
    // the latter carry made-by, comment, disk, attribute and offset fields.
    const auto header = [&](std::string& out, std::uint32_t signature, bool central, const std::string& name) {
        putLittleEndian(out, signature, 4);
        if (central)
            putLittleEndian(out, 20, 2);  // made by
        putLittleEndian(out, 20, 2);      // needed to extract
        putLittleEndian(out, 0, 2);       // flags
        putLittleEndian(out, 0, 2);       // stored
        putLittleEndian(out, 0, 2);       // time
        putLittleEndian(out, 0x5A21, 2);  // date
        putLittleEndian(out, crc32Of(data), 4);
        putLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
        putLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
        putLittleEndian(out, static_cast<std::uint32_t>(name.size()), 2);
        putLittleEndian(out, 0, 2);  // extra field
        if (central) {
            putLittleEndian(out, 0, 2);  // comment
            putLittleEndian(out, 0, 2);  // disk
            putLittleEndian(out, 0, 2);  // internal attributes
            putLittleEndian(out, 0, 4);  // external attributes
            putLittleEndian(out, 0, 4);  // the local header's offset: the same for all
        }
        out += name;
    };
    std::string zip;
    // Only the first name gets a local header and the data; every other name exists only in the
    // central directory.
    header(zip, 0x04034b50, false, names.front());
    zip += data;
    const auto directoryStart = static_cast<std::uint32_t>(zip.size());
    for (const std::string& name : names)
        header(zip, 0x02014b50, true, name);
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryStart;
    // End of central directory: no disks, the entry count twice, the directory's size and start,
    // and no comment.
    putLittleEndian(zip, 0x06054b50, 4);
    putLittleEndian(zip, 0, 4);
    putLittleEndian(zip, static_cast<std::uint32_t>(names.size()), 2);
    putLittleEndian(zip, static_cast<std::uint32_t>(names.size()), 2);
    putLittleEndian(zip, directorySize, 4);
    putLittleEndian(zip, directoryStart, 4);
    putLittleEndian(zip, 0, 2);
    return zip;
}

// Each message is one line, so the count of newlines counts the messages.
std::size_t linesIn(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HostileArchive, MembersPastTheArchivesBoundAreRefusedAndNotRead)
{
    const TempDir dir;
    std::vector<std::string> names = {"first.txt"};
    // first.txt plus 10,000 names makes 10,001 entries, one past the bound.
    for (int i = 1; i <= 10'000; ++i)
        names.push_back("doc" + std::to_string(i) + ".pdf");
    test::writeFile(dir.file("many.zip"), overlappedZip(kPinout, names));
    const auto result = runConverterInProcess({"many.zip"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("many.zip/doc10000.pdf: refused: the archive holds more than 10000 members\n"),
        std::string::npos)
        << result.err.substr(result.err.size() - std::min<std::size_t>(result.err.size(), 400));
    // Every member before it was looked at, none after it.
    EXPECT_EQ(linesIn(result.err), 10'000u);
    EXPECT_EQ(test::namesIn(dir.file("many")), (std::set<std::string>{"first.txt.csv"}));
}

TEST(HostileArchive, UnpackingStopsAtTheArchivesBoundNamingTheMemberThatPassedIt)
{
    const TempDir dir;
    test::writeFile(dir.file("bomb.zip"), overlappedZip(kPinout, {"a.txt", "b.txt", "c.txt", "d.txt"}));
    std::vector<std::string> converted;
    std::vector<std::string> refused;
    // The first callback records each member handed over for conversion and reports success. The
    // third records refusals, and the second does nothing.
    ArchiveMembers members(
        [&](const std::string& shown, const std::string&, const SubstituteText&) {
            converted.push_back(shown);
            return true;
        },
        [](const std::string&, const std::string&) {},
        [&](const std::string& shown, const std::string& why) { refused.push_back(shown + ": " + why); }, {});
    // Room for two members' bytes and part of a third.
    members.limitTotals(100, kPinout.size() * 5 / 2);
    // walk returns false once anything has been refused.
    EXPECT_FALSE(members.walk(dir.file("bomb.zip")));
    // Shown names join the archive's path and the member name.
    EXPECT_EQ(converted, (std::vector<std::string>{dir.file("bomb.zip/a.txt"), dir.file("bomb.zip/b.txt")}));
    EXPECT_EQ(refused,
        (std::vector<std::string>{dir.file("bomb.zip/c.txt") + ": refused: the archive unpacks to more than "
            + std::to_string(kPinout.size() * 5 / 2) + " bytes in all (a zip bomb?)"}));
}

// A link planted at the folder's name, to a folder of someone else's files.
TEST(HostileArchive, ALinkAtTheOutputFolderIsRefusedAndWhereItLeadsIsLeftAlone)
{
    // Once with the archive's default folder, once with -o naming the same link.
    for (const std::vector<std::string>& args :
        {std::vector<std::string>{"pins.zip"}, std::vector<std::string>{"-o", "pins", "pins.zip"}}) {
        const TempDir dir;
        test::writeZip(dir.file("pins.zip"), {{"m.txt", kPinout}});
        ASSERT_EQ(::mkdir(dir.file("victim").c_str(), 0777), 0);
        test::writeFile(dir.file("victim/m.txt.csv"), "someone else's\n");
        // pins is a link to victim, where m.txt.csv would be written.
        ASSERT_EQ(::symlink("victim", dir.file("pins").c_str()), 0);
        const auto result = runConverterInProcess(args, dir.path());
        EXPECT_EQ(result.exitCode, 1) << args.size();
        EXPECT_NE(result.err.find("pins.zip: pins is a symbolic link: outputs are not written where it leads"),
            std::string::npos)
            << result.err;
        // The file the link leads to keeps its content, and no file was added beside it.
        EXPECT_EQ(test::readFile(dir.file("victim/m.txt.csv")), "someone else's\n");
        EXPECT_EQ(test::namesIn(dir.file("victim")), (std::set<std::string>{"m.txt.csv"}));
    }
}

// The archive is named as a member's output would be, in the folder outputs go to.
TEST(HostileArchive, AnOutputThatIsTheArchiveItselfIsRefused)
{
    const TempDir dir;
    // The archive is named m.txt.csv, the very name its member m.txt gets as output with -o .
    test::writeZip(dir.file("m.txt.csv"), {{"m.txt", kPinout}});
    const std::string archive = test::readFile(dir.file("m.txt.csv"));
    const auto result = runConverterInProcess({"-o", ".", "m.txt.csv"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    // Refused as an input of the run before the archive's own guard is met.
    EXPECT_NE(result.err.find("refused: its output ./m.txt.csv is an input of this run"), std::string::npos)
        << result.err;
    // The archive's bytes are unchanged, and no other file was made.
    EXPECT_EQ(test::readFile(dir.file("m.txt.csv")), archive);
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"m.txt.csv"}));
}

}  // namespace
}  // namespace kelvane
