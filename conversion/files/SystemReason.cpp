#include "SystemReason.h"

#include <cstring>

#include "Utf16.h"

namespace kelvane {

std::u16string systemReason(int error)
{
    if (error == 0)
        return {};
    std::u16string text = fromUtf8(std::strerror(error));
    if (text.size() > 1 && text[0] >= u'A' && text[0] <= u'Z' && !(text[1] >= u'A' && text[1] <= u'Z'))
        text[0] = static_cast<char16_t>(text[0] - u'A' + u'a');
    return text;
}

}  // namespace kelvane
