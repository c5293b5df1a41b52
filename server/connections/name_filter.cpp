/*
 * Decides whether a name holds a forbidden word by reducing both to the same bare form and
 * searching for one inside the other. The constructor reduces the built-in and the further words
 * once, with the very function that each name passes through later, so a plain search of the UTF-8
 * text is enough.
 */
#include "server/connections/name_filter.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace pelmix {
namespace {

constexpr std::string_view ForbiddenWords[] = {
    "کیر",  "کوس",      "جنده",      "کص",    "کثافت", "احمق", "بیشعور", "عوضی",   "آشغال",    "لعنتی", "لاشی",
    "نکبت", "حرومزاده", "خدانگهدار", "خدافظ", "ولایت", "قمار", "اسلامی", "جمهوری", "شرط بندی", "شرطی",  "خواهر",
    "مادر", "شرت",      "ناموس",     "مامان", "ابجی",  "آبجی", "گایید",  "گایدم",  "size",
};

struct LookAlike {
    UChar32 From;
    UChar32 To;
};

// Arabic forms of Persian letters, then digits that pass for Latin letters.
constexpr LookAlike LookAlikes[] = {
    {0x0643, 0x06A9}, {0x064A, 0x06CC}, {0x0629, 0x0647}, {0x0623, 0x0627}, {0x0625, 0x0627}, {0x0624, 0x0648},
    {0x0626, 0x06CC}, {0x0622, 0x0627}, {0x06C0, 0x0647}, {'0', 'o'},       {'1', 'i'},       {'3', 'e'},
    {'4', 'a'},       {'5', 's'},       {'7', 't'},       {'8', 'b'},
};

// Maps once and doesn't look the result up again, so each `To` has to be a final form itself.
UChar32 PlainForm(UChar32 letter) {
    const auto* found = std::ranges::find(LookAlikes, letter, &LookAlike::From);
    return found == std::end(LookAlikes) ? letter : found->To;
}

}  // namespace

NameFilter::NameFilter(const std::vector<std::string>& furtherWords) {
    const auto add = [this](std::string_view word) {
        // A word of punctuation alone, such as "...", reduces to nothing. An empty text is found
        // in every name, so keeping it would refuse them all.
        if (std::string normalized = NormalizeForFilter(word); !normalized.empty()) {
            _normalizedForbiddenWords.push_back(std::move(normalized));
        }
    };
    std::ranges::for_each(ForbiddenWords, add);
    std::ranges::for_each(furtherWords, add);
}

bool NameFilter::IsNameInvalid(std::string_view name) const {
    const std::string normalized = NormalizeForFilter(name);
    return std::ranges::any_of(_normalizedForbiddenWords,
                               [&](const std::string& word) { return normalized.find(word) != std::string::npos; });
}

std::string NameFilter::NormalizeForFilter(std::string_view text) {
    const auto given = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString kept;
    UChar32 previous = 0;
    for (int32_t at = 0; at < given.length(); at = given.moveIndex32(at, 1)) {
        // Mapping comes before the comparison with the previous letter, so "o0" also shrinks to
        // one "o", and "S1Z3" becomes "size".
        const UChar32 letter = PlainForm(u_tolower(given.char32At(at)));
        // `previous` moves only with a kept letter, so repeats are seen across blanks and signs:
        // "a-a" gives "a".
        if (u_isalnum(letter) && letter != previous) {
            kept.append(letter);
            previous = letter;
        }
    }
    std::string normalized;
    return kept.toUTF8String(normalized);
}

}  // namespace pelmix
