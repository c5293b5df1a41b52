/*
 * Finds icons and colours among the games to come, with one shared pair for the rest.
 */
#include "client/art/game_art.h"

#include "games/games_to_come.h"
#include "protocol/game_descriptor.h"

namespace pelmix {
namespace {

constexpr char OtherIcon[] = "qrc:/qml/Pelmix/Art/games/other.svg";
constexpr char OtherColour[] = "#46608f";

// A game to come that has a picture.
const GameDescriptor* Drawn(std::string_view type) {
    // A game without an icon counts as not found, so GameColor passes over its own colour too.
    const GameDescriptor* game = GamesToCome().Find(type);
    return game && !game->Icon.empty() ? game : nullptr;
}

}  // namespace

std::string GameIconUrl(std::string_view type) {
    const GameDescriptor* game = Drawn(type);
    return game ? game->Icon : OtherIcon;
}

std::string GameColor(std::string_view type) {
    const GameDescriptor* game = Drawn(type);
    return game ? game->Colour : OtherColour;
}

QStringList GameArt::types() const {
    QStringList types;
    for (const GameDescriptor& game : GamesToCome().All()) {
        // The same condition as in Drawn, so a listed type gets its descriptor's icon.
        if (!game.Icon.empty()) types.append(ToQt(game.Key));
    }
    return types;
}

}  // namespace pelmix
