// The moderator's tools, what his orders and calls do to the voice of every table, and the voice off the table.
#include <gmock/gmock.h>

#include "games/mafia/client/table/tests/table_fixture.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The form in which the fixture lists a sent message: the number of the code, a colon and the
// target. Without a target the colon stays, so code 52 alone reads "52:".
std::string Sent(Code code, const std::string& target) {
    return std::to_string(static_cast<int>(code)) + ":" + target;
}

// The text of the pop-up notice, empty when none is shown. A row that expects an empty notice
// relies on this.
std::string Notice(SeatedClient& client) {
    return client.App.Client.Pop().TimerWindowse.ShownText();
}

// Looks a dialog up by its name among those now open, so other dialogs may be open beside it
// without changing the answer.
bool IsOpen(SeatedClient& client, std::string_view dialog) {
    const std::vector<Dialog>& dialogs = client.Table().State.Dialogs;
    return std::ranges::find(dialogs, dialog, &Dialog::Name) != dialogs.end();
}

// Runs every tool on one client, by the path that a moderator would click. Since the rows share
// the table, each has to send exactly one message and leave no notice and no dialog behind for the
// next.
TEST(ModeratorTools, EachToolSendsItsCodeForTheSeatWhoseMenuWasOpened) {
    struct Case {
        // A single entry is a tool of the seat's own menu. With more, the first stands for the
        // button that opens the moderator's menu, and the rest are the choices made in it and in
        // the menu below it.
        std::vector<const char*> Clicks;  // the seat menu's tools by name; the others through the moderator's menu
        Code Sends;
        const char* Target = "p2";  // or empty
        const char* Notice = "";
    };
    const Case cases[] = {
        {{"kill"}, Code::KillPlayer_GodAbility},
        {{"heal"}, Code::HealPlayer_GodAbility},
        {{"openMic"}, Code::OpenPlayerMic_GodAbility},
        {{"closeMic"}, Code::ClosePlayerMic_GodAbility},
        {{"call"}, Code::GodCall},
        {{"silence"}, Code::GodAbility_SilentPlayer},
        {{"toDefence"}, Code::GodAbility_MoveToDefence},
        {{"fromDefence"}, Code::GodAbility_RemovePlayerFromDefence},
        {{"disableVote"}, Code::DisableVote},
        {{"extraTurn"}, Code::GodAbility_GrantExtraTurn},
        {{"toMafia"}, Code::ChangeToMafia, "p2", "در صورتی که هدف شهروند ساده یا رووین تن یا زره پوش باشد اعمال میشود"},
        {{"actions"}, Code::GodRequestPlayerActions},
        {{"godMenu", "callCity"}, Code::CallByGodAbilityToCity},
        {{"godMenu", "callMafia"}, Code::CallByGodAbilityToMafia},
        {{"godMenu", "callMasons"}, Code::CallByGodAbilityToFreemasonryLink},
        {{"godMenu", "freeExit"}, Code::FreeExit},
        {{"godMenu", "disableShot"}, Code::DisableMafiaShot, ""},
        {{"godMenu", "continue"}, Code::ContinueGame_GodAbility, ""},
        {{"godMenu", "nextSpeaker"}, Code::GodAbility_ChangeNobat, ""},
        {{"godMenu", "gameQuery"}, Code::GodAbility_GetGameQuery, ""},
        {{"godMenu", "lockStickers"}, Code::GodAbility_LockStickers, ""},
        {{"godMenu", "superChallenge"}, Code::ToggleSuperChallengeMode, ""},
        {{"godMenu", "rescue", "resumeTurn"}, Code::GodAbility_ForceResumeTurn, "", "درخواست ادامه نوبت ارسال شد"},
        {{"godMenu", "rescue", "startNight"}, Code::GodAbility_ForceStartNight, "", "درخواست شروع شب ارسال شد"},
        {{"godMenu", "rescue", "startDay"}, Code::GodAbility_ForceStartDay, "", "درخواست شروع روز ارسال شد"},
    };
    // By day with p1 on the floor, while the tools are aimed at p2: the target has to come from
    // the seat that was tapped, not from the speaker.
    SeatedClient god(Rolls::God);
    god.Enter(Times::Day, "p1");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Clicks.back());
        god.Table().TapSeat("p2");
        if (each.Clicks.size() == 1) {
            god.Table().Choose("godSeatMenu", each.Clicks[0]);
        } else {
            // The second tap closes the seat's menu but leaves p2 chosen. That is why "callCity",
            // picked from the general menu, still goes out with p2 as its target.
            god.Table().TapSeat("p2");
            god.Table().Press("godMenu");
            // The menu for each click is found at click - 1. For {"godMenu", "rescue",
            // "startNight"} the first pass chooses "rescue" in "godMenu" and the second chooses
            // "startNight" in "godRescue". A deeper path would need another name in this array.
            const char* menus[] = {"godMenu", "godRescue"};
            for (std::size_t click = 1; click < each.Clicks.size(); ++click)
                god.Table().Choose(menus[click - 1], each.Clicks[click]);
        }
        // One message in each row, although the client is shared: Sent gives only what has gone
        // out since it was last asked.
        EXPECT_THAT(god.Sent(), ElementsAre(Sent(each.Sends, each.Target)));
        EXPECT_EQ(Notice(god), each.Notice);
        // Put away by hand, or the notice of "toMafia" would still be read in the next row, which
        // expects none.
        god.App.Client.Pop().TimerWindowse.Hide();
        EXPECT_THAT(god.Table().State.Dialogs, IsEmpty());
    }
}

