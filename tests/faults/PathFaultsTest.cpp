/*
 * Checks how conversions handle awkward paths: a CSV name already taken by a symbolic link to the
 * input, an input or CSV locked by another process, inputs whose CSV path would reach 260
 * characters, and names with non-ASCII or non-UTF-8 bytes. Each test sets up its files in its own
 * TempDir, then either converts or opens a TextLineReader. It compares the printed text and the
 * files left behind, and checks that the input bytes never change. A refused path still ends with
 * exit code 0 and the not-found message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "FaultSupport.h"
#include "files/FileError.h"
#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "TempDir.h"
#include "files/TextLineReader.h"
#include "files/Utf16.h"

namespace kelvane {
namespace {

using test::fileExists;
using test::namesIn;
using test::readFile;
using test::TempDir;
using test::writeFile;

const std::string kNotFound = "Error: File is Not Found\xEF\xBC\x81\n";
const std::string kSuccess = "Plain: File is Successfully Generated\xEF\xBC\x81\n";
// Tab rows after a heading line and an empty line, with CR LF endings; kCsv is exactly what a
// conversion of kPinout must write, one row per pin.
const std::string kPinout = "heading\r\n\r\nA1\t0\tIO_A \r\nA2\tNA\tGND \r\n";
const std::string kCsv = "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A1,IO_A,Undefined,0,1\r\n"
                         "Gate-B,A2,GND,Undefined,0,1\r\n";

TEST(PathFaults, CsvPathThatIsASymlinkToTheInputIsRefused)
{
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    writeFile(input, kPinout);
    // The link sits exactly at the name the CSV would take, so following it to write the CSV would
    // overwrite the input.
    ASSERT_EQ(::symlink(input.c_str(), (input + ".csv").c_str()), 0);

    const auto result = test::convertWithinDeadline(input);

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, kNotFound);
    EXPECT_EQ(readFile(input), kPinout);
    // lstat, not stat, so the check sees the link itself: it must still be a link, neither
    // followed nor swapped for a regular file.
    struct stat status {};
    ASSERT_EQ(::lstat((input + ".csv").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

class LockedByOtherProcess : public testing::TestWithParam<bool> {};

TEST_P(LockedByOtherProcess, FileIsRefusedAndLeftAsItWas)
{
    const bool csvLocked = GetParam();
    TempDir dir;
    const std::string input = dir.file("pins.txt");
    const std::string csv = input + ".csv";
    writeFile(input, kPinout);
    writeFile(csv, "kept\r\n");

    // The lock lives only inside this lambda, so it is released before the files are read back;
    // the parameter picks which of the two files is held.
    const auto result = [&] {
        test::LockedByOtherProcess lock(csvLocked ? csv : input);
        return test::convertWithinDeadline(input);
    }();

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, kNotFound);
    EXPECT_EQ(readFile(csv), "kept\r\n");
    EXPECT_EQ(readFile(input), kPinout);
}

// Names the cases Csv and Input after the file that is locked.
INSTANTIATE_TEST_SUITE_P(Faults, LockedByOtherProcess, testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "Csv" : "Input"); });

// A path of exactly `length` characters under the folder, ending in ".txt".
std::string pathOfLength(const TempDir& dir, std::size_t length)
{
    // mkdir's result is not checked, so a second call with the same TempDir reuses the folder.
    const std::string folder = dir.file(std::string(150, 'd'));
    ::mkdir(folder.c_str(), 0700);
    // The 1 is the slash and the 4 below is ".txt": with a folder path of 170 characters, a length
    // of 255 gives nameLength 84, that is 80 'p's and ".txt". The length must exceed the folder
    // path by more than 5.
    const std::size_t nameLength = length - folder.size() - 1;
    return folder + "/" + std::string(nameLength - 4, 'p') + ".txt";
}

struct PathLengthCase {
    std::size_t inputLength;
    bool converts;
};
void PrintTo(const PathLengthCase& param, std::ostream* out)
{
    *out << param.inputLength;
}

class InputPathLength : public testing::TestWithParam<PathLengthCase> {};

// The CSV path is the input plus ".csv", four characters more: an input of 255 gives a
// 259-character CSV path and converts, while 256 gives 260 and is refused, as are 259 and 260.
TEST_P(InputPathLength, CsvPathMustStayUnder260Characters)
{
    TempDir dir;
    const std::string input = pathOfLength(dir, GetParam().inputLength);
    ASSERT_EQ(input.size(), GetParam().inputLength);
    writeFile(input, kPinout);

    const auto result = test::convertWithinDeadline(input);

    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, GetParam().converts ? kSuccess : kNotFound);
    // A refused conversion leaves no CSV at all, not even an empty one.
    if (GetParam().converts)
        EXPECT_EQ(readFile(input + ".csv"), kCsv);
    else
        EXPECT_FALSE(fileExists(input + ".csv"));
    EXPECT_EQ(readFile(input), kPinout);
}

INSTANTIATE_TEST_SUITE_P(Faults, InputPathLength,
    testing::Values(
        PathLengthCase{255, true}, PathLengthCase{256, false}, PathLengthCase{259, false}, PathLengthCase{260, false}),
    [](const auto& info) { return "Input" + std::to_string(info.param.inputLength); });

class RelativePathLength : public testing::TestWithParam<std::size_t> {};

// Only the bare file name is opened, from inside its folder, so the relative name is short; the
// result must still follow the full path, opening at 259 characters and refusing at 260.
TEST_P(RelativePathLength, FullPathDecides)
{
    TempDir dir;
    const std::size_t fullLength = GetParam();
    const std::string input = pathOfLength(dir, fullLength);
    writeFile(input, kPinout);
    const std::string folder = input.substr(0, input.rfind('/'));
    const std::string name = input.substr(input.rfind('/') + 1);

    // The callback's string becomes result.output; a failed chdir returns a text that matches
    // neither expected value, so it cannot pass as a result.
    const auto result = test::runInChild([&] {
        if (::chdir(folder.c_str()) != 0)
            return std::string("chdir failed");
        TextLineReader reader;
        return std::string(reader.Open(test::widen(name)) ? "opened" : "refused");
    });

    EXPECT_EQ(result.output, fullLength < 260 ? "opened" : "refused");
    EXPECT_EQ(readFile(input), kPinout);
}

INSTANTIATE_TEST_SUITE_P(Faults, RelativePathLength, testing::Values(259u, 260u),
    [](const auto& info) { return "Full" + std::to_string(info.param); });

class NonAsciiPath : public testing::TestWithParam<std::string> {};

// The folder must hold exactly the input and its CSV name, byte for byte, even for the last name,
// whose bytes are not valid UTF-8.
TEST_P(NonAsciiPath, NameRoundTripsToTheFileSystem)
{
    TempDir dir;
    const std::string name = GetParam();
    const std::string input = dir.file(name);
    writeFile(input, kPinout);

    const auto result = test::convertWithinDeadline(input);

    EXPECT_EQ(result.output, kSuccess);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{name, name + ".csv"}));
    EXPECT_EQ(readFile(input + ".csv"), kCsv);
    EXPECT_EQ(readFile(input), kPinout);
}

// The text from what() must contain the input path byte for byte plus ".csv.", so the path
// survives fromUtf8 and the way back to narrow text unchanged.
TEST_P(NonAsciiPath, ErrorNamesTheCsvFileExactly)
{
    TempDir dir;
    const std::string input = dir.file(GetParam());
    writeFile(input, kPinout);

    const auto result = test::runInChild(
        [&] {
            test::RecordingSink sink;
            try {
                PinoutCsvConverter().Convert(fromUtf8(input), sink);
            } catch (const FileError& error) {
                return std::string(error.what());
            }
            return std::string("no error");
        },
        0);

    EXPECT_EQ(result.output, "Disk full while accessing " + input + ".csv.");
    EXPECT_EQ(readFile(input), kPinout);
}

// Cases are named by index, because gtest parameter names may hold only letters, digits and
// underscores, which these file names break.
INSTANTIATE_TEST_SUITE_P(Faults, NonAsciiPath,
    testing::Values(std::string("pin\xC3\xBC-b\xC3\xA4nk.txt"),               // Latin-1 range
        std::string("\xE3\x83\x94\xE3\x83\xB3\xE9\x85\x8D\xE7\xBD\xAE.txt"),  // CJK
        std::string("pins-\xF0\x9F\x94\x8C.txt"),                             // outside the BMP
        std::string("raw-\xFF\xFE-bytes.txt")),                               // not UTF-8 at all
    [](const auto& info) { return "Name" + std::to_string(info.index); });

}  // namespace
}  // namespace kelvane
