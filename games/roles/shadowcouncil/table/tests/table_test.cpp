/*
 * Drives the client's table with hand-made server messages and checks what a player would see,
 * hear and send. Send wraps a message with the room record and delivers it to an offline client;
 * the tests then look up interface elements by name, read the requests through Sent and the voice
 * state through the noted voice. Time passes when a test advances the loop, so delayed steps such
 * as the role panel are reached by exact amounts. Most tests begin with StartAsFascist, because a
 * table needs its first data before it accepts the messages of a round.
 */
#include <gmock/gmock.h>

#include "client/core/collaborators.h"
#include "client/core/game_hand_off.h"
#include "games/roles/shadowcouncil/table/client_entry.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "testing/client/noted_voice.h"
#include "testing/client/offline_client.h"

namespace pelmix::shadowcouncil {
namespace {

using testing::ElementsAre;
using enum ServerAction;

const std::string Me = "1001";

// Seven players in server order; the viewer sits fifth. The room's seats 0 and 1 are the overseers'.
const std::vector<std::string> Players = {"ali", "reza", "nima", "sima", Me, "mina", "omid"};

struct ShadowCouncilTableTest : testing::Test {
    // The voice is installed before the log-in, so the client has it from the first message on.
    ShadowCouncilTableTest() {
        app.Client.Install(voice);
        app.LogIn();
        room = RunningRoom(GameKey, "555",
                           {{"mod", "ناظر اول"},
                            {"ali", "علی"},
                            {"reza", "رضا محمدی‌نژاد"},
                            {"nima", "Nima_77"},
                            {"sima", "سیما"},
                            {"1001", "سارا"},
                            {"mina", "مینا"},
                            {"omid", "امید"}});
        // The overseer in the first seat, the players from the third on.
        for (int seat = 1; seat < std::ssize(room.users); ++seat) room.users[seat].SeatIndex = seat + 1;
    }
    // A valid message of the given action with all seven players alive; a test fills in the fields
    // its action reads. The empty recipient is used for a spectator.
    ServerData Data(ServerAction action, const std::string& to = Me) {
        ServerData data{.roomId = "555", .clientId = to, .isAlive = true, .action = action, .allClients = Players};
        // The last number matches the room's seat index: the first player gets 2, after the two
        // overseer seats.
        for (size_t i = 0; i < Players.size(); ++i)
            data.clientInfos.push_back({Players[i], Players[i], true, static_cast<int>(i) + 2});
        return data;
    }
    // The room travels with each message, so a change a test makes to `room` reaches the client at
    // the next Send.
    void Send(const ServerData& data) {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_ShadowCouncil{.serverData = data}});
    }
    // Talk events share one action and are told apart by stringData. The second field holds the
    // player concerned or, for a refusal, its reason; the seconds travel as text.
    void Talk(const std::string& event, const std::string& target = "", const std::string& seconds = "0",
              std::vector<std::string> queue = {}) {
        ServerData data = Data(TalkPhaseStarted);
        data.stringData = event;
        data.stringData2 = target;
        data.stringData3 = seconds;
        data.stringArray = std::move(queue);
        Send(data);
    }
    // Writes each request as action, argument and sender, with a mark for a true flag: a yes vote
    // by the viewer is "6::1001:yes". Reading takes the requests away, so the next call lists just
    // the newer ones.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& carrier : app.TakeSent<Net_ShadowCouncil>()) {
            const ClientData& request = *carrier.clientData;
            sent.push_back(std::to_string(static_cast<int>(request.action)) + ":" + request.stringData.Str() + ":" +
                           request.clientId.Str() + (request.boolData ? ":yes" : ""));
        }
        return sent;
    }
    ShadowCouncilTable& Table() { return static_cast<ShadowCouncilTable&>(*app.Client.Games().TableOf(GameKey)); }
    // The viewer is a Fascist who knows the Overlord "nima" and his fellow "ali".
    void StartAsFascist(bool past = true) {
        // The array names the team and stringData2 the Overlord. With `past` false the clock stops
        // at 3.1 s, while the role panel is still on screen.
        ServerData initial = Data(InitialData);
        initial.stringData = std::string("Fascist");
        initial.stringArray = std::vector<std::string>{"ali", "nima", Me};
        initial.stringData2 = std::string("nima");
        Send(initial);
        // Past the role panel, which shows from 3 s to 6 s.
        app.Loop.Advance(past ? 6200ms : 3100ms);
    }
    // Empty names leave their fields unset, so the round has no last government and nobody is
    // barred by it. The deck and discard counts end up in the status text.
    void President(const std::string& president, const std::string& lastPresident = "",
                   const std::string& lastChancellor = "") {
        ServerData data = Data(PresidentSelected);
        data.stringData = president;
        if (!lastPresident.empty()) data.stringData2 = lastPresident;
        if (!lastChancellor.empty()) data.stringData3 = lastChancellor;
        data.deckCount = 14;
        data.discardCount = 3;
        Send(data);
    }

    // The order of these members matters: they are destroyed in reverse, so the window goes before
    // the client it shows, and the client before the voice installed in it.
    NotedVoice voice;
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
};

