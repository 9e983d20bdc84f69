#pragma once

#include <cstdio>
#include <string>

namespace kelvane::cli {

inline constexpr const char* kProgramName = "kelvane-convert";

// The converter's two streams: what was written goes to out, everything else to
// err after the program's name. A failure to print to out does not stop the
// conversions; it is kept, and finish tells of it.
class ConsoleStreams {
public:
    ConsoleStreams(std::FILE* out, std::FILE* err)
        : out_(out)
        , err_(err)
    {
    }

    void print(const std::string& text);
    // One line, "kelvane-convert: TEXT".
    void printError(const std::string& text);
    // A line of its own, without the program's name.
    void printErrorLine(const std::string& text);

    // Whether all that was printed reached out is known only once it is flushed.
    // A failure makes the status 1 and is told, unless the reader went away (a
    // pipe into head), which needs no message.
    int finish(int status);

private:
    std::FILE* out_;
    std::FILE* err_;
    // The first failure to print to out; 0 while all went well.
    int outError_ = 0;
};

}  // namespace kelvane::cli
