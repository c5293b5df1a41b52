// What each role's help text says. The texts follow the rules in games/mafia/server: change them together.
#pragma once

#include <span>
#include <string_view>

#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

struct RollHelp {
    Rolls Roll = Rolls::None;
    std::string_view Summary;
    std::string_view Points;  // one to a line
    std::string_view Usage;
    bool HasAbility = true;  // without one, the points are the role's duties
};

inline constexpr std::string_view TapAtNight = "از شب دوم، در فاز شب روی صندلی بازیکن مورد نظر بزنید.";
inline constexpr std::string_view TapTwoAtNight = "از شب دوم، در فاز شب روی صندلی دو بازیکن بزنید.";
inline constexpr std::string_view TapTheDead =
    "در فاز شب روی صندلی یکی از بازیکنان خارج‌شده بزنید.";
inline constexpr std::string_view TapAndGuess =
    "از شب دوم، روی صندلی یک بازیکن بزنید و نقش او را از فهرست انتخاب کنید.";
inline constexpr std::string_view TapInTestament = "هنگام وصیت خود روی صندلی بازیکن مورد نظر بزنید.";
inline constexpr std::string_view WorksByItself =
    "نیازی به انجام کاری نیست؛ این ویژگی خودکار عمل می‌کند.";

std::span<const RollHelp> CitizenHelp();
std::span<const RollHelp> MafiaHelp();
// The independents, the wolves and the moderator.
std::span<const RollHelp> OutsiderHelp();

}  // namespace pelmix::mafia
