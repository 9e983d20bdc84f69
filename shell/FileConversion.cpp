#include "FileConversion.h"

#include "ConversionService.h"
#include "files/FileError.h"
#include "files/FullPath.h"
#include "files/Utf16.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/SpreadsheetText.h"

namespace kelvane::shell {

namespace {

// Told as a file that can't be read, with what is wrong with it.
kelvane::FileError unreadable(const std::u16string& inputPath, const kelvane::sheets::SpreadsheetError& error)
{
    return kelvane::FileError(kelvane::FileError::GenericFailure, kelvane::fullPathOf(inputPath).value_or(inputPath),
        kelvane::fromUtf8(error.what()));
}

}  // namespace

std::unique_ptr<kelvane::sheets::SpreadsheetText> spreadsheetTextOf(const std::u16string& inputPath)
{
    try {
        return kelvane::sheets::spreadsheetTextOf(kelvane::toUtf8(inputPath), std::nullopt);
    } catch (const kelvane::sheets::SpreadsheetError& error) {
        throw unreadable(inputPath, error);
    }
}

kelvane::service::ConversionJob conversionJob(const std::u16string& inputPath, const OutputChoice& choice)
{
    return {.input = kelvane::toUtf8(inputPath), .package = choice.package, .sheet = choice.sheet, .outputFolder = {}};
}

FileConversion convertFile(const std::u16string& inputPath, const OutputChoice& choice)
{
    using kelvane::service::FileResult;
    kelvane::service::ConversionService service({.symbolLibrary = choice.symbolLibrary, .symbols = {}});
    kelvane::service::JobObserver quiet;
    kelvane::service::JobResult result = service.run(conversionJob(inputPath, choice), quiet);
    FileResult& file = result.files.front();
    if (file.failure) {
        if (file.failedAt == FileResult::Step::Sheets) {
            try {
                std::rethrow_exception(file.failure);
            } catch (const kelvane::sheets::SpreadsheetError& error) {
                throw unreadable(inputPath, error);
            }
        }
        std::rethrow_exception(file.failure);
    }
    return FileConversion{inputPath, std::move(file.conversion), std::move(file.symbol), {}};
}

}  // namespace kelvane::shell
