/*
 * Connects the dialog to the conversion service. conversionJob builds the job from a path and the
 * dialog's choices. packagesOf runs a listing through a local observer, and convertFile runs a
 * full conversion with a silent observer. In both, a SpreadsheetError is turned into a FileError
 * that names the full input path; every other failure propagates unchanged.
 */
#include "FileConversion.h"

#include "ArchiveMembers.h"
#include "ConversionService.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/Utf16.h"
#include "spreadsheets/SpreadsheetError.h"

namespace kelvane::shell {

namespace {

// Told as a file that can't be read, with what is wrong with it.
kelvane::FileError unreadable(const std::u16string& inputPath, const kelvane::sheets::SpreadsheetError& error)
{
    // When the full path can't be found, the path as given is named instead.
    return kelvane::FileError(kelvane::FileError::GenericFailure, kelvane::fullPathOf(inputPath).value_or(inputPath),
        kelvane::fromUtf8(error.what()));
}

}  // namespace

kelvane::service::ConversionJob conversionJob(const std::u16string& inputPath, const OutputChoice& choice)
{
    // The output folder is left empty, and the job takes the package and sheet straight from the
    // choice.
    return {.input = kelvane::toUtf8(inputPath), .package = choice.package, .sheet = choice.sheet, .outputFolder = {}};
}

std::vector<kelvane::PackageSummary> packagesOf(const std::u16string& inputPath)
{
    // Lists the one file's packages, or what kept it from it.
    class Listing : public kelvane::service::JobObserver {
    public:
        bool listed(
            const std::string&, const kelvane::PackageListing& listing, const std::exception_ptr& failure) override
        {
            packages = listing.packages;
            this->failure = failure;
            return !failure;
        }
        std::vector<kelvane::PackageSummary> packages;
        std::exception_ptr failure;
    };
    // Archives are refused before any service is created.
    if (isVendorArchive(kelvane::toUtf8(inputPath)))
        throw kelvane::FileError(kelvane::FileError::GenericFailure, inputPath, u"an archive, not a workbook");
    // Listing is built with default service options; the symbol library choice plays no part in
    // it.
    kelvane::service::ConversionService service({});
    Listing listing;
    service.list(conversionJob(inputPath, {}), listing);
    if (listing.failure) {
        // Rethrowing is the way to test the failure's type: anything other than a SpreadsheetError
        // leaves this catch and escapes as it came.
        try {
            std::rethrow_exception(listing.failure);
        } catch (const kelvane::sheets::SpreadsheetError& error) {
            throw unreadable(inputPath, error);
        }
    }
    return listing.packages;
}

FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice)
{
    using kelvane::service::FileResult;
    // symbolLibrary is the only choice passed to the service; package and sheet travel in the job
    // instead.
    kelvane::service::ConversionService service({.symbolLibrary = choice.symbolLibrary, .symbols = {}});
    kelvane::service::JobObserver quiet;
    kelvane::service::JobResult result = service.run(conversionJob(inputPath, choice), quiet);
    FileResult& file = result.files.front();
    if (file.failure) {
        // Only a failure at the Sheets step is reworded as unreadable; a failure at any other
        // step, or of another type, is rethrown unchanged.
        if (file.failedAt == FileResult::Step::Sheets) {
            try {
                std::rethrow_exception(file.failure);
            } catch (const kelvane::sheets::SpreadsheetError& error) {
                throw unreadable(inputPath, error);
            }
        }
        std::rethrow_exception(file.failure);
    }
    // The failure text stays empty, and the outcome is moved out of the local result.
    return FileConversion{inputPath, std::move(file.conversion), std::move(file.symbol), {}};
}

}  // namespace kelvane::shell
