/*
 * Runs the finale in which three living players each choose whose hand to shake. The phase waits
 * for the choices that ProcessShakeHands writes on the seats, starts again a limited number of
 * times if someone has not chosen, and then kills until one side is left. The views sent after
 * that bring the game to its end.
 */
#include "games/mafia/server/night/handshake.h"

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

constexpr int MostRestarts = 3;

// True when the first two who chose each other are both citizens.
bool CitizensShookHands(const std::vector<Roll*>& finalists) {
    for (auto one = finalists.begin(); one != finalists.end(); ++one) {
        // Each pair is looked at once, and only a choice made in both directions counts as a
        // handshake.
        for (auto other = one + 1; other != finalists.end(); ++other) {
            if ((*one)->ShakeHands == (*other)->UserID && (*other)->ShakeHands == (*one)->UserID)
                return (*one)->IsCitizen() && (*other)->IsCitizen();
        }
    }
    return false;
}

// Players who chose nobody die first. If A and B are citizens who chose each other and C is a
// living Mafia member, C dies. Without such a handshake the citizens die.
void Decide(const std::vector<Roll*>& finalists) {
    for (Roll* player : finalists) {
        if (player->ShakeHands.empty()) player->Kill();
    }
    if (CitizensShookHands(finalists)) {
        // A Mafia member who chose nobody is already dead by now, so he is passed over here.
        const auto mafia =
            std::ranges::find_if(finalists, [](const Roll* player) { return player->IsMafia() && player->IsAlive(); });
        if (mafia != finalists.end()) (*mafia)->Kill();
        return;
    }
    for (Roll* player : finalists) {
        if (player->IsCitizen()) player->Kill();
    }
}

}  // namespace

Task<> ShakeHands(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::ShakeHands;
    SendDataToClinet(ctx);
    co_await ctx.Phases.WaitStep(ShakeHandsTime);

    // Players may have died or come back during the wait. With any number but three alive, the
    // game returns to the day.
    if (game.AlivePlayersCount() != HandshakePlayers) {
        game.GameTime = Times::Day;
        co_return ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
    }
    const std::vector<Roll*> finalists = game.GetAlivePlayers();
    const bool allChose =
        std::ranges::none_of(finalists, [](const Roll* player) { return player->ShakeHands.empty(); });
    // After the third restart the choices are judged as they stand, so a player who never chooses
    // cannot hold up the game.
    if (!allChose && game.KeyUsCount < MostRestarts) {
        ++game.KeyUsCount;
        ctx.Out.Announce(AdditionalAction::ResetShakeHand);
        co_return ctx.Phases.StartNewGamePhase(ShakeHands(ctx));
    }
    Decide(finalists);
    // One side is gone now, so these views end the game.
    SendDataToClinet(ctx);
}

void ProcessShakeHands(MafiaContext& ctx, Move& move) {
    // A later choice replaces the earlier one, so the last one before the time runs out counts.
    move.Sender.ShakeHands = move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
