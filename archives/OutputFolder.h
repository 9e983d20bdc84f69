#pragma once

#include <string>

namespace kelvane {

// The outputs' folder, made when missing; true when it was made here. Raises
// std::runtime_error, naming the folder, for one that can't be made or is a file.
bool makeOutputFolder(const std::string& folder);

// Removes the folder when it is empty; one that holds anything is left alone.
void removeIfEmpty(const std::string& folder);

}  // namespace kelvane
