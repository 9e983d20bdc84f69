#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

class PackagePinSink;

// A table of dedicated pins lists every pin but the user I/O pins, whose count
// its footer states. Where the package's name gives its pin count ("144-Pin
// TQFP") and the numbers listed and the count stated make it up, the numbers
// 1..N left out are the user I/O pins.
class DedicatedUserPins {
public:
    // The package of this name that pins of index go to.
    void package(std::size_t index, std::string_view name);
    void listed(std::size_t index, std::string_view number);
    void stated(std::size_t index, std::int64_t count);
    // Gives each package's user I/O pins to sink, named "IO", in number order,
    // where the counts make up the package; else tells sink the count stated,
    // as the footer gave it, for the converter to warn about.
    void finish(PackagePinSink& sink);

private:
    struct Package {
        std::optional<std::int64_t> promised;
        std::optional<std::int64_t> stated;
        std::vector<bool> listed;
        std::int64_t count = 0;
        // A number listed that is no whole number 1..N, or listed twice: the
        // numbers left out are then not known.
        bool unsound = false;
    };
    Package& at(std::size_t index);

    std::vector<Package> packages_;
};

}  // namespace kelvane
