/*
 * Chooses a pawn by going down a list of preferences and stopping at the first that an offered
 * pawn meets. A capture comes first, then a ladder, the home column and a safe square; ladders and
 * safe squares are asked about only in snakes and ladders. After that certain landings are
 * avoided. Chance is used in the last case alone.
 */
#include "games/dice/ludu/robot.h"

#include <algorithm>

namespace pelmix::ludu {

std::optional<SelectablePawnInfo> ChoosePawn(const Table& table, int client, int dice, Random& chance) {
    const std::vector<SelectablePawnInfo>& offered = table.Clients[client].selectablePawnsInfo;
    std::vector<SelectablePawnInfo> own;
    std::ranges::copy_if(offered, std::back_inserter(own), [](const auto& offer) { return !offer.IsTeammatePawn; });
    // A teammate's pawn is considered only when no own pawn is offered, and then the first offer
    // is taken unweighed.
    if (own.empty()) {
        if (offered.empty()) return std::nullopt;
        return offered.front();
    }
    const auto destination = [&](const SelectablePawnInfo& offer) {
        return table.GetDestination(client, offer.PawnIndex, dice);
    };
    const auto first = [&](auto good) -> std::optional<SelectablePawnInfo> {
        const auto found = std::ranges::find_if(own, good);
        if (found == own.end()) return std::nullopt;
        return *found;
    };
    int bestKills = 0;
    std::optional<SelectablePawnInfo> killer;
    for (const SelectablePawnInfo& offer : own) {
        const int kills = table.CanKill(client, offer.PawnIndex, dice);
        // Strictly greater: zero kills picks nobody, and a tie stays with the earlier offer, so 1,
        // 2, 2 picks the second.
        if (kills > bestKills) {
            bestKills = kills;
            killer = offer;
        }
    }
    if (killer) return killer;
    const bool snl = table.SnakesAndLadders;
    const ClientColor color = table.Clients[client].clientColor;
    if (snl)
        if (auto ladder = first([&](const auto& offer) { return Values::IsLadderFoot(destination(offer)); }))
            return ladder;
    if (auto home = first([&](const auto& offer) {
            return table.CanMovePawn(client, offer.PawnIndex, dice) && InHomeColumn(color, destination(offer));
        }))
        return home;
    if (snl)
        if (auto safe = first([&](const auto& offer) { return Values::IsSafePoint(destination(offer)); })) return safe;
    if (!snl) {
        if (auto away = first([&](const auto& offer) {
                const int square = destination(offer);
                return square != 0 && square != 13 && square != 26 && square != 39;
            }))
            return away;
        return own.front();
    }
    if (auto away = first([&](const auto& offer) { return !Values::IsSnakeHead(destination(offer)); })) return away;
    // Reached when each own pawn would land on a snake's head. Next excludes its upper bound, so
    // the index stays in range.
    return own[static_cast<size_t>(chance.Next(0, static_cast<int>(own.size())))];
}

}  // namespace pelmix::ludu
