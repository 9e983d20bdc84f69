/*
 * Walks a zip archive member by member, unpacking each candidate into an in-memory file and
 * handing text or spreadsheet pinouts to the convert callback, with note_ for members passed over
 * and refusal_ for rejected ones. walk resets the per-walk totals and name set, then walkArchive
 * loops over members and asks stop_ before each. member applies the count, name, link, extension
 * and byte checks. convertMember then chooses between a nested walk, a skip and a conversion. A
 * nested archive recurses once through walkArchive and shares the same totals and output names.
 */
#include "ArchiveMembers.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "files/Utf16.h"
#include "packages/PinoutRecognition.h"
#include "spreadsheets/MemoryText.h"
#include "spreadsheets/ReadLimits.h"
#include "spreadsheets/SpreadsheetError.h"
#include "spreadsheets/SpreadsheetFile.h"
#include "spreadsheets/SpreadsheetText.h"
#include "spreadsheets/ZipArchive.h"

namespace kelvane {

namespace {

// Lower-cases whatever follows the last dot, or gives an empty string when there is no dot:
// "Pins.TXT" gives "txt" and "a.tar.GZ" gives "gz".
std::string lowerExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Keeps what follows the last '/', or the whole string when there is none: "docs/x/pins.csv" gives
// "pins.csv".
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why the member's name may not be taken, if so: it would lead out of the folder.
std::optional<std::string> unsafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return "an absolute or unusual path";
    // Checks each '/'-separated segment in turn. For "a/../b" the first pass compares "a", and the
    // second finds ".." between offsets 2 and 4 and refuses. A segment such as "..x" is only
    // compared whole, so it passes.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return "a path that leads out of the folder (..)";
        if (end == std::string::npos)
            return std::nullopt;
        start = end + 1;
    }
}

// Unpacking stops as soon as the archive's members together pass their bound.
struct TooMuchUnpacked {};

// Shows whole mebibytes as such and anything else in bytes: 2097152 gives "2 MiB", 1000000 gives
// "1000000 bytes".
std::string amountOf(std::uint64_t bytes)
{
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// The first bytes of a member, in which a NUL tells binary data from text.
constexpr std::size_t kHeadBytes = 4096;

// The path by which a library that reads files by name reads the memory file.
std::string memoryPath(const sheets::MemoryText& memory)
{
    return "/proc/self/fd/" + std::to_string(memory.descriptor());
}

}  // namespace

bool isVendorArchive(const std::string& path)
{
    // A workbook that lost its parts is told of as a damaged workbook.
    const std::string extension = lowerExtension(fileNameOf(path));
    // Only a zip not named .xls* and holding no xl/workbook.xml counts as an archive; "pins.xlsx"
    // returns false before the zip is opened.
    if (sheets::fileKindOf(path) != sheets::FileKind::Zip || extension.starts_with("xls"))
        return false;
    try {
        return !sheets::ZipArchive::openFile(path).find("xl/workbook.xml");
    } catch (const sheets::SpreadsheetError&) {
        // A damaged zip file is reported by whatever reads it as a workbook.
        return false;
    }
}

std::string archiveFolderOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    // The size test keeps a name of just ".zip" from giving an empty folder name. "a/pins.ZIP"
    // gives "a/pins", while ".zip" and "pins.tar" gain ".d".
    if (lowerExtension(name) == "zip" && name.size() > 4)
        return path.substr(0, path.size() - 4);
    return path + ".d";
}

ArchiveMembers::ArchiveMembers(Convert convert, Tell note, Tell refusal, std::optional<std::string> sheet)
    : convert_(std::move(convert))
    , note_(std::move(note))
    , refusal_(std::move(refusal))
    , sheet_(std::move(sheet))
    , maxMembers_(sheets::ReadLimits::kArchiveMembers)
    , maxBytes_(sheets::ReadLimits::kArchiveBytes)
{
}

void ArchiveMembers::limitTotals(std::size_t members, std::uint64_t bytes)
{
    maxMembers_ = members;
    maxBytes_ = bytes;
}

bool ArchiveMembers::walk(const std::string& archivePath)
{
    // Totals and output names are reset per walk, so the limits and name clashes apply within one
    // archive, its nested ones included.
    outputNames_.clear();
    members_ = 0;
    bytes_ = 0;
    stopped_ = false;
    return walkArchive(sheets::ZipArchive::openFile(archivePath), archivePath, false);
}

bool ArchiveMembers::walkArchive(const sheets::ZipArchive& archive, const std::string& shown, bool nested)
{
    bool allDone = true;
    for (std::size_t index = 0; index < archive.memberCount() && !stopped_; ++index) {
        stopped_ = stop_ && stop_();
        if (!stopped_)
            allDone = member(archive, index, shown, nested) && allDone;
    }
    return allDone && !stopped_;
}

