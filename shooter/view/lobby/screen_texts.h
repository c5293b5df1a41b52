// What the lobby's screens write alike: the module of their views, upper-case names, gun types and lock texts.
#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include "shooter/core/game_data.h"
#include "shooter/economy/economy.h"

namespace pelmix::lobby_screens {

inline constexpr const char* Module = "Pelmix.Shooter.LobbyScreens";

QStringList ToQtList(const std::vector<std::string>& texts);
std::string Upper(std::string_view text);
// A gun type's name split into words: "Machinegun" stays, "PurchasedOnly" would read "Purchased Only".
std::string_view GunTypeName(shooter::GunType type);
// The picture of a gun's kind that `FeedIcon` draws ("rifle", "knife"...), and the kind in upper case that the gun on
// its stand is built by; a gun's name says neither.
QString GunIcon(const shooter::zv_GunInfo& gun);
QString GunShape(const shooter::zv_GunInfo& gun);
// What a locked item shows: its coin price or "LEVEL {0}".
std::string LockText(const shooter::ZORVItemUnlockability& item, shooter::LockReason reason);

}  // namespace pelmix::lobby_screens
