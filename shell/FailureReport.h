#pragma once

#include <exception>
#include <optional>

#include <QString>

#include "UserPrompts.h"

namespace kelvane::shell {

// Thrown to leave a command quietly: nothing is shown.
struct SilentFailure {};

struct FailureReport {
    QString text;
    PromptIcon icon;
    // The system's own account of the failure, shown under the text; may be empty.
    QString informative;
};

// What the user is shown for a failure that escaped a command, or nothing.
std::optional<FailureReport> describeFailure(std::exception_ptr failure);

}  // namespace kelvane::shell