bool ArchiveMembers::member(const sheets::ZipArchive& archive, std::size_t index, const std::string& shown, bool nested)
{
    const std::string name = archive.memberName(index);
    const std::string memberShown = shown + "/" + name;
    // Counted before any check, so refused, skipped and folder entries all use up the member
    // limit, across nesting levels.
    if (++members_ > maxMembers_) {
        stopped_ = true;
        refusal_(memberShown, "refused: the archive holds more than " + std::to_string(maxMembers_) + " members");
        return false;
    }
    if (const auto unsafe = unsafeName(name)) {
        refusal_(memberShown, "refused: " + *unsafe);
        return false;
    }
    if (archive.isSymbolicLink(index)) {
        refusal_(memberShown, "refused: a symbolic link");
        return false;
    }
    // Folder entries yield nothing; name is never empty here, since unsafeName refused that.
    if (name.back() == '/')
        return true;
    const std::string extension = lowerExtension(name);
    if (extension != "txt" && extension != "csv" && extension != "xlsx" && extension != "xls" && extension != "zip") {
        note_(memberShown, "skipped: not a pinout file");
        return true;
    }
    // Unpacked straight into the memory file, so that a large member is held once.
    sheets::MemoryText memory;
    std::string head;
    try {
        // The throw leaves read at once, partway through a member, as soon as the running total
        // for the whole walk passes maxBytes_.
        archive.read(index, sheets::ReadLimits::kArchiveMemberBytes, [&](std::string_view piece) {
            bytes_ += piece.size();
            if (bytes_ > maxBytes_)
                throw TooMuchUnpacked();
            // head keeps only the first kHeadBytes: after pieces of 3000 and 2000 bytes it holds
            // 3000 + 1096 = 4096, and later pieces add nothing.
            head.append(piece.substr(0, std::min(piece.size(), kHeadBytes - head.size())));
            memory.append(piece);
        });
    } catch (const TooMuchUnpacked&) {
        stopped_ = true;
        refusal_(
            memberShown, "refused: the archive unpacks to more than " + amountOf(maxBytes_) + " in all (a zip bomb?)");
        return false;
    } catch (const sheets::SpreadsheetError& error) {
        refusal_(shown, std::string("refused: ") + error.what());
        return false;
    }
    return convertMember(memory, head, memberShown, fileNameOf(name), nested);
}

bool ArchiveMembers::convertMember(const sheets::MemoryText& memory, const std::string& head, const std::string& shown,
    const std::string& outputName, bool nested)
{
    // The memory file is reached by a path through its descriptor, so fileKindOf, ZipArchive and
    // SpreadsheetText can open it by name.
    const std::string path = memoryPath(memory);
    const sheets::FileKind kind = sheets::fileKindOf(path);
    try {
        // A zip named .xls* goes on to the spreadsheet reader without being opened as an archive.
        // An inner zip holding xl/workbook.xml falls through to that reader too.
        if (kind == sheets::FileKind::Zip && !lowerExtension(outputName).starts_with("xls")) {
            const auto inner = sheets::ZipArchive::openFile(path);
            if (!inner.find("xl/workbook.xml")) {
                if (!nested)
                    return walkArchive(inner, shown, true);
                note_(shown, "skipped: archives are read one level deep");
                return true;
            }
        }
        if (kind == sheets::FileKind::Text && head.find('\0') != std::string::npos) {
            note_(shown, "skipped: not a pinout file");
            return true;
        }
        // text wraps the memory file's descriptor, with ARCHIVE/MEMBER as its shown path, for the
        // layout check and for conversion.
        kelvane::SubstituteText text{memory.descriptor(), kelvane::fromUtf8(shown), {}};
        if (kind == sheets::FileKind::Text && !kelvane::looksLikePinout(text)) {
            note_(shown, "skipped: no pinout layout recognised");
            return true;
        }
        // A name is claimed only once the member is about to be converted, so skipped members
        // leave it free. The set spans nested archives, whose outputs share one folder.
        if (!outputNames_.insert(outputName).second) {
            refusal_(shown, "refused: an earlier member has the same file name");
            return false;
        }
        if (kind == sheets::FileKind::Text)
            return convert_(shown, outputName, text);
        // Spreadsheets are read into text, using sheet_ when set. fullPath is then replaced so the
        // converter shows ARCHIVE/MEMBER rather than the descriptor path.
        const sheets::SpreadsheetText sheetText(path, kind, sheet_);
        text = sheetText.text();
        text.fullPath = kelvane::fromUtf8(shown);
        return convert_(shown, outputName, text);
    } catch (const sheets::SpreadsheetError& error) {
        refusal_(shown, error.what());
        return false;
    }
}

}  // namespace kelvane
