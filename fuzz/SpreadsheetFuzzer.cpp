// The fuzzer of the spreadsheet reader: the input is an .xlsx (a zip file) or
// an .xls (an Office container), each sheet of it read and set out as text.
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "spreadsheets/SheetText.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/XlsWorkbook.h"
#include "spreadsheets/XlsxWorkbook.h"

namespace {

// libfreexl reads files only: the bytes go to a file in memory, named through /proc.
std::unique_ptr<kelvane::sheets::Workbook> openXls(std::string_view bytes)
{
    const int fd = ::memfd_create("fuzz-xls", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        __builtin_trap();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    return std::make_unique<kelvane::sheets::XlsWorkbook>("/proc/self/fd/" + std::to_string(fd));
}

}  // namespace

// The .xls reader runs in a child process, which inherits libFuzzer's report
// of a crash: a fault there would be saved as a finding of this process. The
// parent tells the child's end instead, so the child dies without it.
extern "C" void kelvane_child_started()
{
    __sanitizer_set_death_callback(nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::unique_ptr<kelvane::sheets::Workbook> workbook;
        if (bytes.starts_with("\xD0\xCF\x11\xE0"))
            workbook = openXls(bytes);
        else
            workbook = std::make_unique<kelvane::sheets::XlsxWorkbook>(kelvane::sheets::ZipArchive::openBytes(bytes));
        for (std::size_t index = 0; index < workbook->sheetCount(); ++index) {
            std::string text;
            kelvane::sheets::appendSheetText(workbook->readSheet(index), text);
        }
    } catch (const kelvane::sheets::SpreadsheetError&) {
        // A refusal in words is the outcome wanted for a damaged file.
    }
    return 0;
}
