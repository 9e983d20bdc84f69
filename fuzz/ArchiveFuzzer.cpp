// The fuzzer of a vendor's archive as the converter takes it: the input is a
// short list of members, each "NAME\x1fBYTES" and set apart by \x1e, zipped
// with libzip and converted by the converter's own command into a folder that
// is emptied after each run. An odd first byte adds --kicad.
#include <stdlib.h>
#include <unistd.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ConverterCommand.h"

namespace {

constexpr std::size_t kMaxMembers = 16;

struct Scratch {
    Scratch()
    {
        char pattern[] = "/tmp/kelvane-fuzz-archive.XXXXXX";
        if (!::mkdtemp(pattern))
            __builtin_trap();
        folder = pattern;
        sink = std::fopen("/dev/null", "w");
        if (!sink)
            __builtin_trap();
    }
    std::string folder;
    std::FILE* sink;
};

std::vector<std::string_view> split(std::string_view text, char separator, std::size_t most)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

bool writeArchive(const std::string& path, std::string_view input)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        __builtin_trap();
    std::size_t added = 0;
    for (const std::string_view record : split(input, '\x1e', kMaxMembers)) {
        const std::vector<std::string_view> fields = split(record, '\x1f', 2);
        const std::string name(fields.front());
        const std::string_view bytes = fields.size() > 1 ? fields[1] : std::string_view();
        // The input outlives the archive, which reads the bytes at its close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source)
            continue;
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
            zip_source_free(source);
            continue;
        }
        ++added;
    }
    if (added == 0) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Scratch scratch;
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string archive = scratch.folder + "/in.zip";
    const std::string out = scratch.folder + "/out";
    if (writeArchive(archive, input)) {
        std::vector<std::string> args = {"-o", out, archive};
        if (data[0] & 1)
            args.insert(args.begin(), "--kicad");
        const int status = kelvane::cli::runConverter(args, scratch.sink, scratch.sink);
        if (status != 0 && status != 1)
            __builtin_trap();
        // Whatever the outcome, no new file is left half-way beside the outputs.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(out, error)) {
            if (entry.path().filename().string().ends_with(".new"))
                __builtin_trap();
        }
    }
    std::filesystem::remove_all(out);
    std::filesystem::remove(archive);
    return 0;
}
