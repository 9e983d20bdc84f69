#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "PackageTitle.h"
#include "bytes/PaddedView.h"

namespace kelvane {

class LineChecksum;
class LineLookahead;

// Where the pins of a package table go, package by package.
class PackagePinSink {
public:
    virtual ~PackagePinSink() = default;
    // The index by which pins of the package of this name are given; occurrence
    // counts the columns of the same name before it in its title row, each of
    // which is a package of its own.
    virtual std::size_t packageIndex(std::string_view name, std::size_t occurrence) = 0;
    // One pin of a package, in file order, with the vendor's own type of it where
    // the table has a column for one; each view is valid during the call only.
    virtual void pin(std::size_t package, PaddedView bank, PaddedView number, PaddedView name, PaddedView kind) = 0;
    // The user I/O pins a footer row states for the package, which its rows leave out.
    virtual void statedUserPins(std::size_t /*package*/, std::int64_t /*count*/) {}
};

// Reads the rows below title to the end of the file, each title row met on the
// way starting a table of its own packages, and gives every pin to sink.
// Comment, note, preamble and footer lines give no pin, nor does a row without a
// name, nor a package's cell that is empty or "-". With titlesOnly, only the
// title rows are read, for the packages' names, and rows are passed over unread.
// Every line read goes into checksum when one is given. Returns the first line
// (counted from 0, the first line read here) of a record taken with a quoted
// cell that never closed, at the end of the file or after RecordJoiner::kMaxLines:
// the cells after its quote are lost or misread.
std::optional<std::uint64_t> readPackageRows(const PackageTitle& title, LineLookahead& lines, PackagePinSink& sink,
    bool titlesOnly = false, LineChecksum* checksum = nullptr);

}  // namespace kelvane
