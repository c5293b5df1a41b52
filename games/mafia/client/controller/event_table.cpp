/*
 * Maps each action code of the server to an ordered list of steps and runs that list on the
 * client's table. An incoming action is logged, split off if it is the moderator's copy, looked up
 * in the table, and then handed to each step of its row as one event. The rows are fixed data;
 * what differs between clients comes from conditions such as FromMe, IAm or OnMafiaSide, which
 * read the table's own id and role. A step outside an If therefore runs on every client that gets
 * the action, so sounds and time lines usually stand outside and panels inside.
 */
#include "games/mafia/client/controller/event_table.h"

#include <map>

#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/controller/event_handlers.h"
#include "games/mafia/client/controller/event_steps.h"
#include "games/mafia/client/controller/state_intake.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/model/records.h"
#include "platform/log/log.h"

namespace pelmix::mafia {
namespace {

using namespace events;
using enum Whose;
using Code = AdditionalAction;
using Cue = AudioType;
using Panels = IRolePanels;
using E = const TableEvent&;

// A pointer to a member function serves as a Condition because std::function calls it with the
// event as its object. It compares the action's UserId with this client's id, which the game
// manager sets before it passes an action on. Rows use it where the action names one player who
// must act, so that the panel opens only for him.
constexpr auto FromMe = &TableEvent::IsFromMe;
// Looks at the first target alone. With the targets 7 and 9 it is true for player 7 and false for
// player 9, so a row that must reach several players needs another condition.
constexpr auto AimedAtMe = &TableEvent::IsAimedAtMe;
// Reads the action's UserIDs list, not its sender or its targets, so one action can wake several
// players at once and each client decides for itself whether it is among them.
constexpr auto WakesMe = &TableEvent::WakesMe;

// Seconds that the woken have for their answer.
constexpr int ShortWakeUp = 10;
// Used by the four rows that clear the clicks, play a sound, start the time line and only then
// wake somebody. The time line is outside the condition, so the sleeping players see the same 15
// seconds as the woken ones.
constexpr int WakeUp = 15;
// Used for the sacrifice alone. Its Timeline step stands after the If, so all clients count these
// 20 seconds, while the clicks are cleared and the question is asked only on the client that holds
// the role.
constexpr int LongWakeUp = 20;
// Unlike the values above, this one waits for no answer: it goes with the sound that opens the
// investigator's defence. Its Timeline step comes after ResetNobat in that row and runs on every
// client.
constexpr int InvestigationIntro = 23;
// Handed to Timeline when a day or a vote starts, and when the general's target arrives. The
// general's row starts its 10 seconds only on the general's own client, so the stop is limited to
// that client too.
constexpr int Stopped = 0;

// True when this client is on the Mafia's side and the target's seat shows a Mafia role here; it
// does not ask who chose the target. A citizen's client gets false whatever the target is, which
// keeps the banner about the victim within the team.
bool IsMafiasVictim(E event) {
    const ProfileShower* seat = event.TargetSeat();
    // The order matters: the seat must be tested before its role is read, because the target's id
    // can be empty or belong to no seat.
    return event.Table.IsMafia() && seat && GetRollGroup(seat->myRoll) == Group::Mafia;
}

// Passes the action's cards to the panel as they came. Both rows that use it put it under FromMe,
// so only the sender gets the choice, while the 10 seconds before it run on every client.
void OfferCards(E event) {
    event.Ctx.Panels.ShowSelectCardPanel(event.Action.UsedCard);
}

// Hands over the id and not a seat, so it may be an empty string when the action has no target.
// The representative's target and cover both come through here and are therefore marked in the
// same way.
void MarkTarget(E event) {
    event.Table.ShowNightTargetSelected(event.Target());
}

void ForgetHandshakes(E event) {
    // The loop takes each seat by reference; with a copy, the reset would be lost and the old
    // handshake targets would stay on the table.
    for (ProfileShower& seat : event.Table.activedProfiles) seat.targetOfSakeHand = 0;
}

// Open accepts only panel methods without arguments, so a win text needs a step of its own. The
// closure keeps the bare pointer, which means the text must live as long as the table, as a
// literal does.
Step WinPanel(const char* text) {
    return [=](E event) { event.Ctx.Panels.ShowWinUI(text); };
}

// A row's steps run in order.
// clang-format off
const std::map<Code, Steps>& EventTable() {
    // Built at the first call and kept for the whole run, so no row may capture anything of a
    // single game. A map keeps the first of two rows with the same code and silently drops the
    // second, so extend the existing row. Order within a row counts: HideChallenge clears
    // Challenging on every seat before showing it on the sender's, and the reverse would leave
    // nobody marked. ClearClicks likewise stands before the steps that ask, since it would also
    // remove listeners set earlier in the row. JigsawkillTarget tests the seat itself because
    // Sound, unlike Show, would run without one.
    static const std::map<Code, Steps> rows = {
        // The course of the game.
        {Code::ShowMassage, {[](E e) { e.Banner(e.Action.Target.empty() ? e.Action.UserId : e.Target()); }}},
        {Code::PlayAudio_Wecome, {Sound(Cue::Welcome), MicOff}},
        {Code::PlayAudio_StartFirstDay, {Sound(Cue::FirstDayStart), MicOff}},
        {Code::PlayAudio_StartDay, {MicOff, Sound(Cue::DayStart), Timeline(Stopped), events::ResetNobat}},
        {Code::PlayAudio_StartVotting, {Sound(Cue::VotingStart), Timeline(Stopped), MicOff, IdleCovers}},
        {Code::PlayAudio_StartDefence, {Sound(Cue::DefenseStart)}},
        {Code::PlayAudio_ShakeHands, {Sound(Cue::HandShake)}},
        {Code::ResetTimer, {events::ResetTimer}},
        {Code::ResetNobat, {PassFloorToSender}},
        {Code::OnlyResetNobat, {events::ResetNobat}},
        {Code::IsMafiaSide, {Sound(Cue::PlayerSideMafia), events::ResetNobat}},
        {Code::IsCitizianSide, {Sound(Cue::PlayerSideCitizen), events::ResetNobat}},
        {Code::IsGroup3Side, {Sound(Cue::PlayerSideGroup3), events::ResetNobat}},
        {Code::KilledPlayerIsMafia, {Sound(Cue::KilledPlayerMafia)}},
        {Code::KilledPlayerIsCitizian, {Sound(Cue::KilledPlayerCitizen)}},
        {Code::KilledPlayerIsGroup3, {Sound(Cue::KilledPlayerGroup3)}},
        {Code::ShakeHands, {ShowHandshake}},
        {Code::ResetShakeHand, {ForgetHandshakes}},
        {Code::WinZudiak, {Open(&Panels::ShowZudiakWinPanel)}},
        {Code::WinSherlock, {WinPanel("شرلوک بنده شد")}},
        {Code::ShowJokerWinPanel, {Open(&Panels::ShowJokerPanel)}},
        {Code::ShowAllRollsInEndGame, {[](E e) { ShowAllRollsAfterEndGame(e.Ctx, e.Action.UserId); }}},

        // Reactions and challenges.
        {Code::Like, {React}},
        {Code::DisLike, {React}},
        {Code::ShowSticker, {React}},
        {Code::GreenColorFull, {Color(Mark::Green)}},
        {Code::RedColorfull, {Color(Mark::Red)}},
        {Code::ActiveColorfullm, {[](E e) { e.Ctx.Switches.IsActivdColorFullSystem = true; }}},
        {Code::RequestChallenge, {ShowChallengeRequest}},
        {Code::HideChallenge,
            {HideAll(Mark::ChallengeRequest), HideAll(Mark::Challenging), Show(Mark::Challenging, Sender)}},
        {Code::FinishedChallengeTime, {HideAll(Mark::Challenging)}},

        // Votes.
        {Code::Vot, {CountVote, ColorByElection}},
        {Code::RemovePlayerVot, {CountVote}},
        {Code::ActiveVotSystem_2, {CountSecondSystemVote}},
        {Code::DeActiveVotSystem_2, {CountSecondSystemVote}},
        {Code::CountOfPlayersInDefence, {CountDefenders}},
        {Code::HistoryDefenceIsEqualAndAnyPlayerNotKilled, {Sound(Cue::DefenseHistoryTieNoElimination)}},
        {Code::WakeupMaylor, {MicOff, Sound(Cue::MayorQuestion), If(IAm(Rolls::Mayor), {If(FromMe, {WakeMayor})})}},
        {Code::HideMaylorPanel, {[](E e) { HideMaylorPanel(e.Table); }}},
        {Code::MayorKilledPlayer, {Banner("شهردار تصمیم به خروج مستقیم بازیکن شماره {0} گرفت", {Target})}},
        {Code::MayorCancel, {Banner("شهردار تصمیم به لغو کردن رای گیری گرفت")}},
        {Code::WakeupGhazi, {MicOff, Sound(Cue::GhaziQuestion), If(IAm(Rolls::Ghazi), {AskJudge})}},
        {Code::WakeUpGeneral,
            {Banner("ژنرال بیدار میشه و رای گیری رو به دست میگیره"),
             If(IAm(Rolls::General), {If(FromMe, {Open(&Panels::ShowGeneralUI), Timeline(ShortWakeUp)})})}},
        {Code::SendTargetOfGeneral, {If(IAm(Rolls::General), {Timeline(Stopped)})}},
        {Code::PlayAudio_GuardShieldDroped,
            {Sound(Cue::GuardShieldDeactivated), Banner("بازیکن شماره {0} (نگهبان) سپر خود را از دست داد.", {Sender})}},
        {Code::PlayAudio_ArmoredShieldDroped,
            {Sound(Cue::ArmorDropped), Banner("بازیکن شماره {0} (زرهپوش) زره خود را از دست داد.", {Sender})}},
        {Code::PlayAudio_BlacksmithShieldDroped,
            {Sound(Cue::ArmorDropped), Banner("بازیکن شماره {0} (آهنگر) زره آهنگری خود را از دست داد.", {Sender})}},
        {Code::PlayAudio_DropedArmorOfArmored, {Sound(Cue::ArmorDropped)}},

        // The game query.
        {Code::RequestGameQuery, {ShowGameQueryVote}},
        {Code::VotCountIsNotEnough, {Sound(Cue::InsufficientVotes), HoldBackGameQuery}},
        {Code::ShowQueryCount, {[](E e) { e.Banner("تعداد استعلام باقی مانده: " + e.Action.UserId); }}},
        {Code::GameQuery, {ShowKilledRolls}},
        {Code::GodAbility_GetGameQuery, {ShowKilledRolls}},
        {Code::RemoveThisFromKilledRollList, {ForgetKilledRoll}},

        // The testament.
        {Code::ShowCardPanel, {Timeline(ShortWakeUp), If(FromMe, {OfferCards})}},
        {Code::SelectFinalCart, {Timeline(ShortWakeUp), If(FromMe, {OfferCards})}},
        {Code::UsedFinalCart, {PlayFinalCard}},
        {Code::SendTargetOfFinalCart, {AnnounceFinalCardTarget}},
        {Code::ShowThisRollForAll, {RevealRole}},
        {Code::WakeUpTerrist, {If(FromMe, {WakeTerrorist})}},
        {Code::TerroristTarget, {HideAll(Mark::selectedToNightTarget), Show(Mark::selectedToNightTarget, Target)}},
        {Code::WakeupRosvaghar, {If(FromMe, {Open(&Panels::ShowRosvagharUI)})}},
        {Code::RosvagharTarget, {RevealRole}},
        {Code::WakeUpSacrifice, {If(IAm(Rolls::Sacrifice), {ClearClicks, AskSacrifice}), Timeline(LongWakeUp)}},
        {Code::WakeUpSheriff, {If(FromMe, {WakeSheriff})}},

        // The moderator.
        {Code::NewStopGame_GodAbility, {PauseGame}},
        {Code::ContinueGame_GodAbility, {ContinueGame}},
        {Code::KillPlayer_GodAbility, {KillWithGod}},
        {Code::HealPlayer_GodAbility, {HealWithGod}},
        {Code::OpenPlayerMic_GodAbility, {OpenMicByGod}},
        {Code::ClosePlayerMic_GodAbility, {CloseMicByGod}},
        {Code::GodAbility_MoveToDefence, {Show(Mark::MovedToDefence, Target)}},
        {Code::GodAbility_RemovePlayerFromDefence, {Hide(Mark::MovedToDefence, Target)}},
        {Code::DisableVote, {AnnounceVoteRight}},
        {Code::GodAbility_GrantExtraTurn, {Banner("باریکن شماره {0} اکسترا دریافت کرد", {Target})}},
        {Code::ToggleSuperChallengeMode, {SwitchBanner("مود چالش پیشرفته فعال شد.", "مود چالش پیشرفته غیرفعال شد.")}},
        {Code::GodAbility_LockStickers, {SwitchBanner("استیکرها قفل شد", "استیکرها آزاد شد")}},
        // The server ends a pause with each of these three, and says no more about it.
        {Code::GodAbility_ForceStartNight, {ContinueGame, Banner("ناظر شب را بهصورت اجباری شروع کرد")}},
        {Code::GodAbility_ForceStartDay, {ContinueGame, Banner("ناظر روز را بهصورت اجباری شروع کرد")}},
        {Code::GodAbility_ForceResumeTurn, {ContinueGame, Banner("ناظر نوبت را ادامه داد")}},
        {Code::GodCall, {events::GodCall}},
        {Code::CallByGodAbilityToCity, {CallCity}},
        {Code::CallByGodAbilityToMafia, {If(FromMe, {JoinMafiaRoom})}},
        {Code::CallByGodAbilityToFreemasonryLink, {If(FromMe, {JoinFreemasonryRoom})}},
        {Code::CallMe, {If(IAm(Rolls::God), {Banner("باریکن شماره {0} درخواست تماس خصوصی دارد", {Target})})}},
        {Code::GodRequestPlayerActions,
            {If(IAm(Rolls::God), {[](E e) { e.Ctx.Arrows.ShowPlayerRecentActionsVisuals(e.Action); }})}},

        // The night.
        {Code::RemoveAllMyTarget, {WithdrawTargets}},
        {Code::PlayerQueryIsMafia, {If(FromMe, {ShowInquiry})}},
        {Code::PlayerQueryisNotMafia, {If(FromMe, {ShowInquiry})}},
        {Code::DozdTarget, {ClearClicks, ActAsTakenRole}},
        {Code::HezarchehrehTarget, {ClearClicks, ActAsTakenRole}},
        {Code::OstrakarAction, {If(IAm(Rolls::Ostrakar), {ClearClicks, AskOstrakar})}},
        {Code::BadgerQueryRequest,
            {[](E e) { e.Banner(" نقش بازیکن کشته شده " + GetPersianRollName(e.Action.MafiaRollShot)); }}},
        {Code::QuellTargets, {[](E e) { e.Ctx.Panels.ShowQuellResult(e.Action.Target, e.IsFromMe()); }}},
        {Code::NewHackerTarget, {If(FromMe, {Banner("تارگت با موفقیت دریافت شد")})}},
        {Code::CommanderQuery, {If(IAm(Rolls::Commander), {ReportSniperTargets})}},
        {Code::ITargetHostageTaker, {If(AimedAtMe, {Banner("شما توسط گروگان گیر گروگان گرفته شدین")})}},
        {Code::GuideTargetResult, {If(AimedAtMe, {Banner("کاربر شماره: {0} راهنمای بازی است", {Sender})})}},

        // Wake-ups.
        {Code::WakeupGerogangir,
            {Sound(Cue::HostageTaker), If(IAm(Rolls::HostageTaker), {PickWhenAwake(Code::GerogangirTarget)})}},
        {Code::WakeUpGuard,
            {Sound(Cue::Guard),
             If(IAm(Rolls::Guard, Rolls::AdvancedGuard), {PickWhenAwake(Code::SendGuardTargetToServer)})}},
        {Code::WakeUpOshenTeammate, {ClearClicks, Sound(Cue::WakeUpOshenTeam), Timeline(WakeUp), WakeOshenTeam}},
        {Code::WakeUpGuideTarget,
            {ClearClicks, Sound(Cue::GuideTarget), Timeline(WakeUp),
             If(WakesMe, {Open(&Panels::ShowAllPlayerForGuidTarget)})}},
        {Code::WakeupSoliderTarget,
            {ClearClicks, Sound(Cue::SoliderTarget), Timeline(WakeUp),
             If(WakesMe, {Open(&Panels::ShowSoliderTargetUI)})}},
        {Code::WakeupAdvancedPsychologistTarget,
            {ClearClicks, Sound(Cue::RavanshenasTarget), Timeline(WakeUp), If(WakesMe, {AskExecutor})}},
        {Code::WakeUpAdvancedCommander, {ClearClicks, AskCommander}},

        // The Mafia as a team.
        {Code::ToNightWeHaveNato, {Sound(Cue::NatoiiNight)}},
        {Code::ToNightWeHaveNegotitor, {Sound(Cue::NegotiatorNight)}},
        {Code::NegotiatirResult, {NameNewTeammates}},
        // Whoever leads the Mafia trades, also when the Godfather is dead; the server asks only him.
        {Code::PlaySodagary,
            {Sound(Cue::MafiaWantToSodagary),
             If(FromMe, {Open(&Panels::InitializeSodagaryUIForBazporsSenario)})}},
        {Code::SuccessSodagary, {ConcludeTrade}},
        {Code::PlayActiveYakuzai, {Sound(Cue::YakuzaStart)}},
        {Code::PlayActiveMardeGhaviShot, {Sound(Cue::MardeGhaviShotStart)}},
        {Code::PlayLoverRevenge, {If(OnMafiaSide, {Banner("برای گرفتن انتقام معشوقه آماده شوید")})}},
        {Code::ShowSelectMafiaForKillPanel, {If(FromMe, {Open(&Panels::ShowSelectMafiaForKill)})}},
        {Code::SelectedForKill,
            {If(IsMafiasVictim,
                {Banner("بزرگ مافیا مافیای شماره: {0}  را به عنوان قربانی مین گذار انتخاب کرد", {Target})})}},

        // Guns, bombs and duels.
        {Code::SelectGun, {DrawGun}},
        {Code::ActiveRiflemanShot, {AimHeldGun}},
        {Code::ShowRiflemanTarget_UI, {AimHeldGun}},
        {Code::NewGunData, {TakeGunData}},
        {Code::StartToUsingGunOfRifleman, {[](E e) { e.Ctx.Switches.CanUseRiflemanGun = true; }}},
        {Code::KillPlayerWithRealRiflemanShot,
            {FireGun, Banner("بازیکن شماره {0} با سلاح جنگی به بازیکن شماره {1} شلیک کرد!", {Sender, Target})}},
        {Code::KillPlayerWithFakeRiflemanShot,
            {FireGun, Banner("بازیکن شماره {0} با تیر مشقی به بازیکن شماره {1} شلیک کرد!", {Sender, Target})}},
        {Code::ThisPlayerHaveRealGun, {Banner("کاربر شماره: {0} دارای اسلحه جنگی بود و شلیک کرد ", {Sender})}},
        {Code::DeActiveBombBySuccessfullResult, {Sound(Cue::BombDeactivated), DefuseBombs}},
        {Code::DeActiveBombByFailedResult, {Sound(Cue::Explusion), ExplodeBomb}},
        {Code::BombAnaChange, {PassAnarchistsBomb}},
        {Code::JigsawkillTarget, {If([](E e) { return e.TargetSeat() != nullptr; },
             {Sound(Cue::Shoot), Show(Mark::TargetGun, Target)})}},
        {Code::CowboyTarget, {Banner("دوئل کابوی آغاز میشود")}},
        {Code::SheriffTarget, {Banner("دوئل کلانتر آغاز میشود")}},
        {Code::AdvancedSheriffTarget,
            {Banner("کلانتر پیشرفته، بازیکن شماره {0}، بازیکن شماره {1} را انتخاب کرد.", {Sender, Target})}},
        {Code::Architect_DuelStarted, {AnnounceDuel}},

        // The investigator's scenario.
        {Code::PlayAudio_WeGoToDefenceByInvestigator,
            {Sound(Cue::WakeUpInvestor), events::ResetNobat, Timeline(InvestigationIntro)}},
        {Code::PlayAudio_StartRound2_Investigator, {Sound(Cue::InvestigatorSecondRoundStart), events::ResetNobat}},
        {Code::PlayAudio_WeGoToRemovePlayer_Investigator, {Sound(Cue::StartRemovingPlayers), events::ResetNobat}},
        {Code::ContinueInvestion,
            {If(IAm(Rolls::investigator), {Open(&Panels::ShowSecendInvestigatorPanel)}), events::ResetNobat}},
        {Code::VotForRemoveInInvestigator, {CountVote, Color(Mark::Red)}},

        // The representatives.
        {Code::ShowNamaiandehIndex, {LogRepresentatives}},
        {Code::WakeupGodfatherForVot,
            {Banner("تیم مافیا بیدار بشه و پدرخوانده رای خیانت خود را روی یکی از نماینده ها قرار بده"),
             If(FromMe, {[](E e) { e.Ctx.Panels.ActiveGodfatherVotInNamaiandeh(e.Action.Target); }})}},
        {Code::IncreaseNamaiandehVot,
            {If(OnMafiaSide, {Banner("رای خیانت -افزایش رای- روی بازیکن شماره: {0} اعمال شد", {Target})})}},
        {Code::decreaseNamaiandehVot,
            {If(OnMafiaSide, {Banner("رای خیانت -کاهش رای- روی بازیکن شماره: {0} اعمال شد", {Target})})}},
        {Code::SelectTargetofNamaiandeh, {MarkTarget}},
        {Code::SelectCoverOfNamaiandeh, {MarkTarget}},
        {Code::IwantTargetOrCover, {Show(Mark::Voted, Sender)}},
        {Code::godfather_betrayal_vote_Result, {AnnounceBetrayalVote}},
        {Code::ShowRemovedPlayer_Namaiandeh,
            {Banner("با اعمال رای خیانت مافیا، بازیکن شماره: {0} از بازی خارج شد", {Sender})}},

        // The trusted player.
        {Code::PlayAudio_VotingStartForSelectMotamed, {Sound(Cue::VotingStartForSelectMotamed)}},
        {Code::AdjectiveTargets, {MarkTargets}},
        {Code::AdjectiveTargets2, {MarkTargets}},

        // Hannibal's scenario.
        {Code::Hannibal_WakeUpForPurchase, {Sound(Cue::HannibalScenario_PurchaseIntro)}},
        {Code::Hannibal_OfferPhaseStarted, {Sound(Cue::HannibalScenario_OfferIntro)}},
        {Code::Hannibal_WakeUpCandidateForOffer, {If(FromMe, {AskCandidate})}},
        {Code::Supporter_RoleSwapNotify, {If(FromMe, {SwapRole})}},
        {Code::Hannibal_PurchaseFinished, {[](E e) { e.Table.Close(QuestionPanel); }}},
    };
    // The caller gets a reference to the one static map, so iterators into it stay valid after the
    // return and looking up a row copies no steps.
    return rows;
}
// clang-format on

}  // namespace

// The single way in for action codes. It runs the whole row before it returns, so the action only
// has to live as long as this call, unless a step stores a reference to it.
void GetAdditionalActionFromServer(TableContext& ctx, const MiniMafiaAction& action) {
    // Logged before any filter, so a code without a row and a moderator's copy on another client
    // still leave a trace here although nothing happens on the table.
    Log::Debug("[MafiaTable] {} from {}", EnumName(action.AdditionalAction), action.UserId);
    // The moderator's copy of a request only draws its arrows: what the server made of it is announced separately.
    if (action.ForGod) {
        // A client that is not the moderator's drops the copy without drawing. In both cases the
        // function ends here, so a code that has a row, such as DozdTarget, does not run its steps
        // for a copy.
        if (ctx.Table.IsModerator()) ctx.Arrows.ShowNightActions(action);
        return;
    }
    const auto row = EventTable().find(action.AdditionalAction);
    // An unknown code is no error: the table simply stays as it is. A new code of the server thus
    // has no effect here until it gets a row.
    if (row == EventTable().end()) return;
    // Two values are enough, because Table takes its default from Ctx, which is declared before it
    // and so is already bound. The event holds references only; a step that defers work must copy
    // what it needs.
    const TableEvent event{ctx, action};
    // Steps return nothing, so none can stop the row. If the Banner in a gunshot row finds no seat
    // for one of its numbers, it stays silent, but FireGun before it has already run.
    for (const Step& step : row->second) step(event);
}

}  // namespace pelmix::mafia
