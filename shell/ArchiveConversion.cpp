#include "ArchiveConversion.h"

#include <exception>
#include <stdexcept>

#include "ArchiveMembers.h"
#include "ConversionService.h"
#include "FailureReport.h"
#include "QtText.h"
#include "files/FileError.h"
#include "files/Utf16.h"

namespace kelvane::shell {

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

// Lists the members passed over and refused as the walk comes to them.
class MemberLines : public kelvane::service::JobObserver {
public:
    explicit MemberLines(ArchiveConversion& done)
        : done_(done)
    {
    }
    void passedOver(const std::string& member, const std::string& why) override
    {
        done_.skipped << memberLine(member, why);
    }
    void refused(const std::string& member, const std::string& why) override
    {
        done_.refused << memberLine(member, why);
    }

private:
    ArchiveConversion& done_;
};

}  // namespace

bool isArchive(const std::u16string& path)
{
    return isVendorArchive(kelvane::toUtf8(path));
}

ArchiveConversion convertArchive(const std::u16string& archivePath, const OutputChoice& choice)
{
    ArchiveConversion done;
    MemberLines lines(done);
    kelvane::service::ConversionService service({.symbolLibrary = choice.symbolLibrary, .symbols = {}});
    kelvane::service::JobResult result = service.run(conversionJob(archivePath, choice), lines);
    for (kelvane::service::FileResult& file : result.files) {
        const std::u16string input = kelvane::fromUtf8(file.input);
        if (file.failure)
            done.conversions.push_back(FileConversion{input, {}, {}, failureText(file.failure)});
        else
            done.conversions.push_back(FileConversion{input, std::move(file.conversion), std::move(file.symbol), {}});
    }
    FileConversion archive{archivePath, {}, {}, {}};
    if (result.failure)
        archive.failure = failureText(result.failure);
    else if (result.noPinoutFile)
        archive.failure = QStringLiteral("No pinout file in the archive.");
    if (!archive.failure.isEmpty())
        done.conversions.push_back(std::move(archive));
    return done;
}

}  // namespace kelvane::shell
