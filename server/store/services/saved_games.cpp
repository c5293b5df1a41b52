/*
 * Answers a request for a player's games of the past week. It gathers the matching games from both
 * saved lists in the state, computes win statistics over all of them, and sends those back with
 * the newest ten. The gathered games are pointers into the state's lists, so these must not change
 * before the reply is filled.
 */
#include "server/store/services/saved_games.h"

#include "platform/text/numbers.h"
#include "server/store/calendar.h"

namespace pelmix::store {
namespace {

constexpr std::size_t GamesSent = 10;
constexpr char NarratorRole[] = "God";

struct Tally {
    int Wins = 0;
    int Games = 0;

    void Count(bool won) {
        Wins += won;
        ++Games;
    }

    /// "percentage|wins|games"
    std::string ToText() const {
        // Two wins in three games give "67|2|3". No games give "0|0|0", which avoids a division by
        // zero.
        return fmt::format("{}|{}|{}", Games == 0 ? 0 : RoundToInt(100.0 * Wins / Games), Wins, Games);
    }
};

// Returns a pointer into `side`, or null when the user is not in it.
const DataHolder* FindPlayer(const std::vector<DataHolder>& side, const Text& userId) {
    const auto found = std::ranges::find(side, userId, &DataHolder::userId);
    return found == side.end() ? nullptr : &*found;
}

// A saved game does not say which side was the Mafia, so the smaller side is taken for it.
std::string MafiaStatistics(const std::vector<const Model_SavedGame*>& games, const Text& userId) {
    Tally largerSide;
    Tally smallerSide;
    for (const Model_SavedGame* game : games) {
        const DataHolder* winner = FindPlayer(game->WinedUsserID, userId);
        // A player who is not among the winners must be among the losers, since the caller picked
        // only games that contain him. Games he narrated count for neither side.
        if ((winner ? winner : FindPlayer(game->LoserUsserID, userId))->type == NarratorRole) {
            continue;
        }
        const bool won = winner != nullptr;
        // He was on the smaller side when his result matches that side's. With 3 winners and 7
        // losers, a winner counts as smaller and a loser as larger.
        const bool smallerSideWon = game->WinedUsserID.size() < game->LoserUsserID.size();
        (won == smallerSideWon ? smallerSide : largerSide).Count(won);
    }
    // Six numbers in all, those of the larger side first.
    return largerSide.ToText() + "|" + smallerSide.ToText();
}

std::string PlainStatistics(const std::vector<const Model_SavedGame*>& games, const Text& userId) {
    Tally tally;
    for (const Model_SavedGame* game : games) {
        tally.Count(FindPlayer(game->WinedUsserID, userId) != nullptr);
    }
    return tally.ToText();
}

}  // namespace

void GetSavedGameInDb(StoreState& state, Net_GetSavedGame request, bool bySides) {
    // A request without a target asks for the requester's own games.
    if (request.TargeUserID.empty()) {
        request.TargeUserID = request.UserID;
    }
    const Text& target = request.TargeUserID;
    const DateTime oldest = state.Now() - Week;
    std::vector<const Model_SavedGame*> games;
    for (const auto* saved : {&state.SavedGames, &state.NewSavedGames}) {
        for (const Model_SavedGame& game : *saved) {
            if (game.TimeEnd >= oldest && game.GameType == request.GameType &&
                (FindPlayer(game.WinedUsserID, target) || FindPlayer(game.LoserUsserID, target))) {
                games.push_back(&game);
            }
        }
    }
    if (games.empty()) {
        return;
    }
    // Newest first, so the cut to ten below keeps the latest games.
    std::ranges::stable_sort(games, std::greater(), &Model_SavedGame::TimeEnd);
    request.Info = bySides ? MafiaStatistics(games, target) : PlainStatistics(games, target);
    for (const Model_SavedGame* game : games | std::views::take(GamesSent)) {
        request.SavedGameList.push_back(*game);
    }
    // Copied first, because the request is moved away in the same call that needs the id.
    const std::string requester = request.UserID;
    state.Replies.Send(std::move(request), requester);
}

}  // namespace pelmix::store
