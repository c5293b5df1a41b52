// The trusted player's scenario: he is elected, marks two suspects and fires two guns, of which the Godfather has
// secretly loaded one.
#include <fmt/core.h>

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scenarios/steps.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

constexpr int MostRounds = 5;
constexpr int MostAttempts = 3;
constexpr std::size_t GunCount = 2;

constexpr float RoundOpeningSeconds = 5;
constexpr float GunOrderSeconds = 24;
constexpr float FiringSeconds = 15;

// Null when nobody is left to elect.
Task<Roll*> ElectTrustedPlayer(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    UserIds candidates = game.UserIdsWhere(&Roll::IsLivingPlayer);
    for (int round = 0; round < MostRounds; ++round) {
        game.GameTime = Times::VotingForSelectAdjective;
        game.Nobat.clear();
        game.SetForAll(&Roll::SelectedAdjective, false);
        game.SetForAll(&Roll::VotCount, 0);
        SendDataToClinet(ctx, AutoNextPlayer, RoundOpeningSeconds);
        ctx.Out.Announce(AdditionalAction::PlayAudio_VotingStartForSelectMotamed, NoPlayer);
        co_await ctx.Phases.WaitStep(RoundOpeningSeconds);

        // The leaders become the next round's candidates, so a tie narrows the field: of six
        // candidates with two in front, only those two stand again.
        candidates = co_await RunBallot(ctx, candidates);
        if (candidates.size() == 1) co_return game.GetRoll(candidates.front());
        if (candidates.empty()) {
            ctx.Out.NoticeToAll("رایگیری معتمد به نتیجه نرسید. رایگیری تکرار میشود...", TextIn::UserId);
            // Nobody got a vote, so the field is opened again to all who are alive now.
            candidates = game.UserIdsWhere(&Roll::IsLivingPlayer);
        } else {
            ctx.Out.NoticeToAll("رایگیری معتمد مساوی شد. رایگیری مجدد فقط بین نفرات مساوی...", TextIn::UserId);
        }
    }
    // After the last round the list is empty only if no living player is left. Otherwise the draw
    // is among those still tied or, when the last round brought no votes, among everybody alive.
    if (candidates.empty()) co_return nullptr;
    ctx.Out.NoticeToAll("به دلیل تساوی مکرر، یک نفر به صورت تصادفی انتخاب شد.", TextIn::UserId);
    co_return game.GetRoll(ctx.random.Pick(candidates));
}

// True once he has marked exactly two.
Task<bool> LetHimMarkSuspects(MafiaContext& ctx, const Roll& trusted) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::AdjectiveSpecking;
    // Counts the attempts that remain after the current one: 2, 1, 0 makes three turns, with a
    // notice after the first and the second failure.
    for (int attemptsLeft = MostAttempts - 1; attemptsLeft >= 0; --attemptsLeft) {
        co_await GiveFloor(ctx, trusted.UserID, AutoNextPlayer, game.SpeekTime, TurnLength::Fixed);
        if (game.UserIdsWhere(&Roll::IAmAdjectiveTarget).size() == GunCount) co_return true;
        // Marks add up within a turn, so they are wiped after a wrong number; otherwise one mark
        // left over and two new ones would make three and fail again.
        game.SetForAll(&Roll::IAmAdjectiveTarget, false);
        if (attemptsLeft > 0)
            ctx.Out.NoticeToAll(fmt::format(
                "معتمد باید حتما 2 نفر را انتخاب کند. {0} تلاش باقی مانده. زمان صحبت تمدید شد.", attemptsLeft));
    }
    ctx.Out.NoticeToAll(
        "معتمد پس از 3 بار تلاش نتوانست 2 تارگت را انتخاب کند. سناریوی معتمد لغو و رایگیری عادی آغاز میشود.");
    co_return false;
}

Task<> HearSuspectsAndAim(MafiaContext& ctx, const Roll& trusted) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::GodfatherSelectSortGunTime;
    // Nobody has the floor; the time is there for the choice of the real gun, which
    // `ProcessCapoSelectGunSort` stores.
    co_await GiveFloor(ctx, NoSinglePlayer, AutoNextPlayer, GunOrderSeconds, TurnLength::Fixed);

    const UserIds suspects =
        game.UserIdsWhere([](const Roll& seat) { return seat.IAmAdjectiveTarget && seat.IsAlive(); });
    game.GameTime = Times::SpeakTargetOfNamaiandeh;
    co_await GiveFloorInTurn(ctx, suspects, SpeakTargetOfNamaiandehTime, TurnLength::Fixed);

    game.GameTime = Times::AdjectiveFiringTime;
    co_await GiveFloor(ctx, trusted.UserID, AutoNextPlayer, FiringSeconds, TurnLength::Fixed);
    // Not earlier: `ProcessAdjectiveTargets2` checks each aim against these marks while he has the
    // floor to fire.
    game.SetForAll(&Roll::IAmAdjectiveTarget, false);
}

