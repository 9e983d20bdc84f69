/*
 * Routes each package's converted pins to a CSV. Either one package is written straight to the
 * caller's csv, or every package is spooled and later moved into a file of its own named from the
 * output stem. Calls go in this order: start, then pin and statedUserPins for the rows, finish for
 * the summaries, then store and close for spooled outputs. packageIndex may add packages at any
 * time and, once started, opens them at once. When one package has gone to csv and another turns
 * up below, NamesWanted is thrown so the file is read again after givePackageNames; a second such
 * find means the file changed.
 */
#include "PackageOutputs.h"

#include <algorithm>
#include <optional>

#include "files/PackageFileName.h"
#include "PackageSpool.h"
#include "csv/CsvRowWriter.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/ReplacementFile.h"
#include "files/SystemReason.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "grouping/PinGrouper.h"
#include "layouts/PinLikeness.h"

namespace kelvane {
namespace {

const std::string kCsvHeaderBytes(kCsvHeader.begin(), kCsvHeader.end());

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    // std::equal over both ranges compares the lengths too, so "ab" and "ABC" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string nativeFolderOf(const std::string& native)
{
    // "/out/a.csv" gives "/out", "/a.csv" gives "/", and "a.csv" gives ".".
    const auto slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

}  // namespace

// One package's state: rows when it writes straight to csv, spooled when it goes through the
// spool. summary.written tells whether either was opened, and summary.pins counts even when
// neither was.
struct PackageOutputs::Output {
    std::string name;
    std::string fileName;
    std::optional<CsvRowWriter> rows;
    std::optional<std::size_t> spooled;
    std::u16string path;
    std::string targetNative;
    PinGrouper grouper;
    ConvertedPinObserver* observer = nullptr;
    PackageSummary summary;
};

// A replacement file filled from the spool, waiting for close to put it in its target's place;
// fullPath names it in errors.
struct PackageOutputs::Stored {
    ReplacementFile file;
    std::string targetNative;
    std::u16string fullPath;
};

PackageOutputs::PackageOutputs(std::u16string inputPath, FileIdentity input, ConvertOptions options)
    : inputPath_(std::move(inputPath))
    , input_(input)
    , options_(std::move(options))
{
}

PackageOutputs::~PackageOutputs()
{
    // Rows go to their writers before the writers go, unstored.
    for (auto& output : outputs_)
        output->rows.reset();
    abandonStored();
}

void PackageOutputs::givePackageNames(std::vector<std::string> names, std::uint64_t listedLines)
{
    wantsNames_ = false;
    names_ = std::move(names);
    // What a first reading began is begun again.
    for (auto& output : outputs_)
        output->rows.reset();
    // Cleared so that start builds the outputs again from the names given, in their order.
    outputs_.clear();
    started_ = false;
    alone_ = false;
    // Kept for convertPackageTable to compare its checksum with.
    listedLines_ = listedLines;
}

std::size_t PackageOutputs::packageIndex(std::string_view name, std::size_t occurrence)
{
    std::size_t seen = 0;
    for (std::size_t index = 0; index < outputs_.size(); ++index) {
        if (outputs_[index]->name == name && seen++ == occurrence)
            return index;
    }
    // Names that make one file name, even in another case, are told apart by a
    // number, the earlier keeping its own: "84-Pin A.B" and "84-Pin A/B" give
    // 84-Pin-A-B and 84-Pin-A-B-2. Symbols are named the same way.
    const std::string base = packageFileName(name);
    std::string fileName = base;
    // The loop stops at the first number that no output's file name matches in any case; a third
    // name giving 84-Pin-A-B would get 84-Pin-A-B-3.
    for (int number = 2; std::any_of(outputs_.begin(), outputs_.end(),
             [&](const auto& output) { return sameIgnoringCase(output->fileName, fileName); });
         ++number)
        fileName = base + "-" + std::to_string(number);
    auto output = std::make_unique<Output>();
    output->name = std::string(name);
    output->fileName = fileName;
    output->summary.name = output->name;
    output->summary.fileName = fileName;
    outputs_.push_back(std::move(output));
    const std::size_t index = outputs_.size() - 1;
    // Before start, packages are only registered; start opens them.
    if (!started_)
        return index;
    Output& added = *outputs_.back();
    // A package that a title row below the first names.
    // One that can't be written leaves its refusal, which fails the conversion.
    if (spool_) {
        openSpooled(added);
    } else if (options_.package) {
        const bool chosen = added.name == *options_.package || added.fileName == *options_.package;
        if (chosen && std::none_of(outputs_.begin(), outputs_.end(), [](const auto& o) { return o->summary.written; }))
            openAlone(added, *csv_, pins_, false);
    } else if (alone_ && !inputPath_.empty()) {
        // The one package's rows went to the file's CSV; the file is read again, its packages known.
        if (names_)
            throw FileError(FileError::GenericFailure, inputPath_, u"changed while it was read");
        wantsNames_ = true;
        throw NamesWanted{};
    }
    return index;
}

bool PackageOutputs::openAlone(Output& output, TextLineWriter& csv, ConvertedPinObserver* pins, bool header)
{
    output.summary.path = csv.fullPath();
    output.summary.written = true;
    if (header)
        csv.Write(kCsvHeader);
    output.rows.emplace(csv);
    // Uses the per-package observer when the options give them, else the caller's pins.
    output.observer = options_.packagePins ? options_.packagePins->observerFor(output.fileName) : pins;
    return true;
}

bool PackageOutputs::openSpooled(Output& output)
{
    const std::u16string& stem = options_.outputStem.empty() ? inputPath_ : options_.outputStem;
    // A stem of "board.txt" and file name 84-Pin-A-B give board.txt.84-Pin-A-B.csv.
    const std::u16string path = stem + u"." + fromLatin1(output.fileName) + u".csv";
    const auto resolved = resolveForOpen(path, refusal_);
    if (!resolved) {
        // The refused path is kept beside the refusal that resolveForOpen left in refusal_.
        refusedPath_ = path;
        return false;
    }
    // The spool is made when the first output is opened, in the folder of that output's target.
    if (!spool_) {
        spool_ = std::make_unique<PackageSpool>(
            nativeFolderOf(resolved->native), folderPartOf(resolved->full), outputs_.size());
    }
    output.path = path;
    output.targetNative = resolved->native;
    output.summary.path = resolved->full;
    output.summary.written = true;
    output.spooled = spool_->add();
    spool_->write(*output.spooled, kCsvHeaderBytes);
    output.observer = options_.packagePins ? options_.packagePins->observerFor(output.fileName) : nullptr;
    return true;
}

bool PackageOutputs::start(const std::vector<std::string>& packages, TextLineWriter& csv, ConvertedPinObserver* pins)
{
    // Each name is registered with the count of the same name before it, so repeated names get
    // outputs of their own. ["A","A"] asks for occurrence 0 and then 1; the second call finds no
    // second A and adds one, filed as A-2 when packageFileName gives A.
    for (std::size_t at = 0; at < packages.size(); ++at)
        packageIndex(
            packages[at], static_cast<std::size_t>(std::count(packages.begin(), packages.begin() + at, packages[at])));
    csv_ = &csv;
    pins_ = pins;
    started_ = true;
    if (options_.package) {
        const std::string& chosen = *options_.package;
        for (auto& output : outputs_) {
            if (output->name == chosen || output->fileName == chosen)
                return openAlone(*output, csv, pins, true);
        }
        // When no package matches the choice, csv gets only the header, and finish reports the
        // choice as missing unless a package named further down gets written.
        csv.Write(kCsvHeader);
        return true;
    }
    // One package, or no input path to name files from, goes to csv itself. With no packages at
    // all, nothing is opened and start still succeeds.
    if (outputs_.size() <= 1 || inputPath_.empty()) {
        alone_ = true;
        return outputs_.empty() || openAlone(*outputs_.front(), csv, pins, true);
    }
    // Every package is spooled instead, so the caller's csv is dropped.
    csv.Discard();
    for (auto& output : outputs_) {
        if (!openSpooled(*output))
            return false;
    }
    return true;
}

void PackageOutputs::pin(std::size_t package, PaddedView bank, PaddedView number, PaddedView name, PaddedView kind)
{
    Output& output = *outputs_[package];
    PackageSummary& summary = output.summary;
    // Counted before the written check, so placeholder columns and packages that were not chosen
    // still report their pins.
    ++summary.pins;
    if (!output.summary.written)
        return;
    const std::int64_t sequence = output.grouper.place(bank, name);
    // Pin likeness is judged on the first kRowsLookedAt pins only.
    if (summary.pins <= ConversionSummary::kRowsLookedAt && looksLikePin(number, name))
        ++summary.pinLikeRows;
    if (output.spooled)
        spool_->writeRow(*output.spooled, output.grouper.group(), number, name, sequence);
    else
        output.rows->write(output.grouper.group(), number, name, sequence);
    if (output.observer)
        output.observer->pin(ConvertedPin{output.grouper.group(), bank, number, name, sequence, kind});
}

void PackageOutputs::statedUserPins(std::size_t package, std::int64_t count)
{
    outputs_[package]->summary.statedUserPins = count;
}

void PackageOutputs::finish(ConversionSummary& facts)
{
    const bool anyPins =
        std::any_of(outputs_.begin(), outputs_.end(), [](const auto& o) { return o->summary.pins > 0; });
    for (auto& output : outputs_) {
        // A spooled column without pins, beside columns that have some, is marked as placeholders
        // only, as listPackages drops it; store then skips it.
        if (anyPins && output->spooled && output->summary.pins == 0) {
            output->summary.written = false;
            output->summary.placeholdersOnly = true;
        }
        // Rows are released here, so nothing writes to csv after finish.
        output->rows.reset();
        PackageSummary& summary = output->summary;
        summary.groups = output->grouper.groupCount();
        // Only written packages add to the totals, but every summary is listed.
        if (summary.written) {
            facts.pins += summary.pins;
            facts.groups += summary.groups;
            facts.pinLikeRows += summary.pinLikeRows;
        }
        facts.packages.push_back(summary);
    }
    if (options_.package
        && std::none_of(outputs_.begin(), outputs_.end(), [](const auto& o) { return o->summary.written; }))
        facts.missingPackage = *options_.package;
}

bool PackageOutputs::store()
{
    for (auto& output : outputs_) {
        // Only spooled outputs that are still written become files; a package written to csv is
        // left in the caller's file.
        if (!output->spooled || !output->summary.written)
            continue;
        OpenRefusal refusal;
        auto file = startReplacement(output->targetNative, input_, refusal);
        if (!file) {
            // A refusal abandons every file made so far and is reported by returning false; a
            // failed copy or store throws DiskFull instead.
            abandonStored();
            refusal_ = refusal;
            refusedPath_ = output->path;
            return false;
        }
        stored_.push_back(Stored{std::move(*file), output->targetNative, output->summary.path});
        int error = 0;
        if (!spool_->copyTo(*output->spooled, stored_.back().file.fd, error)
            || !storeReplacement(stored_.back().file, error)) {
            abandonStored();
            throw FileError(FileError::DiskFull, output->summary.path, systemReason(error));
        }
    }
    return true;
}

void PackageOutputs::close()
{
    for (std::size_t at = 0; at < stored_.size(); ++at) {
        int error = 0;
        // Each stored file takes its target's place in turn. On a failure abandonStored is called
        // for all of them, and the error names the path that failed.
        if (!placeReplacement(stored_[at].file, stored_[at].targetNative, error)) {
            const std::u16string path = stored_[at].fullPath;
            abandonStored();
            throw FileError(FileError::GenericFailure, path, systemReason(error));
        }
    }
    stored_.clear();
}

void PackageOutputs::abandonStored() noexcept
{
    for (Stored& stored : stored_)
        abandonReplacement(stored.file);
    stored_.clear();
}

std::size_t PackageOutputs::peakHeldBytes() const noexcept
{
    // Zero when nothing was spooled.
    return spool_ ? spool_->peakHeldBytes() : 0;
}

}  // namespace kelvane
