#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>

namespace kelvane {

// How many bytes past its end a PaddedView may be read: two blocks of 16, so
// that a short text is looked at as two blocks and any text copied a block at
// a time without asking where its memory ends.
inline constexpr std::size_t kReadPadding = 32;

// Text followed in memory by at least kReadPadding bytes that may be read,
// whatever they hold. Only the storage that keeps that promise makes one
// (PaddedString, PaddedBuffer, PaddedArray), and any part of one keeps it too,
// so a text without the padding can't reach a function that reads past its end.
class PaddedView {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    // Empty, in memory that may be read.
    constexpr PaddedView() noexcept = default;

    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    char operator[](std::size_t at) const noexcept { return data_[at]; }
    std::string_view text() const noexcept { return {data_, size_}; }
    operator std::string_view() const noexcept { return text(); }

    // Bytes [from, from + count), which lie within the text.
    PaddedView part(std::size_t from, std::size_t count) const noexcept { return {data_ + from, count}; }
    // As string_view's substr, but a start past the end gives the empty text at the end.
    PaddedView substr(std::size_t from, std::size_t count = npos) const noexcept
    {
        from = std::min(from, size_);
        return {data_ + from, std::min(count, size_ - from)};
    }
    // True where inside lies within the text, as a value found in it does.
    bool holds(std::string_view inside) const noexcept
    {
        // Compared in the order std::less_equal keeps also for pointers into other memory.
        const std::less_equal<const char*> notAfter;
        return notAfter(data_, inside.data()) && notAfter(inside.data() + inside.size(), data_ + size_);
    }

    friend bool operator==(PaddedView a, std::string_view b) noexcept { return a.text() == b; }

private:
    friend class PaddedString;
    friend class PaddedBuffer;
    template <std::size_t Size>
    friend class PaddedArray;

    constexpr PaddedView(const char* data, std::size_t size) noexcept
        : size_(size)
        , data_(data)
    {
    }

    static constexpr char kNoText[kReadPadding] = {};

    // In string_view's order, so that one turns into the other in place.
    std::size_t size_ = 0;
    const char* data_ = kNoText;
};

}  // namespace kelvane