void Fire(MafiaContext& ctx, UserIds shots, int gunOrder) {
    if (shots.empty()) ctx.Out.NoticeToAll("معتمد هیچ گانی شلیک نکرد. هر دو گان هوایی در نظر گرفته شد.");
    if (shots.size() == 1) ctx.Out.NoticeToAll("معتمد فقط یک گان شلیک کرد. گان دوم هوایی در نظر گرفته شد.");
    // Guns that were not fired count as shots into the air. With the single shot X the list
    // becomes X and air: X is hit if the first gun is real, and nobody is if the second one is.
    shots.resize(GunCount, AirShot);
    const std::string& realShot = gunOrder == FirstGunIsReal ? shots.front() : shots.back();
    const std::string& blankShot = gunOrder == FirstGunIsReal ? shots.back() : shots.front();

    if (blankShot != AirShot) ctx.Out.NoticeToAll("معتمد با گان مشقی شلیک کرد.");
    // Without a victim there is no testament to hear, so the day ends here and the night begins.
    if (realShot == AirShot) {
        ctx.Out.NoticeToAll("معتمد گان جنگی را هوایی شلیک کرد! کسی کشته نشد.");
        return StartNight(ctx);
    }
    ctx.Phases.StartNewGamePhase(
        PlayVasiat(ctx, {.playerUserId = realShot, .killedWithRiflemanShot = true, .isSendedFromMaylor = true}));
}

}  // namespace

Task<> StartVotingForSelectAdjective(MafiaContext& ctx) {
    ctx.Game.IsPlayedCapoVotting = false;
    const Roll* trusted = co_await ElectTrustedPlayer(ctx);
    // An election without a result and a failed marking both end in the ordinary vote; the null
    // test comes first because the marking needs the elected player.
    if (!trusted || !co_await LetHimMarkSuspects(ctx, *trusted)) co_return StartOrdinaryVote(ctx);
    co_await HearSuspectsAndAim(ctx, *trusted);

    const Roll* godfather = ctx.Game.GetRoll(Rolls::Godfather);
    if (!godfather) co_return StartOrdinaryVote(ctx);
    // `Fire` takes the shots by value, so filling up its list leaves the player's own untouched.
    Fire(ctx, trusted->AdjectiveTargets, godfather->GodfatherSelectetGunForCapoSenario);
}

void ProcessAdjectiveTargets(MafiaContext& ctx, Move& move) {
    if (ctx.Game.Nobat != move.Sender.UserID) return;
    // Adds marks without clearing earlier ones, so he may name his suspects one at a time or
    // together.
    for (const std::string& id : move.Action.Target) ctx.Game.GetRoll(id)->IAmAdjectiveTarget = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessAdjectiveTargets2(MafiaContext& ctx, Move& move) {
    const UserIds& shots = move.Action.Target;
    const UserIds suspects = ctx.Game.UserIdsWhere(&Roll::IAmAdjectiveTarget);
    const auto isFairAim = [&](const std::string& aim) { return aim == AirShot || IsExist(suspects, aim); };
    // One or two shots are accepted, each at a marked suspect or into the air, and one wrong aim
    // refuses the whole action. Both guns may be aimed at the same suspect.
    if (ctx.Game.Nobat != move.Sender.UserID || shots.empty() || shots.size() > GunCount ||
        !std::ranges::all_of(shots, isFairAim))
        return;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    // Sending again during the turn replaces the earlier shots; they take effect only when his
    // time is over.
    move.Sender.AdjectiveTargets = shots;
}

void ProcessCapoSelectGunSort(MafiaContext&, Move& move) {
    // `Fire` compares this number with `FirstGunIsReal`; every other value makes the second gun
    // the real one.
    move.Sender.GodfatherSelectetGunForCapoSenario = move.Action.Number;
}

}  // namespace pelmix::mafia
