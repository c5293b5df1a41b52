/*
 * Runs the game's server in a room bed and judges it mostly from outside: moves go in as the
 * players' users, the loop is advanced, and the views each viewer received are read back. `Start`
 * lets the server deal and then lays fixed roles over the result, so a number always means the
 * same role. Tests also write into `Game()` to skip what would take long to play. Moves depend on
 * the time, so a new speaker's first move waits for `EmojiDelay`. Once the game has ended, only
 * received views and credits can be read.
 */
#include "games/roles/iw/server.h"

#include <gmock/gmock.h>

#include <memory>

#include "testing/games/room_bed.h"

namespace pelmix::iw {
namespace {

using testing::ElementsAre, testing::IsEmpty;
using enum PlayerMoveType;

// Players 1-10 are u1-u10, dealt these roles by number.
const std::vector<std::string> Standard = {"Khalaban", "Doctor",    "Kertis",   "Partizan", "Partizan",
                                           "Kesler",   "Raienhart", "Gashtapo", "Moshtari", "Moshtari"};

UserIds Gamers(int count) {
    UserIds ids;
    for (int i = 1; i <= count; ++i) ids.push_back("u" + std::to_string(i));
    return ids;
}

class IWServerTest : public testing::Test {
public:
    // Builds a new bed on each call, so a test can run several cases in a loop without one leaving
    // traces in the next.
    void Start(int players = PlayerCount) {
        bed = std::make_unique<IWBed>();
        bed->StartGame({.roomType = GameKey}, Gamers(players));
        // A game that was cancelled has no server, and `Game()` must not be touched.
        if (!Running()) return;
        const std::vector<Role> roles = DefaultRoles();
        // The dealt list names those who drew the two roles at random. It is rebuilt along with
        // the roles and comes out as 7 and 8.
        Game().GashtaposID.clear();
        for (PlayerIW& player : Game().Players) {
            static_cast<Role&>(player) = *std::ranges::find(roles, Standard[player.ID - 1], &Role::Name);
            if (Is(player, "Raienhart") || Is(player, "Gashtapo")) Game().GashtaposID.push_back(player.ID);
        }
    }
    // Both the room and its game must still be there. `Server`, `Game`, `Player` and `Do` rely on
    // it.
    bool Running() const { return bed->FindRoom() && bed->Room().GameServer(); }
    IWServer& Server() { return static_cast<IWServer&>(*bed->Room().GameServer()); }
    // The server's own full game by reference, so a change made here is what the server goes on
    // with.
    IW_Game& Game() { return Server().Truth().Game; }
    PlayerIW& Player(int id) { return Game().Players[id - 1]; }
    std::vector<IW_Game> Received(const std::string& id) {
        std::vector<IW_Game> got;
        for (const auto& carrier : bed->GameDataOf<Net_IW_Game>(id)) got.push_back(carrier.iW_Game);
        return got;
    }
    // Needs at least one view received by this user.
    IW_Game Last(const std::string& id) { return Received(id).back(); }
    // Fills in the sender and the current state as a player's own client would. It reads the state
    // from the running game, so it cannot be used after the end.
    void Do(int from, PlayerMoveType type, int target = 0, int emoji = 0, std::string role = "") {
        const std::string user = "u" + std::to_string(from);
        bed->Send(user, Net_IW_Move{{.RoomID = RoomBed::RoomId,
                                     .UserID = user,
                                     .ID = from,
                                     .State = Game().State,
                                     .TargetID = target,
                                     .Type = type,
                                     .EmojiID = emoji,
                                     .RaienhartRole = role}});
    }
    // Player 1, the Khalaban, has the floor and a gun; he fires at `target`, and the shot is under way.
    void ShootAt(int target) {
        // The Khalaban is dealt no gun, so he is given a bullet first. The shot then takes two
        // moves: the announcement and the target.
        Player(1).Bullets = 1;
        bed->Loop.Advance(EmojiDelay);
        Do(1, Shoot);
        Do(1, Shoot, target);
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(Game().ShooterTargetID, target);
    }

