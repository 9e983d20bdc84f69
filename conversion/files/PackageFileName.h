#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// A package's name made fit for a file name: "F256/U256" gives "F256-U256";
// characters other than letters, digits and "-_+" become "-".
std::string packageFileName(std::string_view package);

// Where a package's CSV goes, beside the input: FILE.PACKAGE.csv.
std::u16string packageCsvPath(const std::u16string& inputPath, std::string_view package);

}  // namespace kelvane
