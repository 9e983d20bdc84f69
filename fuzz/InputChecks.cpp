#include "InputChecks.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PinoutCsvConverter.h"
#include "ReaderModel.h"
#include "bytes/PaddedView.h"
#include "files/TextLineReader.h"
#include "files/Utf16.h"
#include "kicad/SymbolLibraryText.h"
#include "layouts/LineLookahead.h"
#include "layouts/PlacedLines.h"

namespace {

using kelvane::fuzz::modelLines;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

std::u16string widen(const std::string& bytes)
{
    return std::u16string(bytes.begin(), bytes.end());
}
std::string narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(out.good(), "harness could not write its input file");
}

struct Scratch {
    std::string folder;
    std::string input;
    std::string csv;

    Scratch()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp ? tmp : "/tmp") + "/kelvane-fuzz-XXXXXX";
        check(::mkdtemp(pattern.data()) != nullptr, "harness could not make its folder");
        folder = pattern;
        input = folder + "/pinout.txt";
        csv = input + ".csv";
    }
    ~Scratch()
    {
        std::remove(csv.c_str());
        std::remove(input.c_str());
        ::rmdir(folder.c_str());
    }
};

class CountingSink : public kelvane::UserMessageSink {
public:
    void Show(const std::u16string& text, const std::u16string&, kelvane::MessageStyle style) override
    {
        ++shown;
        succeeded = text == kelvane::kSuccessfullyGenerated && style == kelvane::MessageStyle::Plain;
    }
    int shown = 0;
    bool succeeded = false;
};

// Both ways of reading lines give the lines of the byte rules: as text, and as
// bytes followed by padding that may be read, taken as the conversion takes them.
void checkReader(const std::string& path, const std::vector<kelvane::fuzz::ModelLine>& expected)
{
    kelvane::TextLineReader reader;
    check(reader.Open(widen(path)), "reader refused a regular file");
    std::u16string line = u"left over";
    for (const auto& want : expected) {
        const bool result = reader.ReadLine(line);
        check(result == want.result, "ReadLine result differs from the byte rules");
        check(line == want.text, "ReadLine text differs from the byte rules");
    }
    for (int i = 0; i < 2; ++i) {
        line = u"left over";
        check(!reader.ReadLine(line) && line.empty(), "ReadLine past the end of data gave a line");
    }

    check(reader.Open(widen(path)), "reader refused a regular file it read before");
    kelvane::PaddedView bytes;
    std::string withPadding;
    kelvane::LineLookahead lookahead(reader);
    kelvane::PlacedLines placed(lookahead);
    const auto readBytes = [&] {
        const bool result = placed.next(bytes);
        withPadding.assign(bytes.data(), bytes.size() + kelvane::kReadPadding);
        return result;
    };
    for (const auto& want : expected) {
        const bool result = readBytes();
        check(result == want.result, "ReadLine of bytes: result differs from the byte rules");
        check(kelvane::fromLatin1(bytes) == want.text, "ReadLine of bytes: text differs from the byte rules");
    }
    for (int i = 0; i < 2; ++i)
        check(!readBytes() && bytes.empty(), "ReadLine of bytes past the end of data gave a line");
    reader.Close();
}

bool isStopLine(const std::u16string& line)
{
    return line.empty() || line.starts_with(u"\t\t");
}

// Any pins make a library file that is one balanced expression of UTF-8 text
// whose only control character is the LF that ends each line.
void checkSymbolLibrary(const kelvane::SymbolPinCollector& pins, const kelvane::ConversionSummary& summary)
{
    if (pins.pins().empty() || !pins.refusal().empty())
        return;
    const std::string text = kelvane::makeSymbolLibraryText(
        pins.pins(), kelvane::symbolNameFor(summary.devicePackage, u"pinout.txt"), u"pinout.txt")
                                 .text;
    check(text.ends_with(")\n"), "symbol library does not end its last list and line");
    long depth = 0;
    bool quoted = false;
    std::size_t continuation = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (continuation > 0) {
            check((c & 0xC0) == 0x80, "symbol library is not UTF-8");
            --continuation;
            continue;
        }
        check(c >= 0x20 ? c != 0x7F : c == '\n' && !quoted, "symbol library holds a raw control character");
        if (c >= 0x80) {
            check(c >= 0xC2 && c <= 0xF4, "symbol library is not UTF-8");
            check(c != 0xC2 || i + 1 == text.size() || static_cast<unsigned char>(text[i + 1]) >= 0xA0,
                "symbol library holds a raw C1 control character");
            continuation = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        } else if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '(' || c == ')')) {
            depth += c == '(' ? 1 : -1;
            check(depth > 0 || i + 2 == text.size(), "symbol library lists are not balanced");
        }
    }
    check(depth == 0 && !quoted && continuation == 0, "symbol library ends inside a list or string");
}

