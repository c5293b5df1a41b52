// What a table shows and asks for each of the server's action codes.
#include "games/mafia/client/controller/tests/viewer.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/model/game.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Rolls;
using Cue = AudioType;

// Builds an action for table "7". The sender is not always a player: several codes carry their
// text or number there, such as "3" for ShowQueryCount or "25" for ResetTimer. What a row leaves
// out stays empty, 0 or None.
MiniMafiaAction Act(Code code, std::string sender, UserIds targets = {}, int number = 0, Rolls reported = None) {
    MiniMafiaAction action(code, "7", std::move(sender));
    action.Target = std::move(targets);
    action.Number = number;
    action.MafiaRollShot = reported;
    return action;
}

// Fills UserIDs, a list apart from Target. Some codes read one and some the other, and
// WakeupAdvancedPsychologistTarget is sent with both, so a row has to fill the list that its code
// reads.
MiniMafiaAction Waking(MiniMafiaAction action, UserIds woken) {
    action.UserIDs = std::move(woken);
    return action;
}

// Without this flag BombAnaChange makes no sound, which the table checks with a second row.
MiniMafiaAction Exploding(MiniMafiaAction action) {
    action.active = true;
    return action;
}

// Supporter_RoleSwapNotify takes the new role from here, and not from the reported role that Act
// can set.
MiniMafiaAction FromRole(MiniMafiaAction action, Rolls role) {
    action.SenderRoll = role;
    return action;
}

// The explicit string lets the name be joined to the literals of the expected banners with +.
std::string Persian(Rolls role) {
    return std::string(GetPersianRollName(role));
}

// One row of the table below. The last two lists are empty unless given, and they are compared all
// the same, so a row that names only a banner also states that no panel opens and no sound plays.
struct Shown {
    Rolls Viewer;  // "p3", in the day with "p1" speaking
    MiniMafiaAction Action;
    std::vector<std::string> Banners;
    std::vector<std::string> Asked = {};
    std::vector<Cue> Sounds = {};
};

