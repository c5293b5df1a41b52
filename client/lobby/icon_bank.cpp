/*
 * Turns an icon's enumerator into the string that names its picture, by searching a compile-time
 * table from top to bottom.
 */
#include "client/lobby/icon_bank.h"

#include <utility>

namespace pelmix::IconBank {

std::string_view GetIcon(IconName name) {
    using enum IconName;
    // Each pair carries its own key, so the order is free, but an enumerator left out here would
    // come back as an empty name.
    constexpr std::pair<IconName, std::string_view> Icons[] = {
        {Target, "target"},
        {Defance, "shield"},
        {Doctor, "stethoscope"},
        {Gun, "crosshairs-gps"},
        {Lock, "lock"},
        {Serch, "magnify"},
        {Silence, "volume-off"},
        {FriendHand, "human-greeting"},
        {Vakil, "scale-balance"},
        {Zendan, "grid"},
        {Winner, "trophy"},
        {Loser, "emoticon-sad"},
        {Spider, "bug"},
        {PoliceDasband, "link-variant"},
        {Cansel, "close-circle"},
        {Dead, "ghost"},
        {Hand, "hand-pointing-right"},
    };
    for (const auto& [known, icon] : Icons) {
        if (known == name) return icon;
    }
    return {};
}

}  // namespace pelmix::IconBank
