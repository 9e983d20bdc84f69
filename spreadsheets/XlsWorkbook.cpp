#include "XlsWorkbook.h"

#include <unistd.h>

#include <csignal>
#include <new>

#include "ChildProcess.h"
#include "FreexlSnapshot.h"
#include "SpreadsheetError.h"

namespace kelvane::sheets {
namespace {

// Far beyond what any real workbook takes; a reader caught in a loop ends here.
constexpr unsigned kReaderSeconds = 60;
constexpr int kRefusedExit = 3;
constexpr int kOutOfMemoryExit = 4;

// The child only reads with libfreexl and writes to the memory files. That is
// safe in a program with other threads: glibc's malloc is made consistent
// across fork, and no other thread uses libfreexl or iconv, whose locks could
// be held at the fork.
int readInChild(const std::string& path, MemoryText& sheets, MemoryText& refusal)
{
    try {
        writeXlsSnapshot(path, sheets);
        return 0;
    } catch (const SpreadsheetError& error) {
        refusal.append(error.what());
        return kRefusedExit;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryExit;
    }
}

std::string refusalText(const MemoryText& refusal)
{
    char text[4096];
    const ssize_t length = ::pread(refusal.descriptor(), text, sizeof text, 0);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : "refused without a reason";
}

[[noreturn]] void raiseEnd(const ChildEnd& end, const MemoryText& refusal)
{
    if (!end.signalled && end.code == kRefusedExit)
        throw SpreadsheetError(refusalText(refusal));
    if (!end.signalled && end.code == kOutOfMemoryExit)
        throw std::bad_alloc();
    if (end.signalled && end.code == SIGALRM)
        throw SpreadsheetError("the .xls reader took more than " + std::to_string(kReaderSeconds)
            + " seconds on this workbook: it is damaged or not a workbook");
    throw SpreadsheetError(std::string("the .xls reader stopped on this workbook (")
        + (end.signalled ? "signal " : "exit code ") + std::to_string(end.code) + "): it is damaged or not a workbook");
}

}  // namespace

XlsWorkbook::XlsWorkbook(const std::string& path, std::uint64_t readerBytes)
{
    MemoryText refusal;
    const ChildEnd end = runInChild([&] { return readInChild(path, sheets_, refusal); }, kReaderSeconds, readerBytes);
    if (end.signalled || end.code != 0)
        raiseEnd(end, refusal);
    snapshot_ = SheetSnapshot(sheets_.descriptor());
}

}  // namespace kelvane::sheets
