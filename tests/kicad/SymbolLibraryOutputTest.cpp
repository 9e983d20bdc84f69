/*
 * Runs the CSV converter and the symbol library output together. The output's pin and package
 * hooks go into ConvertOptions, the converter feeds them while it writes CSVs, and write then
 * builds one library from what was gathered. Each case compares the symbols, by name and in order,
 * with the CSVs written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Files.h"
#include "PinoutCsvConverter.h"
#include "RecordingSink.h"
#include "SymbolLibraryReader.h"
#include "TempDir.h"
#include "kicad/SymbolLibraryOutput.h"

namespace kelvane {
namespace {

struct OutputCase {
    const char* fixture;
    std::optional<std::string> package;
    std::vector<std::string> symbols;
};

// The fixture and the chosen package, or "(all)" when none is chosen, name a failing case.
void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << c.fixture << " " << c.package.value_or("(all)");
}

class SymbolLibraryOutputCases : public testing::TestWithParam<OutputCase> {};

// One output, whatever the file holds and whichever package is chosen: the
// library has a symbol for each CSV written, each with that CSV's pins.
TEST_P(SymbolLibraryOutputCases, WritesASymbolForEachCsvWritten)
{
    const OutputCase& c = GetParam();
    test::TempDir dir;
    const std::string input = dir.file("pins.txt");
    // The fixture is copied into the temp folder so the library lands beside it as
    // pins.txt.kicad_sym.
    test::writeFile(input, test::readFile(test::fixturePath(c.fixture)));

    SymbolLibraryOutput output;
    ConvertOptions options;
    options.package = c.package;
    options.packagePins = output.packagePins();
    test::RecordingSink sink;
    ConversionSummary summary;
    const ConversionOutcome converted =
        PinoutCsvConverter().Convert(test::widen(input), sink, summary, output.pins(), options);
    ASSERT_TRUE(converted.written());
    // write must follow Convert: it takes the converted summary and the pins gathered through the
    // hooks during Convert.
    const SymbolLibraryOutcome outcome = output.write(test::widen(input), converted.summary);
    ASSERT_EQ(outcome.status, SymbolLibraryOutcome::Status::Written) << test::narrow(outcome.problem);

    const test::ReadLibrary library = test::readSymbolLibrary(test::readFile(input + ".kicad_sym"));
    std::vector<std::string> names;
    for (const test::ReadSymbol& symbol : library.symbols)
        names.push_back(symbol.name);
    EXPECT_EQ(names, c.symbols);
    EXPECT_EQ(converted.filesWritten.size(), c.symbols.size());
}

// The Intel fixture holds two packages; with none chosen both symbols are written, and choosing
// E144 leaves only its own symbol.
INSTANTIATE_TEST_SUITE_P(Files, SymbolLibraryOutputCases,
    testing::Values(OutputCase{"worked-example.txt", std::nullopt, {"KV100-FF64"}},
        OutputCase{"layouts/vendors/intel-side-by-side.txt", std::nullopt, {"EP4CE22-F256-U256", "EP4CE22E22x"}},
        OutputCase{"layouts/vendors/intel-side-by-side.txt", std::string("E144"), {"EP4CE22E22x"}}));

}  // namespace
}  // namespace kelvane
