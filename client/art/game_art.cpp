#include "client/art/game_art.h"

#include <algorithm>

namespace pelmix {
namespace {

struct Look {
    std::string_view Type;
    std::string_view Color;
};

constexpr Look OtherGame{"other", "#46608f"};

// Each has its picture in assets/games/. A listed game's colour is in its descriptor; these are of the games to come.
constexpr Look Looks[] = {
    {"hokm", ""},
    {"hokm2n", ""},
    {"shelem", ""},
    {"pasur4barg", ""},
    {"hearts", ""},
    {"uno", ""},
    {"photo", "#2f9fe0"},
    {"ludu", ""},
    {"checkers", ""},
    {"atallo", ""},
    {"dot", ""},
    {"fekr", "#5b5fd6"},
    {"backgammon", ""},
    {"chess", ""},
    {"domino", ""},
    {"debarna", "#e07a3a"},
    {"mafia", ""},
    {"godfather", "#4b4458"},
    {"zodyak", "#33408f"},
    {"ironwarden", "#5f7d8c"},
    {"rorezared", "#c9402b"},
    {"shadowcouncil", "#5a3585"},
    {"billiard", ""},
    {"quiz", "#9a4fe0"},
    {"carom", "#c78a2a"},
    {"airsoccer", "#56a832"},
    {"coup", ""},
    {"arrowfell", "#6f9428"},
    {"monopoly", ""},
    {"vurovur", "#c2512f"},
    {"tank", "#6d7a3a"},
    {"zorv", "#39475c"},
    {"jh", "#ee6a5f"},
    {"singer", "#b13fc4"},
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
    const Look& look = LookOf(type);
    return std::string(look.Color.empty() ? OtherGame.Color : look.Color);
}

QStringList GameArt::types() const {
    QStringList types;
    for (const Look& look : Looks) types.append(ToQt(look.Type));
    return types;
}

}  // namespace pelmix
