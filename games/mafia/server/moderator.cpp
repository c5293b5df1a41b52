/*
 * Carries out what a moderator may do to a running game, along with stickers, calls and other
 * messages outside the rules. A handler receives a move that the intake has let in, changes the
 * game's fields or seats, and tells the room, the moderators or the sender through the outbox. The
 * handlers that force a night, a day or a turn also end a pause and start another phase in place
 * of the running one, so they must first leave the shared game state fit for it.
 */
#include "games/mafia/server/moderator.h"

#include <fmt/core.h>

#include <limits>

#include "games/mafia/server/action_table.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/views.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// In these phases a request to stop the game is turned down with a notice.
constexpr PhaseSet UnstoppablePhases{Times::Night, Times::VottingForGameQuery, Times::WakeupOshenTeammate,
                                     Times::MafiaSpecking, Times::None};

// In the order in which the moderator sends them. The last two come together or not at all.
constexpr float MafiaGame::* Timers[] = {&MafiaGame::SpeekTime,    &MafiaGame::ChallengeTime, &MafiaGame::DefenceTime,
                                         &MafiaGame::VottingTime,  &MafiaGame::VasiatTime,    &MafiaGame::NightTime,
                                         &MafiaGame::FreemasonTime};
// The number of entries in Timers that must be sent, and so also the index of the first optional
// one.
constexpr std::size_t DayTimerCount = 5;

// Reads five lengths, or all seven when at least seven texts came: six texts still give five
// lengths, because the last two count only as a pair. The caller must make sure that there are at
// least five, as taking the first five of a shorter span is undefined.
std::optional<std::vector<float>> ParseTimers(const std::vector<std::string>& texts) {
    std::vector<float> lengths;
    const std::size_t count = texts.size() >= std::size(Timers) ? std::size(Timers) : DayTimerCount;
    for (const std::string& text : std::span(texts).first(count)) {
        const std::optional<double> seconds = ParseDouble(text);
        // A number such as 1e39 fits a double but not a float, so it is refused before the cast.
        // One bad text rejects the whole set.
        if (!seconds || std::abs(*seconds) > std::numeric_limits<float>::max()) {
            Log::Error("Failed to parse timers from God: value {} is not a finite number", lengths.size() + 1);
            return std::nullopt;
        }
        lengths.push_back(static_cast<float>(*seconds));
    }
    return lengths;
}

std::string DescribeTimers(const MafiaGame& game, const std::vector<float>& received) {
    std::string text = "ناظر، تایمرهای بازی را تغییر داد:\n";
    text += fmt::format("صحبت: {0} ثانیه\n", WholeSeconds(game.SpeekTime));
    text += fmt::format("چالش: {0} ثانیه\n", WholeSeconds(game.ChallengeTime));
    text += fmt::format("دفاع: {0} ثانیه\n", WholeSeconds(game.DefenceTime));
    text += fmt::format("رایگیری: {0} ثانیه\n", WholeSeconds(game.VottingTime));
    text += fmt::format("وصیت: {0} ثانیه", WholeSeconds(game.VasiatTime));
    // The list is longer than five only when the night and Freemason lengths came together, so
    // both indexes below exist.
    if (received.size() > DayTimerCount) {
        text += fmt::format("\nشب: {0} ثانیه", received[DayTimerCount]);
        text += fmt::format("\nفراماسون: {0} ثانیه", received[DayTimerCount + 1]);
    }
    return text;
}

void MarkForDefence(MafiaContext& ctx, Move& move, bool isMarked) {
    // Once the defence has begun, marks are neither changed nor announced.
    if (ctx.Game.GameTime == Times::DefenseTime) return;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    move.Target->MoveToDefenceByGodAbility = isMarked;
}

void Toggle(MafiaContext& ctx, Move& move, bool& option) {
    option = !option;
    // The number carries the new state, 1 for on and 0 for off, so clients need not track the
    // earlier one.
    move.Action.Number = option ? 1 : 0;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void AnnounceForcedStep(MafiaContext& ctx, const Move& move) {
    ctx.Out.Announce(move.Action.AdditionalAction, move.Sender.UserID);
    ctx.Phases.Resume();
}

// The phase that is cut off will never get to close what it has opened.
void AbandonRunningPhase(MafiaGame& game) {
    game.ActiveChallengeUserId.clear();
    game.PendingChallengeUserId.clear();
    game.IsMayorDecisionTime = false;
    game.IsInArchitectDuelPhase = false;
    game.IsInTriplePhase = false;
    game.SetForAll(&Roll::IsInArchitectDuel, false);
    game.SetForAll(&Roll::IsInTripleTalk, false);
    game.ResetVotes();
}

// The speaker's id is taken by value, because the coroutine keeps its own copy across the wait
// while a reference could dangle. The seat is looked up only after the wait, and a speaker who is
// not found is skipped while the game still moves on.
Task<> RepeatTestament(MafiaContext& ctx, std::string speakerId) {
    SendDataToClinet(ctx, NoNextPlayer, ctx.Game.VasiatTime);
    co_await ctx.Phases.WaitTurn(ctx.Game.VasiatTime);
    if (Roll* speaker = ctx.Game.GetRoll(speakerId)) speaker->Kill();
    ProceedToNextPhase(ctx, false);
}

// The lead is the living citizens minus everyone else alive: 1 or less is red, 2 is orange, 3 and
// 4 are yellow, and 5 or more is white.
const char* InquiryColor(int cityLead) {
    constexpr int Orange = 2;
    constexpr int LastYellow = 4;
    if (cityLead < Orange) return "قرمز";
    if (cityLead == Orange) return "نارنجی";
    return cityLead <= LastYellow ? "زرد" : "سفید";
}

}  // namespace

