#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class RecordCells;

// The shapes of title rows whose packages are columns of their own.
enum class TableShape {
    IntelSideBySide,  // "Bank Number", "Pin Name/Function", two or more package columns
    IntelPerPackage,  // the same with one package column, a table per package in the file
    IntelDedicated,   // "Pin Name" first, then "84-Pin PLCC" columns of number lists; no bank
    Lattice,          // "Pin/Ball Function", "Bank", package columns; comma-separated
    LatticeTab,       // the same titles, iCE40's "Ball Function" or "FNC", or "Pin Name" and "Pin Type"; tab-separated
    Gowin,            // "Pin Name", "Function", "BANK", package columns ("QN48"); an empty cell for no pin
};

struct PackageColumn {
    std::size_t column;
    std::string name;                             // the column's title, line breaks and padding taken out
    std::optional<std::size_t> groupColumn = {};  // Intel's DQS group of the package's pins
};

// Whose words a title row is in; a table's title repeated further down must be
// in the same words.
enum class TitleWords { Intel, Lattice, Gowin };

// What a title row says: where the name, the bank and each package's numbers stand.
struct PackageTitle {
    TableShape shape = TableShape::IntelSideBySide;
    TitleWords words = TitleWords::Intel;
    char separator = '\t';
    std::size_t nameColumn = 0;
    std::optional<std::size_t> bankColumn;
    std::optional<std::size_t> kindColumn;  // iCE40's "Pin Type"
    // What else a pin does, in the order its name gains it: Intel's optional,
    // configuration, processor and transceiver channel functions, Lattice's dual function.
    std::vector<std::size_t> functionColumns;
    std::vector<PackageColumn> packages;
};

// True for a column title that names a package: "F256", "F256/U256", "E144 (4)",
// "CABGA381", "84-Pin PLCC", "780-Pin FineLine BGA", "(CB132) 132-Ball csBGA Ball Number".
bool isPackageName(std::string_view title);

// The title row that cells form, split at separator; nothing when they are no
// known vendor's title set.
std::optional<PackageTitle> readPackageTitle(const RecordCells& cells, char separator);

}  // namespace kelvane