// Pairs of rows pin down who is addressed: the same code is sent to the right viewer and to a
// wrong one, or from "p3" and from somebody else. The texts use the seat's number, so "p2" appears
// as 2. The id "gone" yields no number: as the only target it leaves the banner out, and in a list
// it is skipped, so p1, gone, p4 gives 1 and 4. A betrayal of -2 is announced as a decrease of 2,
// and one of 0 is not announced. Role names are matched by case, so "sniper" shows nothing.
TEST(ActionCodes, ShowTheirBannersPanelsAndSounds) {
    // clang-format off
    const Shown cases[] = {
        // Announcements.
        {Doctor, Act(Code::GodAbility_GrantExtraTurn, "god", {"p2"}), {"باریکن شماره 2 اکسترا دریافت کرد"}},
        {Doctor, Act(Code::AdvancedSheriffTarget, "p1", {"p2"}), {"کلانتر پیشرفته، بازیکن شماره 1، بازیکن شماره 2 را انتخاب کرد."}},
        {Doctor, Act(Code::AdvancedSheriffTarget, "p1", {"gone"}), {}},
        {Godfather, Act(Code::PlayLoverRevenge, "p1"), {"برای گرفتن انتقام معشوقه آماده شوید"}},
        {Doctor, Act(Code::PlayLoverRevenge, "p1"), {}},
        {Doctor, Act(Code::ToggleSuperChallengeMode, "god", {}, 1), {"مود چالش پیشرفته فعال شد."}},
        {Doctor, Act(Code::ToggleSuperChallengeMode, "god", {}, 0), {"مود چالش پیشرفته غیرفعال شد."}},
        {Doctor, Act(Code::GodAbility_LockStickers, "god", {}, 1), {"استیکرها قفل شد"}},
        {Doctor, Act(Code::GodAbility_LockStickers, "god", {}, 0), {"استیکرها آزاد شد"}},
        {Doctor, Act(Code::godfather_betrayal_vote_Result, "p2", {}, 3), {"پدرخوانده رای تارگت نماینده شماره 2 را به مقدار 3 افزایش داد."}},
        {Doctor, Act(Code::godfather_betrayal_vote_Result, "p2", {}, -2), {"پدرخوانده رای تارگت نماینده شماره 2 را به مقدار 2 کاهش داد."}},
        {Doctor, Act(Code::godfather_betrayal_vote_Result, "p2", {}, 0), {}},
        {None, Act(Code::MayorCancel, "p1"), {}},

        // Role acts.
        {Doctor, Act(Code::RemoveAllMyTarget, "p3"), {"تمام تارگتهای شما حذف شد در صورت نیاز تارگت جدید انتخاب کنید ... "}},
        {Doctor, Act(Code::RemoveAllMyTarget, "p1"), {}},
        {Doctor, Act(Code::JigsawkillTarget, "p1", {"p2"}), {}, {}, {Cue::Shoot}},
        {Doctor, Act(Code::JigsawkillTarget, "p1", {"gone"}), {}},
        {Doctor, Exploding(Act(Code::BombAnaChange, "p1", {"p2"})), {}, {}, {Cue::Explusion}},
        {Doctor, Act(Code::BombAnaChange, "p1", {"p2"}), {}},
        {God, Act(Code::GodRequestPlayerActions, "p2"), {"بازیکن p2 اقدام قابل نمایشی در ۲۴ ساعت گذشته نداشته است."}},
        {Doctor, Act(Code::GodRequestPlayerActions, "p2"), {}},
        {God, Act(Code::CallMe, "p2", {"p2"}), {"باریکن شماره 2 درخواست تماس خصوصی دارد"}},
        {Doctor, Act(Code::CallMe, "p2", {"p2"}), {}},

        // Immediate codes.
        {Doctor, Act(Code::ShowMassage, "سلام"), {"سلام"}},
        {Doctor, Act(Code::ShowMassage, "سلام", {"درود"}), {"درود"}},
        {Doctor, Act(Code::BadgerQueryRequest, "p1", {}, 0, Sniper), {" نقش بازیکن کشته شده " + Persian(Sniper)}},
        {Doctor, Waking(Act(Code::NegotiatirResult, "p1"), {"p1", "gone", "p4"}), {"با شما مذاکره شده یارهای شما \n*1*4"}},

        // Wins, shots and calls.
        {Doctor, Act(Code::WinSherlock, "p1"), {}, {"win شرلوک بنده شد"}},
        {Doctor, Act(Code::KillPlayerWithRealRiflemanShot, "p1", {"p2"}), {"بازیکن شماره 1 با سلاح جنگی به بازیکن شماره 2 شلیک کرد!"}, {}, {Cue::Shoot}},
        {Doctor, Act(Code::KillPlayerWithFakeRiflemanShot, "p1", {"p2"}), {"بازیکن شماره 1 با تیر مشقی به بازیکن شماره 2 شلیک کرد!"}, {}, {Cue::Shoot}},
        {Doctor, Act(Code::CallByGodAbilityToMafia, "p3"), {"در شب یا هنگام مشورت تیم مافیا میتوانید از این دکمه استفاده کنید."}},

        // Votes, queries and the day's events.
        {Doctor, Act(Code::PlayerQueryIsMafia, "p1"), {}},
        {Doctor, Act(Code::GameQuery, "p1"), {}, {"killedRoles"}},
        {Mayor, Act(Code::WakeupMaylor, "p1"), {}, {}, {Cue::MayorQuestion}},
        {Doctor, Act(Code::PlayAudio_GuardShieldDroped, "p2"), {"بازیکن شماره 2 (نگهبان) سپر خود را از دست داد."}, {}, {Cue::GuardShieldDeactivated}},
        {Doctor, Act(Code::PlayAudio_ArmoredShieldDroped, "p2"), {"بازیکن شماره 2 (زرهپوش) زره خود را از دست داد."}, {}, {Cue::ArmorDropped}},
        {Doctor, Act(Code::PlayAudio_BlacksmithShieldDroped, "p2"), {"بازیکن شماره 2 (آهنگر) زره آهنگری خود را از دست داد."}, {}, {Cue::ArmorDropped}},
        {Doctor, Act(Code::ShowCardPanel, "p3"), {}, {"cards"}},
        {Doctor, Act(Code::ShowCardPanel, "p1"), {}},
        {General, Act(Code::WakeUpGeneral, "p3"), {"ژنرال بیدار میشه و رای گیری رو به دست میگیره"}, {"general"}},
        {Doctor, Act(Code::WakeUpGeneral, "p3"), {"ژنرال بیدار میشه و رای گیری رو به دست میگیره"}},
        {Godfather, Act(Code::PlaySodagary, "p3"), {}, {"trade"}, {Cue::MafiaWantToSodagary}},
        {Gravenor, Act(Code::PlaySodagary, "p3"), {}, {"trade"}, {Cue::MafiaWantToSodagary}},
        {Godfather, Act(Code::PlaySodagary, "p1"), {}, {}, {Cue::MafiaWantToSodagary}},

        // Side notes.
        {Doctor, Act(Code::ShowQueryCount, "3"), {"تعداد استعلام باقی مانده: 3"}},
        {Doctor, Act(Code::MayorKilledPlayer, "p1", {"p2"}), {"شهردار تصمیم به خروج مستقیم بازیکن شماره 2 گرفت"}},
        {Doctor, Act(Code::ITargetHostageTaker, "p1", {"p3"}), {"شما توسط گروگان گیر گروگان گرفته شدین"}},
        {Doctor, Act(Code::ITargetHostageTaker, "p1", {"p2"}), {}},
        {Commander, Act(Code::CommanderQuery, "p1", {"p1", "gone", "p4"}), {"اسنایپر شلیک کرد به کاربر شماره: 1\nاسنایپر شلیک کرد به کاربر شماره: 4\n"}},
        {Doctor, Act(Code::CommanderQuery, "p1", {"p1"}), {}},
        {Doctor, Act(Code::ThisPlayerHaveRealGun, "p2"), {"کاربر شماره: 2 دارای اسلحه جنگی بود و شلیک کرد "}},

        // The last group.
        {Doctor, Act(Code::UsedFinalCart, "p1", {}, 1), {"کارت افشاهویت کشیده شد. نقش صاحب کارت اعلام خواهد شد"}},
        {Doctor, Act(Code::UsedFinalCart, "p3", {}, 8), {"بی خوابی شب نمی شود و مستقیم به روز بعد می رویم."}, {"finalCard 8"}},
        {Doctor, Act(Code::UsedFinalCart, "p3", {}, 9), {}, {"finalCard 9"}},
        {Doctor, Act(Code::ShowThisRollForAll, "Sniper"), {"نقش بازیکن خارج شده: " + Persian(Sniper)}},
        {Doctor, Act(Code::ShowThisRollForAll, "sniper"), {}},
        {Doctor, Act(Code::SendTargetOfFinalCart, "p1", {"p2"}), {"بازیکن کارت را جلوی کاربر شماره: 2 گذاشت"}},
        {Doctor, Act(Code::SendTargetOfFinalCart, "p1", {"p2"}, 0, Sniper), {"نقش بازیکن شمار 2 " + Persian(Sniper)}},
        {Godfather, Act(Code::IncreaseNamaiandehVot, "p1", {"p2"}), {"رای خیانت -افزایش رای- روی بازیکن شماره: 2 اعمال شد"}},
        {Godfather, Act(Code::decreaseNamaiandehVot, "p1", {"p2"}), {"رای خیانت -کاهش رای- روی بازیکن شماره: 2 اعمال شد"}},
        {Doctor, Act(Code::IncreaseNamaiandehVot, "p1", {"p2"}), {}},
        {Doctor, Act(Code::ShowNamaiandehIndex, "p1;;p2"), {}},
        {Doctor, Act(Code::ShowRemovedPlayer_Namaiandeh, "p4"), {"با اعمال رای خیانت مافیا، بازیکن شماره: 4 از بازی خارج شد"}},
        {Doctor, Act(Code::GuideTargetResult, "p1", {"p3"}), {"کاربر شماره: 1 راهنمای بازی است"}},
        {Doctor, Act(Code::RosvagharTarget, "Godfather", {"p2"}), {"نقش بازیکن شماره: 2 -> " + Persian(Godfather)}},
        {Doctor, Act(Code::DisableVote, "True", {"p2"}), {"حق رای بازیکن شماره: 2 گرفته شد"}},
        {Doctor, Act(Code::DisableVote, "false", {"p2"}), {"حق رای بازیکن شماره: 2 بازپس داده شد"}},
        {Doctor, Act(Code::DisableVote, "yes", {"p2"}), {}},
        {Doctor, Act(Code::SuccessSodagary, "p3", {"p1", "p4"}), {"شما سوداگری شدید، یار های مافیای شما کاربران شماره:\n 1 - 4 - "}},
        {Godfather, Act(Code::SuccessSodagary, "p2"), {"سوداگری با موفقیت انجام شد، یار جدید شما کاربر شماره: \n2"}},
        {Doctor, Act(Code::SuccessSodagary, "p2"), {}},
        {Doctor, Act(Code::NewHackerTarget, "p3"), {"تارگت با موفقیت دریافت شد"}},
        {Doctor, FromRole(Act(Code::Supporter_RoleSwapNotify, "p3"), Godfather), {"نقش شما تغییر کرد! نقش جدید: Godfather"}, {"help Godfather"}, {Cue::Hannibal_OfferAccepted}},
        {Doctor, FromRole(Act(Code::Supporter_RoleSwapNotify, "p1"), Godfather), {}},
        {Doctor, Act(Code::Architect_DuelStarted, "p1", {"p2", "p4"}), {"دوئل بین بازیکنان شماره 2 و 4"}},
        {Doctor, Act(Code::Architect_DuelStarted, "p1", {"p2"}), {"دوئل بین بازیکنان شماره "}},
    };
    // clang-format on
    for (const Shown& each : cases) {
        SCOPED_TRACE(EnumName(each.Action.AdditionalAction) + " to " + GetRollName(each.Viewer));
        // A new viewer for each row keeps seats, switches and panels of one action from reaching
        // the next.
        Viewer me(each.Viewer);
        me.Enter(Times::Day, "p1");
        // Entering the day may bring banners, sounds and panels of its own. They are dropped here,
        // so that the comparison below sees what the action alone has caused.
        me.Banners();
        me.Heard.clear();
        me.Panels.Take();
        me.Hear(each.Action);
        EXPECT_EQ(me.Banners(), each.Banners);
        EXPECT_EQ(me.Panels.Take(), each.Asked);
        EXPECT_EQ(me.Heard, each.Sounds);
        // These codes only inform. An answer going back to the server would mean that the client
        // has acted without the viewer's choice.
        EXPECT_THAT(me.Sent(), IsEmpty());
    }
}

