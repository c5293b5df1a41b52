// Gives Persian and Arabic letters the joined forms that they take beside their neighbours.
#pragma once

#include <string>

namespace pelmix::rtl {

inline constexpr char32_t ZWNJ = 0x200C;
// Left in the slot of an alef that the lam before it has absorbed.
inline constexpr char32_t DROPPED = 0xFFFF;

// As many code points as it was given, with 0-9 as Persian digits. The text must hold no diacritics.
std::u32string ShapeLetters(std::u32string text);

}  // namespace pelmix::rtl
