// The shooter's match modes as the players read them.
#pragma once

#include <string_view>
#include <utility>

namespace pelmix {

// A mode by its name on the wire ("TDM"); a mode of no known name keeps that name.
inline std::string_view ZorvModeShownName(std::string_view mode) {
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

}  // namespace pelmix