// One question and the answer to it. An expected message is written as the code's number, a colon
// and the targets, so "245:" is an answer that names nobody, and an empty list means that the
// choice sends nothing.
struct Answer {
    Rolls Viewer;  // "p3" at night
    MiniMafiaAction Action;
    std::string Dialog;
    std::string Choice;
    std::vector<std::string> Sent;
};

// The choice that sends something differs from role to role: Ghazi's no goes to the server and his
// yes does not, while Ostrakar answers with yes. The player whom a dialog is about need not be the
// one whom the answer names: Ghazi is asked about p1, the sender, and replies with p3, the target.
// The psychologist's question picks p5 out of the targets p3 and p5, as p3 is the viewer himself.
TEST(ActionCodes, QuestionsSendTheRightAnswer) {
    // clang-format off
    const Answer cases[] = {
        // The commander's yes lets the sniper's shot stand; the code cancels it.
        {AdvancedCommander, Waking(Act(Code::WakeUpAdvancedCommander, "god"), {"p1", "p2"}), "about:p2", "no", {"270:p2"}},
        {AdvancedCommander, Waking(Act(Code::WakeUpAdvancedCommander, "god"), {"p1", "p2"}), "about:p1", "yes", {}},
        {Ghazi, Act(Code::WakeupGhazi, "p1", {"p3"}), "about:p1", "no", {"257:p3"}},
        {Ghazi, Act(Code::WakeupGhazi, "p1", {"p3"}), "about:p1", "yes", {}},
        {Ostrakar, Act(Code::OstrakarAction, "p3", {"p5"}, 0, Doctor), QuestionPanel, "yes", {"235:p5"}},
        {Sacrifice, Act(Code::WakeUpSacrifice, "p1"), QuestionPanel, "yes", {"245:"}},
        {Doctor, Act(Code::Hannibal_WakeUpCandidateForOffer, "p3"), QuestionPanel, "yes", {"299:"}},
        {Doctor, Act(Code::Hannibal_WakeUpCandidateForOffer, "p3"), QuestionPanel, "no", {"300:"}},
        {Doctor, Waking(Act(Code::WakeupAdvancedPsychologistTarget, "p1", {"p3", "p5"}), {"p3"}), "about:p5", "yes", {"272:p5"}},
        {Mayor, Act(Code::WakeupMaylor, "p3"), "mayorPanel", "cancelVote", {"12:"}},
    };
    // clang-format on
    for (const Answer& each : cases) {
        SCOPED_TRACE(EnumName(each.Action.AdditionalAction) + ": " + each.Choice);
        Viewer me(each.Viewer);
        me.Enter(Times::Night);
        me.Hear(each.Action);
        // An assertion and not an expectation, because the next line chooses in this very dialog.
        // A failure ends the test, so the rows after it are not tried.
        ASSERT_THAT(me.DialogNames(), testing::Contains(each.Dialog));
        me.State.Choose(each.Dialog, each.Choice);
        // The whole list is compared, so a second message or an answer to the harmless choice
        // fails the row too.
        EXPECT_EQ(me.Sent(), each.Sent);
    }
}

