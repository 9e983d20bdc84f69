#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ConversionOutcome.h"
#include "kicad/SymbolLibraryFile.h"

namespace kelvane::service {

// What became of one file of a job, a member of an archive too.
struct FileResult {
    // Where a failure part way came about.
    enum class Step {
        None,
        OutputFolder,  // the folder of -o could not be made
        Sheets,        // the spreadsheet could not be read
        Conversion,    // the CSVs
        Symbol,        // the symbol library, after the CSVs were written
    };

    // The path as given, or ARCHIVE/MEMBER.
    std::string input;
    // The outputs are STEM.csv (STEM.PACKAGE.csv) and STEM.kicad_sym.
    std::string stem;
    // Refused, with nothing in it, when a failure came before it.
    ConversionOutcome conversion;
    // Only when a library was asked for and the CSVs were written.
    std::optional<SymbolLibraryOutcome> symbol;
    // What escaped the step failedAt: a FileError, bad_alloc, or an error in words.
    std::exception_ptr failure;
    Step failedAt = Step::None;

    // The CSVs written and nothing failed; what the symbol says is the caller's to judge.
    bool converted() const noexcept { return !failure && conversion.written(); }
};

// What became of a whole job.
struct JobResult {
    bool archive = false;
    // Each file converted or tried, in order; for an archive, each pinout member.
    std::vector<FileResult> files;
    // The archive's own failure: it could not be read, its folder made or its
    // outputs stored. Nothing of it is kept then.
    std::exception_ptr failure;
    // The archive was read and held no pinout file.
    bool noPinoutFile = false;
    // Every file done, as the observer judged each, and nothing refused.
    bool succeeded = false;
};

}  // namespace kelvane::service
