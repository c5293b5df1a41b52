#include "client/art/game_art.h"

#include <algorithm>

namespace pelmix {
namespace {

struct Look {
    std::string_view Type;
    std::string_view Color;
};

constexpr Look OtherGame{"other", "#46608f"};

// The games to come, each with its picture in assets/games/. A listed game's icon and colour are in its descriptor.
constexpr Look Looks[] = {
    {"godfather", "#4b4458"}, {"zodyak", "#33408f"}, {"tank", "#6d7a3a"}, {"jh", "#ee6a5f"}, {"singer", "#b13fc4"},
};

const Look& LookOf(std::string_view type) {
    const Look* found = std::ranges::find(Looks, type, &Look::Type);
    return found == std::end(Looks) ? OtherGame : *found;
}

}  // namespace

std::string GameIconUrl(std::string_view type) {
    return "qrc:/qml/Pelmix/Art/games/" + std::string(LookOf(type).Type) + ".svg";
}

std::string GameColor(std::string_view type) {
    return std::string(LookOf(type).Color);
}

QStringList GameArt::types() const {
    QStringList types;
    for (const Look& look : Looks) types.append(ToQt(look.Type));
    return types;
}

}  // namespace pelmix
