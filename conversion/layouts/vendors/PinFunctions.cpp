#include "PinFunctions.h"

#include <algorithm>

#include "NoteMarks.h"
#include "RecordCells.h"
#include "layouts/PinoutText.h"

namespace kelvane {
namespace {

// A cell lists its functions as "DATA1, ASDO" or over lines.
bool endsFunction(char c)
{
    return c == ',' || c == ';' || c == '\r' || c == '\n';
}

// A function is one word of a signal's letters: a cell's remark ("see note",
// "N/A") or a quoted fragment is none.
bool isFunction(std::string_view word)
{
    if (word.empty() || word.size() > 48 || word == "-" || word == "N/A" || word == "NA" || word == "None")
        return false;
    return std::none_of(word.begin(), word.end(), [](char c) { return c == ' ' || c == '\t' || c == '"'; });
}

void addFunctions(std::vector<std::string_view>& functions, std::string_view cell)
{
    // Most rows leave most of their function columns empty or "-".
    if (cell.size() <= 1 && (cell.empty() || cell[0] == '-'))
        return;
    for (std::size_t at = 0; at <= cell.size();) {
        std::size_t end = at;
        while (end < cell.size() && !endsFunction(cell[end]))
            ++end;
        const std::string_view word = withoutNoteMarks(trimBlanks(cell.substr(at, end - at)));
        if (isFunction(word) && std::find(functions.begin(), functions.end(), word) == functions.end())
            functions.push_back(word);
        at = end + 1;
    }
}

}  // namespace

void PinFunctions::takeRow(const RecordCells& cells, const std::vector<std::size_t>& columns)
{
    functions_.clear();
    for (const std::size_t column : columns)
        addFunctions(functions_, cells[column]);
}

PaddedView PinFunctions::nameOf(PaddedView name, std::string_view group)
{
    const std::size_t row = functions_.size();
    if (!group.empty())
        addFunctions(functions_, group);
    if (functions_.empty())
        return name;
    const std::string_view base = trimBlanks(name.text());
    joined_.assign(base);
    for (const std::string_view function : functions_) {
        if (function == base || joined_.size() + 1 + function.size() > kLongestName)
            continue;
        joined_.push_back('/');
        joined_.append(function);
    }
    functions_.resize(row);
    if (joined_.size() == base.size())
        return name;
    named_.assign(joined_);
    return named_.view();
}

}  // namespace kelvane
