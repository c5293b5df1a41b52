/*
 * Leads from the resolved night into the first phase of the day. PlayDawn runs first and is left
 * out after insomnia; StartDay then clears the night's marks, advances the day and picks one way
 * on: the handshake, the game query or FinishMorning. FinishMorning ends in turn with the
 * investigator's defence or the ordinary start of the day. Each wait sits between changes of
 * GameTime and Nobat, so these must be set before the clients are told.
 */
#include "games/mafia/server/night/morning.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/night/handshake.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float MafiaTalkSeconds = 24;
constexpr float AfterAnswersSeconds = 0.5f;
constexpr float DaybreakSeconds = 1;
constexpr float HandshakeSoundSeconds = 12;

bool LooksGuilty(const Roll& detective, Roll& suspect) {
    // Comes before the other tests, so an imposed detective still gets a guilty answer about these
    // two.
    if (suspect.IsOneOf({Rolls::Hannibal, Rolls::Shadow})) return true;
    if (suspect.Name == Rolls::Supporter || (suspect.IsSupporter && !suspect.SupporterBecameGodfather)) return false;
    if (!suspect.IsMafia() && suspect.Name != Rolls::Suspect) return false;
    // The clean record works for one inquiry. If two detectives ask about the same Mafia member,
    // the first is told he is innocent and the second gets the usual answer. It is used up even
    // when the Godfather's role or the detective's own state would have hidden the guilt anyway.
    const bool hadCleanRecord = std::exchange(suspect.GravenorQueryMostNegative, false);
    return suspect.Name != Rolls::Godfather && !hadCleanRecord && !detective.Imposed;
}

void AnswerDetectives(MafiaContext& ctx) {
    // The list is emptied before the loop, so the inquiry of a blocked detective is dropped and
    // not answered on a later morning.
    for (const DetectiveTargetInfo& inquiry : std::exchange(ctx.Game.DetectiveNightAction, {})) {
        const Roll& detective = *ctx.Game.GetRoll(inquiry.Sender);
        if (IsBlockedRollToTakeAction(detective)) continue;
        ctx.Out.AnswerInquiry(detective.UserID, LooksGuilty(detective, *ctx.Game.GetRoll(inquiry.Target)));
    }
}

void ResetForDay(MafiaGame& game, Roll& player) {
    if (std::exchange(player.HaveMaine, false)) --game.RemainingMineDefuses;
    player.MineOwnerUserId.clear();
    player.GuardIsProtectedMe = false;
    player.IsTargetOfBodyguard = false;
    player.bodyguardUserIdHaveTargeted.clear();
    // A ban on a repeated target outlasts the morning after it was set.
    if (!std::exchange(player.IgnoreResetTargetOfMagician, false)) player.MagicianCanNotTargetMe = false;
    // A ban set in night 2 with its ignore flag survives that morning, which clears only the flag.
    // The morning after night 3 then lifts the ban.
    if (!std::exchange(player.IgnoreResetTargetOfMatador, false)) player.MatadorCanNotTargetMe = false;
    // A hostage whose NightGetHostage is 3 is still held on the morning after night 3 and is freed
    // after night 4.
    if (player.NightGetHostage < game.CurrentNight) player.IsGetHostage = false;
}

}  // namespace

Task<> PlayDawn(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    if (game.SpeckingMafia) {
        // The talk borrows GameTime, and the old value is put back before the rest of the dawn
        // runs.
        const Times oldTime = std::exchange(game.GameTime, Times::MafiaSpecking);
        SendDataToClinet(ctx, AutoNextPlayer, MafiaTalkSeconds);
        co_await ctx.Phases.DelaySeconds(MafiaTalkSeconds);
        game.SpeckingMafia = false;
        game.GameTime = oldTime;
    }
    // ClearLastNight lowers this flag, so the sound is played at most once for each night opened.
    if (!std::exchange(game.IsPlayedStartDaySound, true)) {
        ctx.Out.Announce(Code::PlayAudio_StartDay, NoPlayer);
        co_await ctx.Phases.WaitStep(game.RoomWaitTime.StartDaySoundTime);
    }
    AnswerDetectives(ctx);
    co_await ctx.Phases.DelaySeconds(AfterAnswersSeconds);
}

Task<> StartDay(MafiaContext& ctx, bool isInSomnia) {
    MafiaGame& game = ctx.Game;
    for (Roll& player : game.RollList) ResetForDay(game, player);
    // The exchange stands on the left so that it runs every morning: the first night ends here
    // even though it brings no query.
    const bool isQueryDue = !std::exchange(game.IsFirstNight, false) && CanGetGameQueryWithoutBulletroof(game);
    game.GameTime = Times::Day;
    ++game.CurrentDay;
    game.IsNightCounted = false;
    game.InSomnia = false;
    game.Nobat = isQueryDue ? NoPlayer : StartSpeekingFromMe(game);
    co_await ctx.Phases.DelaySeconds(DaybreakSeconds);

    if (!game.CommanderQuery.empty()) {
        ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::CommanderQuery, "", game.CommanderQuery),
                                                game.UserIdsOf(Rolls::Commander));
    }
    // The handshake goes before a query that is due, and insomnia suppresses only the query.
    if (game.AlivePlayersCount() == HandshakePlayers) {
        ctx.Out.Announce(Code::PlayAudio_ShakeHands, AutoNextPlayer);
        co_await ctx.Phases.DelaySeconds(HandshakeSoundSeconds);
        ctx.Phases.StartNewGamePhase(ShakeHands(ctx));
    } else if (isQueryDue && !isInSomnia) {
        ctx.Phases.StartNewGamePhase(GetGameQuery(ctx));
    } else {
        co_await FinishMorning(ctx);
    }
}

Task<> FinishMorning(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    if (game.IsExistRoll(Rolls::FreemasonryModerator) || game.IsExistRoll(Rolls::Freemasonry)) {
        game.GameTime = Times::WakeUpFreemasonry;
        game.Nobat = NoSinglePlayer;
        SendDataToClinet(ctx, AutoNextPlayer, game.FreemasonTime);
        co_await ctx.Phases.WaitStep(game.FreemasonTime);
        game.GameTime = Times::Day;
    }
    // Asked once, because a negative answer may also drop the case and give a use back.
    if (CheckInvestigation(game)) co_return ctx.Phases.StartNewGamePhase(DefenceForInvestigator(ctx));
    StartTripleOrChangeNobat(ctx);
}

bool CheckInvestigation(MafiaGame& game) {
    const UserIds suspects = game.UserIdsWhere(&Roll::ComeToVottingWithInvestigatorShot);
    // An empty list passes this test too, and the result is then false without any change. With
    // two suspects of whom one is dead, the code goes on below: both lose their mark and an
    // investigatorCount of 0 becomes 1.
    if (std::ranges::all_of(suspects, [&](const std::string& id) { return game.GetRoll(id)->IsAlive(); }))
        return !suspects.empty();
    for (Roll& seat : game.RollList) {
        seat.ComeToVottingWithInvestigatorShot = false;
        if (seat.Name == Rolls::investigator) ++seat.investigatorCount;
    }
    return false;
}

}  // namespace pelmix::mafia
