#include "PinoutCsvConverter.h"

#include <sys/stat.h>

#include "RowConversion.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/OpenRefusal.h"
#include "files/TextLineReader.h"
#include "files/TextLineWriter.h"
#include "files/Utf16.h"
#include "vendors/KnownLayouts.h"
#include "packages/PackageOutputs.h"

namespace kelvane {
namespace {

bool openInput(TextLineReader& reader, const std::u16string& inputPath, const ConvertOptions& options)
{
    return options.text ? reader.Open(*options.text) : reader.Open(inputPath);
}

// What tells a file rewritten in place from the one read before, short of its bytes.
struct FileState {
    bool known = false;
    struct stat status {};
    bool operator==(const FileState& other) const
    {
        return known == other.known
            && (!known
                || (status.st_dev == other.status.st_dev && status.st_ino == other.status.st_ino
                    && status.st_size == other.status.st_size && status.st_mtim.tv_sec == other.status.st_mtim.tv_sec
                    && status.st_mtim.tv_nsec == other.status.st_mtim.tv_nsec));
    }
};

FileState stateOf(const std::u16string& inputPath, const ConvertOptions& options)
{
    FileState state;
    OpenRefusal refusal;
    if (options.text)
        return state;
    if (const auto resolved = resolveForOpen(inputPath, refusal))
        state.known = ::stat(resolved->native.c_str(), &state.status) == 0;
    return state;
}

// The file is read through once for its packages' names, and then converted from
// its start. It is the same file both times (its identity, size, time and the
// lines read), or the conversion fails as for a file that changed while it was
// read, with nothing written.
ConversionSummary convertAgainWithPackageNames(TextLineReader& reader, TextLineWriter& writer,
    ConvertedPinObserver* pins, PackageOutputs& packages, const ConvertOptions& options)
{
    const FileIdentity identity = reader.identity();
    reader.Close();
    const FileState before = stateOf(packages.inputPath(), options);
    PackageListing listing = listPackages(packages.inputPath(), true, options.text);
    std::vector<std::string> names;
    for (PackageSummary& package : listing.packages)
        names.push_back(std::move(package.name));
    packages.givePackageNames(std::move(names), listing.lineChecksum);
    if (!openInput(reader, packages.inputPath(), options) || !(reader.identity() == identity)
        || !(stateOf(packages.inputPath(), options) == before))
        throw FileError(FileError::GenericFailure, packages.inputPath(), u"changed while it was read");
    return convertLines<KnownLayouts>(reader, writer, pins, &packages);
}

void showSuccess(UserMessageSink& sink, const ConversionSummary& summary)
{
    std::u16string warnings;
    for (const std::string& warning : summary.warnings) {
        if (!warnings.empty())
            warnings += u'\n';
        warnings += fromLatin1(warning);
    }
    if (warnings.empty())
        sink.Show(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain);
    else
        sink.ShowWithReason(kSuccessfullyGenerated, kMessageCaption, MessageStyle::Plain, warnings);
}

// Nothing is written: the sink, when there is one, is shown why.
ConversionOutcome refusal(UserMessageSink* sink, TextLineReader& reader, std::u16string reason)
{
    if (sink)
        sink->ShowWithReason(kFileNotFound, kMessageCaption, MessageStyle::Error, reason);
    reader.Close();
    return ConversionOutcome::refused(std::move(reason));
}

}  // namespace

ConversionOutcome PinoutCsvConverter::Convert(
    const std::u16string& inputPath, UserMessageSink& sink, ConvertedPinObserver* pins)
{
    return run(inputPath, &sink, nullptr, pins);
}

ConversionOutcome PinoutCsvConverter::Convert(
    const std::u16string& inputPath, UserMessageSink& sink, ConversionSummary& summary, ConvertedPinObserver* pins)
{
    summary = ConversionSummary{};
    return run(inputPath, &sink, &summary, pins);
}

ConversionOutcome PinoutCsvConverter::Convert(const std::u16string& inputPath, UserMessageSink& sink,
    ConversionSummary& summary, ConvertedPinObserver* pins, const ConvertOptions& options)
{
    summary = ConversionSummary{};
    return run(inputPath, &sink, &summary, pins, options);
}

ConversionOutcome PinoutCsvConverter::Convert(
    const std::u16string& inputPath, ConvertedPinObserver* pins, const ConvertOptions& options)
{
    return run(inputPath, nullptr, nullptr, pins, options);
}

ConversionOutcome PinoutCsvConverter::run(const std::u16string& inputPath, UserMessageSink* sink,
    ConversionSummary* summary, ConvertedPinObserver* pins, const ConvertOptions& options)
{
    TextLineReader reader;
    if (!openInput(reader, inputPath, options))
        return refusal(sink, reader, refusalReason(inputPath, reader.refusal()));
    TextLineWriter writer;
    const std::u16string csvPath = (options.outputStem.empty() ? inputPath : options.outputStem) + u".csv";
    if (!writer.Create(csvPath, reader.identity()))
        return refusal(sink, reader, refusalReason(csvPath, writer.refusal()));
    writer.writeOutInBackground();

    PackageOutputs packages(inputPath, reader.identity(), options);
    ConversionSummary facts = convertLines<KnownLayouts>(reader, writer, pins, &packages);
    if (packages.wantsPackageNames())
        facts = convertAgainWithPackageNames(reader, writer, pins, packages, options);
    if (packages.refusal().kind() != OpenRefusal::Kind::None)
        return refusal(sink, reader, refusalReason(packages.refusedPath(), packages.refusal()));
    // An empty CSV in place of the one asked for would pass for a package without pins.
    if (!facts.missingPackage.empty())
        return refusal(sink, reader, inputPath + u": " + fromLatin1(missingPackageReason(facts)));
    // A CSV of a file that moved under the reader may hold a torn row: none is written.
    if (reader.changedSinceOpen())
        throw FileError(FileError::GenericFailure, reader.fullPath(), u"changed while it was read");
    // Every package's CSV is stored before any takes its target's place.
    if (!packages.store())
        return refusal(sink, reader, refusalReason(packages.refusedPath(), packages.refusal()));
    facts.damage = reader.damage();
    facts.input = reader.identity();
    facts.warnings = warningsAbout(facts);

    reader.Close();
    // A failed write-out may come to light only here; the CSV takes its place only here.
    writer.Close();
    packages.close();
    ConversionOutcome outcome = ConversionOutcome::converted(std::move(facts), writer.fullPath());
    if (summary)
        *summary = outcome.summary;
    if (sink)
        showSuccess(*sink, outcome.summary);
    return outcome;
}

}  // namespace kelvane
