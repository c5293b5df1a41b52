/*
 * Takes one state from the server and brings the table into line with it. The facts are stored
 * first, then the seats are filled, old panels put away, pickers armed, and lights, sound and
 * voice set, with the end of the game last. The order matters: the pickers, the lights and the cue
 * read the stored table, and the previous phase has to be read before it is overwritten. Switches
 * in the context carry over from state to state what has been done already, such as the panels put
 * away for this day.
 */
#include "games/mafia/client/controller/state_intake.h"

#include "client/core/client_code.h"
#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/controller/night_picker.h"
#include "games/mafia/client/controller/seat_filling.h"
#include "games/mafia/model/game.h"
#include "platform/async/random.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

using enum Times;
using Code = AdditionalAction;
using View = MafiaGameDataForClinet;

constexpr float ResultSeconds = 15;
// The town's lights go out a moment after the night's cue has begun.
constexpr Duration DuskTime = std::chrono::seconds(2);
// A list this short is taken for one that the server has not filled yet.
constexpr std::size_t FewestListedRoles = 2;

// A lone member of the Mafia counts as asleep, since he shares no night talk with the others. The
// answer decides both who hears the city's cues and whose lights go out late.
bool SleepsWithTheCity(const TableState& table) {
    return !table.IsMafia() || IsLoneMafia(table.MyRoll);
}

// The dead hear the cues whatever their role was. Among the living, a freemason is left out
// although he is no member of the Mafia.
bool HearsCityCues(const TableState& table) {
    return table.IsDie || (SleepsWithTheCity(table) && !IsExist(table.gameData.FreemasonryList, table.myUserId));
}

// Copies the viewer's own entry into the flat fields that the rest of the client reads. A
// spectator is never given a gun, and the shot counts fall to 0 for a role other than the two
// riflemen, so a count set between two states lasts until the next state that has his entry.
void TakeOwnFacts(TableState& table, const MiniMafiaGame& mine) {
    table.MyRoomId = mine.RoomId;
    table.MyRoll = mine.MyRoll;
    table.IamGod = mine.MyRoll == Rolls::God;
    table.IsDie = mine.IsKilled;
    table.InThePrison = mine.SendedToPrison;
    table.isNatashaii = mine.IsaNatashaii;
    table.iHaveRealShot = mine.HaveRealRiflemanShot && !table.IsSee;
    table.iHaveFakeShot = mine.HaveFakeRiflemanShot && !table.IsSee;
    const bool isRifleman = mine.MyRoll == Rolls::Rifleman || mine.MyRoll == Rolls::AdvancedRifleman;
    table.IamRiflemanAndMyRealShotsCountIs = isRifleman ? mine.RiflemanRealShotCount : 0;
    table.IamRiflemanAndMyFakeShotsCountIs = isRifleman ? mine.RiflemanFakeShotCount : 0;
}

// Sorts by lower-cased name first and then picks out one side after another, so each side keeps
// its names in order. A role whose group is not among the four listed is dropped from the result.
std::vector<Rolls> BySideAndName(std::vector<Rolls> roles) {
    std::ranges::sort(roles, {}, [](Rolls role) { return ToLower(GetRollName(role)); });
    std::vector<Rolls> sorted;
    for (const Group side : {Group::Mafia, Group::Citizen, Group::Group3, Group::Gorgine})
        std::ranges::copy_if(roles, std::back_inserter(sorted), [&](Rolls role) { return GetRollGroup(role) == side; });
    return sorted;
}

// When the state has no entry for the viewer, his role, his death and his shots stay as the
// previous state left them.
void TakeFacts(TableState& table, const View& state) {
    table.gameData = state;
    table.RoomID = state.RoomID;
    table.gameTime = state.GameTime;
    table.Nobat = state.Nobat;
    if (const MiniMafiaGame* mine = table.GetMyData(table.myUserId)) TakeOwnFacts(table, *mine);
    // A vote is remembered for one turn: the flag falls with the first state in which the viewer
    // does not have the floor.
    if (!table.IsMyTurn()) table.IsVoted = false;
    // Zero means that the state brings no new time, so the running time line is left alone.
    if (state.TimerFilling > 0) table.SetTimeLine(state.TimerFilling);

    // The live list is shuffled anew with every state, so nothing may rely on its order. The
    // static list below keeps a settled one.
    table.allRollsInRoom = state.AllRollsInRoom;
    table.Client.GetRandom().Shuffle(table.allRollsInRoom);
    // A list of 0, 1 or 2 roles is replaced by what this state brings. From 3 roles on it stays as
    // it is, even when later states list other roles.
    if (table.allRollsInRoom_static.size() <= FewestListedRoles)
        table.allRollsInRoom_static = BySideAndName(state.AllRollsInRoom);
}

