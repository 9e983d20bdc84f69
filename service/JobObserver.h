#pragma once

#include <exception>
#include <string>

#include "FileResult.h"
#include "packages/PackageConversion.h"

namespace kelvane::service {

// Told of a job as it runs, file by file, so that a front end shows each as it
// comes; the same is in the result returned at the end.
class JobObserver {
public:
    virtual ~JobObserver() = default;

    // Before anything of a file is written: false refuses it, the observer
    // having told why (an output another input of the run already took).
    virtual bool starting(const std::string& input, const std::string& stem)
    {
        (void)input;
        (void)stem;
        return true;
    }
    // A file is done, well or not; false counts it as failed.
    virtual bool finished(const FileResult& file) { return file.converted(); }
    // A file's packages listed, or what failed instead; false counts it as failed.
    virtual bool listed(const std::string& input, const PackageListing& listing, const std::exception_ptr& failure)
    {
        (void)input;
        (void)listing;
        return !failure;
    }
    // An archive's member that holds no pinout, with why.
    virtual void passedOver(const std::string& member, const std::string& why)
    {
        (void)member;
        (void)why;
    }
    // An archive's member refused as unsafe or too much, with why.
    virtual void refused(const std::string& member, const std::string& why)
    {
        (void)member;
        (void)why;
    }
};

}  // namespace kelvane::service
