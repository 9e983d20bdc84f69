#include "PaddedString.h"

namespace kelvane {

PaddedString& PaddedString::assign(std::string_view text)
{
    if (text.empty()) {
        bytes_.clear();
        return *this;
    }
    if (bytes_.capacity() < text.size() + kReadPadding)
        bytes_.reserve(text.size() + kReadPadding);
    bytes_.assign(text).append(kReadPadding, '\0');
    return *this;
}

}  // namespace kelvane