// The first Day state after a night puts the panels away, and further Day states leave alone what
// the viewer has opened since. During the first day they are put away with every state.
void PutPanelsAway(TableContext& ctx) {
    const TableState& table = ctx.Table;
    // The exchange runs only when the phase is Day, so other phases do not use up the switch.
    // Night, Day, Day gives false, true, false, and the next Night arms it again.
    const bool isDaybreak = table.gameTime == Day && !std::exchange(ctx.Switches.isHidedUI, true);
    if (table.gameTime == Night) ctx.Switches.isHidedUI = false;
    if (isDaybreak) ctx.Panels.ResetKilledRollsPanel();
    if (!isDaybreak && !table.gameData.IsFirstDay) return;
    HideMaylorPanel(ctx.Table);
    ctx.Panels.HideAllPanels();
}

// By night the menu is open to everyone. In Day and ChallengeTime one of four reasons must hold,
// and in other phases there is no menu.
bool OffersActionMenu(const TableState& table) {
    const View& state = table.gameData;
    if (table.gameTime == Night) return true;
    if (!table.IsIn({Day, ChallengeTime})) return false;

    const MiniMafiaGame* mine = table.GetMyData(table.myUserId);
    const bool mayDuel =
        (table.MyRoll == Rolls::Cowboy || table.MyRoll == Rolls::AdvancedSheriff) && state.DayCount >= 2;
    const bool mayRebel = table.MyRoll == Rolls::Yaghi && state.ActiveYaghi;
    // The next speaker gets the menu ahead of his turn and loses this reason once the floor is
    // his.
    const bool speaksNext = state.SuperChallengeMode && table.IsMe(state.NextPlayerId) && !table.IsMyTurn();
    const bool holdsCard =
        mine && mine->IHaveArchitectCard && table.IsMyTurn() && table.gameTime == Day && !table.IsDie;
    return mayDuel || mayRebel || speaksNext || holdsCard;
}

// Both SelectNamaiandeh rounds share one flag, while VotingForSelectAdjective has its own. A
// viewer without an entry of his own counts as not having chosen yet.
void ArmElection(TableState& table) {
    const MiniMafiaGame* mine = table.GetMyData(table.myUserId);
    const bool forTrustedPlayer = table.gameTime == VotingForSelectAdjective;
    const bool hasChosen = mine && (forTrustedPlayer ? mine->SelectedAdjective : mine->SelectedNamaiandeh);
    if (!table.IsDie && !hasChosen) table.ArmSeatsOnce(table.LivingOthers(), Code::Vot);
}

// What the viewer picks when he has the floor.
void OpenTurnPicker(TableContext& ctx) {
    TableState& table = ctx.Table;
    const View& state = table.gameData;
    switch (table.gameTime) {
        case AdjectiveFiringTime: return ctx.Panels.AdjectiveFiringSelectTarget(state.AdjectiveTargetList);
        case AdjectiveSpecking: return ctx.Panels.AdjectiveSelectTargetTarget();
        case SelectNamaiandeh_1:
        case SelectNamaiandeh_2:
        case VotingForSelectAdjective: return ArmElection(table);
        case Namaiandeh_1_Speak:
        case Namaiandeh_2_Speak: return ctx.Panels.ShowSelectTargetOfNamaiandehUI();
        case SelectCoverOfTargetOfNamaiandeh: return ctx.Panels.SelectCover_Namaiandeh();
        case VottingForRemovePlayer_Investigator:
            return table.ArmSeatsOnce(
                [&](const ProfileShower& seat) { return IsExist(state.PlayersComeToInvestorDefence, seat.userId); },
                Code::VotForRemoveInInvestigator);
        case Architect_DuelVoting:
        case Triple_Voting:
            // The mark is read from the seat and not from the state, so the seats must be filled
            // before the pickers open.
            return table.ArmSeatsOnce([](const ProfileShower& seat) { return !seat.isDie && seat.Has(Mark::OnTrial); },
                                      Code::Vot);
        case JigsawKillingTarget:
            return table.ArmSeats(
                [&](const ProfileShower& seat) {
                    return !seat.isDie && IsExist(state.PlayersComeJigsawRoom, seat.userId);
                },
                [&table](ProfileShower& seat) {
                    table.SendAdditionalActionToServer(Code::JigsawkillTarget, {seat.userId});
                });
        case Triple_SelectTarget:
            if (!table.IsDie) table.ArmSeatsOnce(table.LivingOthers(), Code::TripleSelectTarget);
            return;
        default: return;
    }
}

