/*
 * Rewrites the core's messages so that a path they name is shell-quoted like every other name
 * printed. The first matching path wins.
 */
#include "PathQuoting.h"

#include "files/ShellQuote.h"

namespace kelvane::cli {

std::string withPathQuoted(std::string text, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // An empty path is skipped because find("") would match at position 0.
        const auto at = path.empty() ? std::string::npos : text.find(path);
        if (at != std::string::npos)
            return text.replace(at, path.size(), kelvane::shellQuote(path));
    }
    return text;
}

std::string withLeadingPathQuoted(const std::string& reason, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // Requiring ": " after the path stops a path that merely starts a longer name from
        // matching.
        if (!path.empty() && reason.starts_with(path + ": "))
            return kelvane::shellQuote(path) + reason.substr(path.size());
    }
    return reason;
}

}  // namespace kelvane::cli