TEST(ModeratorTools, ASeatTapOpensAndClosesItsMenuAndKeepsTheChoice) {
    SeatedClient god(Rolls::God);
    god.Enter(Times::Night);
    god.Table().TapSeat("p2");
    EXPECT_TRUE(IsOpen(god, "godSeatMenu"));
    // The pickers of the players clear the seats; the moderator's taps are his menu's.
    god.Table().State.RemoveAllListenersOfProfiles();
    god.Table().TapSeat("p2");
    EXPECT_FALSE(IsOpen(god, "godSeatMenu"));
    god.Table().Press("godMenu");
    god.Table().Choose("godMenu", "callCity");
    // The menu was closed by the second tap, yet the order still names p2: closing the menu does
    // not clear the choice.
    EXPECT_THAT(god.Sent(), ElementsAre(Sent(Code::CallByGodAbilityToCity, "p2")));
}

// Arms each tool in turn, then taps a living seat and a dead one. A tool acts only on the seats it
// fits, and the arming ends with the next state.
TEST(ModeratorTools, AnArmedToolActsOnTheSeatTappedUntilTheNextState) {
    struct Case {
        const char* Tool;
        Code Sends;
        bool ForTheLiving, ForTheDead;
    };
    // Killing fits the living and healing the dead, while the two microphone tools fit both.
    const Case cases[] = {
        {"kill", Code::KillPlayer_GodAbility, true, false},
        {"heal", Code::HealPlayer_GodAbility, false, true},
        {"openMic", Code::OpenPlayerMic_GodAbility, true, true},
        {"closeMic", Code::ClosePlayerMic_GodAbility, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Tool);
        SeatedClient god(Rolls::God);
        // Seat 6 is the dead one and seat 4 the living one. The flag goes in before Enter, so that
        // the state already shows it.
        god.Entry(6).IsKilled = true;
        god.Enter(Times::Day, "p1");
        god.Table().TapSeat("p2");
        // Choosing nothing closes the menu. Seat p2 has been tapped by now, so the test also shows
        // that an armed tool follows the later taps and not the earlier choice.
        god.Table().Choose("godSeatMenu", "");
        god.Table().Press("godMenu");
        god.Table().Choose("godMenu", "arm");
        god.Table().Choose("godArming", each.Tool);
        god.Table().TapSeat("p4");
        god.Table().TapSeat("p6");
        // Built in the order of the taps, p4 before p6. For "heal" only p6 is expected, for
        // "openMic" both.
        std::vector<std::string> expected;
        if (each.ForTheLiving) expected.push_back(Sent(each.Sends, "p4"));
        if (each.ForTheDead) expected.push_back(Sent(each.Sends, "p6"));
        EXPECT_EQ(god.Sent(), expected);
        // A seat that the tool does not fit opens its menu, as usual.
        EXPECT_EQ(IsOpen(god, "godSeatMenu"), !(each.ForTheLiving && each.ForTheDead));

        // Emptied so that the menu found at the end can only come from the tap on p4 below.
        god.Table().State.Dialogs.clear();
        // The same phase and the same floor again: the arrival of a state is enough to disarm the
        // tool, even when nothing in it has changed.
        god.Enter(Times::Day, "p1");
        god.Table().TapSeat("p4");
        EXPECT_THAT(god.Sent(), IsEmpty());
        EXPECT_TRUE(IsOpen(god, "godSeatMenu"));
    }
}

