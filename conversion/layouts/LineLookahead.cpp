#include "LineLookahead.h"

#include <utility>

#include "files/FileError.h"
#include "files/TextLineReader.h"

namespace kelvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineLookahead::LineLookahead(TextLineReader& reader)
    : reader_(reader)
{
}

std::optional<PaddedView> LineLookahead::peek(std::size_t index)
{
    while (held_.size() <= index) {
        if (ended_ || failure_ || held_.size() >= kMaxLines || heldChars_ >= kMaxChars)
            return std::nullopt;
        direct_ = false;
        HeldLine line;
        try {
            line.flag = readLine(line.text);
        } catch (const FileError&) {
            // Raised in file order, when the conversion reaches this line.
            failure_ = std::current_exception();
            return std::nullopt;
        }
        if (!line.flag && reader_.atEndOfData()) {
            ended_ = true;
            return std::nullopt;
        }
        // Spreadsheets' "CSV UTF-8" starts with a byte-order mark, which is no
        // part of the first line's text.
        if (!firstLineRead_ && line.text.view().text().starts_with(kByteOrderMark))
            line.text = PaddedString(std::string(line.text.view().text().substr(kByteOrderMark.size())));
        firstLineRead_ = true;
        heldChars_ += line.text.size();
        held_.push_back(std::move(line));
    }
    return held_[index].text.view();
}

bool LineLookahead::atEnd() const noexcept
{
    return replayed_ == held_.size() && !failure_ && (ended_ || reader_.atEndOfData());
}

bool LineLookahead::nextAfterLookahead(PaddedView& line)
{
    if (replayed_ < held_.size()) {
        current_ = std::move(held_[replayed_]);
        line = current_.text.view();
        const bool flag = current_.flag;
        if (++replayed_ == held_.size()) {
            held_.clear();
            held_.shrink_to_fit();
            replayed_ = 0;
            heldChars_ = 0;
        }
        return flag;
    }
    // The last line handed out is no longer in use.
    current_ = HeldLine{};
    if (failure_) {
        direct_ = !ended_;
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
    if (ended_) {
        line = PaddedView();
        return false;
    }
    direct_ = true;
    return reader_.ReadLine(line);
}

bool LineLookahead::readLine(PaddedString& copy)
{
    PaddedView bytes;
    const bool flag = reader_.ReadLine(bytes);
    copy.assign(bytes);
    // The copy is what is kept: a long line is not held twice while the rest is read.
    reader_.releaseLongLine();
    return flag;
}

}  // namespace kelvane
