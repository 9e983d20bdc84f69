/*
 * Chooses a workbook reader from a file's first bytes. Zip signatures lead to the .xlsx reader,
 * the eight-byte compound-file signature leads to the .xls reader, and anything else is left as
 * text.
 */
#include "SpreadsheetFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"
#include "ZipArchive.h"

namespace kelvane::sheets {

FileKind fileKindOf(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return FileKind::Text;
    char head[8] = {};
    // One read: a failed or short read leaves the file as Text.
    const ssize_t count = ::read(fd, head, sizeof head);
    ::close(fd);
    if (count >= 4 && std::memcmp(head, "PK\x03\x04", 4) == 0)
        return FileKind::Zip;
    // An empty archive is no more than its end record.
    if (count >= 4 && std::memcmp(head, "PK\x05\x06", 4) == 0)
        return FileKind::Zip;
    if (count == 8 && std::memcmp(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
        return FileKind::Ole;
    return FileKind::Text;
}

std::unique_ptr<Workbook> openWorkbook(const std::string& path, FileKind kind)
{
    if (kind == FileKind::Ole)
        return std::make_unique<XlsWorkbook>(path);
    // Every kind but Ole goes to the zip reader, so callers pass only Zip or Ole.
    return std::make_unique<XlsxWorkbook>(ZipArchive::openFile(path));
}

}  // namespace kelvane::sheets
