// The shooter's match modes as the players read them.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pelmix {

// A mode by its name on the wire ("TDM"); a mode of no known name keeps that name.
inline std::string_view ShooterModeShownName(std::string_view mode) {
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"TDM", "نبرد تیمی"}, {"FFA", "همه علیه همه"}, {"CTF", "تصرف پرچم"}, {"SND", "خرابکاری"},
        {"CP", "تصرف نقطه"},  {"GR", "مسابقه اسلحه"},  {"BR", "بتل رویال"},  {"ELIM", "حذفی"},
        {"DM", "تخریب"},      {"KC", "تایید کشته"},
    };
    for (const auto& [wire, shown] : Names) {
        if (wire == mode) return shown;
    }
    return mode;
}

// A mode in which every player plays for himself, by its name on the wire in any case ("GR", "gr").
inline bool ShooterOneTeamMode(std::string_view mode) {
    constexpr std::array<std::string_view, 3> OneTeamModes = {"FFA", "GR", "BR"};
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::ranges::any_of(OneTeamModes, [&](std::string_view one) {
        return one.size() == mode.size() &&
               std::ranges::equal(one, mode, [&](char a, char b) { return upper(a) == upper(b); });
    });
}

}  // namespace pelmix