// What the phase offers whoever has the floor.
void OpenPhasePicker(TableContext& ctx) {
    TableState& table = ctx.Table;
    const View& state = table.gameData;
    const auto sendForSeat = [&table](Code code) {
        // The code is captured by value, because the handler runs at a later tap, when this
        // parameter is gone.
        return [&table, code](ProfileShower& seat) { table.SendAdditionalActionToServer(code, {seat.userId}); };
    };
    if (table.gameTime == VottingTime && state.VotSystem_2) {
        InitializeVotSystem_2(table);
    } else if (table.gameTime == ShakeHands && !table.IsDie) {
        table.ArmSeats(table.LivingOthers(), sendForSeat(Code::ShakeHands));
    } else if (table.gameTime == GodfatherSelectSortGunTime && table.MyRoll == Rolls::Godfather) {
        ctx.Panels.ShowCapoPanelForGodfather();
    } else if (table.gameTime == WaitingForHerbalistDecision && table.MyRoll == Rolls::Herbalist) {
        table.Ask("آیا به این شخص پادزهر میدید ؟؟؟",
                  [&table] { table.SendAdditionalActionToServer(Code::HerbalistTargetSave); });
    } else if (table.IsIn({Night, Hannibal_PurchaseNight}) && state.CanUseAbility) {
        // A role in RollsDozd goes before the viewer's own: with None a Doctor gets the Doctor's
        // panel, with Rifleman a Dozd gets the Rifleman's.
        const Rolls role = state.RollsDozd == Rolls::None ? state.MyRoll : state.RollsDozd;
        ActiveSelectTargetPanel(ctx, role, state.CountOfTarget, state.IsFirstNight);
    }
}

void OpenPickers(TableContext& ctx, Times previousPhase) {
    TableState& table = ctx.Table;
    // Seats that can be picked are lit, so a pick must not outlast the turn or the night that it was offered for.
    const bool isTurnOver =
        table.IsIn({Day, VottingForGameQuery, Namaiandeh_1_Speak, Namaiandeh_2_Speak, SelectCoverOfTargetOfNamaiandeh,
                    WakeupOshenTeammate, VottingForRemovePlayer_Investigator, Architect_DuelVoting, Triple_Voting,
                    ShakeHands, WakeUpFreemasonry, SelectNamaiandeh_1, SelectNamaiandeh_2, VotingForSelectAdjective});
    // Picking a colour lasts until the next state, whatever its phase. The exchange lowers the
    // switch and tells whether seats are still lit for it.
    const bool wasPickingColor = std::exchange(ctx.Switches.IsPickingColor, false);
    // A repeated state in one of these phases keeps a half-made pick: Day to Night clears the
    // seats, Night to Night does not. The phases above clear them every time.
    const bool isNewPhase = table.gameTime != previousPhase && table.IsIn({Night, VottingTime, MafiaSpecking});
    // This has to come before the pickers open, or it would wipe the seats that they have just
    // armed.
    if (isTurnOver || wasPickingColor || isNewPhase) table.RemoveAllListenersOfProfiles();

    OffersActionMenu(table) ? ctx.Panels.OpenNightMenu() : ctx.Panels.HideNightMenu();
    if (table.IsSee) return;
    // The two pickers deal with different phases, so a viewer who has the floor is not offered two
    // picks at once.
    if (table.IsMyTurn()) OpenTurnPicker(ctx);
    OpenPhasePicker(ctx);
}

// The first match wins. The lines above the test for a repeated phase sound again with every
// state, while the two night cues sound only on entering their phase.
std::optional<AudioType> CueOf(const TableState& table, Times previousPhase) {
    if (table.gameData.IsCitizenWin) return AudioType::CitizenWin;
    if (table.gameData.IsMafiaWin) return AudioType::MafiaWin;
    if (table.gameTime == WaitingForHerbalistDecision) return AudioType::HerbalistPadzahr;
    if (table.gameTime == VottingForGameQuery) return AudioType::PlayerQuestionQuery;
    if (!HearsCityCues(table)) return {};
    if (table.gameTime == MafiaSpecking) return AudioType::PlayMusicForCityInMafiaSpecking;
    if (table.gameTime == previousPhase) return {};
    if (table.gameTime == Night) return AudioType::NightStartCity;
    if (table.gameTime == Hannibal_PurchaseNight) return AudioType::HannibalScenario_PurchaseIntro;
    return {};
}