// Two kinds of refusal are covered. The questions for Ghazi, Ostrakar, the Sacrifice and the Mayor
// are refused for the viewer's role, and three of these even name him, "p3", as sender or target.
// The other two do not go by role: the offer was sent for p1, and the psychologist's question
// wakes p4.
TEST(ActionCodes, QuestionsAreForTheirOwnRoleAlone) {
    const MiniMafiaAction questions[] = {
        Act(Code::WakeupGhazi, "p1", {"p3"}),
        Act(Code::OstrakarAction, "p3", {"p5"}),
        Act(Code::WakeUpSacrifice, "p1"),
        Act(Code::Hannibal_WakeUpCandidateForOffer, "p1"),
        Waking(Act(Code::WakeupAdvancedPsychologistTarget, "p1", {"p3", "p5"}), {"p4"}),
        Act(Code::WakeupMaylor, "p3"),
    };
    for (const MiniMafiaAction& question : questions) {
        SCOPED_TRACE(EnumName(question.AdditionalAction));
        Viewer me(OrdinaryCitizen);
        me.Enter(Times::Night);
        me.Hear(question);
        EXPECT_THAT(me.DialogNames(), IsEmpty());
    }
}

// The expected seats follow from a table of five with the viewer on p3 and p4 dead, which leaves
// p1, p2 and p5. The Terrorist is not offered p2, the Godfather, while the Sheriff is. When the
// code names p1 as the sender, nothing is armed for the viewer on p3.
TEST(ActionCodes, WakeUpsArmTheSeatsTheyName) {
    struct Case {
        Rolls Viewer;
        MiniMafiaAction Action;
        std::vector<std::string> Pickable;
        std::vector<std::string> Sent;  // after tapping the first
    };
    const Case cases[] = {
        {Terrorist, Act(Code::WakeUpTerrist, "p3"), {"p1", "p5"}, {"140:p1"}},
        {Sheriff, Act(Code::WakeUpSheriff, "p3"), {"p1", "p2", "p5"}, {"267:p1"}},
        {Sheriff, Act(Code::WakeUpSheriff, "p1"), {}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.Action.AdditionalAction));
        Viewer me(each.Viewer, 5);
        // The entries are changed before Enter, since that is what hands them to the table as a
        // state.
        me.Entry("p2").MyRoll = Godfather;
        me.Entry("p4").IsKilled = true;
        me.Enter(Times::Vasiat, "p3");
        me.Hear(each.Action);
        // The order counts as well, because the tap below takes the first of these seats.
        EXPECT_EQ(me.Pickable(), each.Pickable);
        // A row with no seat to pick has no first element to tap, and its list of messages must
        // then stay empty.
        if (!each.Pickable.empty()) me.Tap(each.Pickable.front());
        EXPECT_EQ(me.Sent(), each.Sent);
    }
}

