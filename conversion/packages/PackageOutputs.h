#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConversionSummary.h"
#include "ConvertOptions.h"
#include "files/FileIdentity.h"
#include "files/OpenRefusal.h"
#include "layouts/vendors/PackageRowReader.h"

namespace kelvane {

class TextLineWriter;

// The CSVs of a file's packages: one package alone goes to the file's own CSV,
// several each to FILE.PACKAGE.csv, each grouped on its own. Made before the
// conversion and closed after it, once the input is known to be sound.
class PackageOutputs : public PackagePinSink {
public:
    // Without inputPath, only the first package is written, to the file's CSV.
    PackageOutputs(std::u16string inputPath, FileIdentity input, ConvertOptions options);
    ~PackageOutputs() override;

    const std::u16string& inputPath() const noexcept { return inputPath_; }

    // A file of tables repeated per package tells its packages only as they come:
    // its conversion stops before writing anything, asking for them, and is run
    // again once they are given, from a listing of the file.
    bool wantsPackageNames() const noexcept { return wantsNames_; }
    void askForPackageNames() noexcept { wantsNames_ = true; }
    void givePackageNames(std::vector<std::string> names);
    const std::optional<std::vector<std::string>>& packageNames() const noexcept { return names_; }

    // Opens the CSV of each package to be written, the packages named in file
    // order: one alone, or the one chosen, into csv (told to pins, unless the
    // options gather every package's pins), else each into a file of its own, csv
    // then discarded. False when one can't be created; refusal() and refusedPath()
    // then say why.
    bool start(const std::vector<std::string>& packages, TextLineWriter& csv, ConvertedPinObserver* pins);

    std::size_t packageIndex(std::string_view name) override;
    void pin(std::size_t package, PaddedView bank, PaddedView number, PaddedView name, PaddedView kind) override;
    void statedUserPins(std::size_t package, std::int64_t count) override;

    // The counts of every package into facts, its rows stored with their writers.
    void finish(ConversionSummary& facts);
    // Puts each package's own CSV in its target's place.
    void close();

    const OpenRefusal& refusal() const noexcept { return refusal_; }
    const std::u16string& refusedPath() const noexcept { return refusedPath_; }

private:
    struct Output;
    bool open(Output& output, TextLineWriter& csv, ConvertedPinObserver* pins, bool alone);

    std::u16string inputPath_;
    FileIdentity input_;
    ConvertOptions options_;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool wantsNames_ = false;
    std::optional<std::vector<std::string>> names_;
    OpenRefusal refusal_;
    std::u16string refusedPath_;
};

}  // namespace kelvane
