// The codes that wake a single role, ask it a question or show what it did.
#include <fmt/core.h>

#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/controller/event_handlers.h"
#include "games/mafia/client/controller/night_picker.h"
#include "games/mafia/client/roles/catalogue.h"
#include "platform/text/strings.h"

namespace pelmix::mafia::events {
namespace {

using Code = AdditionalAction;
using Callback = std::function<void()>;

// The mark of a drawn gun goes after this time, or sooner when FireGun or the next state hides it.
constexpr Duration DrawnGunTime = std::chrono::seconds(30);
constexpr Duration ShotTime = std::chrono::seconds(3);

// The event may be gone by the time the player answers, so code and targets are kept by value. The
// table is held by reference and must outlive the dialog.
Callback Answer(const TableEvent& event, Code code, UserIds targets = {}) {
    return [&table = event.Table, code, targets = std::move(targets)] {
        table.SendAdditionalActionToServer(code, targets);
    };
}

// A question under that player's picture. Questions about several players lie on top of each other.
void AskAbout(const TableEvent& event, const ProfileShower& seat, std::string text, Callback yes, Callback no) {
    // The id in the name keeps questions about different players apart. Callers pass an empty
    // callback for an answer that sends nothing.
    event.Table.Open({.Name = "about:" + seat.userId,
                      .Text = std::move(text),
                      .Choices = {{"yes", "بله", std::move(yes)}, {"no", "خیر", std::move(no)}},
                      .UserId = seat.userId});
}

void Flash(const TableEvent& event, ProfileShower& seat, Mark mark, Duration time) {
    seat.Set(mark);
    // The seat is looked up again by id when the time is up, because the seats may have been
    // refilled by then and a reference to this one could be invalid or belong to another player.
    // If he is gone, there is nothing to hide.
    event.Ctx.Shown.After(time, [&table = event.Table, userId = seat.userId, mark] {
        if (ProfileShower* marked = table.GetProfile(userId)) marked->Hide(mark);
        table.Changed();
    });
}

// The numbers of those of the users who have a seat, each between the two texts.
std::string ListSeats(const TableEvent& event, const UserIds& userIds, const char* before, const char* after) {
    std::string list;
    // Ids without a seat are left out. For seats 3 and 7 the texts "" and " - " give "3 - 7 - ",
    // with the second text after the last number too.
    for (const std::string& id : userIds) {
        if (const ProfileShower* seat = event.Table.GetProfile(id))
            list += before + std::to_string(seat->MyIndex) + after;
    }
    return list;
}

}  // namespace

// Sets or clears the mark on all seats, so the event's list replaces the earlier selection instead
// of adding to it.
void MarkTargets(const TableEvent& event) {
    for (ProfileShower& seat : event.Table.activedProfiles)
        seat.Set(Mark::selectedToNightTarget, IsExist(event.Action.Target, seat.userId));
}

void WithdrawTargets(const TableEvent& event) {
    // The moderator sees the sender's arrow go, and the sender loses his own selection. Other
    // tables change nothing.
    if (event.Table.IsModerator()) event.Ctx.Arrows.RemoveOneArrow(event.Action.UserId);
    if (!event.IsFromMe()) return;
    event.Table.HideNightTargetSelected();
    event.Banner("تمام تارگتهای شما حذف شد در صورت نیاز تارگت جدید انتخاب کنید ... ");
}

void ActAsTakenRole(const TableEvent& event) {
    TableState& table = event.Table;
    const bool isTheft = event.Action.AdditionalAction == Code::DozdTarget;
    // Theft counts for Dozd and the other code for Hezarchehreh, and in both cases just on the
    // table of the player who acted.
    if (!event.IsFromMe() || table.MyRoll != (isTheft ? Rolls::Dozd : Rolls::Hezarchehreh)) return;
    const Rolls taken = event.Action.MafiaRollShot;
    // A stolen rifle comes with one real and one fake shot, whatever its owner had. The counts are
    // set before the call below opens the rifleman's panel.
    if (isTheft && (taken == Rolls::Rifleman || taken == Rolls::AdvancedRifleman))
        table.IamRiflemanAndMyRealShotsCountIs = table.IamRiflemanAndMyFakeShotsCountIs = 1;
    table.ownerActionUserId = event.Target();
    // False is passed for the first night, so a taken role such as Detective is not held back by
    // the first-night rule.
    ActiveSelectTargetPanel(event.Ctx, taken, event.Action.Number, false);
    event.Banner(fmt::format("{}{} تارگتهای خود را انتخاب کنید", isTheft ? "نقش دزدیده شده " : "نقش ",
                             GetPersianRollName(taken)));
}

void ShowInquiry(const TableEvent& event) {
    // The answer lies in the code itself; no other field of the action is read.
    const bool isMafia = event.Action.AdditionalAction == Code::PlayerQueryIsMafia;
    const char* result = isMafia ? "نتیجه استعلام مثبت است" : "نتیجه استعلام منفی است";
    event.Table.Open({.Name = isMafia ? "queryIsTrue" : "queryIsFalse",
                      .Text = result,
                      .Choices = {{"ok", "متوجه شدم"}},
                      .Icon = isMafia ? "thumb-up" : "thumb-down"});
}

void AskCommander(const TableEvent& event) {
    // Several shots may await his word at once, so a question opens for each player who has a
    // seat, and refusing one sends that player's id alone.
    for (const std::string& id : event.Action.UserIDs) {
        const ProfileShower* seat = event.Table.GetProfile(id);
        if (!seat) continue;
        // The code cancels the shot, so it is his "no".
        AskAbout(event, *seat, fmt::format(" اجاز شلیک اسنایپر به بازیکن شماره {} صادر شود؟", seat->MyIndex), {},
                 Answer(event, Code::AdvancedCommanderTarget, {id}));
    }
}

void AskOstrakar(const TableEvent& event) {
    event.Table.Ask(fmt::format(" نقش بازیکن هدف {} است آیا میخواهی صاحب نقش شوی؟؟ ",
                                GetPersianRollName(event.Action.MafiaRollShot)),
                    Answer(event, Code::OstrakarActionResponse, {event.Target()}));
}

void AskJudge(const TableEvent& event) {
    const TableState& table = event.Table;
    const ProfileShower* condemned = event.SenderSeat();
    // The sender is the condemned player, and Target lists those who may judge. No question opens
    // when the condemned has no seat, or when the viewer is dead or not listed.
    if (!condemned || table.IsDie || !IsExist(event.Action.Target, table.myUserId)) return;
    // Agreeing sends nothing. A refusal sends the judge's own id, not that of the condemned.
    AskAbout(event, *condemned, fmt::format("آیا بازیکن شماره {} اعدام شود ؟", condemned->MyIndex), {},
             Answer(event, Code::GhaziTarget, {table.myUserId}));
}

void AskSacrifice(const TableEvent& event) {
    // The sender is the player about to leave, and accepting sends the code without a target.
    if (const ProfileShower* leaving = event.SenderSeat())
        event.Table.Ask(fmt::format(" فدای بازیکن شماره {}\n خواهید شد ؟؟  ", leaving->MyIndex),
                        Answer(event, Code::SacrificeTarget));
}

void AskExecutor(const TableEvent& event) {
    // The victim is taken from position 1 of the targets, not from the default one. Contrary to
    // AskJudge, it is the yes that gets sent here.
    const ProfileShower* victim = event.TargetSeat(1);
    if (!victim) return;
    AskAbout(event, *victim, fmt::format("آیا بازیکن شماره {} را میکشید؟", victim->MyIndex),
             Answer(event, Code::AdvancedPsychologistReback, {victim->userId}), {});
}

void AskCandidate(const TableEvent& event) {
    if (event.Table.IsDie) return;
    // Both answers go to the server, so a refusal is reported as well.
    event.Table.Ask("رئیس مافیا (هانیبال) به شما پیشنهاد گادفادر شدن میدهد. آیا قبول میکنید؟",
                    Answer(event, Code::Hannibal_OfferAccept), Answer(event, Code::Hannibal_OfferReject));
}

void WakeMayor(const TableEvent& event) {
    const ProfileShower* seat = event.SenderSeat();
    // The panel stays shut when the sender has no seat, stands in defence or is dead.
    if (seat && !seat->IamInDefence && !seat->isDie) ShowMaylorPanel(event.Table);
}

void WakeOshenTeam(const TableEvent& event) {
    // UserId carries the whole team here, as in "a;b;c", not a single id. A viewer outside the
    // team stops at the next line, and no seat is marked for him.
    const UserIds team = Split(event.Action.UserId, ";");
    if (!IsExist(team, event.Table.myUserId)) return;
    for (ProfileShower& seat : event.Table.activedProfiles) seat.Set(Mark::OshenTeammate, IsExist(team, seat.userId));
}

void WakeTerrorist(const TableEvent& event) {
    TableState& table = event.Table;
    event.Banner("این پنجره را ببندید و روی یک پروفایل کلیک کنید ترور شود");
    table.ArmSeats(
        [&](const ProfileShower& seat) {
            // The seats to choose from are those of living other players whose role is outside the
            // Mafia group.
            return table.LivingOthers()(seat) && GetRollGroup(seat.myRoll) != Group::Mafia;
        },
        [&table](ProfileShower& seat) {
            table.SendAdditionalActionToServer(Code::TerroristTarget, {seat.userId});
            // The old selection is cleared before the new seat is marked; the other way round, the
            // mark just set would go as well.
            table.HideNightTargetSelected();
            seat.Set(Mark::selectedToNightTarget);
        });
}

void WakeSheriff(const TableEvent& event) {
    event.Banner("این پنجره را ببندید و روی یک پروفایل کلیک کنید");
    // There is no test of sides, unlike in WakeTerrorist: the living others can be chosen whether
    // they are Mafia or not.
    event.Table.ArmSeatsOnce(event.Table.LivingOthers(), Code::SheriffTarget);
}

void DrawGun(const TableEvent& event) {
    ProfileShower* seat = event.SenderSeat();
    if (!seat) return;
    event.Table.PlaySFX(AudioType::SelectGun);
    Flash(event, *seat, Mark::Gun, DrawnGunTime);
}

void FireGun(const TableEvent& event) {
    TableState& table = event.Table;
    // One handler serves both kinds of shot, and the code tells which of the shooter's two flags
    // is used up.
    const bool isReal = event.Action.AdditionalAction == Code::KillPlayerWithRealRiflemanShot;
    // Somebody else's shot leaves the viewer his own gun.
    if (event.IsFromMe()) (isReal ? table.iHaveRealShot : table.iHaveFakeShot) = false;
    // The gun disappears even when the victim has no seat. A timer still running from DrawGun will
    // then hide a mark that is hidden already, which changes nothing.
    if (ProfileShower* shooter = event.SenderSeat()) shooter->Hide(Mark::Gun);
    ProfileShower* victim = event.TargetSeat();
    if (!victim) return;
    table.PlaySFX(AudioType::Shoot);
    Flash(event, *victim, Mark::TargetGun, ShotTime);
}

void AimHeldGun(const TableEvent& event) {
    // The flag is cleared as it is read, so a held gun opens its panel once. With both guns held
    // the fake one goes first, and the real one is kept for the next such event.
    if (std::exchange(event.Table.iHaveFakeShot, false)) return event.Ctx.Panels.InitializeFakeShotCitizianShot();
    if (std::exchange(event.Table.iHaveRealShot, false)) event.Ctx.Panels.InitializeRealShotCitizianShot();
}

void TakeGunData(const TableEvent& event) {
    const std::vector<std::string> parts = Split(event.Action.UserId, "|");
    const auto isTruthValue = [](const std::string& text) {
        return ToLower(text) == "true" || ToLower(text) == "false";
    };
    // The text is taken whole or not at all. "u7|True|false" on the table of u7 gives a real shot
    // and no fake one, while a missing part, somebody else's id or a word such as "yes" leaves
    // both flags as they were.
    if (parts.size() != 3 || !event.Table.IsMe(parts[0]) || !isTruthValue(parts[1]) || !isTruthValue(parts[2])) return;
    event.Table.iHaveRealShot = ToLower(parts[1]) == "true";
    event.Table.iHaveFakeShot = ToLower(parts[2]) == "true";
}

void DefuseBombs(const TableEvent& event) {
    for (ProfileShower& seat : event.Table.activedProfiles) seat.BombOnMe = false;
}

void ExplodeBomb(const TableEvent& event) {
    if (event.IsFromMe()) event.Table.IsDie = true;
    for (ProfileShower& seat : event.Table.activedProfiles) {
        seat.BombOnMe = false;
        if (seat.userId != event.Action.UserId) continue;
        seat.isDie = true;
        return;
    }
}

void PassAnarchistsBomb(const TableEvent& event) {
    if (event.Action.active) event.Table.PlaySFX(AudioType::Explusion);
    // The bomb lies in one place: the pass that marks its new holder also clears the former one.
    for (ProfileShower& seat : event.Table.activedProfiles) seat.Set(Mark::AnaBomb, seat.userId == event.Target());
}

void NameNewTeammates(const TableEvent& event) {
    event.Banner("با شما مذاکره شده یارهای شما \n" + ListSeats(event, event.Action.UserIDs, "*", ""));
}

void ConcludeTrade(const TableEvent& event) {
    // The sender is the recruit. On his table the role changes and the voice opens; the Mafia
    // players learn his number, and the other tables show nothing.
    if (event.IsFromMe()) {
        event.Table.MyRoll = Rolls::OrdinaryMafia;
        event.Ctx.Voice.ON_Speaker();
        event.Ctx.Voice.On_MicroPhone();
        event.Banner("شما سوداگری شدید، یار های مافیای شما کاربران شماره:\n " +
                     ListSeats(event, event.Action.Target, "", " - "));
    } else if (const ProfileShower* recruit = event.SenderSeat(); recruit && event.Table.IsMafia()) {
        event.Banner("سوداگری با موفقیت انجام شد، یار جدید شما کاربر شماره: \n" + std::to_string(recruit->MyIndex));
    }
}

void ReportSniperTargets(const TableEvent& event) {
    // The opening text is repeated for each target, so every shot gets a line of its own.
    event.Banner(ListSeats(event, event.Action.Target, "اسنایپر شلیک کرد به کاربر شماره: ", "\n"));
}

void SwapRole(const TableEvent& event) {
    // The new role travels in SenderRoll and becomes the viewer's own before the banner and the
    // ability panel show it.
    const Rolls role = event.Table.MyRoll = event.Action.SenderRoll;
    event.Banner("نقش شما تغییر کرد! نقش جدید: " + GetRollName(role));
    event.Ctx.Panels.ShowRollAbilityPanel(role);
    if (role == Rolls::Godfather) event.Table.PlaySFX(AudioType::Hannibal_OfferAccepted);
}

void RevealRole(const TableEvent& event) {
    // UserId holds a role's name here, not an id. A name that matches no role ends the matter
    // without a banner.
    const std::optional<Rolls> role = GetRollFromName(event.Action.UserId);
    if (!role) return;
    if (event.Action.AdditionalAction == Code::ShowThisRollForAll) {
        event.Banner(fmt::format("نقش بازیکن خارج شده: {}", GetPersianRollName(*role)));
    } else if (const ProfileShower* seat = event.TargetSeat()) {
        event.Banner(fmt::format("نقش بازیکن شماره: {} -> {}", seat->MyIndex, GetPersianRollName(*role)));
    }
}

}  // namespace pelmix::mafia::events
