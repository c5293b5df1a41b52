// The action menu: the Mafia's joint acts by night, and the few roles' acts by day.
#include "games/mafia/client/panels/role_panels.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using Code = AdditionalAction;
using State = MafiaGameDataForClinet;
using Icon = IconBank::IconName;

// Opening, closing and looking for the menu all go by this name, so they must share it.
constexpr const char* NightMenu = "nightMenu";

// One row of the table below: the flag in the state that opens the act, the code that declares it
// and the roles that may do so. `IsOpen` is a pointer to a member, so the flag is read afresh from
// the current state whenever the menu is built.
struct JointAct {
    const char* Name;
    const char* Label;
    Icon Picture;
    bool State::* IsOpen;
    Code Declaration;
    std::array<Rolls, 7> Roles;
};

// clang-format off
constexpr JointAct JointActs[] = {
    {"nato", "ناتویی", Icon::Dead, &State::ActiveNatoii, Code::ToNightWeHaveNato,
     {Godfather, Nato, Negotiatir, Gravenor, Lover}},
    {"negotiate", "مذاکره", Icon::FriendHand, &State::ActiveNegotiatir, Code::ToNightWeHaveNegotitor,
     {Godfather, Negotiatir, Gravenor, Lover}},
    {"trade", "سوداگری", Icon::FriendHand, &State::ActiveSodagari, Code::PlaySodagary, {Godfather, Gravenor, Lover}},
    {"yakuza", "یاکوزایی", Icon::Dead, &State::ActiveYakuzai, Code::PlayActiveYakuzai,
     {Godfather, Nato, Negotiatir, Gravenor, Yakuza, Lover}},
    {"strongMan", "شلیک مرد قوی", Icon::Dead, &State::ActiveMardeGhaviShot, Code::PlayActiveMardeGhaviShot,
     {Godfather, Nato, Negotiatir, Gravenor, MardeGhavi, Yakuza, Lover}},
    {"revenge", "انتقام معشوقه", Icon::Dead, &State::ActiveLoverShot, Code::PlayLoverRevenge, {Godfather, Gravenor}},
};
// clang-format on

Choice Entry(const char* name, const char* label, Icon icon, std::function<void()> action) {
    return {name, label, std::move(action), std::string(IconBank::GetIcon(icon))};
}

}  // namespace

// Rebuilds the entries from the latest state. It does not bring up a menu that was closed: filling
// `_nightMenu` makes the menu button appear, and pressing that opens it.
void RolePanels::OpenNightMenu() {
    const State& state = _table.gameData;
    const MiniMafiaGame* own = _table.GetMyData(_table.myUserId);
    // A player without data of his own, the moderator, a spectator and a dead player get no menu,
    // nor does anybody on the first night or day. `HideNightMenu` still closes the dialogs of a
    // past phase for them.
    if (!own || own->MyRoll == God || _table.IsSee || _table.IsDie || state.IsFirstNight || state.IsFirstDay)
        return HideNightMenu();

    CloseStaleDialogs();
    _nightMenu.clear();
    if (state.GameTime == Times::Night) AddNightEntries(own->MyRoll);
    AddDayEntries(*own);
    if (_nightMenu.empty()) _table.Close(NightMenu);
    // The dialog on screen has its own copy of the entries, so an open menu must be opened again
    // to show the new ones.
    if (std::ranges::count(_table.Dialogs, NightMenu, &Dialog::Name) > 0) ShowNightMenu();
}

void RolePanels::HideNightMenu() {
    CloseStaleDialogs();
    _nightMenu.clear();
    _table.Close(NightMenu);
}

void RolePanels::ShowNightMenu() {
    _table.Open(
        {NightMenu, "چه کاری می‌خواهید انجام دهید؟", _nightMenu, Dialog::Layout::List});
}

