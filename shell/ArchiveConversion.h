#pragma once

#include <string>
#include <vector>

#include <QStringList>

#include "FileConversion.h"

namespace kelvane::shell {

// How the conversion of a vendor's archive went, member by member.
struct ArchiveConversion {
    // Each pinout member's conversion, its input named ARCHIVE/MEMBER; last, the
    // archive's own failure, when it could not be read or held no pinout.
    std::vector<FileConversion> conversions;
    // "ARCHIVE/MEMBER: why" for each member passed over, and for each refused.
    QStringList skipped;
    QStringList refused;
};

// True for a zip file that is no workbook.
bool isArchive(const std::u16string& path);

// Converts each pinout member of the archive as the command-line converter does,
// into the folder named after the archive beside it (made only when something
// is written), showing nothing: what happened is in the returned value.
ArchiveConversion convertArchive(const std::u16string& archivePath, const OutputChoice& choice);

}  // namespace kelvane::shell
