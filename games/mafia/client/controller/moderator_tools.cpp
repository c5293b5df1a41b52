/*
 * Turns the moderator's menus, buttons and timer settings into action codes for the server. The
 * plain tools are rows of static data; ChoicesOf makes menu entries of them, and a tap on an entry
 * runs Use, which adds the target and sends the code. Opening a seat's menu, or tapping a seat
 * with an armed tool, stores that player in SelectedUserIdForGodAction, and Use reads him from
 * there, so he has to be stored before the tool is used. Use itself changes no seat.
 */
#include "games/mafia/client/controller/moderator_tools.h"

#include <span>

#include "client/core/client_code.h"
#include "games/mafia/model/records.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float NoticeSeconds = 3;
constexpr const char* SeatMenu = "godSeatMenu";

// Decides the target list that goes with a code: Nobody sends an empty list, SelectedSeat the id
// kept in the switches, and EmptyText a list whose one entry is blank.
enum class Aim { Nobody, SelectedSeat, EmptyText };

// Name identifies the choice within its menu, and its ending matters too, since OpenGodAbilityMenu
// drops entries by it. Lists and callbacks hold tools by address, so a Tool must live as long as
// they do.
struct Tool {
    const char* Name;
    const char* Label;
    const char* Icon;
    Code Sends;
    Aim Target = Aim::Nobody;
    const char* Notice = "";
};

constexpr Aim Seat = Aim::SelectedSeat;

// Each tool is one operation of the moderator's, under its name.
// clang-format off
constexpr Tool KillByGodAbility{"kill", "حذف", "skull", Code::KillPlayer_GodAbility, Seat};
constexpr Tool HealByGodAbility{"heal", "احیا", "heart-pulse", Code::HealPlayer_GodAbility, Seat};
constexpr Tool OpenMicByGodAbility{"openMic", "میکروفن باز", "microphone", Code::OpenPlayerMic_GodAbility, Seat};
constexpr Tool CloseMicByGodAbility{
    "closeMic", "میکروفن بسته", "microphone-off", Code::ClosePlayerMic_GodAbility, Seat};
constexpr Tool CallByGodAbility{"call", "تماس خصوصی", "phone", Code::GodCall, Seat};
constexpr Tool GodAbility_SilentPlayer{"silence", "سکوت یا لغو آن", "volume-off", Code::GodAbility_SilentPlayer, Seat};
constexpr Tool GodAbility_MovePlayerToDefence{
    "toDefence", "فرستادن به دفاع", "rope", Code::GodAbility_MoveToDefence, Seat};
constexpr Tool GodAbility_RemovePlayerToDefence{
    "fromDefence", "خروج از دفاع", "undo", Code::GodAbility_RemovePlayerFromDefence, Seat};
constexpr Tool DisableVoteOfUser{"disableVote", "گرفتن یا دادن حق رأی", "gavel", Code::DisableVote, Seat};
constexpr Tool GodAbility_GrantExtraTurn{
    "extraTurn", "نوبت اضافه", "comment-plus-outline", Code::GodAbility_GrantExtraTurn, Seat};
constexpr Tool ChangeToMafia{
    "toMafia", "تبدیل به مافیا", "incognito", Code::ChangeToMafia, Seat,
    "در صورتی که هدف شهروند ساده یا رووین تن یا زره پوش باشد اعمال میشود"};
constexpr Tool RequestPlayerActionsForGod{
    "actions", "اقدام‌های اخیر", "history", Code::GodRequestPlayerActions, Seat};
// The three calls to a group and FreeExit are aimed at the selected seat although they sit in the
// menu for the whole game, so they carry the player whose seat was chosen last.
constexpr Tool CallByGodAbilityToCity{"callCity", "تماس با شهر", "city", Code::CallByGodAbilityToCity, Seat};
constexpr Tool CallByGodAbilityToMafia{"callMafia", "اتاق مافیا", "incognito", Code::CallByGodAbilityToMafia, Seat};
constexpr Tool CallByGodAbilityToFreemasonryLink{
    "callMasons", "اتاق ماسون", "math-compass", Code::CallByGodAbilityToFreemasonryLink, Seat};
constexpr Tool FreeExit{"freeExit", "خروج آزاد", "exit-to-app", Code::FreeExit, Seat};

