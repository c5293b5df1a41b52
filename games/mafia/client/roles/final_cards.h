// How the last-move cards are named and pictured, on the creation panel and at the table.
#pragma once

#include "games/mafia/model/scenarios.h"

namespace pelmix::mafia {

struct FinalCartFace {
    FinalCart Card;
    const char* Name;
    const char* Icon;

    int Number() const { return static_cast<int>(Card); }
};

inline constexpr FinalCartFace FinalCartFaces[] = {
    {FinalCart::BeautifulMind, "ذهن زیبا", "lightbulb"},
    {FinalCart::RevealIdentity, "افشای هویت", "account-card-details"},
    {FinalCart::Silence, "سکوت بره", "volume-off"},
    {FinalCart::Handcuffs, "دستبند", "link-variant"},
    {FinalCart::FaceOff, "تغییر چهره", "account-switch"},
    {FinalCart::RedCarpet, "فرش قرمز", "gavel"},
    {FinalCart::GreenWay, "مسیر سبز", "road-variant"},
    {FinalCart::RevealTheDead, "نبش قبر", "ghost"},
    {FinalCart::Insomnia, "بی‌خوابی", "sleep-off"},
};

}  // namespace pelmix::mafia
