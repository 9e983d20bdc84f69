/*
 * Finds a part's family from the first of the vendor's rules whose prefix begins the name;
 * otherwise it returns no family name and the vendor's pinouts page.
 */
#include "PartFamily.h"

#include "VendorProfile.h"

namespace kelvane {

PartFamily partFamily(std::u16string_view part, Vendor vendor)
{
    for (const FamilyRule& rule : vendor->families) {
        if (part.starts_with(rule.prefix))
            return PartFamily{vendor->name, rule.name, rule.document};
    }
    return PartFamily{vendor->name, {}, vendor->pinoutsPage};
}

}  // namespace kelvane