constexpr Tool GodAbility_ContinueGame{"continue", "ادامهٔ بازی", "play", Code::ContinueGame_GodAbility};
constexpr Tool GodAbility_ChangeNobat{"nextSpeaker", "نفر بعدی", "skip-previous", Code::GodAbility_ChangeNobat};
constexpr Tool GodAbility_GetGameQuery{"gameQuery", "استعلام وضعیت", "magnify", Code::GodAbility_GetGameQuery};
constexpr Tool GodAbility_LockStickers{"lockStickers", "قفل استیکر", "sticker", Code::GodAbility_LockStickers};
constexpr Tool EnableOrDisableSuperChallenge{
    "superChallenge", "چالش پیشرفته", "sword", Code::ToggleSuperChallengeMode};
constexpr Tool DisableMafiaShot{"disableShot", "لغو شات مافیا", "pistol", Code::DisableMafiaShot, Aim::EmptyText};
constexpr Tool GodAbility_ForceResumeTurn{
    "resumeTurn", "ادامهٔ اجباری نوبت", "reload", Code::GodAbility_ForceResumeTurn, Aim::Nobody,
    "درخواست ادامه نوبت ارسال شد"};
constexpr Tool GodAbility_ForceStartNight{
    "startNight", "شروع شب", "weather-night", Code::GodAbility_ForceStartNight, Aim::Nobody,
    "درخواست شروع شب ارسال شد"};
constexpr Tool GodAbility_ForceStartDay{
    "startDay", "شروع روز", "weather-sunny", Code::GodAbility_ForceStartDay, Aim::Nobody,
    "درخواست شروع روز ارسال شد"};

// The two menus, and the moderator's way out of a stuck game. Which tool sits where is ours to choose.
using Tools = std::span<const Tool* const>;
// The lists hold addresses, not copies. Arm compares addresses to tell the kill and heal tools
// from the others, so a copied Tool would not be recognised there.
constexpr const Tool* SeatTools[] = {
    &KillByGodAbility, &HealByGodAbility, &OpenMicByGodAbility, &CloseMicByGodAbility, &CallByGodAbility,
    &GodAbility_SilentPlayer, &GodAbility_MovePlayerToDefence, &GodAbility_RemovePlayerToDefence, &DisableVoteOfUser,
    &GodAbility_GrantExtraTurn, &ChangeToMafia, &RequestPlayerActionsForGod};
constexpr const Tool* GameTools[] = {
    &GodAbility_ContinueGame, &GodAbility_ChangeNobat, &GodAbility_GetGameQuery, &CallByGodAbilityToCity,
    &CallByGodAbilityToMafia, &CallByGodAbilityToFreemasonryLink, &GodAbility_LockStickers,
    &EnableOrDisableSuperChallenge, &DisableMafiaShot, &FreeExit};
constexpr const Tool* RescueTools[] = {
    &GodAbility_ForceResumeTurn, &GodAbility_ForceStartNight, &GodAbility_ForceStartDay};
// Those that can also lie in the moderator's hand, for one seat after another.
constexpr const Tool* ArmingTools[] = {
    &KillByGodAbility, &HealByGodAbility, &OpenMicByGodAbility, &CloseMicByGodAbility};
// clang-format on

void Use(TableContext& ctx, const Tool& tool) {
    std::vector<std::string> targets;
    // The id is read at the moment of use, not when the menu was built, so it follows the latest
    // choice. The list gets one entry, or stays empty with Aim::Nobody.
    if (tool.Target != Aim::Nobody) targets = {tool.Target == Seat ? ctx.Switches.SelectedUserIdForGodAction : ""};
    ctx.Table.SendAdditionalActionToServer(tool.Sends, std::move(targets));
    // A tool with an empty notice is sent without a word to the moderator.
    if (*tool.Notice) ctx.Table.Client.TimerWindowseOpen(tool.Notice, NoticeSeconds);
}

// The callbacks keep the tool's address and a reference to ctx, so ctx must outlive the menus
// built from them.
std::vector<Choice> ChoicesOf(TableContext& ctx, Tools tools) {
    std::vector<Choice> choices;
    for (const Tool* tool : tools)
        choices.push_back({tool->Name, tool->Label, [&ctx, tool] { Use(ctx, *tool); }, tool->Icon});
    return choices;
}