// Three things must agree before the picker opens: the viewer's role, his own id as the sender,
// and the text "true" as the target. The rows break them one at a time. Both kinds of guard get
// the same picker, and the WakeUpGuard phase serves for the hostage taker's rows too.
TEST(ActionCodes, TheGuardsAndTheHostageTakersPickersOpenWhileTheyPlay) {
    struct Case {
        Rolls Viewer;
        MiniMafiaAction Action;
        std::vector<std::string> Asked;
    };
    const Case cases[] = {
        {HostageTaker, Act(Code::WakeupGerogangir, "p3", {"true"}), {"pick 118 living each 2"}},
        {HostageTaker, Act(Code::WakeupGerogangir, "p3", {"false"}), {}},
        {HostageTaker, Act(Code::WakeupGerogangir, "p1", {"true"}), {}},
        {Guard, Act(Code::WakeUpGuard, "p3", {"true"}), {"pick 46 living each 2"}},
        {AdvancedGuard, Act(Code::WakeUpGuard, "p3", {"true"}), {"pick 46 living each 2"}},
        {Doctor, Act(Code::WakeUpGuard, "p3", {"true"}), {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Viewer));
        Viewer me(each.Viewer);
        // This count is the 2 at the end of the expected picks, so it has to be in the view before
        // the state is applied.
        me.View.CountOfTarget = 2;
        me.Enter(Times::WakeUpGuard);
        // Whatever the phase itself has opened is dropped, so that the picker can be put down to
        // the action.
        me.Panels.Take();
        me.Hear(each.Action);
        EXPECT_EQ(me.Panels.Take(), each.Asked);
    }
}

