/*
 * Makes the output folder when it is absent and removes it again only if it is empty.
 * makeOutputFolder's result tells the caller whether it made the folder.
 */
#include "OutputFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "files/ShellQuote.h"
#include "files/SystemReason.h"
#include "files/Utf16.h"

namespace kelvane {

bool makeOutputFolder(const std::string& folder)
{
    const bool made = ::mkdir(folder.c_str(), 0777) == 0;
    // A name that already exists is accepted here; the stat below decides whether it is a folder.
    if (!made && errno != EEXIST) {
        throw std::runtime_error("can't make the folder " + kelvane::shellQuote(folder) + " ("
            + kelvane::toUtf8(kelvane::systemReason(errno)) + ")");
    }
    struct stat status {};
    // stat follows links, so a link to a folder passes this check.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        throw std::runtime_error(kelvane::shellQuote(folder) + " is not a folder");
    return made;
}

void removeIfEmpty(const std::string& folder)
{
    // rmdir takes only an empty folder, which is what is meant.
    ::rmdir(folder.c_str());
}

}  // namespace kelvane
