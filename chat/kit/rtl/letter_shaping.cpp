#include "chat/kit/rtl/letter_shaping.h"

#include <algorithm>
#include <span>

namespace pelmix::rtl {
namespace {

// The sides on which a letter can join.
enum Joins { Neither, Before, Both };

// A letter's presentation forms follow its isolated one in this order.
enum Form { Isolated, Final, Initial, Medial };

struct Letter {
    char32_t Code;
    char32_t IsolatedForm;
    Joins Sides;
};

constexpr char32_t Tatweel = 0x0640;
constexpr char32_t Lam = 0x0644;
constexpr char32_t ArabicYeh = 0x064A;
constexpr char32_t PersianYeh = 0x06CC;
constexpr char32_t PersianZero = 0x06F0;

constexpr Letter Letters[] = {
    {0x0621, 0xFE80, Neither}, {0x0622, 0xFE81, Before}, {0x0623, 0xFE83, Before}, {0x0624, 0xFE85, Before},
    {0x0625, 0xFE87, Before},  {0x0626, 0xFE89, Both},   {0x0627, 0xFE8D, Before}, {0x0628, 0xFE8F, Both},
    {0x0629, 0xFE93, Before},  {0x062A, 0xFE95, Both},   {0x062B, 0xFE99, Both},   {0x062C, 0xFE9D, Both},
    {0x062D, 0xFEA1, Both},    {0x062E, 0xFEA5, Both},   {0x062F, 0xFEA9, Before}, {0x0630, 0xFEAB, Before},
    {0x0631, 0xFEAD, Before},  {0x0632, 0xFEAF, Before}, {0x0633, 0xFEB1, Both},   {0x0634, 0xFEB5, Both},
    {0x0635, 0xFEB9, Both},    {0x0636, 0xFEBD, Both},   {0x0637, 0xFEC1, Both},   {0x0638, 0xFEC5, Both},
    {0x0639, 0xFEC9, Both},    {0x063A, 0xFECD, Both},   {0x0641, 0xFED1, Both},   {0x0642, 0xFED5, Both},
    {0x0643, 0xFED9, Both},    {0x0644, 0xFEDD, Both},   {0x0645, 0xFEE1, Both},   {0x0646, 0xFEE5, Both},
    {0x0647, 0xFEE9, Both},    {0x0648, 0xFEED, Before}, {0x0649, 0xFEEF, Before}, {0x067E, 0xFB56, Both},
    {0x0686, 0xFB7A, Both},    {0x0698, 0xFB8A, Before}, {0x06A9, 0xFB8E, Both},   {0x06AF, 0xFB92, Both},
    {0x06CC, 0xFBFC, Both},
};

// By the alef that follows the lam.
constexpr Letter LamAlefs[] = {
    {0x0622, 0xFEF5, Before}, {0x0623, 0xFEF7, Before}, {0x0625, 0xFEF9, Before}, {0x0627, 0xFEFB, Before}};

const Letter* Find(std::span<const Letter> table, char32_t code) {
    const auto found = std::ranges::find(table, code, &Letter::Code);
    return found == table.end() ? nullptr : &*found;
}

Joins SidesOf(char32_t code) {
    if (code == Tatweel) return Both;
    const Letter* letter = Find(Letters, code);
    return letter ? letter->Sides : Neither;
}

}  // namespace

std::u32string ShapeLetters(std::u32string text) {
    std::ranges::replace(text, ArabicYeh, PersianYeh);
    std::u32string shaped = text;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= U'0' && text[i] <= U'9') shaped[i] = PersianZero + (text[i] - U'0');
        const Letter* letter = Find(Letters, text[i]);
        if (!letter) continue;

        const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        const bool joinsBefore = i > 0 && letter->Sides != Neither && SidesOf(text[i - 1]) == Both;
        if (const Letter* ligature = text[i] == Lam ? Find(LamAlefs, next) : nullptr) {
            shaped[i] = ligature->IsolatedForm + (joinsBefore ? Final : Isolated);
            shaped[++i] = DROPPED;
        } else if (letter->Sides == Both && SidesOf(next) != Neither) {
            shaped[i] = letter->IsolatedForm + (joinsBefore ? Medial : Initial);
        } else {
            shaped[i] = letter->IsolatedForm + (joinsBefore ? Final : Isolated);
        }
    }
    return shaped;
}

}  // namespace pelmix::rtl
