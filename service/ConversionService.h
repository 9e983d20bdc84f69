#pragma once

#include <optional>

#include "ConversionJob.h"
#include "FileResult.h"
#include "JobObserver.h"
#include "kicad/GatheredLibrary.h"

namespace kelvane::service {

// Runs conversion jobs the same way for every front end: a file, or each
// pinout member of a vendor's archive into its folder (made only once
// something is written into it), with the outputs the run wants. One service
// serves one run, whose library of gathered symbols it holds until stored.
class ConversionService {
public:
    explicit ConversionService(OutputsWanted outputs);
    ConversionService(const ConversionService&) = delete;
    ConversionService& operator=(const ConversionService&) = delete;

    // Tells observer of each file as it is done; a failure part way is that
    // file's, and the files after it are still converted.
    JobResult run(const ConversionJob& job, JobObserver& observer);

    // Lists the packages of the file, or of each pinout member of an archive,
    // writing nothing: observer.listed is told of each. result.files stays empty.
    JobResult list(const ConversionJob& job, JobObserver& observer);

    // The run's one library, when the symbols are gathered; else nothing.
    const GatheredLibrary* gathered() const noexcept { return gathered_ ? &*gathered_ : nullptr; }
    // Writes the gathered symbols into their library. Raises FileError when
    // writing or closing it fails.
    SymbolLibraryOutcome storeGathered() const;

private:
    JobResult runArchive(const ConversionJob& job, JobObserver& observer);
    JobResult listArchive(const ConversionJob& job, JobObserver& observer);
    bool listOne(const ConversionJob& job, const std::string& input, const SubstituteText* text, JobObserver& observer);
    // Converts input, read from text when given, into STEM.csv and the rest.
    bool convertOne(const ConversionJob& job, const std::string& input, const std::string& stem,
        const SubstituteText* text, JobObserver& observer, JobResult& result);

    OutputsWanted outputs_;
    std::optional<GatheredLibrary> gathered_;
};

}  // namespace kelvane::service