// The moment of darkness is set once and kept through all the dark phases. If the first Night
// state sets it two seconds ahead, another state one second later does not push it back.
void LightManager(TableContext& ctx) {
    const TableState& table = ctx.Table;
    std::optional<Duration>& darkFrom = ctx.Switches.DarkFrom;
    if (!table.IsIn({Night, WakeupOshenTeammate, None})) return darkFrom.reset();
    if (!darkFrom)
        darkFrom = table.Now() + (table.gameTime == Night && SleepsWithTheCity(table) ? DuskTime : Duration());
}

void ExplainGameQuery(TableState& table) {
    if (std::ranges::count(table.allRollsInRoom, Rolls::Bulletproof) == 0) return;
    table.ShowMassageOnScreen_FUI(
        "نقش جان سخت داخل بازیست، پس فقط جان سخت بازی توانایی گرفتن استعلام وضعیت را دارد و کاربران امکان درخواست استعلام رو ندارن، همچنین استعلام جان سخت دقیق است، یعنی دقیقا نقش های بیرون رفته رو نشون میده و فقط تعداد رو نشون نمیده");
}

// Null while the game goes on.
const char* WinnerLine(const View& state) {
    if (state.IsCitizenWin) return "شهر برنده شد";
    if (state.IsMafiaWin) return "مافیا برنده شد";
    if (state.isGorgineWin) return "گرگها برنده شدند";
    // These five wins share one text, so the line does not tell which role has won.
    const bool loneWin =
        state.isGroup3Win || state.IsKillerWin || state.isSherlockWin || state.isJacSparowWin || state.isZudiakWin;
    return loneWin ? "نقشهای مستقل برنده شدند" : nullptr;
}

// Must run after the pickers have opened, since it takes their listeners away again. The loop
// copies the dialog's name before Close, because the name belongs to the dialog being closed, and
// it ends only as Close takes dialogs off the list. The line must not be null, as it is turned
// into a string.
void EndGame(TableContext& ctx, const char* winnerLine) {
    TableState& table = ctx.Table;
    table.SetTimeLine(0);
    table.RemoveAllListenersOfProfiles();
    while (!table.Dialogs.empty()) table.Close(std::string(table.Dialogs.back().Name));
    ShowAllRollsAfterEndGame(ctx, table.gameData.DataForShowRollsAfterEndGame, winnerLine);
    table.Client.EndGameAction(ResultSeconds);
}

// An empty item, such as the one after the last ";", ends the reading and keeps what came before
// it. "Sniper|p1|3;" gives p1 with a score of 3. A role name that is not known keeps its row with
// None, while a wrong number of parts or a bad score discards the rows already read.
std::vector<RollAndPlayerNameData> ReadResults(const std::string& data) {
    std::vector<RollAndPlayerNameData> results;
    for (const std::string& item : Split(data, ";")) {
        if (item.empty()) break;
        const std::vector<std::string> parts = Split(item, "|");
        const std::optional<int> score = parts.size() == 3 ? ParseInt(parts[2]) : std::nullopt;
        if (!score) return {};
        results.push_back({parts[1], GetRollFromName(parts[0]).value_or(Rolls::None), *score});
    }
    return results;
}

}  // namespace

void DataFromServerReciver(TableContext& ctx, const View& state) {
    TableState& table = ctx.Table;
    const bool isFirst = !std::exchange(ctx.Switches.isInitializedForFirstGetData, true);
    // The first state is compared with None, so a viewer who joins in the middle of a night still
    // gets the night's cue.
    const Times previousPhase = isFirst ? None : table.gameTime;

    TakeFacts(table, state);
    InitializeProfile(ctx, previousPhase);
    PutPanelsAway(ctx);
    OpenPickers(ctx, previousPhase);
    ctx.Switches.OffersGameQuery = true;
    if (isFirst) ExplainGameQuery(table);
    if (table.gameTime == ShakeHands && !table.IsModerator()) ctx.Arrows.RemoveAllArrow();

    LightManager(ctx);
    if (const std::optional<AudioType> cue = CueOf(table, previousPhase)) table.PlaySFX(*cue);
    ctx.Voice.MicAndSpeckerController(true);
    // The night rules leave the moderator's speaker as it was, so it is turned on here, in the
    // room that the phase calls for.
    if (table.IsModerator()) ctx.Voice.ON_Speaker();
    if (const char* winnerLine = WinnerLine(state)) EndGame(ctx, winnerLine);
}

void ShowAllRollsAfterEndGame(TableContext& ctx, const std::string& data, const std::string& winnerLine) {
    // With a winner's line the panel opens even when no row could be read. Without either, nothing
    // is shown.
    const std::vector<RollAndPlayerNameData> results = ReadResults(data);
    if (!results.empty() || !winnerLine.empty()) ctx.Panels.ShowAllPlayersAndRollsInEndGame(winnerLine, results);
}

}  // namespace pelmix::mafia
