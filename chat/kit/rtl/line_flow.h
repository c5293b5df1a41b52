// Puts one line of shaped characters into the order in which they are drawn, from left to right.
#pragma once

#include <span>
#include <vector>

namespace pelmix::rtl {

// One shaped character, in logical order. It stands for `Span` code points of its paragraph, from `CpLocal` on.
struct MidEntry {
    char32_t Val;
    int CpLocal;
    int Span;
};

// One drawn character. `CpStart` counts from the start of the whole text.
struct DispEntry {
    char32_t Val;
    int CpStart;
    int Span;
    bool Ltr;
    bool NewLine = false;
};

// Appends the line to `display`; `pStart` is the first code point of its paragraph.
void FixLineFlow(std::span<const MidEntry> line, int pStart, std::vector<DispEntry>& display);

}  // namespace pelmix::rtl
