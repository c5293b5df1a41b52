#include "chat/kit/rtl/line_flow.h"

#include <QChar>
#include <algorithm>

#include "chat/kit/rtl/letter_shaping.h"

namespace pelmix::rtl {
namespace {

// Code points from here on, emoji among them, belong to no class.
constexpr char32_t Unclassified = 0xFFFF;

bool IsRtl(char32_t c) {
    constexpr std::pair<char32_t, char32_t> Ranges[] = {
        {0x0591, 0x05F4}, {0x0600, 0x06FF}, {0x0870, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}};
    return std::ranges::any_of(Ranges, [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool IsNumber(char32_t c) {
    return c >= U'۰' && c <= U'۹';
}

bool IsEnglishOrNumber(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || IsNumber(c);
}

bool IsSymbol(char32_t c) {
    return c < Unclassified && QChar::isSymbol(c);
}

bool IsSign(char32_t c) {
    return IsSymbol(c) || (c < Unclassified && QChar::isPunct(c));
}

char32_t Mirrored(char32_t c) {
    constexpr std::u32string_view Pairs = U"()«»";
    const size_t place = Pairs.find(c);
    return place == Pairs.npos ? c : Pairs[place ^ 1];
}

// Whether a sign inside a line goes with the right-to-left text around it.
bool SignReadsRightToLeft(char32_t prev, char32_t sign, char32_t next) {
    // Persian digits lie in a right-to-left range, yet a decimal point must not split their number.
    if (IsNumber(prev) && IsNumber(next)) return false;
    const bool isStop = sign == U'.' || sign == U'،' || sign == U'؛';
    return (IsRtl(prev) && (IsRtl(next) || QChar::isSpace(next))) ||
           (QChar::isSpace(prev) && (isStop || IsRtl(next))) || (sign == U'_' && (IsRtl(prev) || IsRtl(next)));
}

bool SpaceJoinsLatinRun(char32_t prev, char32_t next) {
    return (IsEnglishOrNumber(prev) || IsSymbol(prev)) && (IsEnglishOrNumber(next) || IsSymbol(next));
}

}  // namespace

// The line is walked backwards. Left-to-right characters wait on a stack, which gives them back in their logical order.
void FixLineFlow(std::span<const MidEntry> line, int pStart, std::vector<DispEntry>& display) {
    std::vector<DispEntry> holder;
    const auto flushHolder = [&] {
        display.insert(display.end(), holder.rbegin(), holder.rend());
        holder.clear();
    };
    for (size_t k = line.size(); k-- > 0;) {
        const bool isFirst = k == 0;
        const bool isLast = k + 1 == line.size();
        const char32_t prev = isFirst ? 0 : line[k - 1].Val;
        const char32_t next = isLast ? 0 : line[k + 1].Val;
        DispEntry entry{.Val = line[k].Val, .CpStart = pStart + line[k].CpLocal, .Span = line[k].Span};

        if (IsSign(entry.Val)) {
            if (IsRtl(prev) || IsRtl(next)) entry.Val = Mirrored(entry.Val);
            if (isFirst && !isLast) {
                // An opening sign stands left of the run that follows it.
                display.push_back(entry);
                continue;
            }
            entry.Ltr = isLast || !SignReadsRightToLeft(prev, entry.Val, next);
        } else {
            entry.Ltr = entry.Val == U' ' ? SpaceJoinsLatinRun(prev, next) : IsEnglishOrNumber(entry.Val);
        }

        if (entry.Ltr) {
            holder.push_back(entry);
            continue;
        }
        flushHolder();
        if (entry.Val != ZWNJ && entry.Val != DROPPED) display.push_back(entry);
    }
    flushHolder();
}

}  // namespace pelmix::rtl
