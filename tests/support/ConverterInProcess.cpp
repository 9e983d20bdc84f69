/*
 * Runs cli::runConverter inside the test process. Output and errors are captured in two memory
 * streams, and the working folder is changed only for the length of the call. The folder's scope
 * ends before take() is called, so the old folder is back before the streams are read. Each
 * stream's buffer is complete only once take() has closed it.
 */
#include "ConverterInProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "ConverterCommand.h"

namespace kelvane::test {
namespace {

// Text written to a stream in memory, taken when the stream is closed.
class MemoryStream {
public:
    // open_memstream allocates data_ itself and updates data_ and size_ as text is written. Both
    // are final only once the stream is closed.
    MemoryStream()
        : stream_(::open_memstream(&data_, &size_))
    {
        if (stream_ == nullptr)
            throw std::runtime_error("open_memstream failed");
    }
    ~MemoryStream()
    {
        if (stream_ != nullptr)
            std::fclose(stream_);
        std::free(data_);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::FILE* stream() const { return stream_; }
    // The stream is closed before the copy because open_memstream sets the final pointer and size
    // only on fclose. take may be called only once, since it leaves stream_ null.
    std::string take()
    {
        std::fclose(stream_);
        stream_ = nullptr;
        return std::string(data_, size_);
    }

private:
    // These members are declared before stream_, so their defaults are set before the
    // constructor's initializer hands their addresses to open_memstream.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// The working folder for as long as it lives; the one before comes back after.
class WorkingFolder {
public:
    // An empty path leaves the folder unchanged and previous_ at -1, so the destructor does
    // nothing.
    explicit WorkingFolder(const std::string& path)
    {
        if (path.empty())
            return;
        // The current folder is held open as a descriptor so that fchdir can return to it, however
        // the path was given.
        previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (previous_ >= 0 && ::chdir(path.c_str()) == 0)
            return;
        if (previous_ >= 0)
            ::close(previous_);
        throw std::runtime_error("cannot change to " + path);
    }
    ~WorkingFolder()
    {
        if (previous_ < 0)
            return;
        // The process aborts rather than continue in a folder other than the one it started in.
        if (::fchdir(previous_) != 0)
            std::abort();
        ::close(previous_);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    int previous_ = -1;
};

}  // namespace

ProgramResult runConverterInProcess(const std::vector<std::string>& args, const std::string& workingDir)
{
    MemoryStream out;
    MemoryStream err;
    int status = 0;
    {
        WorkingFolder folder(workingDir);
        status = cli::runConverter(args, out.stream(), err.stream());
    }
    return ProgramResult{status, out.take(), err.take()};
}

}  // namespace kelvane::test
