#pragma once

#include <QString>

namespace kelvane::shell {

// The program file's name without folder and extension: the caption of every
// box the shell raises on its own behalf (failures, help).
QString applicationName();

}  // namespace kelvane::shell
