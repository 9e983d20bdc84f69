#include "PackageOutputs.h"

#include <algorithm>
#include <optional>

#include "PackageFileName.h"
#include "csv/CsvRowWriter.h"
#include "files/TextLineWriter.h"
#include "grouping/PinGrouper.h"
#include "layouts/PinLikeness.h"

namespace kelvane {

struct PackageOutputs::Output {
    std::string name;
    std::unique_ptr<TextLineWriter> own;
    std::optional<CsvRowWriter> rows;
    PinGrouper grouper;
    ConvertedPinObserver* observer = nullptr;
    PackageSummary summary;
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
}

void PackageOutputs::givePackageNames(std::vector<std::string> names)
{
    wantsNames_ = false;
    names_ = std::move(names);
}

std::size_t PackageOutputs::packageIndex(std::string_view name)
{
    for (std::size_t index = 0; index < outputs_.size(); ++index) {
        if (outputs_[index]->name == name)
            return index;
    }
    outputs_.push_back(std::make_unique<Output>());
    outputs_.back()->name = std::string(name);
    outputs_.back()->summary.name = std::string(name);
    return outputs_.size() - 1;
}

bool PackageOutputs::open(Output& output, TextLineWriter& csv, ConvertedPinObserver* pins, bool alone)
{
    TextLineWriter* writer = &csv;
    if (!alone) {
        output.own = std::make_unique<TextLineWriter>();
        const std::u16string& stem = options_.outputStem.empty() ? inputPath_ : options_.outputStem;
        const std::u16string path = packageCsvPath(stem, output.name);
        if (!output.own->Create(path, input_)) {
            refusal_ = output.own->refusal();
            refusedPath_ = path;
            return false;
        }
        output.own->writeOutInBackground();
        writer = output.own.get();
    }
    output.summary.path = writer->fullPath();
    output.summary.written = true;
    writer->Write(kCsvHeader);
    output.rows.emplace(*writer);
    output.observer = options_.packagePins ? options_.packagePins->observerFor(output.name) : alone ? pins : nullptr;
    return true;
}

bool PackageOutputs::start(const std::vector<std::string>& packages, TextLineWriter& csv, ConvertedPinObserver* pins)
{
    for (const std::string& name : packages)
        packageIndex(name);
    if (options_.package) {
        const std::string& chosen = *options_.package;
        for (auto& output : outputs_) {
            if (output->name == chosen || packageFileName(output->name) == chosen)
                return open(*output, csv, pins, true);
        }
        csv.Write(kCsvHeader);
        return true;
    }
    if (outputs_.size() <= 1 || inputPath_.empty())
        return outputs_.empty() || open(*outputs_.front(), csv, pins, true);
    csv.Discard();
    for (auto& output : outputs_) {
        if (!open(*output, csv, pins, false))
            return false;
    }
    return true;
}

void PackageOutputs::pin(std::size_t package, PaddedView bank, PaddedView number, PaddedView name, PaddedView kind)
{
    Output& output = *outputs_[package];
    PackageSummary& summary = output.summary;
    ++summary.pins;
    if (!output.rows)
        return;
    const std::int64_t sequence = output.grouper.place(bank, name);
    if (summary.pins <= ConversionSummary::kRowsLookedAt && looksLikePin(number, name))
        ++summary.pinLikeRows;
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
    for (auto& output : outputs_) {
        output->rows.reset();
        PackageSummary& summary = output->summary;
        summary.groups = output->grouper.groupCount();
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

void PackageOutputs::close()
{
    for (auto& output : outputs_) {
        if (output->own)
            output->own->Close();
    }
}

}  // namespace kelvane