void GodAbility_StopGame(TableState& table) {
    using enum Times;
    // In the night and these four wake-up phases the stop is refused on the spot, and nothing is
    // sent.
    if (table.IsIn({Night, WakeUpGrogangir, WakeUpGuard, WakeupOshenTeammate, WakeUpFreemasonry}))
        return table.Client.TimerWindowseOpen("اکنون زمان توقف نیست", NoticeSeconds);
    table.SendAdditionalActionToServer(Code::StopGame_GodAbility);
    // In the two votes and the welcome the order goes out without a notice. In the other phases
    // the moderator is told that the stop waits for the running timer.
    if (!table.IsIn({VottingTime, VottingForRemovePlayer, Welcome}))
        table.Client.TimerWindowseOpen("بعد از اتمام تایمر بازی متوقف خواهد شد", NoticeSeconds);
}

// Until the seats are set up again from the next state, a tap on a seat uses the tool on that seat at once, and
// so on the seat tapped, not on the one whose menu was opened last.
void Arm(TableContext& ctx, const Tool& tool) {
    // The label doubles as the sign that a tool is armed: ModeratorTableButtons offers the way out
    // as long as it is not empty.
    ctx.Switches.ArmedGodTool = tool.Label;
    for (ProfileShower& seat : ctx.Table.activedProfiles) {
        seat.Tap = nullptr;
        // A dead seat does not take the kill tool and a living one does not take heal; the two
        // microphone tools fit either. This is settled as the tool is armed. A skipped seat has
        // lost its former tap already, in the line above.
        if (seat.isDie ? &tool == &KillByGodAbility : &tool == &HealByGodAbility) continue;
        seat.Tap = [&ctx, &tool](ProfileShower& tapped) {
            // Use takes its target from the switches, so the tapped player has to be stored before
            // the call.
            ctx.Switches.SelectedUserIdForGodAction = tapped.userId;
            Use(ctx, tool);
        };
    }
}

// Label and taps go together; with the label alone cleared, seats would still react to a tool that
// the table no longer names.
void Disarm(TableContext& ctx) {
    ctx.Switches.ArmedGodTool.clear();
    for (ProfileShower& seat : ctx.Table.activedProfiles) seat.Tap = nullptr;
}

void OpenArmingMenu(TableContext& ctx) {
    Dialog menu{
        "godArming", "ابزار را بردارید و روی صندلی‌ها بزنید", {}, Dialog::Layout::List};
    for (const Tool* tool : ArmingTools)
        menu.Choices.push_back({tool->Name, tool->Label, [&ctx, tool] { Arm(ctx, *tool); }, tool->Icon});
    ctx.Table.Open(std::move(menu));
}

void OpenRescueMenu(TableContext& ctx) {
    ctx.Table.Open({"godRescue", "مدیریت باگ", ChoicesOf(ctx, RescueTools), Dialog::Layout::List});
}

Choice MicrophoneSwitch(TableContext& ctx) {
    // The label names what a tap will do and the icon shows the present state, so an open
    // microphone gives an entry that closes it. Both are fixed when the entry is built, which must
    // happen again to show a change.
    const bool isOpen = ctx.Voice.IsOpenedMyMic();
    return {"godMic", isOpen ? "بستن میکروفن" : "باز کردن میکروفن",
            [&ctx] { ctx.Voice.OpenCloseGodMic_GodAbilityPanel(); }, isOpen ? "microphone" : "microphone-off"};
}

// Changes what this table shows and sends nothing to the server.
void ShowHideRollsForGod(TableContext& ctx) {
    ctx.Switches.ShowsRoleTags = !ctx.Switches.ShowsRoleTags;
}

void ShowRollAbilityByGodAbility(TableContext& ctx) {
    ctx.Panels.ShowRollAbilityPanel(Rolls::God);
}

}  // namespace

void OpenGodMenu(TableContext& ctx) {
    if (!ctx.Table.IsModerator()) return;
    std::vector<Choice> choices = ChoicesOf(ctx, GameTools);
    // Stop is kept out of GameTools because GodAbility_StopGame has phase checks that Use lacks.
    // With it in front and five more entries behind, the ten plain tools make a menu of sixteen.
    choices.insert(choices.begin(), {"stop", "توقف بازی", [&ctx] { GodAbility_StopGame(ctx.Table); }, "pause"});
    choices.insert(choices.end(), {MicrophoneSwitch(ctx),
                                   {"timers", "زمان‌ها", [&ctx] { ctx.TimerPanelRequested(); }, "timer"},
                                   {"arm", "ابزار سریع", [&ctx] { OpenArmingMenu(ctx); }, "hand-pointing-right"},
                                   {"rescue", "مدیریت باگ", [&ctx] { OpenRescueMenu(ctx); }, "wrench"},
                                   {"help", "راهنما", [&ctx] { ShowRollAbilityByGodAbility(ctx); }, "help-circle"}});
    ctx.Table.Open({"godMenu", "منوی ناظر", std::move(choices), Dialog::Layout::Pad});
}

