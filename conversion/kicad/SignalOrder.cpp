#include "SignalOrder.h"

#include <string>

#include "AsciiDigit.h"
#include "NaturalOrder.h"

namespace kelvane {
namespace {

bool isPolarity(char16_t c)
{
    return c == u'P' || c == u'N' || c == u'p' || c == u'n';
}

// A name may join its pin's further functions with "/": IO/DIFFIO_L3p/DQ1L.
bool endsToken(std::u16string_view name, std::size_t at)
{
    return at == name.size() || name[at] == u'_' || name[at] == u'/' || isAsciiDigit(name[at]);
}

bool startsToken(std::u16string_view name, std::size_t at)
{
    return at == 0 || name[at - 1] == u'_' || name[at - 1] == u'/';
}

bool after(std::u16string_view name, std::size_t at, std::u16string_view word)
{
    return at >= word.size() && name.substr(at - word.size(), word.size()) == word;
}

// Where the P or N that tells a pair's two pins apart is: after the pair's index
// (IO_L1P, REFCLK0p), after RX, TX, CLK or REF (MGTXRXP0, HDTXN0, REFCLKP, VREFP), or ending
// the analog pairs VP, VN, DXP and DXN; npos for a name of no pair.
std::size_t polarityAt(std::u16string_view name)
{
    for (std::size_t at = 1; at < name.size(); ++at) {
        if (!isPolarity(name[at]) || !endsToken(name, at + 1))
            continue;
        if (isAsciiDigit(name[at - 1]) || after(name, at, u"RX") || after(name, at, u"TX") || after(name, at, u"CLK")
            || after(name, at, u"REF"))
            return at;
        if ((at == 1 && name[0] == u'V') || (after(name, at, u"DX") && startsToken(name, at - 2)))
            return at;
    }
    return std::u16string_view::npos;
}

bool isNegative(char16_t c)
{
    return c == u'N' || c == u'n';
}

// What the two pins of a pair share: the name up to the polarity, made P, the
// index right after it (MGTXRXP0) and the last word, the bank (_14). The words
// between may differ, as the functions a vendor adds to either pin do
// (IO_L3P_T0_DQS_PUDC_B_14 and IO_L3N_T0_DQS_EMCCLK_14), and so may the other
// functions joined by "/" (IO/DATA1/DIFFIO_RX_L1p and IO/DIFFIO_RX_L1n).
std::u16string pairKey(std::u16string_view name, std::size_t at)
{
    if (at == std::u16string_view::npos)
        return std::u16string(name);
    const std::size_t partStart = name.rfind(u'/', at);
    if (partStart != std::u16string_view::npos) {
        name.remove_prefix(partStart + 1);
        at -= partStart + 1;
    }
    name = name.substr(0, name.find(u'/', at));
    std::size_t indexEnd = at + 1;
    while (indexEnd < name.size() && isAsciiDigit(name[indexEnd]))
        ++indexEnd;
    std::u16string key(name.substr(0, indexEnd));
    key[at] = u'P';
    const std::size_t lastWord = name.rfind(u'_');
    if (lastWord != std::u16string_view::npos && lastWord >= indexEnd)
        key += name.substr(lastWord);
    return key;
}

}  // namespace

bool samePair(std::u16string_view a, std::u16string_view b)
{
    const std::size_t atA = polarityAt(a);
    const std::size_t atB = polarityAt(b);
    return atA != std::u16string_view::npos && atB != std::u16string_view::npos
        && isNegative(a[atA]) != isNegative(b[atB]) && naturalCompare(pairKey(a, atA), pairKey(b, atB)) == 0;
}

// Compared by a key: the name with its polarity made P, then P before N, then the
// name itself; a name of no pair is its own key. Keys keep the order strict and weak.
int signalCompare(std::u16string_view a, std::u16string_view b)
{
    const std::size_t atA = polarityAt(a);
    const std::size_t atB = polarityAt(b);
    if (const int keys = naturalCompare(pairKey(a, atA), pairKey(b, atB)))
        return keys;
    const bool negativeA = atA != std::u16string_view::npos && isNegative(a[atA]);
    const bool negativeB = atB != std::u16string_view::npos && isNegative(b[atB]);
    if (negativeA != negativeB)
        return negativeA ? 1 : -1;
    return naturalCompare(a, b);
}

}  // namespace kelvane