TEST_F(ShadowCouncilTableTest, AFascistSitsFirstSeesHisTeamAndTheBoardOfSeven) {
    StartAsFascist(false);
    EXPECT_TRUE(ui.IsShown("role"));
    EXPECT_TRUE(ui.IsShown("fascistBoard1"));
    EXPECT_FALSE(ui.IsShown("fascistBoard0"));
    // The server order is turned until the viewer comes first: place p holds player (4 + p) % 7,
    // so place 3 holds player 0, "ali".
    const std::vector<std::string> order = {Me, "mina", "omid", "ali", "reza", "nima", "sima"};
    for (size_t place = 0; place < order.size(); ++place) {
        const auto* row = Table().Seats();
        // The model's first role is the row's key, which is the player's id.
        EXPECT_EQ(ToStd(row->data(row->index(static_cast<int>(place)), Qt::UserRole + 0).toString()), order[place]);
    }
    // The viewer knows his two team mates, so their badges show; "reza" is not in the team and
    // stays unmarked.
    EXPECT_TRUE(ui.IsShown("seat:nima/badge"));
    EXPECT_TRUE(ui.IsShown("seat:ali/badge"));
    EXPECT_FALSE(ui.IsShown("seat:reza/badge"));
    // At the start a player hears the room, but his microphone stays closed until he gets a turn.
    EXPECT_TRUE(voice.Hears);
    EXPECT_FALSE(voice.Talks);
    ui.SavePicture("shadowcouncil-role");
    // Together with the 3.1 s before, this makes 6.2 s, just past the end of the panel.
    app.Loop.Advance(3100ms);
    EXPECT_FALSE(ui.IsShown("role"));
}

TEST_F(ShadowCouncilTableTest, TheRoundsBadgeNamesThePresidentAsHeWroteHisName) {
    StartAsFascist();
    President("nima");
    // Digits the table writes itself are Persian, but those inside a player's name must stay as he
    // typed them.
    EXPECT_TRUE(ui.IsShown("president/~Nima_77"));
    EXPECT_FALSE(ui.IsShown("president/~Nima_۷۷"));
    ui.SavePicture("shadowcouncil-president-badge");
}

TEST_F(ShadowCouncilTableTest, ThePresidentNominatesAnyoneButTheLastGovernment) {
    StartAsFascist();
    // "reza" was the last president and "omid" the last chancellor. With seven alive both are
    // barred, and so is the viewer, who presides.
    President(Me, "reza", "omid");
    EXPECT_EQ(ui.TextOf("status"),
              "در انتظار انتخاب صدراعظم توسط رئیس جمهور...\nکارت ها: ۱۴، دور انداخته: ۳، خارج شده: ۰");
    EXPECT_FALSE(ui.CanClick("seat:reza/tap")) << "the last president, with seven alive";
    EXPECT_FALSE(ui.CanClick("seat:omid/tap")) << "the last chancellor";
    EXPECT_FALSE(ui.CanClick("seat:1001/tap"));
    ui.SavePicture("shadowcouncil-nominate");
    ui.Click("seat:mina/tap");
    EXPECT_THAT(Sent(), ElementsAre("4:mina:1001"));
    // "ali" was not barred, so a seat that cannot be clicked now means that the choice has closed
    // the nomination.
    EXPECT_FALSE(ui.CanClick("seat:ali/tap"));
}