// The rows of a CSV, checked for the header and each row's shape.
std::size_t csvRows(const std::string& csv)
{
    const std::string header = "Pin Group,Number,Name,Type,Swap,Seq.\r\n";
    check(csv.starts_with(header), "CSV does not start with the header");
    // Lines never hold an LF, so CR LF appears only at the end of each row.
    std::size_t rows = 0;
    std::size_t start = header.size();
    while (start < csv.size()) {
        const auto end = csv.find("\r\n", start);
        check(end != std::string::npos, "CSV row without CR LF");
        const std::string row = csv.substr(start, end - start);
        check(row.starts_with("Gate-"), "CSV row without its group");
        const auto tail = row.rfind(",Undefined,0,");
        check(tail != std::string::npos, "CSV row without type and swap");
        const std::string sequence = row.substr(tail + 13);
        check(!sequence.empty() && sequence.find_first_not_of("0123456789") == std::string::npos && sequence[0] != '0',
            "CSV row with a malformed sequence number");
        ++rows;
        start = end + 2;
    }
    return rows;
}

// A file whose packages are columns: each package written has a CSV of as many
// rows as its pins, its own or the file's; those of their own are removed after.
void checkPackageCsvs(const kelvane::ConversionSummary& summary)
{
    std::int64_t rows = 0;
    for (const kelvane::PackageSummary& package : summary.packages) {
        if (!package.written)
            continue;
        const std::string path = narrow(package.path);
        check(
            csvRows(readAll(path)) == static_cast<std::size_t>(package.pins), "package CSV rows differ from its pins");
        rows += package.pins;
        if (!path.ends_with("/pinout.txt.csv"))
            std::remove(path.c_str());
    }
    check(rows == summary.pins, "package pins do not add up to the pins counted");
}

void checkConversion(
    const Scratch& scratch, const std::string& bytes, const std::vector<kelvane::fuzz::ModelLine>& lines)
{
    std::size_t pins = 0;
    for (std::size_t i = 2; i < lines.size() && !isStopLine(lines[i].text); ++i)
        ++pins;

    CountingSink sink;
    kelvane::ConversionSummary summary;
    kelvane::SymbolPinCollector symbolPins;
    kelvane::PinoutCsvConverter().Convert(widen(scratch.input), sink, summary, &symbolPins);
    check(sink.shown == 1 && sink.succeeded, "conversion did not report success exactly once");
    check(readAll(scratch.input) == bytes, "conversion changed its input file");

    if (!summary.packages.empty()) {
        checkPackageCsvs(summary);
        checkSymbolLibrary(symbolPins, summary);
        return;
    }
    const std::size_t rows = csvRows(readAll(scratch.csv));
    check(rows == static_cast<std::size_t>(summary.pins), "CSV row count differs from the pins counted");
    // Plain tab-separated files take every line up to the stop line.
    if (summary.layout == kelvane::PinoutLayout::Tab)
        check(rows == pins, "CSV row count differs from the pin lines");
    checkSymbolLibrary(symbolPins, summary);
}

}  // namespace

void kelvane::fuzz::checkInput(const std::uint8_t* data, std::size_t size)
{
    static const Scratch scratch;
    writeAll(scratch.input, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = modelLines(bytes);
    checkReader(scratch.input, lines);
    checkConversion(scratch, bytes, lines);
}