// The first two codes add to each other: after target p2 and cover p4 both seats are marked, and a
// target code without a target clears the two together. TerroristTarget moves the mark instead, so
// p5 loses it when p4 is named.
TEST(ActionCodes, TheNightTargetMarkerMovesAndAnEmptyTargetClearsIt) {
    Viewer me(Doctor);
    me.Enter(Times::Namaiandeh_1_Speak, "p1");
    // Reads the marks from the seats themselves, in seat order, so that the test sees what the
    // viewer would see.
    const auto marked = [&me] {
        std::vector<std::string> ids;
        for (const ProfileShower& seat : me.State.activedProfiles) {
            if (seat.Has(Mark::selectedToNightTarget)) ids.push_back(seat.userId);
        }
        return ids;
    };
    me.Hear(Act(Code::SelectTargetofNamaiandeh, "p1", {"p2"}));
    me.Hear(Act(Code::SelectCoverOfNamaiandeh, "p1", {"p4"}));
    EXPECT_THAT(marked(), testing::UnorderedElementsAre("p2", "p4"));
    me.Hear(Act(Code::SelectTargetofNamaiandeh, "p1"));
    EXPECT_THAT(marked(), IsEmpty());
    me.Hear(Act(Code::TerroristTarget, "p1", {"p5"}));
    me.Hear(Act(Code::TerroristTarget, "p1", {"p4"}));
    EXPECT_THAT(marked(), ElementsAre("p4"));
}