TEST_F(ShadowCouncilTableTest, AVoteShowsTheBallotsAndTheTracker) {
    StartAsFascist();
    President("ali");
    // The nomination has to arrive before the vote opens, since the election panel names the
    // government from it.
    ServerData nominated = Data(ChancellorSelected);
    nominated.stringData = std::string("ali");
    nominated.stringData2 = std::string("reza");
    Send(nominated);
    Send(Data(VotingStarted));
    EXPECT_THAT(ui.TextOf("election/government"), testing::HasSubstr("رضا محمدی‌نژاد"));
    ui.SavePicture("shadowcouncil-vote");
    ui.Click("election/yes");
    EXPECT_THAT(Sent(), ElementsAre("6::1001:yes"));
    EXPECT_EQ(ui.TextOf("election/myVote"), "رأی شما: بله");

    // The result carries 2 as the tracker, and this vote fails as well, so three pins are to be
    // lit.
    ServerData result = Data(ElectionResult);
    result.stringData = std::string("ali");
    result.stringData2 = std::string("reza");
    result.stringData3 = std::string("2");
    result.voteData = std::vector<VoteData>{{"ali", true}, {"reza", true}, {Me, true}, {"nima", false}};
    // No enacted card was announced before, so a lit Fascist slot can only come from this list.
    result.stringArray = std::vector<std::string>{"Fascist", "Liberal"};
    Send(result);
    EXPECT_TRUE(ui.IsShown("seat:nima/ballot"));
    EXPECT_EQ(ui.TextOf("seat:nima/ballot/vote"), "نه");
    const QVariantList pins = Table().Pins();
    EXPECT_EQ(pins, (QVariantList{1, 1, 1, 0})) << "a third failure";
    EXPECT_EQ(Table().property("fascistLit").toInt(), 1) << "the server's list is adopted";
    ui.SavePicture("shadowcouncil-election-result");
}

TEST_F(ShadowCouncilTableTest, TheGovernmentHandlesItsCardsAndTheChancellorMayAskAVeto) {
    StartAsFascist();
    // The hand comes as one comma-separated text, and the index of the clicked card goes back as
    // the argument: card1 gives "7:1:1001".
    ServerData rules = Data(PresidentRules);
    rules.stringData = std::string("Fascist,Liberal,Fascist");
    Send(rules);
    ui.SavePicture("shadowcouncil-discard");
    ui.Click("rules/card1");
    EXPECT_THAT(Sent(), ElementsAre("7:1:1001"));
    ServerData hand = Data(ChancellorRules);
    hand.stringData = std::string("Fascist,Fascist");
    // With this flag set, the chancellor is offered the veto request beside his cards.
    hand.boolData = true;
    Send(hand);
    ui.Click("rules/vetoRequest");
    EXPECT_EQ(ui.TextOf("rules/vetoRequest"), "در انتظار جواب...");
    EXPECT_FALSE(ui.CanClick("rules/vetoRequest"));
    ui.SavePicture("shadowcouncil-veto");
    // Asking for a veto disables that button but not the cards: the chancellor may still enact one
    // while he waits. Both requests are therefore expected, in the order of the clicks.
    ui.Click("rules/card0");
    EXPECT_THAT(Sent(), ElementsAre("12::1001", "8:0:1001"));
    ServerData enacted = Data(RuleApproved);
    enacted.stringData = std::string("Fascist");
    Send(enacted);
    // The slot is looked at 4.1 s later, to leave time for the steps that follow an enacted card.
    app.Loop.Advance(4100ms);
    EXPECT_TRUE(ui.IsShown("fascistSlot0/lit"));
}

TEST_F(ShadowCouncilTableTest, ASpeakerHasTheFloorUntilHeEndsAndARefusalIsExplained) {
    StartAsFascist();
    Talk("Started");
    // One button serves both ways: it asks for a turn, request 2, and once the viewer is speaking
    // it ends the turn, request 0. The microphone opens with the server's SpeakerStarted.
    ui.Click("talk");
    EXPECT_THAT(Sent(), ElementsAre("2::1001"));
    Talk("SpeakerStarted", Me, "30");
    EXPECT_TRUE(voice.Talks);
    EXPECT_EQ(ui.TextOf("talk"), "پایان صحبت");
    // Places in the queue count from one, so the second name shows "2". A queue update does not
    // take the floor from the speaker, whose button still ends his turn.
    Talk("QueueUpdated", "", "0", {"ali", "reza"});
    EXPECT_EQ(ui.TextOf("seat:reza/queue/place"), "2");
    ui.SavePicture("shadowcouncil-talk");
    ui.Click("talk");
    EXPECT_THAT(Sent(), ElementsAre("0::1001"));
    Talk("SpeakerEnded", Me);
    EXPECT_FALSE(voice.Talks);
    // For a refusal the second field is the reason, which the table turns into a sentence for the
    // player.
    Talk("RequestDenied", "NoTurnsLeft");
    EXPECT_EQ(ui.TextOf("denied"), "شما ۳ نوبت خود را استفاده کردهاید.");
}

