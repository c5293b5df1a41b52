// The small icons that game screens and lists share.
#pragma once

#include <string_view>

namespace pelmix::IconBank {

enum class IconName {
    Target,
    Defance,
    Doctor,
    Gun,
    Lock,
    Serch,
    Silence,
    FriendHand,
    Vakil,   ///< The lawyer.
    Zendan,  ///< The prison.
    Winner,
    Loser,
    Spider,
    PoliceDasband,  ///< Handcuffs.
    Cansel,
    Dead,
    Hand,
};

/// A name for the `Icon` control; empty for a number outside the enumeration.
std::string_view GetIcon(IconName name);

}  // namespace pelmix::IconBank
