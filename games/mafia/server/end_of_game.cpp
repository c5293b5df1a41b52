/*
 * Decides when a side has won, and closes the game with or without a result. FindWinner only reads
 * the seats; EndGame stores, rates and hands the lists to the room, while EndGameWithoutResult
 * cancels. Both endings test IsOver first and then close the context, so a later call does
 * nothing. DisConnect marks a leaver as dead and cancels once no connected human is left in the
 * seats.
 */
#include "games/mafia/server/end_of_game.h"

#include "protocol/profile_records.h"

namespace pelmix::mafia {
namespace {

// With this few players left, a wolf or an independent cannot be stopped any more.
constexpr int FinalPlayers = 3;

constexpr Duration ShortestRatedGame = 20min;
constexpr Duration ShortestRatedLargeGame = 30min;
constexpr std::size_t LargeGameSeats = 16;

// A game with robots is never rated. Otherwise its length decides, by the number of seats: 15
// seats need 20 minutes, 16 need 30. Moderators' seats count too.
bool IsRated(const MafiaContext& ctx) {
    const MafiaGame& game = ctx.Game;
    const Duration shortest = game.RollList.size() < LargeGameSeats ? ShortestRatedGame : ShortestRatedLargeGame;
    return !game.CheckRobotExist() && ctx.Time.UtcNow() - game.StartGameTime >= shortest;
}

// Independents win one by one, so only the living members of Group3 share that win. For another
// side its dead members win too, and so do the moderators.
bool HasWon(const Roll& seat, Group winner) {
    if (winner == Group::Group3) return seat.group == winner && seat.IsAlive();
    return seat.group == winner || seat.IsModerator();
}

std::vector<DataHolder> Participants(const MafiaGame& game, const UserIds& ids) {
    std::vector<DataHolder> participants;
    for (const std::string& id : ids) participants.push_back({id, GetRollName(game.GetRoll(id)->Name)});
    return participants;
}

}  // namespace

// The order of the tests is the order of precedence: wolves, then independents, then mafia against
// citizens.
std::optional<Group> FindWinner(const MafiaGame& game) {
    const int mafia = game.AlivePlayersCount(Group::Mafia);
    const int citizens = game.AlivePlayersCount(Group::Citizen);
    const int independents = game.AlivePlayersCount(Group::Group3);
    const int wolves = game.AlivePlayersCount(Group::Gorgine);
    const int others = mafia + citizens + independents;
    const int alive = others + wolves;

    if (alive == 0) {
        // With nobody alive, the first of these sides with a count above zero takes the game.
        // Citizens are not among them, so they cannot win this way.
        for (const Group side : {Group::Mafia, Group::Gorgine, Group::Group3}) {
            if (game.GetCount(side) > 0) return side;
        }
        return Group::None;
    }
    // While a wolf lives no other side can win. Two wolves against three others play on; against
    // two they win.
    if (wolves > 0) return alive <= FinalPlayers || wolves >= others ? std::optional(Group::Gorgine) : std::nullopt;
    if (independents > 0 && alive <= FinalPlayers) return Group::Group3;
    if (independents > 0 || game.IsExistRoll(Rolls::JackSparrow, true)) return std::nullopt;
    if (mafia == 0) return Group::Citizen;
    // Equality is enough for the mafia: 2 against 2 is a win, 2 against 3 goes on.
    return mafia >= citizens ? std::optional(Group::Mafia) : std::nullopt;
}

void EndGame(MafiaContext& ctx, Group winner) {
    if (ctx.IsOver()) return;
    // Must come before Close, since EndGameWithoutResult tests IsOver and closes the context
    // itself.
    if (winner == Group::None) return EndGameWithoutResult(ctx);
    ctx.Close();

    const MafiaGame& game = ctx.Game;
    UserIds winners = game.UserIdsWhere([&](const Roll& seat) { return HasWon(seat, winner); });
    // Moderators are never losers. When Group3 wins they are in neither list.
    UserIds losers = game.UserIdsWhere([&](const Roll& seat) { return !HasWon(seat, winner) && !seat.IsModerator(); });
    // Saving does not depend on the game's length, so it happens before the lists of an unrated
    // game are emptied.
    if (!game.CheckRobotExist() && !winners.empty() && !losers.empty()) {
        ctx.Room.Records().SaveGame(Participants(game, winners), Participants(game, losers), game.ClanID);
    }
    if (!IsRated(ctx)) {
        winners.clear();
        losers.clear();
    } else if (!game.ClanID.empty() && game.ClanID != NoClanId) {
        ctx.Room.Records().AddClanLevel(game.ClanID, static_cast<int>(game.RollList.size()));
    }
    // Called for unrated games too, with empty lists, so the room still learns that the game has
    // ended.
    ctx.Room.EndGame(winners, losers);
}

void EndGameWithoutResult(MafiaContext& ctx) {
    if (ctx.IsOver()) return;
    ctx.Close();
    ctx.Room.Cancel();
}

void RateJokerWin(MafiaContext& ctx, const std::string& jokerId) {
    if (ctx.IsOver() || IsExist(ctx.Game.JokerScoreSet, jokerId)) return;
    // Noted before the credit is given, so a second call for the same player stops at the test
    // above.
    ctx.Game.JokerScoreSet.push_back(jokerId);
    ctx.Room.Records().Credit({jokerId}, {}, {}, /*finish=*/false);
}

void DisConnect(MafiaContext& ctx, const std::string& userId) {
    MafiaGame& game = ctx.Game;
    if (ctx.IsOver()) return;
    Roll* seat = game.GetRoll(userId);
    // Read before the seat is changed below, which would make it false. A repeated exit, or that
    // of a dead player, therefore brings no fine.
    const bool walkedOut = seat && !seat->ExitInGame && seat->IsAlive();
    if (seat) {
        seat->ExitInGame = true;
        seat->Kill();
    }

    const auto isGone = [&](const Roll& other) {
        return other.IsRobot() || other.ExitInGame || !ctx.Room.IsConnected(other.UserID);
    };
    // Comes before the fine, so the last human to leave a game that is then cancelled is not
    // fined.
    if (std::ranges::all_of(game.RollList, isGone)) return EndGameWithoutResult(ctx);
    if (walkedOut && !game.CheckRobotExist() && !game.FreeExit) ctx.Room.Records().UserFine(userId);
    // One who leaves while he holds the floor gives it up at once, so the next one speaks without waiting out his time.
    if (seat && game.Nobat == userId) ctx.Phases.EndCountdown();
}

}  // namespace pelmix::mafia
