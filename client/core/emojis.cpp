/*
 * Holds the fixed sticker names and builds picture addresses from those names alone.
 */
#include "client/core/emojis.h"

#include <algorithm>

namespace pelmix {

std::span<const std::string_view> Emojies() {
    static constexpr std::string_view names[] = {"smile", "laugh", "love",  "cool",  "wink", "think",
                                                 "wow",   "cry",   "angry", "sleep", "rose", "tea"};
    // The span outlives the call only because the array is static.
    return names;
}

std::string EmojiShoter(std::string_view name) {
    // The match is exact, case included: "tea" passes, "Tea" gets an empty address.
    if (std::ranges::count(Emojies(), name) == 0) return {};
    return "qrc:/qml/Pelmix/Client/stickers/" + std::string(name) + ".svg";
}

}  // namespace pelmix
