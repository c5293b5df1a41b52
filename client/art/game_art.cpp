#include "client/art/game_art.h"

#include <algorithm>

namespace pelmix {
namespace {

struct Look {
    std::string_view Type;
    std::string_view Color;
};

constexpr Look OtherGame{"other", "#46608f"};

// Each has its picture in assets/games/.
constexpr Look Looks[] = {
    {"hokm", "#1f9d6b"},       {"hokm2n", "#139a9a"},        {"shelem", "#7c55d9"},   {"pasur4barg", "#d9622b"},
    {"hearts", "#e0457b"},     {"uno", "#e5a21d"},           {"photo", "#2f9fe0"},    {"ludu", "#4a6cf0"},
    {"checkers", "#b5532f"},   {"atallo", "#2c8a45"},        {"dot", "#cf5bb4"},      {"fekr", "#5b5fd6"},
    {"backgammon", "#a06a2c"}, {"chess", "#526a8f"},         {"domino", "#0f8fb0"},   {"debarna", "#e07a3a"},
    {"mafia", "#b3243c"},      {"godfather", "#4b4458"},     {"zodyak", "#33408f"},   {"ironwarden", "#5f7d8c"},
    {"rorezared", "#c9402b"},  {"shadowcouncil", "#5a3585"}, {"billiard", "#0e7d5a"}, {"quiz", "#9a4fe0"},
    {"carom", "#c78a2a"},      {"airsoccer", "#56a832"},     {"coup", "#8c2f6b"},     {"arrowfell", "#6f9428"},
    {"monopoly", "#16a394"},   {"vurovur", "#c2512f"},       {"tank", "#6d7a3a"},     {"zorv", "#39475c"},
    {"jh", "#ee6a5f"},         {"singer", "#b13fc4"},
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