// Whether the stop is sent depends on the phase, and so does the notice. By night and while the
// masons are awake nothing goes out and a refusal is shown. By day it is sent with a word about
// the timer, and in a vote it is sent without one.
TEST(ModeratorTools, TheGameStopsOnlyWhenItMay) {
    struct Case {
        Times Phase;
        bool Sends;
        const char* Notice;
    };
    const Case cases[] = {
        {Times::Night, false, "اکنون زمان توقف نیست"},
        {Times::WakeUpFreemasonry, false, "اکنون زمان توقف نیست"},
        {Times::Day, true, "بعد از اتمام تایمر بازی متوقف خواهد شد"},
        {Times::VottingTime, true, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.Phase));
        // A new client for each row, so that no notice is carried over into the vote, where none
        // is expected.
        SeatedClient god(Rolls::God);
        god.Enter(each.Phase, "p1");
        god.Table().Press("godMenu");
        god.Table().Choose("godMenu", "stop");
        EXPECT_EQ(god.Sent().size(), each.Sends ? 1u : 0u);
        EXPECT_EQ(Notice(god), each.Notice);
    }
}

// The button on the table opens the microphone and the entry in the menu closes it again, so both
// work on the same switch. The room stays the one that the night gave him.
TEST(ModeratorTools, HisOwnMicrophoneOpensWhereverHeIs) {
    SeatedClient god(Rolls::God);
    god.Enter(Times::Night);
    god.Table().Press("godMic");
    EXPECT_TRUE(god.Voice.Talks);
    EXPECT_EQ(god.Voice.Room, "77");
    god.Table().Press("godMenu");
    god.Table().Choose("godMenu", "godMic");
    EXPECT_FALSE(god.Voice.Talks);
}

// Pressing the button and tapping a seat are tried directly on the table, without a window, so it
// is the table itself that must refuse them and not merely a hidden button.
TEST(ModeratorTools, NobodyElseHasThem) {
    for (const Rolls role : {Rolls::Godfather, Rolls::None}) {
        SeatedClient me(role);
        me.Enter(Times::Day, "p1");
        me.Table().Press("godMenu");
        me.Table().TapSeat("p2");
        EXPECT_FALSE(IsOpen(me, "godMenu"));
        EXPECT_FALSE(IsOpen(me, "godSeatMenu"));
        EXPECT_THAT(me.Sent(), IsEmpty());
    }
}

