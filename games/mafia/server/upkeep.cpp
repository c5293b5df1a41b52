/*
 * Applies the rules that depend on the state of the table rather than on a player's action: deaths
 * that follow from other deaths, investigations that lapse, players gone too long and the
 * surrogate's inheritance. They change the seats directly, and nothing here runs on a timer, so a
 * rule falls due at the first broadcast after its condition holds. The linked deaths are settled
 * before the disconnected are removed, so a removal in one run pulls others along in the next.
 */
#include "games/mafia/server/upkeep.h"

namespace pelmix::mafia {
namespace {

constexpr Duration LongestDisconnection = 5min;

// A player removed by the moderator is dead as well, but such a death does not pass along a spell.
bool DiedInPlay(const Roll* player) {
    return player && !player->IsAlive() && !player->killByGod;
}

// Jack Sparrow dies with the player who carries his spell.
void FollowSparrowSpells(MafiaGame& game) {
    Roll* jack = game.GetRoll(Rolls::JackSparrow);
    if (jack && !jack->MyTarget.empty() && DiedInPlay(game.GetRoll(jack->MyTarget.front()))) jack->Kill();
    for (const Roll& player : game.RollList) {
        Roll* enchanter = game.GetRoll(player.JacSparowUserId);
        if (enchanter && DiedInPlay(&player)) enchanter->Kill();
    }
}

void DropInvestigationOfTheDead(MafiaGame& game) {
    const auto isDeadSuspect = [](const Roll& seat) {
        return seat.ComeToVottingWithInvestigatorShot && !seat.IsAlive();
    };
    if (std::ranges::none_of(game.RollList, isDeadSuspect)) return;
    game.SetForAll(&Roll::ComeToVottingWithInvestigatorShot, false);
    game.SetForAll(&Roll::ComeToRemoveingPlayerWithInvestigator, false);
    Roll* investigator = game.GetRoll(Rolls::investigator);
    // The use is given back only if it was spent, so the count does not rise above 1 here.
    if (investigator && investigator->investigatorCount == 0) investigator->investigatorCount = 1;
}

void RemoveIfLongGone(MafiaContext& ctx, Roll& player) {
    if (!player.IsLivingPlayer() || player.ExitInGame || player.IsRobot()) return;
    if (ctx.Room.IsConnected(player.UserID)) {
        player.SetDisconnectTime = false;
        return;
    }
    const DateTime now = ctx.Time.UtcNow();
    // The clock starts at the first broadcast that finds him gone, and later ones leave it alone.
    // Gone at 12:00, he survives a broadcast at 12:04 and is removed by one at 12:05. Reconnecting
    // clears the flag, so the next absence counts from its own start.
    if (!std::exchange(player.SetDisconnectTime, true)) player.DisconnectTime = now;
    if (now - player.DisconnectTime < LongestDisconnection) return;
    if (!ctx.Game.FreeExit) ctx.Room.Records().UserFine(player.UserID);
    player.Kill();
}

// The surrogate carries on his dead target's role where that left off. His life and the marks on him stay his own.
void TakeOverIfDue(const MafiaGame& game, Roll& heir) {
    if (heir.Name != Rolls::surrogate || !heir.IsAlive() || heir.MyTarget.empty()) return;
    const Roll* dead = game.GetRoll(heir.MyTarget.front());
    if (!dead || dead->IsAlive() || !dead->IsOneOf({Rolls::Detective, Rolls::Blacksmith, Rolls::Herbalist})) return;

    heir.TakeRole(dead->Name);
    // He goes on with the dead player's count and bans instead of a fresh set. Having lost the
    // surrogate's name, he does not pass the first check again.
    heir.ContOfUseAbbility = dead->ContOfUseAbbility;
    heir.GavePoisonTo = dead->GavePoisonTo;
    heir.NotSelectUsersForTarget = dead->NotSelectUsersForTarget;
    heir.MyTarget.clear();
    heir.SurrogateShield = false;
    heir.IsComenToDefence = false;
    heir.IsTargetOfKanes = false;
}

}  // namespace

void RunUpkeep(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    FollowSparrowSpells(game);
    DropInvestigationOfTheDead(game);
    for (Roll& player : game.RollList) {
        if (!player.IsAlive()) player.IHaveFakeWeaponFromRifleman = false;
        RemoveIfLongGone(ctx, player);
    }
    // A second pass, so that a target removed in the loop above is inherited in this run,
    // whichever of the two sits first.
    for (Roll& player : game.RollList) TakeOverIfDue(game, player);
}

void SendReminders(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    if (game.GameTime == Times::Night && game.IsNattoiiNight && game.GetCount(Group::Mafia) > 0) {
        ctx.Out.Announce(AdditionalAction::WakeupNato);
    }
    const bool isMorning = game.GameTime == Times::Day || game.GameTime == Times::VottingTimeForInvestigator;
    if (isMorning && game.BulletproofWantToGetGameQuery) ctx.Out.Announce(AdditionalAction::GameQuery);
}

}  // namespace pelmix::mafia
