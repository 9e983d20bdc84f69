#include "DedicatedUserPins.h"

#include <charconv>
#include <string>

#include "PackageRowReader.h"
#include "bytes/PaddedString.h"
#include "layouts/PinoutText.h"

namespace kelvane {
namespace {

// The pins "144-Pin TQFP" promises; nothing for a name without a count.
std::optional<std::int64_t> pinCountOf(std::string_view name)
{
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), count);
    const std::string_view rest = name.substr(static_cast<std::size_t>(end - name.data()));
    if (error != std::errc() || count < 1 || !(rest.starts_with("-Pin") || rest.starts_with(" Pin")))
        return std::nullopt;
    return count;
}

const PaddedString kUserPinName("IO");
// The table gives no banks: the user I/O pins are grouped on their own, apart
// from the dedicated pins without a bank.
const PaddedString kUserPinGroup("IO");

}  // namespace

DedicatedUserPins::Package& DedicatedUserPins::at(std::size_t index)
{
    if (index >= packages_.size())
        packages_.resize(index + 1);
    return packages_[index];
}

void DedicatedUserPins::package(std::size_t index, std::string_view name)
{
    Package& package = at(index);
    if (package.promised || package.unsound)
        return;
    // The names of pin counts are four digits at most, so that this stays small.
    package.promised = pinCountOf(name);
    if (package.promised)
        package.listed.assign(static_cast<std::size_t>(*package.promised), false);
}

void DedicatedUserPins::listed(std::size_t index, std::string_view number)
{
    Package& package = at(index);
    ++package.count;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (!package.promised || error != std::errc() || end != number.data() + number.size() || value < 1
        || value > *package.promised || package.listed[static_cast<std::size_t>(value - 1)]) {
        package.unsound = true;
        return;
    }
    package.listed[static_cast<std::size_t>(value - 1)] = true;
}

void DedicatedUserPins::stated(std::size_t index, std::int64_t count)
{
    at(index).stated = count;
}

void DedicatedUserPins::finish(PackagePinSink& sink)
{
    PaddedString number;
    for (std::size_t index = 0; index < packages_.size(); ++index) {
        const Package& package = packages_[index];
        if (!package.stated)
            continue;
        if (package.unsound || !package.promised || package.count + *package.stated != *package.promised) {
            sink.statedUserPins(index, *package.stated);
            continue;
        }
        for (std::size_t at = 0; at < package.listed.size(); ++at) {
            if (!package.listed[at]) {
                number.assign(std::to_string(at + 1));
                sink.pin(index, kUserPinGroup.view(), number.view(), kUserPinName.view(), {});
            }
        }
    }
}

}  // namespace kelvane