// Where the viewer talks and listens after the moderator's call to a side; an empty room for one who hears nothing.
TEST(ModeratorCalls, PutTheRightPlayersTogether) {
    struct Case {
        Rolls Role;
        Code Order;
        const char* Room;
        bool Talks;
        bool IsDead = false;
    };
    // By night a living Doctor is brought into "7city" and may talk, while a Godfather is left
    // hearing nothing. The dead Doctor is not moved at all: he stays "elsewhere", where the test
    // put him.
    const Case cases[] = {
        {Rolls::God, Code::CallByGodAbilityToCity, "7city", true},
        {Rolls::Doctor, Code::CallByGodAbilityToCity, "7city", true},
        {Rolls::Godfather, Code::CallByGodAbilityToCity, "", false},
        {Rolls::Doctor, Code::CallByGodAbilityToCity, "elsewhere", false, true},
        // The moderator listens in the night room, where the Mafia are.
        {Rolls::God, Code::CallByGodAbilityToMafia, "77", false},
        {Rolls::God, Code::CallByGodAbilityToFreemasonryLink, "7freemasonry", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        SeatedClient me(each.Role);
        if (each.IsDead) me.Entry(3).IsKilled = true;
        me.Enter(Times::Night);
        // From somewhere else, so that the order must move him.
        me.Voice.JoinRoom("elsewhere");
        // A Doctor hears nothing by night, so hearing is switched on by hand. Without this an
        // empty room in a row could be left over from the night and would say nothing about the
        // order.
        me.Voice.Hears = true;
        me.Hear(each.Order, "god");
        EXPECT_EQ(me.Voice.Hears ? me.Voice.Room : "", each.Room);
        EXPECT_EQ(me.Voice.Talks, each.Talks);
    }
}

// By day the same order must leave the moderator in the common room "7" and explain itself in a
// banner.
TEST(ModeratorCalls, TheMafiasRoomOpensOnlyAtNight) {
    SeatedClient god(Rolls::God);
    god.Enter(Times::Day, "p1");
    god.Hear(Code::CallByGodAbilityToMafia, "god");
    EXPECT_EQ(god.Voice.Room, "7");
    EXPECT_EQ(god.Table().State.Banners.back().Text,
              "در شب یا هنگام مشورت تیم مافیا میتوانید از این دکمه استفاده کنید.");
}

TEST(TableVoice, LeavingTheTableLeavesItsRoomsAndHearsAgain) {
    SeatedClient me(Rolls::Doctor);
    me.Enter(Times::Night);
    // Makes sure that hearing is off before he leaves, so that its return below is the work of
    // Hide.
    ASSERT_FALSE(me.Voice.Hears);
    me.Table().Hide();
    // After Hide the room must be a plain number from 2222222 up to, but not including, 99999999,
    // so it cannot be one of the table's rooms with a word in its name. A name that does not parse
    // ends the test here, before the value is read.
    const std::optional<int> room = ParseInt(me.Voice.Room);
    ASSERT_TRUE(room) << me.Voice.Room;
    EXPECT_GE(*room, 2'222'222);
    EXPECT_LT(*room, 99'999'999);
    EXPECT_TRUE(me.Voice.Hears);
    EXPECT_FALSE(me.Voice.Talks);
}

// The same tools through the real window: the seat's menu by clicks, then the Mafia's button by a
// press that is held.
TEST(ModeratorScreen, TheSeatMenuAndTheMafiasMicrophone) {
    SeatedClient god(Rolls::God);
    ClientWindow ui(god.App.Client);
    god.Enter(Times::Night);
    ui.Click("seat:p2/tap");
    // The picture is taken only once the menu's entry is there.
    ui.WaitFor("godSeatMenu/kill");
    ui.SavePicture("mafia-moderator-seat-menu");
    ui.Click("godSeatMenu/call");
    EXPECT_THAT(god.Sent(), ElementsAre(Sent(Code::GodCall, "p2")));

    SeatedClient mafia(Rolls::Godfather);
    ClientWindow table(mafia.App.Client);
    mafia.Enter(Times::Night);
    table.Press("talk");
    EXPECT_TRUE(mafia.Voice.Talks);
    EXPECT_EQ(mafia.Voice.Room, "77");
    // Taken while the button is still down, so the picture shows it pressed.
    table.SavePicture("mafia-push-to-talk");
    table.Release();
    EXPECT_FALSE(mafia.Voice.Talks);
}

}  // namespace
}  // namespace pelmix::mafia
