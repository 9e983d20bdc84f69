#include "ConversionService.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "ArchiveMembers.h"
#include "ArchiveOutputs.h"
#include "OutputFolder.h"
#include "PinoutCsvConverter.h"
#include "files/Utf16.h"
#include "kicad/SymbolLibraryOutput.h"
#include "packages/PackageConversion.h"
#include "spreadsheets/SpreadsheetText.h"

namespace kelvane::service {
namespace {

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ConversionService::ConversionService(OutputsWanted outputs)
    : outputs_(std::move(outputs))
{
    if (outputs_.symbolLibrary && !outputs_.symbols.library.empty())
        gathered_.emplace(outputs_.symbols.library);
}

SymbolLibraryOutcome ConversionService::storeGathered() const
{
    return gathered_ ? gathered_->store() : SymbolLibraryOutcome{};
}

JobResult ConversionService::run(const ConversionJob& job, JobObserver& observer)
{
    if (isVendorArchive(job.input))
        return runArchive(job, observer);
    JobResult result;
    std::string stem = job.input;
    if (job.outputFolder) {
        try {
            makeOutputFolder(*job.outputFolder);
        } catch (...) {
            FileResult failed;
            failed.input = job.input;
            failed.stem = stem;
            failed.failure = std::current_exception();
            failed.failedAt = FileResult::Step::OutputFolder;
            observer.finished(failed);
            result.files.push_back(std::move(failed));
            return result;
        }
        stem = *job.outputFolder + "/" + fileNameOf(job.input);
    }
    result.succeeded = convertOne(job, job.input, stem, nullptr, observer, result);
    return result;
}

JobResult ConversionService::runArchive(const ConversionJob& job, JobObserver& observer)
{
    JobResult result;
    result.archive = true;
    ArchiveOutputs outputs(job.outputFolder.value_or(archiveFolderOf(job.input)), job.input);
    std::size_t converted = 0;
    ArchiveMembers members(
        [&](const std::string& shown, const std::string& outputName, const SubstituteText& text) {
            outputs.prepare();
            ++converted;
            return convertOne(job, shown, outputs.folder() + "/" + outputName, &text, observer, result);
        },
        [&](const std::string& shown, const std::string& why) { observer.passedOver(shown, why); },
        [&](const std::string& shown, const std::string& why) { observer.refused(shown, why); }, job.sheet);
    members.stopWhen([&] { return outputs.isFull(); });
    bool allDone = false;
    try {
        allDone = members.walk(job.input);
        outputs.commit();
    } catch (...) {
        result.failure = std::current_exception();
    }
    result.noPinoutFile = !result.failure && converted == 0;
    result.succeeded = !result.failure && allDone && converted > 0;
    return result;
}

JobResult ConversionService::list(const ConversionJob& job, JobObserver& observer)
{
    if (isVendorArchive(job.input))
        return listArchive(job, observer);
    JobResult result;
    result.succeeded = listOne(job, job.input, nullptr, observer);
    return result;
}

JobResult ConversionService::listArchive(const ConversionJob& job, JobObserver& observer)
{
    JobResult result;
    result.archive = true;
    std::size_t listed = 0;
    ArchiveMembers members(
        [&](const std::string& shown, const std::string&, const SubstituteText& text) {
            ++listed;
            return listOne(job, shown, &text, observer);
        },
        [&](const std::string& shown, const std::string& why) { observer.passedOver(shown, why); },
        [&](const std::string& shown, const std::string& why) { observer.refused(shown, why); }, job.sheet);
    bool allDone = false;
    try {
        allDone = members.walk(job.input);
    } catch (...) {
        result.failure = std::current_exception();
    }
    result.noPinoutFile = !result.failure && listed == 0;
    result.succeeded = !result.failure && allDone && listed > 0;
    return result;
}

bool ConversionService::listOne(
    const ConversionJob& job, const std::string& input, const SubstituteText* text, JobObserver& observer)
{
    PackageListing listing;
    std::exception_ptr failure;
    try {
        const auto sheets = text ? nullptr : sheets::spreadsheetTextOf(input, job.sheet);
        listing = listPackages(fromUtf8(input), false, text ? text : sheets ? &sheets->text() : nullptr);
    } catch (...) {
        failure = std::current_exception();
    }
    return observer.listed(input, listing, failure);
}

bool ConversionService::convertOne(const ConversionJob& job, const std::string& input, const std::string& stem,
    const SubstituteText* text, JobObserver& observer, JobResult& result)
{
    if (!observer.starting(input, stem))
        return false;
    FileResult file;
    file.input = input;
    file.stem = stem;
    SymbolLibraryOutput library;
    const std::u16string inputPath = fromUtf8(input);
    ConvertOptions options{.package = job.package,
        .packagePins = outputs_.symbolLibrary ? library.packagePins() : nullptr,
        .text = text,
        .outputStem = stem == input ? std::u16string() : fromUtf8(stem)};
    try {
        {
            // The workbook's text is let go before the symbol is made.
            file.failedAt = FileResult::Step::Sheets;
            const auto sheets = text ? nullptr : sheets::spreadsheetTextOf(input, job.sheet);
            if (sheets)
                options.text = &sheets->text();
            file.failedAt = FileResult::Step::Conversion;
            file.conversion =
                PinoutCsvConverter().Convert(inputPath, outputs_.symbolLibrary ? library.pins() : nullptr, options);
        }
        if (outputs_.symbolLibrary && file.conversion.written()) {
            file.failedAt = FileResult::Step::Symbol;
            file.symbol = library.write(
                fromUtf8(stem), file.conversion.summary, outputs_.symbols, gathered_ ? &*gathered_ : nullptr);
        }
        file.failedAt = FileResult::Step::None;
    } catch (...) {
        file.failure = std::current_exception();
    }
    const bool done = observer.finished(file);
    result.files.push_back(std::move(file));
    return done;
}

}  // namespace kelvane::service