void OpenGodAbilityMenu(TableContext& ctx, const ProfileShower& seat) {
    TableState& table = ctx.Table;
    if (!table.IsModerator()) return;
    // A second tap puts the menu away and keeps the seat chosen.
    if (std::ranges::find(table.Dialogs, SeatMenu, &Dialog::Name) != table.Dialogs.end()) return table.Close(SeatMenu);
    // Stored before the menu opens, as the choices carry no player of their own. The callbacks do
    // not capture the seat, so they do not depend on it staying in place.
    ctx.Switches.SelectedUserIdForGodAction = seat.userId;
    std::vector<Choice> choices = ChoicesOf(ctx, SeatTools);
    // Both tools that move a player into or out of defence are taken out, found by the ending of
    // toDefence and fromDefence: twelve choices become ten. A new seat tool whose name ends the
    // same way would vanish with them.
    if (table.gameTime == Times::DefenseTime || table.gameData.IsFirstDay)
        std::erase_if(choices, [](const Choice& choice) { return choice.Name.ends_with("Defence"); });
    table.Open({SeatMenu, "", std::move(choices), Dialog::Layout::Pad, seat.userId});
}

std::vector<Choice> ModeratorButtons(TableContext& ctx) {
    if (!ctx.Table.IsModerator()) return {};
    return {{"godMenu", "منوی ناظر", [&ctx] { OpenGodMenu(ctx); }, "tune"}, MicrophoneSwitch(ctx)};
}

std::vector<Choice> ModeratorTableButtons(TableContext& ctx) {
    if (!ctx.Table.IsModerator()) return {};
    std::vector<Choice> buttons{{"roleTags", "نقش‌ها", [&ctx] { ShowHideRollsForGod(ctx); },
                                 ctx.Switches.ShowsRoleTags ? "eye-off" : "eye"}};
    if (!ctx.Arrows.ArrowMakeDs().empty())
        buttons.push_back({"clearArrows", "فلش‌ها", [&ctx] { ctx.Arrows.RemoveAllArrow(); }, "eraser"});
    if (const std::string& armed = ctx.Switches.ArmedGodTool; !armed.empty())
        buttons.push_back({"disarm", "پایان «" + armed + "»", [&ctx] { Disarm(ctx); }, "close"});
    return buttons;
}

// Starts each timer at its usual length, with fractions of a second cut off, so 20.5 would become
// 20. The last two numbers are the shortest and longest that Set allows; the usual length itself
// is not held to them here.
MafiaTimeManager::MafiaTimeManager() {
    const ReciveTimes usual;
    const auto whole = [](float seconds) { return static_cast<int>(seconds); };
    _timers = {{{"speech", "صحبت", whole(usual.SpeekTime), 10, 120},
                {"challenge", "چالش", whole(usual.ChallengeTime), 10, 120},
                {"defence", "دفاع", whole(usual.DefenceTime), 10, 120},
                {"vote", "رأی‌گیری", whole(usual.VottingTime), 3, 20},
                {"testament", "وصیت", whole(usual.Vasiat), 10, 120},
                {"night", "شب", whole(usual.Night), 15, 120},
                {"freemasons", "مشورت ماسون‌ها", whole(usual.Freemason), 10, 120}}};
}

// Holds the seconds to the timer's own bounds: the vote allows 3 to 20, so 25 becomes 20 and 1
// becomes 3. An unknown name changes nothing. The new value stays local until
// SendNewTimersToServer is called.
void MafiaTimeManager::Set(std::string_view name, int seconds) {
    for (PhaseTimer& timer : _timers) {
        if (timer.Name == name) timer.Seconds = std::clamp(seconds, timer.Shortest, timer.Longest);
    }
}

void MafiaTimeManager::SendNewTimersToServer(TableState& table) const {
    if (!table.IsModerator()) return;
    MiniMafiaAction action(Code::GodAbility_ChangeTimers, table.MyRoomId, table.myUserId);
    // The seconds travel as text and without names, so their place in the list alone tells which
    // phase they are for. Reordering the timers in the constructor would give phases each other's
    // times.
    for (const PhaseTimer& timer : _timers) action.Target.push_back(std::to_string(timer.Seconds));
    table.Client.SendDataToServer(Net_MafiaMove{.RoomID = table.RoomID, .MiniMafiaAction = std::move(action)});
}

}  // namespace pelmix::mafia
