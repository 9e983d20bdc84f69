#pragma once

#include <vector>

#include <QString>

#include "FileConversion.h"
#include "UserPrompts.h"

namespace kelvane::shell {

// The message box that tells the user what became of a conversion.
struct OutcomeBox {
    QString text;
    QString caption;
    PromptIcon icon = PromptIcon::None;
    QString informative;
    // The folder "Show in folder" opens; empty where nothing was written.
    QString folder;
};

// One file: the success or refusal text, the files written with their counts
// under it, the warning icon when anything makes the output doubtful.
OutcomeBox outcomeBox(const FileConversion& done);

// Several files converted one after another, in one box: what became of each.
OutcomeBox summaryBox(const std::vector<FileConversion>& done);

}  // namespace kelvane::shell
