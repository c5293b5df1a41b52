/*
 * Drives the table through an offline client and a window, and checks what is shown, what may be
 * clicked, which moves go out and what the voice does. The fixture holds the server's side in
 * `room` and `game`: a test edits them, `Send` passes the game through `PlayerView` and delivers
 * it, and `Wait` advances the loop. Clicks leave moves that `Sent` turns into short lines to
 * compare. No server answers here, so a sent move changes nothing in `game`, and the next state
 * has to be set by hand. The tests at the end call the text functions without a client.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/roles/iw/table/client_entry.h"
#include "games/roles/iw/table/iw_table.h"
#include "games/roles/iw/table/iw_texts.h"
#include "games/roles/iw/views.h"
#include "testing/client/noted_voice.h"
#include "testing/client/offline_client.h"

namespace pelmix::iw {
namespace {

using testing::ElementsAre;

// Player 3 gets the id that `Sent` expects as the sender of its moves, so the client's own user
// starts in that seat; player 5 is simply "p5".
std::string UserOf(int number) {
    return number == 3 ? "1001" : "p" + std::to_string(number);
}

// The type is written as its enum number: "1 from 3 to 7 in 3" is a move of type 1 by player 3 at
// player 7 in state 3. Renumbering the enum would break the expected lines. Emoji and role are
// added only when set; target 0 means that the move names nobody.
std::string Describe(const IW_Move& move) {
    std::string line = std::to_string(static_cast<int>(move.Type)) + " from " + std::to_string(move.ID) + " to " +
                       std::to_string(move.TargetID) + " in " + std::to_string(move.State);
    if (move.EmojiID != 0) line += " emoji " + std::to_string(move.EmojiID);
    if (!move.RaienhartRole.empty()) line += " " + move.RaienhartRole;
    return line;
}

// Ten players with the roles in their dealing order: 1 Khalaban, 2 Doctor, 3 Kertis, 4-5 Partizans, 6 Kesler,
// 7 Raienhart, 8 Gashtapo, 9-10 Moshtaris. Sara ("1001") is player 3 unless a test seats her elsewhere.
struct IWTableTest : testing::Test {
    // Starts every test on the first day with player 1 speaking. `Speech` comes last because the
    // right to speak is set on the players, who must be in the game by then.
    IWTableTest() {
        app.Client.Install(voice);
        app.LogIn();
        room.room.Roomid = "777";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        const std::vector<Role> roles = DefaultRoles();
        for (int number = 1; number <= PlayerCount; ++number) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = UserOf(number);
            user.Profile.Name = number == 3 ? "سارا" : "بازیکن " + std::to_string(number);
            PlayerIW player;
            // Copies only the `Role` base of the player. The number and user id are the seat's,
            // not the role's, and are filled in separately.
            static_cast<Role&>(player) = roles[number - 1];
            player.UserID = UserOf(number);
            player.ID = number;
            game.Players.push_back(player);
        }
        game.RoomID = "777";
        // The numbers of the Raienhart and the Gashtapo in the dealing order above; they have to
        // change if that order does.
        game.GashtaposID = {7, 8};
        game.TalkStarter = UserOf(1);
        Speech(1, 1);
    }

    // The speech of that player, newly begun.
    void Speech(int state, int speaker) {
        game.State = state;
        game.Nobat = UserOf(speaker);
        // Nothing in the fixture clears this flag, so a test that means a later update of the same
        // speech sets it to false itself.
        game.NewTime = true;
        SetTalkerInfo(game, game.Nobat);
    }
    // Takes the player's number, 1 to 10, so player 9 is `Players[8]`.
    PlayerIW& Player(int number) { return game.Players[number - 1]; }
    // The server's view for the viewer, as it is sent to him.
    void Send(const std::string& viewer = "1001") {
        // The table gets what this viewer may know, not the whole game, so a test also fails if
        // the view leaves out something the table needs.
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_IW_Game{PlayerView(game, viewer)}});
    }
    void Wait(Duration duration) { app.Loop.Advance(duration); }
    // Takes the moves out of the client, so each call returns only those sent since the last one.
    // User and room are checked here because `Describe` leaves them out.
    std::vector<std::string> Sent() {
        std::vector<std::string> lines;
        for (const Net_IW_Move& move : app.TakeSent<Net_IW_Move>()) {
            EXPECT_EQ(move.iW_Move.UserID, "1001");
            EXPECT_EQ(move.iW_Move.RoomID, "777");
            lines.push_back(Describe(move.iW_Move));
        }
        return lines;
    }
    // The cast is unchecked: it relies on `ClientEntry` being what provides the table for
    // `GameKey`.
    IWTable& Table() { return static_cast<IWTable&>(app.Client.Games().TableOf(GameKey)->Panel()); }
    // Swaps user ids between seat 3 and the given seat, in the room and in the game; roles,
    // numbers and speaking rights stay with the seat. It starts from seat 3, not from where Sara
    // sits now. So `SitAs(6)` twice brings her back, and she must be back before she can be sent
    // to another seat.
    void SitAs(int number) {
        std::swap(room.users[2].Profile.UserId, room.users[number - 1].Profile.UserId);
        std::swap(Player(3).UserID, Player(number).UserID);
        // If Sara had the floor, it stays with seat 3, which now has another user's id.
        if (game.Nobat == "1001") game.Nobat = Player(3).UserID;
    }

    // Members are destroyed in reverse order, so the voice outlives the client it is installed in,
    // and the window goes before the client it looks at.
    NotedVoice voice;
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    IW_Game game;
};

TEST_F(IWTableTest, TheFirstDayShowsTheRoleAndOffersOnlyTheEndOfOnesSpeech) {
    Send();
    Wait(3s);
    EXPECT_EQ(ui.TextOf("subject"), "روز معارفه");
    ASSERT_TRUE(ui.IsShown("help"));
    EXPECT_EQ(ui.TextOf("roleName"), "کرتیس");
    EXPECT_THAT(ui.TextOf("helpText"), testing::HasSubstr("سه نشان"));
    ui.SavePicture("iw-first-day-help");
    ui.Click("closeHelp");
    EXPECT_TRUE(ui.IsShown("seat1/microphone"));
    EXPECT_TRUE(ui.IsShown("seat1/ring"));
    EXPECT_TRUE(ui.IsShown("seat2/nextMan"));
    EXPECT_EQ(ui.TextOf("seat3/name"), "سارا");
    // The speaker's seat number reads in Persian, his name as he wrote it, as his seat shows it.
    const QString speaker = ui.Property("speaker", "drawnText").toString();
    EXPECT_TRUE(speaker.contains(u"۱ - ") && speaker.contains(u"بازیکن 1")) << ToStd(speaker);
    EXPECT_FALSE(ui.CanClick("menu/challenge")) << "no challenge on the first day";
    EXPECT_FALSE(voice.Talks);
    EXPECT_TRUE(voice.Hears);
    EXPECT_EQ(voice.Room, "777");
    ui.SavePicture("iw-first-day");

    // The same game moves on to Sara's own speech, still on the first day, so the microphone must
    // open while shooting and the private room stay off the menu.
    Speech(1, 3);
    Send();
    Wait(3s);
    EXPECT_TRUE(voice.Talks);
    EXPECT_FALSE(ui.IsShown("menu/shoot"));
    EXPECT_FALSE(ui.IsShown("menu/room"));
    ui.Click("menu/endTalk");
    EXPECT_THAT(Sent(), ElementsAre("11 from 3 to 0 in 1"));
}

TEST_F(IWTableTest, TheSpeakerShootsAndGivesTheChallengeThatARaisedHandAsks) {
    Player(9).IsDead = true;
    Speech(3, 3);
    Send();
    Wait(3s);
    EXPECT_EQ(ui.TextOf("subject"), "روز دوم");
    ui.Click("menu/shoot");
    EXPECT_THAT(Sent(), ElementsAre("1 from 3 to 0 in 3"));

    // A shot takes two moves. The first, with target 0, only announces it; the server's answer is
    // played here by hand, and only then does touching a seat send a target.
    game.WaitForShooting = true;
    game.ShooterID = 3;
    // An empty id matches no player, so nobody has the floor while the shooter chooses.
    SetTalkerInfo(game, "");
    Send();
    EXPECT_TRUE(ui.IsShown("seat3/marks/weapon"));
    EXPECT_FALSE(ui.CanClick("seat3/touch")) << "not himself";
    EXPECT_FALSE(ui.CanClick("seat9/touch")) << "not the dead";
    EXPECT_FALSE(ui.IsShown("menu"));
    ui.SavePicture("iw-shooting");
    ui.Click("seat7/touch");
    EXPECT_THAT(Sent(), ElementsAre("1 from 3 to 7 in 3"));

    game.WaitForShooting = false;
    game.ShooterID = 0;
    Speech(3, 3);
    Send();
    Wait(3s);
    // The raised hand arrives within the speech already running, not at the start of a new one.
    game.NewTime = false;
    game.Emoji = {.UserID = UserOf(5), .EmojiID = ChallengeEmoji, .ID = 5};
    Send();
    EXPECT_EQ(ui.TextOf("seat5/emoji"), "✋");
    ui.Click("seat5/touch");
    EXPECT_THAT(Sent(), ElementsAre("2 from 3 to 5 in 3"));
}

// A raised hand is offered to the speaker only where the challenge would stand: once a speech, and to a player who
// has not been challenged yet in this set.
TEST_F(IWTableTest, ARaisedHandThatMayNotBeChallengedIsNotOffered) {
    struct Case {
        const char* What;
        bool AlreadyChallenged;
        int GivenInThisSpeech;
        bool Offered;
    };
    // The second and third rows each change one condition of the first, so a failure tells which
    // one the table missed. The hand is drawn in all three; only the touch is withheld.
    const Case cases[] = {{"a first challenge", false, 0, true},
                          {"challenged earlier in the set", true, 0, false},
                          {"a challenge already given in this speech", false, 6, false}};
    for (const Case& c : cases) {
        Speech(3, 3);
        // Written in every round, because the rounds share one game: the second row's refusal must
        // not last into the third.
        Player(5).CanChallenge = !c.AlreadyChallenged;
        Send();
        Wait(3s);
        game.NewTime = false;
        game.ChallengeManID = c.GivenInThisSpeech;
        game.Emoji = {.UserID = UserOf(5), .EmojiID = ChallengeEmoji, .ID = 5};
        Send();
        EXPECT_EQ(ui.TextOf("seat5/emoji"), "✋") << c.What;
        EXPECT_EQ(ui.CanClick("seat5/touch"), c.Offered) << c.What;
        if (c.Offered) ui.Click("seat5/touch");
        EXPECT_EQ(Sent().size(), c.Offered ? 1u : 0u) << c.What;
        // The next round opens with a view that must carry neither this hand nor this challenge.
        game.Emoji = {};
        game.ChallengeManID = 0;
        Wait(8s);
    }
}

TEST_F(IWTableTest, AListenerAsksForAChallengeAndSendsEmojisFromThePad) {
    Speech(3, 1);
    Send();
    Wait(3s);
    // Asking for a challenge has no move type of its own: it goes out as type 4, like any emoji
    // from the pad, with emoji 3.
    ui.Click("menu/challenge");
    // Without this wait the pad would still be resting after the challenge and would offer no
    // emoji.
    Wait(2s);
    ui.Click("menu/emojiPad");
    ui.SavePicture("iw-emoji-pad");
    ui.Click("emoji:5");
    EXPECT_THAT(Sent(), ElementsAre("4 from 3 to 0 in 3 emoji 3", "4 from 3 to 0 in 3 emoji 5"));
    ui.Click("menu/emojiPad");
    EXPECT_FALSE(ui.IsShown("emoji:2")) << "the buttons rest for two seconds";
    Wait(2s);
    EXPECT_TRUE(ui.IsShown("emoji:2"));
}

TEST_F(IWTableTest, AtNightTheLivingVoteAndTheRaienhartGuessesARole) {
    SitAs(7);
    // The first night: the B side sees its own two and the Kesler's mark.
    game.State = 2;
    game.NewTime = false;
    SetTalkerInfo(game, "");
    // The mark travels as an emoji with id 1 on the marked player, here the Kesler, and is drawn
    // as a star.
    game.Emoji = {.UserID = UserOf(6), .EmojiID = 1, .ID = 6};
    Send();
    EXPECT_EQ(ui.TextOf("seat6/emoji"), "⭐");
    EXPECT_TRUE(ui.IsShown("seat8/marks/gashtapo"));
    EXPECT_EQ(ui.TextOf("subject"), "شب معارفه");
    game.Emoji = {};

    game.State = 4;
    game.Nobat.clear();
    SetTalkerInfo(game, "");
    game.RaienhartNobat = true;
    game.GoNight = true;
    game.NewTime = true;
    Send();
    Wait(4s);
    EXPECT_EQ(ui.TextOf("subject"), "وضعيت اظطراري");
    EXPECT_FALSE(ui.IsShown("menu"));
    ui.Click("seat2/touch");
    ASSERT_TRUE(ui.IsShown("raienhartPanel"));
    EXPECT_FALSE(ui.CanClick("seat4/touch")) << "one player at a time";
    ui.SavePicture("iw-raienhart");
    // Takes back the choice of player 2. Seat 4 was closed while the panel was open for him, and
    // the guess then goes out for 4.
    ui.Click("otherPlayer");
    ui.Click("seat4/touch");
    ui.Click("guess:MoshtariW");
    EXPECT_THAT(Sent(), ElementsAre("3 from 7 to 4 in 4 MoshtariW"));
    QStringList roles;
    // The list leaves out the Khalaban and the Raienhart himself, names the Partizan once although
    // two are dealt, and splits the Moshtari in two by what he has become.
    for (const QVariant& guess : Table().Guesses()) roles.append(guess.toMap()["role"].toString());
    EXPECT_THAT(roles.join(",").toStdString(), "Doctor,Kertis,Partizan,Kesler,Gashtapo,MoshtariM,MoshtariW");

    game.RaienhartNobat = false;
    game.GoNight = false;
    game.Voting = true;
    Send();
    Wait(4s);
    EXPECT_TRUE(ui.IsShown("voteHint"));
    const QQuickItem* back = ui.Find("tableBack");
    const QQuickItem* timer = ui.Find("progress");
    ASSERT_TRUE(back && timer && timer->isVisible());
    // The timer's right edge may not pass the left edge of the Back. Both are mapped to the scene,
    // since their own coordinates are relative to their parents.
    EXPECT_LE(timer->mapToScene({timer->width(), 0}).x(), back->mapToScene({0, 0}).x())
        << "the timer runs under the Back";
    ui.SavePicture("iw-vote");
    ui.Click("seat6/touch");
    EXPECT_THAT(Sent(), ElementsAre("9 from 7 to 6 in 4"));
    // Plays the server's record of the vote, which this viewer finds in his own entry.
    Player(7).Votes = {6};
    game.NewTime = false;
    Send();
    EXPECT_TRUE(ui.IsShown("seat6/marks/target"));
    EXPECT_FALSE(ui.IsShown("seat5/marks/target"));

    Player(7).IsDead = true;
    Send();
    EXPECT_TRUE(ui.IsShown("deadCover"));
    EXPECT_FALSE(ui.IsShown("voteHint"));
    // Calls the table directly, past the seat's touch area, so the refusal is shown to be the
    // table's own and not only that of a hidden control.
    Table().Touch(5);
    EXPECT_TRUE(Sent().empty()) << "the dead do not vote";
}

TEST_F(IWTableTest, APrivateRoomShowsTheGuestsSideAndTheExchangeToItsMembersOnly) {
    game.State = 3;
    game.PrivateRoom = true;
    game.Room0900 = {.HostID = 3, .GuestID = 6};
    // The rights follow the numbers, so they stay with players 3 and 6 whichever of them Sara is.
    for (PlayerIW& player : game.Players) player.CanSpeak = player.CanListen = player.ID == 3 || player.ID == 6;
    game.NewTime = true;

    SitAs(6);
    Send();
    ASSERT_TRUE(ui.IsShown("roomPanel/keslerPanel"));
    EXPECT_EQ(ui.TextOf("roomPanel/side"), "در حال استعلام...");
    // `VoiceRoom` gives the room id twice while the panel is open for a member: "777" becomes
    // "777777".
    EXPECT_EQ(voice.Room, "777777") << "the two talk apart";
    EXPECT_TRUE(voice.Talks);
    ui.Click("roomPanel/kesler:1");
    EXPECT_THAT(Sent(), ElementsAre("8 from 6 to 1 in 3"));
    // The second swap undoes the first: Sara is player 3 again and sees the same room as its host.
    SitAs(6);

    game.NewTime = false;
    // The table shows the side it is sent. Here "W" reads as the rescue group although the guest
    // is the Kesler.
    game.Room0900.GuestSide = "W";
    Send();
    EXPECT_EQ(ui.TextOf("roomPanel/side"), "گروه نجات");
    EXPECT_TRUE(ui.IsShown("roomPanel/close"));
    ui.SavePicture("iw-private-room");
    ui.Click("roomPanel/exchange");
    EXPECT_THAT(Sent(), ElementsAre("7 from 3 to 1 in 3"));
    game.Room0900.CanNotExchanged = true;
    Send();
    EXPECT_EQ(Table().ExchangeResultPage(), 1);
    ui.Click("okDialog");
    ui.Click("roomPanel/close");
    EXPECT_THAT(Sent(), ElementsAre("12 from 3 to 0 in 3"));

    // Player 9 is neither host nor guest, so his panel goes and the voice falls back to the common
    // room, with microphone and hearing both off.
    SitAs(9);
    game.Room0900.CanNotExchanged = false;
    Send();
    EXPECT_FALSE(ui.IsShown("roomPanel"));
    EXPECT_FALSE(voice.Hears) << "the others hear nobody";
    EXPECT_FALSE(voice.Talks);
    EXPECT_EQ(voice.Room, "777");
}

TEST_F(IWTableTest, TheWoundedNamesTheDoctorAndTheDoctorAnswers) {
    game.State = 3;
    game.ShooterID = 4;
    game.ShooterTargetID = 3;
    game.Emergency = true;
    SetTalkerInfo(game, "1001");
    Send();
    EXPECT_EQ(ui.TextOf("subject"), "وضعيت اضطراري");
    Wait(40s);
    EXPECT_EQ(Table().ExchangeResultPage(), 3);
    ui.Click("okDialog");
    ui.Click("seat2/touch");
    EXPECT_THAT(Sent(), ElementsAre("5 from 3 to 2 in 3"));
    // No view has come since the touch, so this mark is the table's own.
    EXPECT_TRUE(ui.IsShown("seat2/marks/doctor"));

    SitAs(2);
    SetTalkerInfo(game, "");
    game.NewTime = false;
    game.DoctorSaveRequest = true;
    Send();
    ASSERT_TRUE(ui.IsShown("doctorPanel"));
    // The same ten seconds that `CountdownSeconds` gives while the Doctor is asked.
    EXPECT_EQ(Table().property("turnSeconds").toDouble(), 10);
    ui.SavePicture("iw-doctor");
    ui.Click("save");
    // The Doctor's yes carries his own number as the target, not that of the wounded.
    EXPECT_THAT(Sent(), ElementsAre("6 from 2 to 2 in 3"));
}

TEST_F(IWTableTest, TheInquiryBrowserWalksThroughTheInquiries) {
    // `UsedWeapons` doubles as an index, so the text shows which inquiry is on screen: six steps
    // from the first reach the one with 6.
    for (int i = 0; i < 7; ++i) game.Inquiries.push_back({.Side1 = "B", .Side2 = "MW", .UsedWeapons = i});
    Speech(3, 1);
    Send();
    Wait(3s);
    ui.Click("menu/inquiries");
    EXPECT_EQ(Table().property("inquiryCaption").toString(), "استعلام اول");
    EXPECT_FALSE(ui.IsShown("inquiry/back"));
    // The two sides are compared without regard to order.
    EXPECT_THAT((std::vector{ui.TextOf("inquiry/side1"), ui.TextOf("inquiry/side2")}),
                testing::UnorderedElementsAre("گشتاپو", "گروه نجات (مشتري)"));
    ui.SavePicture("iw-inquiry");
    for (int i = 0; i < 6; ++i) ui.Click("inquiry/next");
    EXPECT_FALSE(ui.IsShown("inquiry/next"));
    EXPECT_EQ(Table().property("inquiryCaption").toString(), "استعلام ششم") << "the seventh keeps the sixth's";
    EXPECT_EQ(ui.TextOf("inquiry/weapons"), "اسلحه‌های به‌کاررفته: 6");
}

TEST_F(IWTableTest, TheFinalQuestionAndTheEnd) {
    for (int number : {2, 4, 5, 6, 7, 8, 9, 10}) Player(number).IsDead = true;
    Player(1).IsDead = false;
    game.State = 9;
    game.KIAS = true;
    game.KIASWhithKhalaban = true;
    game.KIASWitheManID = 3;
    game.NewTime = true;
    game.Nobat.clear();
    for (PlayerIW& player : game.Players) player.CanSpeak = !player.IsDead;
    Send();
    EXPECT_EQ(ui.TextOf("subject"), "کي آس (خلبان)");
    Wait(3s);
    EXPECT_TRUE(ui.IsShown("seat3/marks/weapon"));
    EXPECT_FALSE(ui.CanClick("seat2/touch"));
    ui.Click("seat1/touch");
    EXPECT_THAT(Sent(), ElementsAre("10 from 3 to 1 in 9"));

    game.EndGame = true;
    game.WinSide = "B";
    game.KIASTarget = 1;
    Send();
    // Sara is the Kertis, who is on side W, so a win for "B" is her loss.
    EXPECT_EQ(ui.TextOf("endText"), "گشتاپو برنده شد\nشما باختید");
    EXPECT_TRUE(ui.IsShown("seat1/aim"));
    ui.SavePicture("iw-end");
    ui.Resize(360, 640);
    ui.SavePicture("iw-end-small");
}

TEST_F(IWTableTest, ASpectatorHearsAllButAPrivateRoomAndHasNoControls) {
    // Sara joins as an eleventh user, and seat 3 gets another id in the room and in the game;
    // otherwise she would still be found among the players.
    room.users.push_back({.Profile = {.Name = "تماشاگر", .UserId = "1001"}, .IsSpectator = true});
    room.users[2].Profile.UserId = "p3";
    Player(3).UserID = "p3";
    Speech(3, 1);
    Send();
    Wait(3s);
    EXPECT_FALSE(ui.IsShown("menu"));
    EXPECT_TRUE(ui.IsShown("watching"));
    EXPECT_TRUE(voice.Hears);
    EXPECT_FALSE(voice.Talks);
    Table().SendShootReques();
    EXPECT_TRUE(app.TakeSent<Net_IW_Move>().empty());
    ui.Resize(360, 640);
    ui.SavePicture("iw-spectator-small");

    game.PrivateRoom = true;
    game.Room0900 = {.HostID = 1, .GuestID = 2};
    game.NewTime = false;
    Send();
    EXPECT_FALSE(voice.Hears);
    // `VoiceRoom` doubles the id only for a member with the panel, never for a spectator, so he
    // stays in the common room and is deafened there.
    EXPECT_EQ(voice.Room, "777");
}

TEST(IWTexts, TitlesFollowTheStateAndKeepTheLastPastTheFifteenthDay) {
    struct Case {
        int State;
        bool Emergency;
        bool KIASMoshtari;
        const char* Title;
    };
    // Odd states are days: state 3 is the second and 29 the fifteenth. State 31 would be the
    // sixteenth, which has no title, so the one passed in comes back.
    const Case cases[] = {
        {1, false, false, "روز معارفه"},   {2, false, false, "شب معارفه"},    {6, false, false, "وضعيت اظطراري"},
        {3, false, false, "روز دوم"},      {29, false, false, "روز پانزدهم"}, {31, false, false, "قبلی"},
        {5, true, false, "وضعيت اضطراري"}, {7, false, true, "کي آس (مشتري)"},
    };
    for (const Case& c : cases) {
        IW_Game game;
        game.State = c.State;
        game.Emergency = c.Emergency;
        game.KIAS = game.KIASWhithMoshtari = c.KIASMoshtari;
        EXPECT_EQ(Title(game, "قبلی"), c.Title) << c.State;
    }
}

TEST(IWTexts, TheCountdownTakesTheLastRuleThatApplies) {
    IW_Game game;
    EXPECT_EQ(CountdownSeconds(game), 30);
    game.InChallenge = true;
    EXPECT_EQ(CountdownSeconds(game), 20);
    // Three rules apply at once and the Doctor's wins with 10. When it is dropped, voting gives 25
    // although the challenge, worth 20, is still set.
    game.Voting = game.DoctorSaveRequest = true;
    EXPECT_EQ(CountdownSeconds(game), 10);
    game.DoctorSaveRequest = false;
    EXPECT_EQ(CountdownSeconds(game), 25);
}

TEST(IWTexts, SidesReadAsTheInquiryAndThePrivateRoomWriteThem) {
    EXPECT_EQ(MainSide("MB"), "گشتاپو (مشتري)");
    EXPECT_EQ(MainSide("X"), "");
    // The second argument adds the Moshtari to the text, as the two-letter side does for
    // `MainSide`.
    EXPECT_EQ(RoomSide("W", true).Text, "گروه نجات (مشتري)");
    EXPECT_EQ(RoomSide("B", false).Colour, "red");
    EXPECT_EQ(RoomSide("M", false).Text, "مشتری");
    EXPECT_EQ(RoomSide("M", false).Colour, "black");
    EXPECT_EQ(RoomSide("", false).Text, "") << "the panel keeps what it says";
    EXPECT_EQ(RoleHelpPage("Moshtari"), 7);
    EXPECT_EQ(RoleHelpPage("Nobody"), -1);
}

}  // namespace
}  // namespace pelmix::iw
