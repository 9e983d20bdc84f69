#include "PackageFootprints.h"

#include "VendorProfile.h"

namespace kelvane {

PackageFootprint packageFootprint(Vendor vendor, std::u16string_view package)
{
    for (const FootprintRow& row : vendor->footprints) {
        if (row.package == package)
            return PackageFootprint{row.footprint, std::u16string(row.filter)};
    }
    if (package.empty())
        return {};
    // "-" and "_" in a package's name are written either way in footprints' names.
    std::u16string filter = std::u16string(vendor->name) + u"*" + std::u16string(package) + u"*";
    for (char16_t& c : filter) {
        if (c == u'-' || c == u'_')
            c = u'?';
    }
    return PackageFootprint{{}, std::move(filter)};
}

}  // namespace kelvane
