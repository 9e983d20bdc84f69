#include "LineLookahead.h"

#include <utility>

#include "files/FileError.h"
#include "files/TextLineReader.h"

namespace kelvane {

LineLookahead::LineLookahead(TextLineReader& reader)
    : reader_(reader)
{
}

const std::string* LineLookahead::peek(std::size_t index)
{
    while (held_.size() <= index) {
        if (ended_ || failure_ || held_.size() >= kMaxLines || heldChars_ >= kMaxChars)
            return nullptr;
        HeldLine line;
        try {
            line.flag = readLine(line.text);
        } catch (const FileError&) {
            // Raised in file order, when the conversion reaches this line.
            failure_ = std::current_exception();
            return nullptr;
        }
        if (!line.flag && reader_.atEndOfData()) {
            ended_ = true;
            return nullptr;
        }
        heldChars_ += line.text.size();
        held_.push_back(std::move(line));
    }
    return &held_[index].text;
}

bool LineLookahead::atEnd() const noexcept
{
    return replayed_ == held_.size() && !failure_ && (ended_ || reader_.atEndOfData());
}

bool LineLookahead::next(std::string_view& line)
{
    if (replayed_ < held_.size()) {
        current_ = std::move(held_[replayed_].text);
        line = current_;
        const bool flag = held_[replayed_].flag;
        if (++replayed_ == held_.size()) {
            held_.clear();
            held_.shrink_to_fit();
            replayed_ = 0;
            heldChars_ = 0;
        }
        return flag;
    }
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    if (ended_) {
        line = {};
        return false;
    }
    return reader_.ReadLine(line);
}

bool LineLookahead::readLine(std::string& line)
{
    std::string_view bytes;
    const bool flag = reader_.ReadLine(bytes);
    line.assign(bytes);
    return flag;
}

}  // namespace kelvane