void ProcessGodAbilities(MafiaContext& ctx, Move& move) {
    // Needs a target, so this must be reached only for codes whose row in the action table asks
    // for a player.
    Roll& target = *move.Target;
    switch (move.Action.AdditionalAction) {
        case Code::KillPlayer_GodAbility:
            target.Kill();
            target.killByGod = true;
            break;
        case Code::HealPlayer_GodAbility:
            // A revival does nothing during the final handshake, for a player who has left or for
            // one who is still alive.
            if (ctx.Game.GameTime == Times::ShakeHands || target.ExitInGame || target.IsAlive()) break;
            target.Health = 1;
            target.killByGod = false;
            break;
        case Code::GodAbility_SilentPlayer: target.SilentedByGod = !target.SilentedByGod; break;
        // Other codes change nothing on the server and are just passed on to the clients.
        default: break;
    }
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessStopGameGodAbility(MafiaContext& ctx, Move& move) {
    if (UnstoppablePhases.Contains(ctx.Game.GameTime)) return ctx.Out.Notice(move.Sender, "در این زمان توقف ممکن نیست");
    ctx.Out.NoticeToAll("بازی متوقف شد. درخواست کننده میکروفونش باز میشود. بازی خودکار پس از ۵ دقیقه ادامه مییابد.");
    ctx.Phases.Pause(move.Sender.UserID);
}

void ProcessContinueGameGodAbility(MafiaContext& ctx, Move&) {
    ctx.Phases.Resume();
    ctx.Out.Announce(Code::ContinueGame_GodAbility);
}

void ProcessGodAbilityGetGameQuery(MafiaContext& ctx, Move& move) {
    // With the colour inquiry on, the room learns only a colour. Otherwise the action goes out
    // with the id and role of each player who is not alive.
    if (ctx.Game.IsColorInquiryEnabled) return SendColorInquiry(ctx);
    for (const Roll& seat : ctx.Game.RollList) {
        if (!seat.IsAlive()) move.Action.KilledRolls.push_back({seat.UserID, seat.Name});
    }
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessGodAbilityMoveToDefence(MafiaContext& ctx, Move& move) {
    MarkForDefence(ctx, move, true);
}

void ProcessGodAbilityRemovePlayerFromDefence(MafiaContext& ctx, Move& move) {
    MarkForDefence(ctx, move, false);
}

void ProcessGodRequestPlayerActions(MafiaContext& ctx, Move& move) {
    if (move.Action.Target.empty()) return;
    // The null check is needed here because the id that was sent may match no seat. An empty
    // target list is dropped before this without a log entry.
    if (!move.Target) return Log::Warning("بازیکن هدف برای مشاهده اقدامات یافت نشد: {}", move.Action.Target.front());
    MiniMafiaAction answer = ctx.Out.Make(Code::GodRequestPlayerActions, move.Target->UserID);
    answer.AdditionalActionList = move.Target->RecentActions;
    // The target's recent actions would give away his role, so only the moderator who asked
    // receives them.
    ctx.Out.SendAdditionalActionToOneClient(answer, {move.Sender.UserID});
}

void ProcessGodAbility_GrantExtraTurn(MafiaContext& ctx, Move& move) {
    // An extra turn can be given only to the player whose turn it is, and only while talking is
    // allowed.
    if (move.Target->UserID != ctx.Game.Nobat || !ctx.Game.IsTalkTime()) {
        return ctx.Out.Notice(move.Sender, "نمیتوانید خارج از نوبت بازیکن به او نوبت اضافه بدهید.");
    }
    move.Target->HasExtraTurnToday = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessGodAbility_ChangeTimers(MafiaContext& ctx, Move& move) {
    if (move.Action.Target.size() < DayTimerCount)
        return Log::Warning("GodAbility_ChangeTimers: Invalid data received.");
    // All texts are parsed before any timer is set, so a bad value leaves the old timers as they
    // were.
    const std::optional<std::vector<float>> lengths = ParseTimers(move.Action.Target);
    if (!lengths) return;
    for (std::size_t i = 0; i < lengths->size(); ++i) {
        // Position i in the message belongs to Timers[i], so the two orders must match. A zero or
        // negative length keeps the current value: 60, 0, 30, 20, 40 changes all the day timers
        // but the challenge.
        if ((*lengths)[i] > 0) ctx.Game.*Timers[i] = (*lengths)[i];
    }
    ctx.Out.NoticeToAll(DescribeTimers(ctx.Game, *lengths));
}

void ProcessGodAbility_LockStickers(MafiaContext& ctx, Move& move) {
    Toggle(ctx, move, ctx.Game.StickersLocked);
}

void ProcessToggleSuperChallengeMode(MafiaContext& ctx, Move& move) {
    Toggle(ctx, move, ctx.Game.SuperChallengeMode);
}

void ProcessFreeExitAction(MafiaContext& ctx, Move&) {
    // The exchange returns the old value, so repeating the command sends no second notice.
    if (!std::exchange(ctx.Game.FreeExit, true)) ctx.Out.NoticeToAll("خروج از بازی آزاد شد");
}

void ProcessFreemasonryLink(MafiaContext& ctx, Move& move) {
    // This is a copy, so adding the sender below does not make him a member of the game's list.
    // With one member or none there is nobody to link.
    UserIds recipients = ctx.Game.FreemasonryList;
    if (recipients.size() <= 1) return;
    recipients.push_back(move.Sender.UserID);
    ctx.Out.SendAdditionalActionToOneClient(move.Action, recipients);
}

void ProcessGodAbility_ForceStartNight(MafiaContext& ctx, Move& move) {
    AnnounceForcedStep(ctx, move);
    // The leftovers of the cut-off phase, votes among them, are cleared before the night starts,
    // so that it does not begin with them.
    AbandonRunningPhase(ctx.Game);
    ctx.Game.IsWakedupwakeupGuard = false;
    ctx.Game.IsWakedupGrogangir = false;
    StartNight(ctx);
}

void ProcessGodAbility_ForceStartDay(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    AnnounceForcedStep(ctx, move);
    AbandonRunningPhase(game);
    // Actions held for the night are thrown away, so a night that was cut short does not carry
    // them into a later one.
    game.TargetHolders.clear();
    game.IsNightCounted = false;
    // This has to come before ChangeNobat picks a speaker, so that nobody counts as having talked
    // already.
    game.SetForAll(&Roll::IsTalkedToday, false);
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

// Gives the current speaker his time again. Unlike a forced night or day, it keeps the running
// phase's state, since the same phase goes on: a testament is repeated for the same player, and a
// talk or challenge goes back through ChangeNobat.
void ProcessGodAbility_ForceResumeTurn(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    if (!game.IsTalkTime() && game.GameTime != Times::Vasiat) {
        return ctx.Out.Notice(
            move.Sender,
            "این دکمه فقط در زمان صحبت روز، چالش یا وصیت کار میکند.\nاز دکمه «شروع شب» یا «شروع روز» استفاده کنید.");
    }
    AnnounceForcedStep(ctx, move);
    if (game.GameTime == Times::Vasiat) return ctx.Phases.StartNewGamePhase(RepeatTestament(ctx, game.Nobat));

    Roll* speaker = game.GetRoll(game.Nobat);
    // The speaker must count as not having talked before ChangeNobat runs, or his turn would look
    // finished. In a challenge, the active challenger is filled in from the current turn if it is
    // empty.
    if (game.GameTime == Times::Day && speaker) speaker->IsTalkedToday = false;
    if (game.GameTime == Times::ChallengeTime && game.ActiveChallengeUserId.empty())
        game.ActiveChallengeUserId = game.Nobat;
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

void ProcessNonGameActions(MafiaContext& ctx, Move& move) {
    // What a player in prison sends is dropped without an answer.
    if (!move.Sender.IsOnThePrison) ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessShowSticker(MafiaContext& ctx, Move& move) {
    if (ctx.Game.StickersLocked) return ctx.Out.Notice(move.Sender, "استیکرها توسط ناظر قفل شده است");
    ProcessNonGameActions(ctx, move);
}

void ProcessCallMeAction(MafiaContext& ctx, Move& move) {
    ctx.Out.SendAdditionalActionToOneClient(move.Action, ctx.Game.GodsUserId);
}

void SendColorInquiry(MafiaContext& ctx) {
    const int citizens = ctx.Game.AlivePlayersCount(Group::Citizen);
    // Everyone alive who is not in the citizen group counts against the city, independents
    // included. With 7 alive and 4 of them citizens, the lead is 4 - 3 = 1, which is red.
    const int enemies = ctx.Game.AlivePlayersCount() - citizens;
    ctx.Out.NoticeToAll(std::string("وضعیت استعلام رنگی: ") + InquiryColor(citizens - enemies));
}

}  // namespace pelmix::mafia