    struct IWBed : RoomBed {
        IWBed() : RoomBed({ServerEntry()}) {}
    };
    std::unique_ptr<IWBed> bed;
};

TEST_F(IWServerTest, AGameOfOtherThanTenIsCancelled) {
    for (int players : {2, 9}) {
        Start(players);
        EXPECT_FALSE(Running()) << players;
        EXPECT_THAT(bed->Store.Credits, IsEmpty());
    }
    // Ten go ahead in the same bed setup, so the cancellations above are due to the count.
    Start();
    EXPECT_TRUE(Running());
}

TEST_F(IWServerTest, EachViewHoldsOnlyItsViewersRoleAndVotesAndOnlyTheBTeamSeesItsNumbers) {
    Start();
    bed->Watch("w");
    bed->Loop.Advance(EmojiDelay);
    Do(1, EndTalk);
    // Opened by hand, so that two votes can be cast during the day and looked for in the views.
    Game().Voting = true;
    Do(3, Voting, 5);
    Do(4, Voting, 5);
    const IW_Game view = Last("u4");
    EXPECT_EQ(view.Players[3].Name.Str(), "Partizan");
    EXPECT_THAT(view.Players[3].Votes, ElementsAre(5));
    EXPECT_THAT(view.Players[2].Votes, IsEmpty()) << "another's votes";
    for (const PlayerIW& entry : view.Players) {
        if (entry.ID == 4) continue;
        EXPECT_TRUE(entry.Name.IsNull() && entry.Side.IsNull()) << entry.ID;
        // Others read as holding one bullet and one pass whatever they have. The true numbers
        // would betray the unarmed Khalaban.
        EXPECT_EQ(entry.Bullets, 1);
        EXPECT_EQ(entry.Pelak911, 1);
    }
    bed->Loop.Advance(EmojiDelay);
    // The end of this speech sends a fresh view to everyone.
    Do(2, EndTalk);
    EXPECT_THAT(Last("u7").GashtaposID, ElementsAre(7, 8));
    EXPECT_THAT(Last("u8").GashtaposID, ElementsAre(7, 8));
    // The Kesler is B but is not told who the other two are, and neither is a spectator.
    for (const char* other : {"u6", "u4", "w"}) EXPECT_THAT(Last(other).GashtaposID, IsEmpty()) << other;
    for (const PlayerIW& entry : Last("w").Players) EXPECT_TRUE(entry.Name.IsNull());
}

TEST_F(IWServerTest, TheFirstNightShowsTheKertisThreeMarksAndTheBTeamTheKesler) {
    Start();
    for (int speaker = 1; speaker <= PlayerCount; ++speaker) {
        bed->Loop.Advance(EmojiDelay);
        Do(speaker, EndTalk);
    }
    ASSERT_EQ(Game().State, 2);
    bed->Loop.Advance(6s);
    // A view carries one emoji at a time, so the marks have to be gathered from all the views
    // received, in order. The Kertis is shown 1, 2 and 6: the Khalaban, the Doctor and the Kesler.
    auto marks = [&](const std::string& id) {
        std::vector<int> marked;
        for (const IW_Game& view : Received(id)) {
            if (view.Emoji.EmojiID == 1) marked.push_back(view.Emoji.ID);
        }
        return marked;
    };
    EXPECT_THAT(marks("u3"), ElementsAre(1, 2, 6));
    EXPECT_THAT(marks("u7"), ElementsAre(6));
    EXPECT_THAT(marks("u6"), IsEmpty());
    // With the 6 seconds above this makes 20, by which time the night is over and the second day
    // has opened with player 1.
    bed->Loop.Advance(14s);
    EXPECT_EQ(Game().State, 3);
    EXPECT_EQ(Game().Nobat, "u1");
}

TEST_F(IWServerTest, TheKhalabanLeavingEndsTheGameAtOnceWithTheFinalStateSentToAll) {
    Start();
    bed->Act("u1", RoomActionType::ExitGame);
    EXPECT_FALSE(Running());
    // The room is already gone, yet each player must have been sent the final state before it
    // went.
    for (const char* other : {"u2", "u7"}) {
        const IW_Game last = Last(other);
        EXPECT_TRUE(last.EndGame) << other;
        EXPECT_EQ(last.WinSide, "B") << other;
    }
    ASSERT_EQ(bed->Store.Credits.size(), 1u);
    EXPECT_THAT(bed->Store.Credits[0].Winners, ElementsAre("u6", "u7", "u8"));
}

TEST_F(IWServerTest, AVerdictFoundByABroadcastIsSentToAllAsTheFinalState) {
    Start();
    // The deaths are written straight into the game without running the end check, so the verdict
    // is left for the next update to find.
    for (int id : {7, 8}) Player(id).Health = 0;
    Game().Players[5].Health = 0;
    Game().Players[5].IsDead = true;
    Game().Players[6].IsDead = Game().Players[7].IsDead = true;
    bed->Loop.Advance(EmojiDelay);
    Do(1, EndTalk);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Last("u4").WinSide, "W");
    EXPECT_TRUE(Last("u4").EndGame);
}

TEST_F(IWServerTest, WhileAShotIsResolvedNoSpeechMoveCutsItShort) {
    for (PlayerMoveType type : {Room911, Shoot, GiveChallenge, EndTalk}) {
        Start();
        ShootAt(4);
        // The target's last words have not begun yet.
        const int from = type == EndTalk ? 4 : 1;
        Do(from, type, type == GiveChallenge ? 5 : 0);
        // The whole course of a shot: a pause, the last words, a second pause and the Doctor's
        // time, with a second to spare. Had a move cut it short, player 4 would not have died by
        // the end.
        bed->Loop.Advance(3s + WillTime + 3500ms + DoctorTime + 1s);
        EXPECT_TRUE(Player(4).IsDead) << static_cast<int>(type);
        // The refused call for a private room must not cost the shooter his pass.
        EXPECT_EQ(Player(1).Pelak911, 1);
    }
}

TEST_F(IWServerTest, TheDoctorAnswersOnlyWhenAskedAndOnlyTheTargetNamesHim) {
    Start();
    ShootAt(4);
    bed->Loop.Advance(3s);
    ASSERT_TRUE(Game().Emergency);
    Do(2, DoctorSave, 2);
    EXPECT_TRUE(Game().Emergency) << "an answer before the request is ignored";
    Do(5, GuessDoctor, 2);
    EXPECT_FALSE(Game().DoctorSaved) << "only the shot player names the Doctor";
    Do(4, GuessDoctor, 2);
    EXPECT_TRUE(Game().DoctorSaved);
    // Taken back, so that the save at the end can come only from the Doctor's own answer.
    Game().DoctorSaved = false;
    // Brings the game to the moment when the Doctor is asked; the same move was ignored before it.
    bed->Loop.Advance(WillTime + 3500ms);
    Do(2, DoctorSave, 2);
    EXPECT_FALSE(Game().Emergency);
    bed->Loop.Advance(DoctorTime + 1s);
    EXPECT_FALSE(Player(4).IsDead);
    // Player 4 is an ordinary player, so the save costs the Doctor one of his two.
    EXPECT_EQ(Player(2).Abilities, 1);
}

// His table offers his own seat among the living: a wounded Doctor with a save left who names himself is saved, one who
// names a dead player names nobody.
TEST_F(IWServerTest, TheWoundedDoctorMayNameHimself) {
    Start();
    Player(3).IsDead = true;
    ShootAt(2);
    bed->Loop.Advance(3s);
    ASSERT_TRUE(Game().Emergency);
    // Naming the dead is refused without using up the turn, so the next guess still counts.
    Do(2, GuessDoctor, 3);
    EXPECT_FALSE(Game().DoctorSaved);
    Do(2, GuessDoctor, 2);
    EXPECT_TRUE(Game().DoctorSaved);
}

TEST_F(IWServerTest, TheSecondStepsOfShotsAndRoomsBelongToTheirWaitsAndTheirOpeners) {
    Start();
    Player(1).Bullets = 1;
    bed->Loop.Advance(EmojiDelay);
    Do(1, Shoot, 4);
    EXPECT_EQ(Game().ShooterTargetID, 0) << "a target with no shot announced";
    Do(1, Room911, 4);
    EXPECT_EQ(Game().Room0900.GuestID, 0) << "a guest with no room opened";
    // Opens the wait for a target. From here only the shooter's own move, of the same type and at
    // another living player, may fill it.
    Do(1, Shoot);
    Do(2, Shoot, 4);
    Do(1, Room911, 4);
    EXPECT_EQ(Game().ShooterTargetID, 0) << "another's target, or a guest for a shot";
    for (int target : {1, 11}) Do(1, Shoot, target);
    EXPECT_EQ(Game().ShooterTargetID, 0) << "himself or nobody";
    Player(5).Health = 0;
    Player(5).IsDead = true;
    Do(1, Shoot, 5);
    EXPECT_EQ(Game().ShooterTargetID, 0) << "the dead";
    // None of the refused moves closed the wait or took the bullet; it is spent only now, with a
    // valid target.
    Do(1, Shoot, 4);
    EXPECT_EQ(Game().ShooterTargetID, 4);
    EXPECT_EQ(Player(1).Bullets, 0);
}

TEST_F(IWServerTest, EmojisComeOnlyInASpeechFromThePad) {
    Start();
    bed->Watch("w");
    // Counts the views with an emoji that the spectator received, so an emoji that is refused
    // leaves the number unchanged.
    auto emojis = [&] { return std::ranges::count_if(Received("w"), [](auto& v) { return v.Emoji.EmojiID != 0; }); };
    Do(2, Emoji, 0, 3);
    EXPECT_EQ(emojis(), 0) << "held back at the start of a speech";
    bed->Loop.Advance(EmojiDelay);
    for (int id : {1, 0, EmojiPadSize + 1}) Do(2, Emoji, 0, id);
    EXPECT_EQ(emojis(), 0) << "the first night's mark, or off the pad";
    Do(2, Emoji, 0, ChallengeEmoji);
    EXPECT_EQ(emojis(), 1);
    // Nobody ends his speech here: the ten run out by themselves within eleven talk times and the
    // night begins.
    bed->Loop.Advance(TalkTime * 11);
    ASSERT_EQ(Game().State, 2);
    Do(2, Emoji, 0, 4);
    EXPECT_EQ(emojis(), 1) << "not at night";
}

TEST_F(IWServerTest, WhatIsShownAndHandedOverInAPrivateRoomReachesOnlyItsTwoMembers) {
    Start();
    bed->Watch("w");
    bed->Loop.Advance(EmojiDelay);
    Do(1, Room911);
    // The second step names the guest, the Kesler. He picks the side he shows and tries a weapon
    // exchange, which is refused.
    Do(1, Room911, 6);
    Do(6, Side, 2);
    Do(6, ExchengeWeapon, 1);
    bed->Loop.Advance(7s);
    EXPECT_EQ(Last("u1").Room0900.GuestSide, "B");
    EXPECT_EQ(Last("u6").Room0900.GuestSide, "B");
    for (const char* other : {"u2", "w"}) {
        const IW_Game view = Last(other);
        EXPECT_EQ(view.Room0900.GuestSide, "") << other;
        EXPECT_EQ(view.Room0900.ReceiverWeaponID, 0) << other;
        // That the two met is public, but the side shown and the weapon's receiver are not.
        EXPECT_EQ(view.Room0900.GuestID, 6) << other;
    }
    Do(1, ExchengeWeapon, 2);
    EXPECT_FALSE(Game().Room0900.WeaponExchanged) << "the unarmed Khalaban cannot give";
    auto refusals = [&](const char* id) {
        return std::ranges::count_if(Received(id), [](auto& view) { return view.Room0900.CanNotExchanged; });
    };
    // The notice was raised for one view and cleared at once, so it has to be looked for among the
    // views received.
    EXPECT_EQ(refusals("u6"), 1);
    EXPECT_EQ(refusals("u2"), 0);
    EXPECT_FALSE(Game().Room0900.CanNotExchanged) << "the notice is in one update only";
}

TEST_F(IWServerTest, TheKhalabansAnswerToTheFinalQuestionEndsTheGameAtOnce) {
    Start();
    // The Khalaban, a Partizan and the Gashtapo are left, and no weapon can come into play.
    for (PlayerIW& player : Game().Players) {
        player.Bullets = player.Pelak911 = 0;
        // Leaves two of W and one of B with the Khalaban alive, the case in which he answers for
        // all.
        if (player.ID != 1 && player.ID != 4 && player.ID != 8) player.IsDead = true;
    }
    Game().ManagerWeaponCount = 0;
    // The next speech finds it; the one after gives way to the final question.
    bed->Loop.Advance(EmojiDelay);
    Do(1, EndTalk);
    EXPECT_EQ(Game().Nobat, "u4");
    bed->Loop.Advance(EmojiDelay);
    Do(4, EndTalk);
    ASSERT_TRUE(Game().KIAS);
    EXPECT_EQ(Game().KIASWitheManID, 1);
    Do(4, KIAS, 8);
    EXPECT_TRUE(Running()) << "only the Khalaban answers";
    Do(1, KIAS, 8);
    EXPECT_FALSE(Running());
    // Player 8, whom he names, is B, so W wins. The credits go to the whole side, the dead 2, 3
    // and 5 included.
    EXPECT_EQ(Last("u4").WinSide, "W");
    EXPECT_EQ(Last("u4").KIASTarget, 8);
    ASSERT_EQ(bed->Store.Credits.size(), 1u);
    EXPECT_THAT(bed->Store.Credits[0].Winners, ElementsAre("u1", "u2", "u3", "u4", "u5"));
}

TEST_F(IWServerTest, ADayWithAShotIsFollowedByAnInquiryAndANewDayWithNoNight) {
    Start();
    // Jumps to the second day, since the first is followed by the introduction night.
    Game().State = 3;
    Player(1).Bullets = 1;
    bed->Loop.Advance(EmojiDelay);
    Do(1, Shoot);
    Do(1, Shoot, 4);
    bed->Loop.Advance(3s + WillTime + 3500ms + DoctorTime + 1s + 2500ms);
    ASSERT_TRUE(Player(4).IsDead);
    // The shot took the place of the rest of player 1's speech, so the round goes on from 2 and
    // passes over the dead 4.
    for (int speaker = 2; speaker <= PlayerCount; ++speaker) {
        if (speaker == 4) continue;
        bed->Loop.Advance(EmojiDelay);
        Do(speaker, EndTalk);
    }
    EXPECT_EQ(Game().State, 4);
    // State 4 would be a night with a vote, but the day's shot has already cost a life, so only
    // the inquiry comes and state 5 follows in 3 seconds.
    EXPECT_FALSE(Game().Voting);
    bed->Loop.Advance(3s);
    EXPECT_EQ(Game().State, 5);
    EXPECT_FALSE(Game().Voting);
    EXPECT_EQ(Game().UsedWeaponCount, 0);
    EXPECT_EQ(Game().Nobat, "u5") << "the third living after the Khalaban: 2, 3 and, past the dead 4, 5";
}

}  // namespace
}  // namespace pelmix::iw
