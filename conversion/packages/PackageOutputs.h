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

class PackageSpool;
class TextLineWriter;

// The CSVs of a file's packages: one package alone goes to the file's own CSV,
// several each to FILE.PACKAGE.csv, each grouped on its own. Made before the
// conversion and written after it, once the input is known to be sound: the CSVs
// of several packages are all put in place, or none is.
class PackageOutputs : public PackagePinSink {
public:
    // Without inputPath, only the first package is written, to the file's CSV.
    PackageOutputs(std::u16string inputPath, FileIdentity input, ConvertOptions options);
    ~PackageOutputs() override;

    const std::u16string& inputPath() const noexcept { return inputPath_; }

    // A file of tables repeated per package tells its packages only as they come:
    // its conversion stops before writing anything, asking for them, and is run
    // again once they are given, from a listing of the file, with the checksum
    // of the lines the listing read. So is a file of one package in which a later
    // title row names another.
    bool wantsPackageNames() const noexcept { return wantsNames_; }
    // Raised through the reading of rows once the names are wanted.
    struct NamesWanted {};
    void askForPackageNames() noexcept { wantsNames_ = true; }
    void givePackageNames(std::vector<std::string> names, std::uint64_t listedLines);
    const std::optional<std::vector<std::string>>& packageNames() const noexcept { return names_; }
    // The checksum of the lines the listing read, when the names came from one.
    std::optional<std::uint64_t> listedLines() const noexcept { return listedLines_; }

    // Readies the CSV of each package to be written, the packages named in file
    // order: one alone, or the one chosen, into csv (told to pins, unless the
    // options gather every package's pins), else each into a file of its own, csv
    // then discarded; a package that a later title row names joins them. False
    // when one can't be; refusal() and refusedPath() then say why.
    bool start(const std::vector<std::string>& packages, TextLineWriter& csv, ConvertedPinObserver* pins);

    std::size_t packageIndex(std::string_view name, std::size_t occurrence) override;
    void pin(std::size_t package, PaddedView bank, PaddedView number, PaddedView name, PaddedView kind) override;
    void statedUserPins(std::size_t package, std::int64_t count) override;

    // The counts of every package into facts, its rows stored with their writers.
    void finish(ConversionSummary& facts);
    // Writes each package's own CSV beside its target and has the system store
    // it, one at a time; no target is changed yet. False when one can't be
    // created (refusal() says why); raises FileError when one can't be written.
    // Either way every new file is removed again.
    bool store();
    // Puts each stored CSV in its target's place. Raises FileError when a rename
    // fails, the CSVs not yet renamed removed.
    void close();

    const OpenRefusal& refusal() const noexcept { return refusal_; }
    const std::u16string& refusedPath() const noexcept { return refusedPath_; }

    // The most bytes held in memory at once for the CSVs of packages written to
    // files of their own; the same for a thousand packages as for a hundred.
    std::size_t peakHeldBytes() const noexcept;

private:
    struct Output;
    struct Stored;

    bool openAlone(Output& output, TextLineWriter& csv, ConvertedPinObserver* pins, bool header);
    bool openSpooled(Output& output);
    void abandonStored() noexcept;

    std::u16string inputPath_;
    FileIdentity input_;
    ConvertOptions options_;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool wantsNames_ = false;
    std::optional<std::vector<std::string>> names_;
    std::optional<std::uint64_t> listedLines_;
    // Set by start, for packages that later title rows name.
    TextLineWriter* csv_ = nullptr;
    ConvertedPinObserver* pins_ = nullptr;
    bool started_ = false;
    bool alone_ = false;
    std::unique_ptr<PackageSpool> spool_;
    std::vector<Stored> stored_;
    OpenRefusal refusal_;
    std::u16string refusedPath_;
};

}  // namespace kelvane
