#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "PaddedView.h"

namespace kelvane {

// A text of its own, kept with kReadPadding bytes after it.
class PaddedString {
public:
    PaddedString() = default;
    explicit PaddedString(std::string_view text) { assign(text); }

    // Takes no more memory than the text and its padding: a long line is not
    // held twice over.
    PaddedString& assign(std::string_view text);
    void clear() noexcept { bytes_.clear(); }

    std::size_t size() const noexcept { return bytes_.empty() ? 0 : bytes_.size() - kReadPadding; }
    bool empty() const noexcept { return bytes_.empty(); }
    std::size_t capacity() const noexcept
    {
        return bytes_.capacity() > kReadPadding ? bytes_.capacity() - kReadPadding : 0;
    }
    // Room for a text of size bytes, so that growing up to it moves nothing.
    void reserve(std::size_t size) { bytes_.reserve(size + kReadPadding); }
    // The text made size bytes long; bytes added are for the caller to write at data().
    void resize(std::size_t size)
    {
        if (size == 0)
            bytes_.clear();
        else
            bytes_.resize(size + kReadPadding);
    }
    char* data() noexcept { return bytes_.data(); }

    PaddedView view() const noexcept { return bytes_.empty() ? PaddedView() : PaddedView(bytes_.data(), size()); }
    std::string_view text() const noexcept { return view().text(); }

private:
    // The text and its padding, or nothing for an empty text.
    std::string bytes_;
};

}  // namespace kelvane