// The floor goes from p1 to p4, the sender of the action, and the cover of p1 falls back to Idle.
TEST(ActionCodes, ResetNobatGivesTheSenderTheFloorAndClearsTheMarkers) {
    Viewer me(Doctor);
    me.Enter(Times::Day, "p1");
    // The mark is put on by hand, as there would otherwise be nothing for the reset to clear.
    me.State.ShowNightTargetSelected("p2");
    me.Hear(Act(Code::ResetNobat, "p4"));
    EXPECT_EQ(me.State.Nobat, "p4");
    EXPECT_EQ(me.State.GetProfile("p1")->Cover, CoverState::Idle);
    EXPECT_FALSE(me.State.GetProfile("p2")->Has(Mark::selectedToNightTarget));

    // This code takes the floor away without passing it on, even though p5 is named as the sender.
    me.Hear(Act(Code::OnlyResetNobat, "p5"));
    EXPECT_EQ(me.State.GetProfile(me.State.Nobat), nullptr) << "no seat has the floor";
}

// The state starts a time line of 40 seconds, and the action then tries to replace it. "25" gives
// 25, "-1" is held at 0, and a word that is not a number leaves the 40 in place.
TEST(ActionCodes, TheTimelineNeverRunsBackwards) {
    struct Case {
        const char* Seconds;
        int Length;
    };
    for (const auto& [seconds, length] : {Case{"25", 25}, Case{"0", 0}, Case{"-1", 0}, Case{"ده", 40}, Case{"", 40}}) {
        SCOPED_TRACE(seconds);
        Viewer me(Doctor);
        // Has to be above 0, because a state with no time would not set the line and there would
        // be no 40 to fall back on.
        me.View.TimerFilling = 40;
        me.Enter(Times::Day, "p1");
        me.Hear(Act(Code::ResetTimer, seconds));
        EXPECT_EQ(me.State.totalTime, std::chrono::seconds(length));
        // A negative length must not put the end of the line before the present moment, so this is
        // checked apart from the total.
        EXPECT_GE(me.State.targetTime, me.State.Now());
    }
    // A second viewer, without the 40 seconds, shows that the start of the day leaves the line at
    // a length of zero.
    Viewer me(Doctor);
    me.Enter(Times::Day, "p1");
    me.Hear(Act(Code::PlayAudio_StartDay, "god"));
    EXPECT_EQ(me.State.totalTime, Duration());
}

// The table's own room is "7" and the room of a private call is the id three times over, "777".
// The moderator and the player he calls both talk there, while a player who was not called and a
// spectator hear nothing. The other rows stay in "7", where a code that takes the floor or
// interrupts the day closes the microphone but leaves the speaker on.
TEST(ActionCodes, MoveTheVoiceAsTheyOrder) {
    struct Case {
        Rolls Viewer;  // "p3", in the day with the floor
        MiniMafiaAction Action;
        const char* Room;  // empty for one who hears nothing
        bool Talks;
    };
    const Case cases[] = {
        // The moderator's call is for the two of them alone.
        {God, Act(Code::GodCall, "god", {"p1"}), "777", true},
        {Doctor, Act(Code::GodCall, "god", {"p3"}), "777", true},
        {Doctor, Act(Code::GodCall, "god", {"p1"}), "", false},
        {None, Act(Code::GodCall, "god", {"p1"}), "", false},
        {Doctor, Act(Code::SuccessSodagary, "p3"), "7", true},
        {Doctor, Act(Code::WakeupMaylor, "p1"), "7", false},
        {Doctor, Act(Code::WakeupGhazi, "p1"), "7", false},
        {Doctor, Act(Code::PlayAudio_StartVotting, "god"), "7", false},
        {Doctor, Act(Code::ResetNobat, "p1"), "7", false},
        {Doctor, Act(Code::ResetNobat, "p3"), "7", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.Action.AdditionalAction) + " to " + GetRollName(each.Viewer));
        Viewer me(each.Viewer);
        // A player starts with the floor and thus with an open microphone, so a row that expects
        // silence shows the work of the action. For the moderator the floor is with p1.
        me.Enter(Times::Day, each.Viewer == God ? "p1" : "p3");
        me.Hear(each.Action);
        // Someone shut out of a call is parked in a room with a random number. The room is
        // therefore compared only for a viewer who hears, and counts as empty for the others.
        EXPECT_EQ(me.Voice.Hears ? me.Voice.Room : "", each.Room);
        EXPECT_EQ(me.Voice.Talks, each.Talks);
    }
}

