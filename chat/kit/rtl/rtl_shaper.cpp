#include "chat/kit/rtl/rtl_shaper.h"

#include <QList>
#include <algorithm>

#include "chat/kit/rtl/letter_shaping.h"
#include "chat/kit/rtl/line_flow.h"

namespace pelmix::rtl {
namespace {

constexpr char32_t SHADDA = 0x0651;
constexpr int None = -1;

bool IsTashkeel(char32_t c) {
    return (c >= 0x064B && c <= 0x0653) || c == 0x0670 || (c >= 0xFC5E && c <= 0xFC63);
}

// The one form that stands for a shadda and this mark; 0 when there is none.
char32_t ShaddaCombo(char32_t mark) {
    constexpr std::u32string_view Marks = U"\u064C\u064D\u064E\u064F\u0650\u0670";
    constexpr char32_t FirstCombination = 0xFC5E;
    const size_t place = Marks.find(mark);
    return place == Marks.npos ? 0 : FirstCombination + static_cast<char32_t>(place);
}

// Diacritics are kept out of the shaping, so that they never break the joining of the letters around them.
std::vector<MidEntry> ShapeEntries(std::u32string text) {
    std::u32string letters = text;
    std::erase_if(letters, IsTashkeel);
    letters = ShapeLetters(std::move(letters));
    auto shaped = letters.begin();
    for (char32_t& c : text) {
        if (!IsTashkeel(c)) c = *shaped++;
    }

    std::vector<MidEntry> entries;
    for (int i = 0; i < std::ssize(text); i += entries.back().Span) {
        const char32_t next = i + 1 < std::ssize(text) ? text[i + 1] : 0;
        const char32_t combined = text[i] == SHADDA ? ShaddaCombo(next) : 0;
        entries.push_back(
            {.Val = combined ? combined : text[i], .CpLocal = i, .Span = combined || next == DROPPED ? 2 : 1});
    }
    return entries;
}

float MeasureRange(std::span<const MidEntry> entries, const MeasureWidth& measure) {
    QString text;
    for (const MidEntry& entry : entries) {
        if (entry.Val != ZWNJ && entry.Val != DROPPED) text += QChar::fromUcs4(entry.Val);
    }
    return text.isEmpty() ? 0 : measure(text);
}

// The spaces at which lines end.
std::vector<size_t> WrapLines(std::span<const MidEntry> entries, float wrapWidth, const MeasureWidth& measure) {
    std::vector<size_t> breaks;
    if (wrapWidth <= 1 || !measure) return breaks;
    size_t start = 0;
    // Past the last space that the line could break at; the same as `start` while it has none.
    size_t scan = 0;
    while (true) {
        const size_t space = std::ranges::find(entries.subspan(scan), U' ', &MidEntry::Val) - entries.begin();
        if (scan > start && MeasureRange(entries.subspan(start, space - start), measure) > wrapWidth - 1) {
            breaks.push_back(scan - 1);
            start = scan;
        } else if (space + 1 < entries.size()) {
            scan = space + 1;
        } else {
            return breaks;
        }
    }
}

DispEntry LineBreak(int cpStart, int span) {
    return {.Val = U'\n', .CpStart = cpStart, .Span = span, .Ltr = true, .NewLine = true};
}

void ShapeParagraph(std::u32string text, int pStart, float wrapWidth, const MeasureWidth& measure,
                    std::vector<DispEntry>& display) {
    const std::vector<MidEntry> shaped = ShapeEntries(std::move(text));
    const std::span entries(shaped);
    size_t start = 0;
    for (const size_t space : WrapLines(entries, wrapWidth, measure)) {
        FixLineFlow(entries.subspan(start, space - start), pStart, display);
        display.push_back(LineBreak(pStart + entries[space].CpLocal, entries[space].Span));
        start = space + 1;
    }
    FixLineFlow(entries.subspan(start), pStart, display);
}

// For each boundary between code points, the boundary between drawn entries where its caret stands.
std::vector<int> MapLogicalBoundaries(const std::vector<DispEntry>& display, int cpCount) {
    const int dispCount = static_cast<int>(display.size());
    std::vector<int> cover(cpCount + 1, None);
    for (int d = dispCount - 1; d >= 0; --d) std::fill_n(cover.begin() + display[d].CpStart, display[d].Span, d);
    // The entry of the first drawn code point at or after each boundary.
    std::vector<int> ahead = cover;
    for (int k = cpCount - 1; k >= 0; --k) {
        if (ahead[k] == None) ahead[k] = ahead[k + 1];
    }

    const auto map = [&](int before, int after) {
        if (before == None || display[before].NewLine)
            return after == None ? dispCount : after + (display[after].Ltr ? 0 : 1);
        if (display[before].Ltr) return before + 1;
        return after != None && display[after].Ltr && !display[after].NewLine ? after : before;
    };
    std::vector<int> boundaries;
    for (int k = 0, before = None; k <= cpCount; ++k) {
        boundaries.push_back(map(before, ahead[k]));
        if (cover[k] != None) before = cover[k];
    }
    return boundaries;
}

int MapDisplayBoundaryCp(const std::vector<DispEntry>& display, size_t p) {
    const DispEntry* right = p < display.size() ? &display[p] : nullptr;
    const DispEntry* left = p > 0 ? &display[p - 1] : nullptr;
    const auto isDrawn = [](const DispEntry* entry) { return entry && !entry->NewLine; };
    const auto endOf = [](const DispEntry* entry) { return entry->CpStart + entry->Span; };
    if (isDrawn(right)) return right->Ltr ? right->CpStart : endOf(isDrawn(left) && left->Ltr ? left : right);
    if (isDrawn(left)) return left->Ltr ? endOf(left) : left->CpStart;
    if (right) return right->CpStart;
    return left ? endOf(left) : 0;
}

// Where each code point of the text starts in UTF-16, and then its end.
std::vector<int> UnitStarts(std::u32string_view text) {
    std::vector<int> starts{0};
    for (const char32_t c : text) starts.push_back(starts.back() + (QChar::requiresSurrogates(c) ? 2 : 1));
    return starts;
}

// A map of code-point boundaries as a map of UTF-16 carets; a caret inside a surrogate pair counts as after it.
std::vector<int> InUnits(const std::vector<int>& boundaries, const std::vector<int>& fromStarts,
                         const std::vector<int>& toStarts) {
    std::vector<int> carets;
    for (size_t i = 0; i < boundaries.size(); ++i) carets.resize(fromStarts[i] + 1, toStarts[boundaries[i]]);
    return carets;
}

}  // namespace

RtlShapeResult RtlShaper::Shape(const QString& logical, float wrapWidth, const MeasureWidth& measureWidth) {
    const QList<uint> codes = logical.toUcs4();
    const std::u32string text(codes.begin(), codes.end());
    std::vector<DispEntry> display;
    display.reserve(text.size());
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        ShapeParagraph(text.substr(start, end - start), static_cast<int>(start), wrapWidth, measureWidth, display);
        if (end < text.size()) display.push_back(LineBreak(static_cast<int>(end), 1));
        start = end + 1;
    }

    std::u32string drawn;
    for (const DispEntry& entry : display) drawn += entry.Val;
    std::vector<int> displayBoundaries;
    for (size_t p = 0; p <= display.size(); ++p) displayBoundaries.push_back(MapDisplayBoundaryCp(display, p));
    const std::vector<int> cpU16Start = UnitStarts(text);
    const std::vector<int> dispU16Start = UnitStarts(drawn);

    RtlShapeResult result{.Logical = logical,
                          .LogicalToDisplay = InUnits(MapLogicalBoundaries(display, static_cast<int>(text.size())),
                                                      cpU16Start, dispU16Start),
                          .DisplayToLogical = InUnits(displayBoundaries, dispU16Start, cpU16Start)};
    // One by one: a whole-text conversion would drop a leading byte-order mark, and the carets with it.
    for (const char32_t c : drawn) result.Display += QChar::fromUcs4(c);
    return result;
}

QString RtlShaper::ShapeDisplayOnly(const QString& logical) {
    return Shape(logical).Display;
}

}  // namespace pelmix::rtl
