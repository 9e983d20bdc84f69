#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "files/SubstituteText.h"

namespace kelvane::sheets {
class MemoryText;
class ZipArchive;
}  // namespace kelvane::sheets

namespace kelvane {

// True for a zip file that is no workbook: a vendor's archive of pinout files.
bool isVendorArchive(const std::string& path);
// The folder an archive's outputs go to by default: its path without ".zip".
std::string archiveFolderOf(const std::string& path);

// Walks a vendor's archive, handing each member that is a pinout file (text
// or spreadsheet, also in an archive one level down) to convert, from memory.
// Members are never unpacked to disk: each output is named after the member's
// own file name, flattened into the one folder, so no name leads outside it.
class ArchiveMembers {
public:
    // shown: ARCHIVE/MEMBER; outputName: the member's file name; false when it failed.
    using Convert = std::function<bool(
        const std::string& shown, const std::string& outputName, const kelvane::SubstituteText& text)>;
    // A member passed over (note) or refused (refusal), with the reason.
    using Tell = std::function<void(const std::string& shown, const std::string& why)>;

    ArchiveMembers(Convert convert, Tell note, Tell refusal, std::optional<std::string> sheet);
    // Asked before each member: when true, the walk stops there (the outputs
    // are full, and the member that filled them was told of as it failed).
    void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
    // The members, nested ones too, and the bytes unpacked that one walk may
    // take before it stops, refusing the member that passed them;
    // ReadLimits::kArchiveMembers and kArchiveBytes unless set.
    void limitTotals(std::size_t members, std::uint64_t bytes);
    // False when a member was refused or failed; raises SpreadsheetError when
    // the archive itself can't be read.
    bool walk(const std::string& archivePath);

private:
    bool walkArchive(const kelvane::sheets::ZipArchive& archive, const std::string& shown, bool nested);
    bool member(const kelvane::sheets::ZipArchive& archive, std::size_t index, const std::string& shown, bool nested);
    bool convertMember(const kelvane::sheets::MemoryText& memory, const std::string& head, const std::string& shown,
        const std::string& outputName, bool nested);

    Convert convert_;
    Tell note_;
    Tell refusal_;
    std::optional<std::string> sheet_;
    std::set<std::string> outputNames_;
    std::function<bool()> stop_;
    std::size_t maxMembers_;
    std::uint64_t maxBytes_;
    std::size_t members_ = 0;
    std::uint64_t bytes_ = 0;
    bool stopped_ = false;
};

}  // namespace kelvane