// The thief gets the banner, the panel and the gun of the stolen role, and what he then sends
// names the victim as the owner of the act. The tie ends when the table is hidden and shown again.
TEST(ActionCodes, AThiefActsForHisVictimUntilTheTableCloses) {
    Viewer me(Dozd);
    me.Enter(Times::Night);
    me.Hear(Act(Code::DozdTarget, "p3", {"p5"}, 2, Rifleman));
    EXPECT_THAT(me.Banners(), ElementsAre("نقش دزدیده شده " + Persian(Rifleman) + " تارگتهای خود را انتخاب کنید"));
    EXPECT_THAT(me.Panels.Take(), ElementsAre("rifleman"));
    // The state left this count at 0, because a Dozd is not one of the riflemen. The shot can only
    // have come from the stolen role.
    EXPECT_EQ(me.State.IamRiflemanAndMyRealShotsCountIs, 1);

    me.State.SendAdditionalActionToServer(Code::Rifleman2_Real, {"p1"});
    // Takes the sent moves out of the queue, so the second call sees just what was sent after the
    // table was reopened.
    const auto owners = [&me] {
        std::vector<std::string> owners;
        for (const Net_MafiaMove& move : me.App.TakeSent<Net_MafiaMove>())
            owners.push_back(move.MiniMafiaAction->OwnerActionUserId);
        return owners;
    };
    EXPECT_THAT(owners(), ElementsAre("p5"));
    // Closing and reopening comes before a new Night state, so the empty owner below shows that no
    // state is needed to bring the victim back to mind or to forget him.
    me.Manager.OnHidden();
    me.Manager.OnShown();
    me.Enter(Times::Night);
    me.State.SendAdditionalActionToServer(Code::Rifleman2_Real, {"p1"});
    EXPECT_THAT(owners(), ElementsAre(""));

    // A Hezarchehreh also plays a reported role, but through a code of his own. The thief's code,
    // sent to him with the same kind of target, must open nothing.
    Viewer faceless(Hezarchehreh);
    faceless.Enter(Times::Night);
    faceless.Hear(Act(Code::HezarchehrehTarget, "p3", {"p4"}, 1, Sniper));
    EXPECT_THAT(faceless.Panels.Take(), ElementsAre("pick 188 living each 1"));
    EXPECT_THAT(faceless.Banners(), ElementsAre("نقش " + Persian(Sniper) + " تارگتهای خود را انتخاب کنید"));
    faceless.Hear(Act(Code::DozdTarget, "p3", {"p4"}, 1, Sniper));
    EXPECT_THAT(faceless.Panels.Take(), IsEmpty()) << "only a thief steals";
}

// Both switches start as false with every table, so a true value here comes from the actions.
TEST(ActionCodes, SwitchesThatTheServerTurnsOn) {
    Viewer me(Doctor);
    me.Enter(Times::Day, "p1");
    me.Hear(Act(Code::StartToUsingGunOfRifleman, "god"));
    me.Hear(Act(Code::ActiveColorfullm, "god"));
    EXPECT_TRUE(me.Manager.Switches.CanUseRiflemanGun);
    EXPECT_TRUE(me.Manager.Switches.IsActivdColorFullSystem);
    // Showing the table again starts the switches afresh, so what the server allowed at one table
    // does not carry over into the next.
    me.Manager.OnShown();
    EXPECT_FALSE(me.Manager.Switches.IsActivdColorFullSystem);
}

}  // namespace
}  // namespace pelmix::mafia
