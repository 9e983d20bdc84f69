/*
 * Wraps a libzip archive opened read-only from a file or from memory the caller owns, and turns
 * libzip's error codes into SpreadsheetError messages through zipErrorText. ZipArchive owns the
 * handle: a move clears it from the moved-from object, and the destructor discards it. read
 * streams a member in fixed pieces to a sink, counting its unpacked size against a limit.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <memory>

#include "SpreadsheetError.h"

namespace kelvane::sheets {
namespace {

// Out of memory becomes std::bad_alloc rather than a message; codes not named here get libzip's
// own wording.
std::string zipErrorText(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return "not a zip file, or one cut short";
    case ZIP_ER_INCONS:
        return "a damaged zip file (its directory and contents disagree)";
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return "encrypted; save it without a password";
    case ZIP_ER_COMPNOTSUPP:
        return "packed with a compression method that can't be read";
    case ZIP_ER_CRC:
        return "damaged (a checksum does not match)";
    case ZIP_ER_MEMORY:
        throw std::bad_alloc();
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    }
}

zip* openSource(zip_source_t* source)
{
    zip_error_t error;
    zip_error_init(&error);
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // On failure the source still belongs to the caller and is freed here; on success the archive
    // owns it.
    if (!archive) {
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        zip_source_free(source);
        throw SpreadsheetError(zipErrorText(code));
    }
    zip_error_fini(&error);
    return archive;
}

}  // namespace

ZipArchive ZipArchive::openFile(const std::string& path)
{
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 take the whole file.
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    if (!source) {
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        throw SpreadsheetError(zipErrorText(code));
    }
    zip_error_fini(&error);
    return ZipArchive(openSource(source));
}

ZipArchive ZipArchive::openBytes(std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The flag 0 leaves the bytes to their owner; a failure here is raised as lack of memory.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (!source)
        throw std::bad_alloc();
    return ZipArchive(openSource(source));
}

ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive_(other.archive_)
{
    // The moved-from object holds null, so its destructor does nothing.
    other.archive_ = nullptr;
}

ZipArchive::~ZipArchive()
{
    if (archive_)
        zip_discard(archive_);
}

std::size_t ZipArchive::memberCount() const
{
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // A count below zero, libzip's error result, reads as no members.
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::string ZipArchive::memberName(std::size_t index) const
{
    // ZIP_FL_ENC_RAW gives the stored name bytes undecoded; a missing name becomes the empty
    // string.
    const char* name = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    return name ? name : "";
}

std::optional<std::size_t> ZipArchive::find(const std::string& name) const
{
    zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW);
    // The exact spelling is tried first, so it wins over a member named in other case.
    if (index < 0)
        index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_RAW | ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

void ZipArchive::read(std::size_t index, std::uint64_t limit, const std::function<void(std::string_view)>& sink) const
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive_, index, 0), zip_fclose);
    if (!file)
        throw SpreadsheetError(memberName(index) + ": " + zipErrorText(zip_error_code_zip(zip_get_error(archive_))));
    // Pieces of at most 64 KiB share one stack buffer, so each view given to sink holds only
    // during that call.
    char buffer[64 * 1024];
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file.get()));
            throw SpreadsheetError(memberName(index) + ": " + zipErrorText(code));
        }
        if (count == 0)
            return;
        total += static_cast<std::uint64_t>(count);
        // The running total is checked before sink sees the piece, so the piece that crosses the
        // limit is never handed on; the message rounds the limit down to whole MiB.
        if (total > limit)
            throw SpreadsheetError(
                memberName(index) + ": unpacks to more than " + std::to_string(limit >> 20) + " MiB (a zip bomb?)");
        sink(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
}

std::string ZipArchive::readAll(std::size_t index, std::uint64_t limit) const
{
    std::string bytes;
    // Grows one string from the pieces; read's limit keeps it to at most limit bytes.
    read(index, limit, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

bool ZipArchive::isSymbolicLink(std::size_t index) const
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // A member whose external attributes can't be read is taken as no link.
    if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) != 0)
        return false;
    // Unix mode bits in the high half: S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

}  // namespace kelvane::sheets
