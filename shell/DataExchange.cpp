/*
 * Copies a line edit's text into a string member, or back into the edit, as the exchange's
 * direction says.
 */
#include "DataExchange.h"

#include <QLineEdit>

#include "QtText.h"

namespace kelvane::shell {

void DataExchange::text(QLineEdit& control, std::u16string& member) const
{
    if (takeIn_)
        member = toU16(control.text());
    else
        control.setText(toQString(member));
}

}  // namespace kelvane::shell
