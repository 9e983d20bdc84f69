#include "ArchiveConversion.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "ArchiveMembers.h"
#include "ArchiveOutputs.h"
#include "FailureReport.h"
#include "QtText.h"
#include "files/FileError.h"
#include "files/Utf16.h"

namespace {

QString memberLine(const std::string& shown, const std::string& why)
{
    return QString::fromStdString(shown + ": " + why);
}

// A failure part way, as the user is shown it. The archive's own (one that
// can't be read, a folder that can't be made) are told in their words.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const kelvane::FileError&) {
    } catch (const std::runtime_error& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
    }
    const auto report = describeFailure(failure);
    return report ? report->text + u' ' + report->informative : QStringLiteral("Internal application error.");
}

}  // namespace

bool isArchive(const std::u16string& path)
{
    return isVendorArchive(kelvane::toUtf8(path));
}

ArchiveConversion convertArchive(const std::u16string& archivePath, const OutputChoice& choice)
{
    const std::string path = kelvane::toUtf8(archivePath);
    ArchiveOutputs outputs(archiveFolderOf(path), path);
    ArchiveConversion done;
    ArchiveMembers members(
        [&](const std::string& shown, const std::string& outputName, const kelvane::SubstituteText& text) {
            outputs.prepare();
            const std::u16string input = kelvane::fromUtf8(shown);
            try {
                done.conversions.push_back(
                    convertFileAs(input, &text, kelvane::fromUtf8(outputs.folder() + "/" + outputName), choice));
            } catch (...) {
                done.conversions.push_back(FileConversion{input, {}, {}, failureText(std::current_exception())});
            }
            return done.conversions.back().failure.isEmpty() && done.conversions.back().conversion.written();
        },
        [&](const std::string& shown, const std::string& why) { done.skipped << memberLine(shown, why); },
        [&](const std::string& shown, const std::string& why) { done.refused << memberLine(shown, why); },
        std::nullopt);
    members.stopWhen([&] { return outputs.isFull(); });
    FileConversion archive{archivePath, {}, {}, {}};
    try {
        members.walk(path);
        outputs.commit();
    } catch (...) {
        archive.failure = failureText(std::current_exception());
    }
    if (archive.failure.isEmpty() && done.conversions.empty())
        archive.failure = QStringLiteral("No pinout file in the archive.");
    if (!archive.failure.isEmpty())
        done.conversions.push_back(std::move(archive));
    return done;
}