TEST_F(ShadowCouncilTableTest, AnOverseerSeesTheRolesPausesWithHisMicrophoneAndCommandsASeat) {
    // Logging in again changes the viewer to the overseer, who is not among the players.
    app.LogIn(OfflineClient::Person("mod", "ناظر اول"));
    ServerData initial = Data(InitialData, "mod");
    initial.stringData = std::string("Liberal");
    Send(initial);
    // An overseer is first sent ordinary starting data with a role, and this message then makes
    // him an overseer. At 3.1 s, when a player would see the role panel, he sees none.
    Send(Data(ModEnable, "mod"));
    EXPECT_TRUE(Table().IsOverseer());
    app.Loop.Advance(3100ms);
    EXPECT_FALSE(ui.IsShown("role"));
    ServerData roles = Data(ModShowRoles, "mod");
    // The roles follow the order of Players, so the third one, the Overlord, belongs to "nima".
    roles.stringArray =
        std::vector<std::string>{"Liberal", "Fascist", "Overlord", "Liberal", "Liberal", "Fascist", "Liberal"};
    Send(roles);
    EXPECT_TRUE(ui.IsShown("seat:nima/badge"));
    ServerData paused = Data(TalkPhaseStarted, "mod");
    // A pause travels as a talk event too. It names the overseer who paused, and as that is the
    // viewer, his microphone opens.
    paused.stringData = std::string("ModeratorAction:Paused");
    paused.stringData2 = std::string("mod");
    paused.stringData3 = std::string("");
    Send(paused);
    EXPECT_TRUE(voice.Talks);
    EXPECT_EQ(ui.TextOf("status"), "بازی متوقف شد. میکروفون شما باز شد.");
    ui.Click("moderator");
    ui.SavePicture("shadowcouncil-overseer");
    ui.Click("moderatorPanel/resume");
    ui.Click("seat:reza/tap");
    EXPECT_EQ(ToStd(Table().SelectedName()), "رضا محمدی‌نژاد");
    ui.SavePicture("shadowcouncil-player-commands");
    ui.Click("playerManagement/addTime10");
    EXPECT_FALSE(ui.IsShown("playerManagement")) << "a command clears the selection";
    // Sent prints the first argument alone, so the seat and the amount of the added time do not
    // appear here.
    EXPECT_THAT(Sent(), ElementsAre("3:Resume:mod", "3:AddTime:mod"));
}

TEST_F(ShadowCouncilTableTest, TheEndShowsTheWinnersTheReasonAndEveryRole) {
    StartAsFascist();
    ServerData end = Data(GameEnded);
    end.stringData = std::string("Fascist");
    end.stringData2 = std::string("OverlordElectedAsChancellor");
    // The roles come as pairs of id and role in one text. "omid" was unknown to the viewer until
    // now, so his badge proves that the text was read.
    end.stringData3 =
        std::string("ali:Fascist,reza:Liberal,nima:Overlord,sima:Liberal,1001:Fascist,mina:Liberal,omid:Liberal");
    end.stringArray = std::vector<std::string>{"ali", "nima", Me};
    Send(end);
    EXPECT_EQ(ui.TextOf("gameEnd/reason"), "با صدراعظم شدن رهبر");
    // The winners follow the order of the array, with ids replaced by the names from the room.
    EXPECT_EQ(ui.TextOf("gameEnd/winners"), "فاشیست ها:\nعلی\nNima_77\nسارا");
    EXPECT_TRUE(ui.IsShown("seat:omid/badge"));
    ui.SavePicture("shadowcouncil-end");
    ui.Resize(360, 640);
    ui.SavePicture("shadowcouncil-end-small");
}