// Goes through the joint acts first, then adds the shot for the Mafia and the withdrawal for
// everybody. As the withdrawal has no condition, a player who gets this far at night always has a
// menu.
void RolePanels::AddNightEntries(Rolls roll) {
    const bool actsForMafia = _table.IsMe(_table.gameData.UOMUId.Str());
    for (const JointAct& act : JointActs) {
        // Only the acting member's declaration counts, and he may be a role that outranks the Yakuza but is not listed.
        const bool standsIn = actsForMafia && act.Declaration == Code::PlayActiveYakuzai;
        // Lists shorter than seven leave their last places at the enum's zero value, which the
        // count looks at too. `None` is therefore ruled out first, so that a player without a role
        // matches no row.
        const bool isListed = roll != None && std::ranges::count(act.Roles, roll) > 0;
        if (!(_table.gameData.*act.IsOpen) || !(isListed || standsIn)) continue;
        _nightMenu.push_back(Entry(act.Name, act.Label, act.Picture, [this, actsForMafia, code = act.Declaration] {
            _table.SendAdditionalActionToServer(code);
            // The player who does not act for the Mafia may declare an act, but is told that it
            // counts only when the leader announces it. Negotiation gives no such notice.
            if (!actsForMafia && code != Code::ToNightWeHaveNegotitor)
                _table.ShowMassageOnScreen_FUI(
                    "این اقدام فقط وقتی اجرا می‌شود که رئیس مافیا آن را اعلام کند");
            // These two acts also need a target, so their panels open once the declaration is
            // sent. For the other acts the declaration is all that this entry sends.
            if (code == Code::ToNightWeHaveNato) InitializeNatoPanel(false);
            if (code == Code::PlayLoverRevenge) ActiveLoverShotPanel();
        }));
    }
    if (GetRollGroup(roll) == Group::Mafia)
        _nightMenu.push_back(Entry("shot", "تارگت شات", Icon::Gun, [this] { ShowMafiaShot(); }));
    _nightMenu.push_back(Entry("withdraw", "لغو ارسال تارگت", Icon::Cansel, [this] {
        // Or the withdrawn seats could not be picked again, and would be sent along with the next pick.
        MyTarget.clear();
        _table.SendAdditionalActionToServer(Code::RemoveAllMyTarget);
    }));
}

// Called in each phase, so every offer tests the phase for itself. At night none of them applies,
// while the duel needs the day proper: `ChallengeTime` is enough for the others but not for it.
void RolePanels::AddDayEntries(const MiniMafiaGame& own) {
    const State& state = _table.gameData;
    const bool isTalk = state.GameTime == Times::Day || state.GameTime == Times::ChallengeTime;
    // An act takes three steps: the entry asks the question, agreeing to it arms the seats of the
    // living others, and the tap on a seat sends the code. The stored actions keep `question` as a
    // bare pointer, so it must be a literal or something else that lives as long as the menu.
    const auto offer = [this](bool applies, const char* name, const char* label, const char* question, Code code) {
        const auto pick = [this, code] { _table.ArmSeatsOnce(_table.LivingOthers(), code); };
        if (applies) _nightMenu.push_back(Entry(name, label, Icon::Cansel, [=, this] { _table.Ask(question, pick); }));
    };
    constexpr const char* PickToUse = "اگر از قابلیت خود میخواهید استفاده کنید یک پروفایل انتخاب کنید";
    offer(isTalk && own.MyRoll == Cowboy, "cowboy", "اکت کابوی", PickToUse, Code::CowboyTarget);
    offer(own.IHaveArchitectCard && _table.IsMe(state.Nobat) && state.GameTime == Times::Day, "duel",
          "اکت معمار (دوئل)", "تارگت خودت رو انتخاب کن برای دوئل", Code::Architect_DuelOpponentSelect);
    offer(isTalk && own.MyRoll == AdvancedSheriff, "sheriff", "اکت کلانتری", PickToUse, Code::AdvancedSheriffTarget);
    offer(isTalk && own.MyRoll == Yaghi && state.ActiveYaghi, "rebel", "اکت یاغی",
          "اگر میخواهید از قابلیت خود استفاده کنید یک پروفایل انتخاب کنید", Code::YaghiTarget);
}

}  // namespace pelmix::mafia
