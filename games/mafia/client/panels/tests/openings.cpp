/*
 * Brings a table to a chosen moment of the day before a test uses its controls. ByDay starts the
 * second day's talk, and InPhase builds on it to start any given phase. The election and the
 * defence are then played through with real votes, sent as the floor passes from player to player.
 * Except for ByDay, these functions return an opening that does nothing until it is called with a
 * table.
 */
#include "games/mafia/client/panels/tests/openings.h"

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/scenarios/scenarios.h"

namespace pelmix::mafia {

void ByDay(Table& table) {
    table.SkipOpening();
    table.Game().CurrentDay = 2;
    table.StartTalk();
}

Opening InPhase(std::function<Task<>(MafiaContext&)> phase) {
    return [=](Table& table) {
        ByDay(table);
        // The new phase waits until something has reached p0, so the talk is under way before it
        // is replaced.
        table.AdvanceUntil([&] { return !table.Inbox["p0"].empty(); });
        table.Ctx().Phases.StartNewGamePhase(phase(table.Ctx()));
    };
}

Opening AfterElection(std::string first, std::string second) {
    return [=](Table& table) {
        InPhase(SelectNamaiandeh)(table);
        while (table.Game().Namaiandeh_2_UserId.empty()) {
            const std::string voter = table.Game().Nobat;
            const bool isEven = !voter.empty() && (voter.back() - '0') % 2 == 0;
            // Splits the votes by the last digit of the voter's id. With p4 and p0 as the pair, p2
            // votes for p4 and p5 for p0, while p4 himself is turned round to p0 instead of voting
            // for himself.
            table.Send(voter, Code::Vot, {isEven == (voter != first) ? first : second});
            table.AdvanceUntil([&] { return table.Game().Nobat != voter; });
        }
    };
}

Opening VotedIntoDefence(UserIds accused) {
    return [=](Table& table) {
        ByDay(table);
        const MafiaGame& game = table.Game();
        // The floor may still be his from the talk.
        const auto isUpForVote = [&](const UserIds& waiting) {
            return game.GameTime == Times::VottingTime && IsExist(waiting, game.Nobat) &&
                   table[game.Nobat].IsComedToVotting;
        };
        // The accused are struck off as their turn comes, so the order in which they are given
        // does not matter.
        for (UserIds waiting = accused; !waiting.empty();) {
            table.AdvanceUntil([&] { return isUpForVote(waiting); });
            // Copied, because game is a live reference and the floor may move on while the votes
            // are being sent.
            const std::string candidate = game.Nobat;
            std::erase(waiting, candidate);
            // Starts at 1, so p0, the player under test, casts no vote.
            for (int voter = 1; voter < std::ssize(game.RollList); ++voter)
                table.Send("p" + std::to_string(voter), Code::Vot, {candidate});
        }
    };
}

}  // namespace pelmix::mafia