TEST_F(ShadowCouncilTableTest, OneWhoComesInTheMiddleSeesTheGovernment) {
    // No starting data came before: this one message must be enough to build the seats, the
    // government and the card counts.
    ServerData data = Data(GameData);
    data.stringData2 = std::string("reza");
    data.stringData3 = std::string("nima");
    data.deckCount = 11;
    data.discardCount = 2;
    Send(data);
    EXPECT_EQ(
        ui.TextOf("status"),
        "رئیس‌جمهور: رضا محمدی‌نژاد، صدراعظم: Nima_77\nکارت ها: ۱۱، دور انداخته: ۲، خارج شده: ۰");
    EXPECT_TRUE(ui.IsShown("seat:reza"));
}

// Nothing in the whole state counts failed elections; the table reads the tracker from the game's log.
TEST_F(ShadowCouncilTableTest, OneWhoComesInTheMiddleSeesTheElectionTrackerAsItStands) {
    // Whether an election failed or succeeded, or a veto was accepted or refused, is told by the
    // details text alone; the action type is the same for both.
    const GameLogEntry failed{.action_type = "VOTE", .details = "نتیجه انتخابات: شکست"};
    const GameLogEntry elected{.action_type = "VOTE", .details = "نتیجه انتخابات: موفق"};
    const GameLogEntry vetoed{.action_type = "VETO", .details = "تأیید وتو"};
    const GameLogEntry refused{.action_type = "VETO", .details = "رد وتو"};
    const GameLogEntry chaos{.action_type = "CHAOS", .details = "آشوب! یک کارت Fascist به صورت خودکار تصویب شد."};
    const GameLogEntry penalty{.action_type = "DISCONNECT_PENALTY"};
    const GameLogEntry talk{.action_type = "TALK_PHASE_END"};
    // An election that succeeds clears the tracker, but an accepted veto takes that back and adds
    // one: two failures, a success and a veto light 2 + 1 = 3. A refused veto changes nothing,
    // chaos clears the count, and a disconnect penalty adds one.
    const struct {
        std::vector<GameLogEntry> Log;
        int Lit;
    } cases[] = {
        {{talk, failed, talk, failed}, 2},
        {{failed, failed, elected}, 0},
        {{failed, failed, elected, vetoed}, 3},
        {{failed, elected, refused}, 0},
        {{failed, failed, failed, chaos, failed}, 1},
        {{elected, penalty}, 1},
    };
    // All cases go to the same table, so each new state must replace the count of the one before
    // and not add to it.
    for (const auto& [log, lit] : cases) {
        ServerData data = Data(GameData);
        data.stringData2 = std::string("reza");
        data.gameLogs = log;
        Send(data);
        const QVariantList pins = Table().Pins();
        EXPECT_EQ(std::ranges::count(pins, QVariant(1)), lit) << log.size() << " entries";
        EXPECT_FALSE(pins.contains(QVariant(2))) << "no election of this round to show";
    }
    ui.WaitFor("tracker");
    ui.SavePicture("shadowcouncil-returned-tracker");
}

TEST_F(ShadowCouncilTableTest, ASpectatorIsTakenBackToTheRoomWhenTheEndedTableEmpties) {
    // User 5 is the viewer, after the overseer and four players. The message below is addressed to
    // nobody, as a spectator's is.
    room.users[5].IsSpectator = true;
    ServerData joined = Data(GameData, "");
    joined.stringData2 = std::string("reza");
    Send(joined);
    ServerData end = Data(GameEnded, "");
    end.stringData = std::string("Liberal");
    end.stringData2 = std::string("OverlordLeft");
    Send(end);
    ui.WaitFor("gameEnd");
    // The table is still there 5 s after the result is seen and gone at 8.5 s, so the return falls
    // between the two.
    app.Loop.Advance(5s);
    EXPECT_TRUE(Table().IsActive()) << "he reads the result first";
    app.Loop.Advance(3500ms);
    EXPECT_FALSE(Table().IsActive());
}

TEST_F(ShadowCouncilTableTest, ATableThatKnowsNoGameAsksForItInTheNameOfTheSignedIn) {
    // A vote is the first thing this table hears. It must ask for the whole state, request 14, and
    // show no election it knows nothing about.
    Send(Data(VotingStarted));
    EXPECT_THAT(Sent(), ElementsAre("14::1001"));
    EXPECT_FALSE(ui.IsShown("election"));
}

}  // namespace
}  // namespace pelmix::shadowcouncil
