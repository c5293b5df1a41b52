/*
 * Turns the day number and the state of the seats into a speaking order, and from it finds who
 * speaks and who is shown as next. GetTurnOrderIndices lays out the seats, InTurnOrder filters
 * them by a test, and the lookups pick from the filtered list. Nothing is cached, so a changed
 * seat flag counts from the next call. GiveFloor puts a choice into effect: it writes Nobat, sends
 * the view and waits.
 */
#include "games/mafia/server/day/turn_order.h"

#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

// Odd days run forward and even days from 2 on run backward. The separate test for days below 2
// matters for day 0, which is even but still runs forward.
int GetDayDirection(int currentDay) {
    return currentDay < 2 || currentDay % 2 == 1 ? 1 : -1;
}

// From day 2 on, the first seat follows a cycle of four days. With 10 seats, days 2, 3, 4 and 5
// open at 9, 5, 4 and 0. With a single seat the last entry is -1, which GetCircularIndex brings
// back to 0.
int GetDayStartIndex(int currentDay, int seats) {
    const int firstSeats[] = {0, seats - 1, seats / 2, seats / 2 - 1};
    return currentDay <= 1 ? 0 : firstSeats[(currentDay - 1) % std::ssize(firstSeats)];
}

// The remainder of a negative number is not positive in C++, hence the added count and the second
// remainder: -1 of 10 gives -1, then 9. The count must not be zero.
int GetCircularIndex(int index, int count) {
    return (index % count + count) % count;
}

bool MaySpeak(const Roll& seat) {
    return MafiaGame::IsPlayerValidForTurn(&seat);
}

bool IsYetToSpeak(const Roll& seat) {
    return MaySpeak(seat) && !seat.IsTalkedToday;
}

std::string FirstOf(const UserIds& players) {
    return players.empty() ? std::string() : players.front();
}

// An id that is not in the list gives the position past its end, for which NextOf returns an empty
// id.
std::string After(const UserIds& players, const std::string& userId) {
    return NextOf(players, std::ranges::find(players, userId) - players.begin());
}

// Looks once round the table from the current speaker.
std::string GetVisualNextPlayer(const MafiaGame& game, const std::string& currentUserId) {
    if (!game.GetRoll(currentUserId)) return {};
    // The current speaker stays in the list even when he is already marked as having talked,
    // because his place is where the search starts.
    const UserIds waiting =
        InTurnOrder(game, [&](const Roll& seat) { return IsYetToSpeak(seat) || seat.UserID == currentUserId; });
    const std::string next = After(waiting, currentUserId);
    // After the last entry the search wraps to the front. With C, D, A waiting and A speaking, C
    // is shown; if A is alone in the list, nobody is.
    return next.empty() && waiting.size() > 1 ? waiting.front() : next;
}

// Returns a reference to one of two existing lists, so the result must not outlive either
// argument.
const UserIds& OrDefenders(const MafiaGame& game, const UserIds& players) {
    return players.empty() ? game.PlayersComeToDefence : players;
}

// Those who speak one after another in the running phase.
UserIds SpeakersOfPhase(const MafiaGame& game) {
    switch (game.GameTime) {
        case Times::DefenseTime: return OrDefenders(game, game.UsersComeToVotting);
        case Times::VottingForRemovePlayer: return OrDefenders(game, game.UsersComedToRemoveVotting);
        case Times::VottingTimeForInvestigator:
            return InTurnOrder(game, [](const Roll& seat) {
                return seat.ComeToVottingWithInvestigatorShot || seat.SecendDefenceInVottingWithInvestigatorShot ||
                       seat.ComeToRemoveingPlayerWithInvestigator;
            });
        case Times::Namaiandeh_1_Speak: return {game.Namaiandeh_1_Userid, game.Namaiandeh_2_UserId};
        case Times::SpeakSelectCoverOfTargetOfNamaiandeh:
            return {game.CoverOfTargetOfNamaiandeh_1, game.CoverOfTargetOfNamaiandeh_2};
        case Times::SpeakTargetOfNamaiandeh:
            if (game.GameSenario == Senario::Namaiandeh) return {game.TargetOfNamaiandeh_1, game.TargetOfNamaiandeh_2};
            // std::function can call a pointer to a data member, so the flag itself serves as the
            // test.
            return InTurnOrder(game, &Roll::IAmAdjectiveTarget);
        case Times::CoverSpecking:
        case Times::TargetSpecking: {
            UserIds picked;
            for (const ShotSystem2Data& pick : game.CoverTargetUserIds) picked.push_back(pick.TargetId);
            return picked;
        }
        case Times::SelectCover:
        case Times::SelectTarget:
        case Times::SelectCoverOrTarget: return game.PlayersComeToDefence;
        default: return {};
    }
}

}  // namespace

// Example with 10 seats on day 4: the order is 4, 3, 2, 1, 0, 9, 8, 7, 6, 5.
std::vector<int> GetTurnOrderIndices(const MafiaGame& game) {
    const int seats = static_cast<int>(game.RollList.size());
    const int first = GetDayStartIndex(game.CurrentDay, seats);
    std::vector<int> order;
    for (int place = 0; place < seats; ++place)
        order.push_back(GetCircularIndex(first + GetDayDirection(game.CurrentDay) * place, seats));
    return order;
}

std::string StartSpeekingFromMe(const MafiaGame& game) {
    return FirstOf(InTurnOrder(game, MaySpeak));
}

std::string GetNextEligiblePlayerForTurn(const MafiaGame& game) {
    return FirstOf(InTurnOrder(game, IsYetToSpeak));
}

std::string GetNextPlayerUserIdAfterMe(const MafiaGame& game, const std::string& currentUserId) {
    // Challenges outrank the usual order. A pending one names the next speaker outright; during an
    // active one the talk resumes with the first seat still waiting, wherever the current speaker
    // sits.
    if (!game.PendingChallengeUserId.empty()) return game.PendingChallengeUserId;
    if (!game.ActiveChallengeUserId.empty()) return GetNextEligiblePlayerForTurn(game);
    if (game.GameTime == Times::Day) return GetVisualNextPlayer(game, currentUserId);
    return After(SpeakersOfPhase(game), currentUserId);
}

Task<> GiveFloor(MafiaContext& ctx, std::string userId, std::string nextPlayer, float seconds, TurnLength length) {
    // Set before the wait, because votes that arrive during the turn are checked against Nobat.
    ctx.Game.Nobat = std::move(userId);
    SendDataToClinet(ctx, nextPlayer, seconds);
    co_await (length == TurnLength::Fixed ? ctx.Phases.WaitStep(seconds) : ctx.Phases.WaitTurn(seconds));
}

// Adding to the index is deliberate: subtracting 1 from the size of an empty list would wrap to a
// huge unsigned number.
std::string NextOf(const UserIds& players, std::size_t index) {
    return index + 1 < players.size() ? players[index + 1] : std::string();
}

UserIds InTurnOrder(const MafiaGame& game, const std::function<bool(const Roll&)>& test) {
    UserIds players;
    for (const int seat : GetTurnOrderIndices(game)) {
        if (test(game.RollList[seat])) players.push_back(game.RollList[seat].UserID);
    }
    return players;
}

// The list is the coroutine's own copy, so the order stays as it was on entry while the turns run.
Task<> GiveFloorInTurn(MafiaContext& ctx, UserIds speakers, float seconds, TurnLength length) {
    for (std::size_t i = 0; i < speakers.size(); ++i)
        co_await GiveFloor(ctx, speakers[i], NextOf(speakers, i), seconds, length);
}

}  // namespace pelmix::mafia
