// Ten players and a moderator play a whole game against the real server, over UDP and with its database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "games/mafia/model/descriptor.h"
#include "games/mafia/server/mafia_server.h"
#include "games/mafia/tests/script.h"
#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "protocol/game_types.h"
#include "testing/server/test_server.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr char RoomId[] = "4821";
// The moderator takes seat 0 and seat 1 stays empty, so the room's capacity is this plus the
// number of roles: 12 for ten players.
constexpr int FirstPlayerSeat = 2;
constexpr int LevelsForWin = 30;

bool IsMafiaRoll(Rolls role) {
    return GetRollGroup(role) == Group::Mafia;
}

// The parameter says whether speakers pass their turn at once, which decides if the game lasts
// long enough to be rated.
class MafiaOnRealServer : public testing::TestWithParam<bool> {
protected:
    // The order matters: the moderator makes the room and sits first, each player joins before
    // claiming a seat, and the game starts once everybody is seated and ready.
    void SitDownAndStart(const std::vector<Rolls>& roles) {
        Clients.push_back(Server.LogIn("moderator"));
        Moderator().Send(Net_primaryRoom{.MafiaSenario = {.Rolls = roles},
                                         .roomName = "Mafia",
                                         .roomType = MafiaTypeKey,
                                         .Modir = Moderator().UserId(),
                                         .Roomid = RoomId,
                                         .PlayerGameCapacity = FirstPlayerSeat + static_cast<int>(roles.size())});
        Moderator().Expect<Net_RoomOrGameData>();
        TakeSeat(Moderator(), 0);
        for (int player = 0; player < std::ssize(roles); ++player) {
            Clients.push_back(Server.LogIn("player" + std::to_string(player)));
            Act(*Clients.back(), RoomActionType::AddToRoom);
            TakeSeat(*Clients.back(), FirstPlayerSeat + player);
        }
        Act(Moderator(), RoomActionType::StartGame);
    }

    // Until the view that ends the game.
    MafiaGameDataForClinet PlayOut(const Script& script) {
        // All waiting views are played before the clock moves, so the script answers a phase
        // before its time runs on. The three hours are virtual, and a game that outlasts them
        // throws instead of looping for ever.
        for (; Time.Now() < 3h; Time.Advance(3s)) {
            while (const std::optional<MafiaGameDataForClinet> view = NextView()) {
                // The closing view is returned before it is noted or played, so no move is sent
                // after the end.
                if (!view->DataForShowRollsAfterEndGame.empty()) return *view;
                PhasesSeen.insert(view->GameTime);
                script.Play(*view);
            }
        }
        throw std::runtime_error("The game does not end");
    }

    // The script decides for everybody, but each move leaves through the connection of the player
    // it names.
    void Send(const Net_MafiaMove& move) {
        ScriptedClient& client = ClientOf(move.MiniMafiaAction->UserId);
        client.Send(move);
        client.Sync();
    }

    // The player asks for his own profile. The inbox is emptied first so that an earlier profile
    // cannot be taken for the answer.
    int LevelOf(const std::string& userId) {
        ScriptedClient& client = ClientOf(userId);
        client.ClearInbox();
        client.Send(Net_ProfileInvok{.TargetProfile = userId});
        return StaticProfileManager::GetLevel(client.Expect<Net_Profile>(), Descriptor().Index());
    }

    ScriptedClient& Moderator() { return *Clients.front(); }

    // Members are destroyed in reverse order, so this order matters: the clients go before the
    // server, the server before the loop it points to, and the log capture outlives them all.
    const LogCapture Logged;
    VirtualLoop Time;
    TestServer Server{{.Time = &Time, .Games = [] { return GameCatalog({ServerEntry()}); }}};
    // The moderator first, then the players in seat order. The pointers keep references to a
    // client valid while the vector grows.
    std::vector<std::unique_ptr<ScriptedClient>> Clients;
    std::set<Times> PhasesSeen;

private:
    void Act(ScriptedClient& client, RoomActionType action, int seat = 0) {
        client.Send(
            Net_UpdateRoom{.ActionType = action, .Profile = client.Profile(), .roomid = RoomId, .PlayerNumber = seat});
        client.Sync();
    }

    void TakeSeat(ScriptedClient& client, int seat) {
        Act(client, RoomActionType::SetSeat, seat);
        Act(client, RoomActionType::SetReady);
    }

    // Needs the id of a client that has logged in, since the found iterator is dereferenced at
    // once.
    ScriptedClient& ClientOf(const std::string& userId) {
        return **std::ranges::find(Clients, userId, [](const auto& client) { return client->UserId(); });
    }

    // The moderator's next view; nothing once the room has answered a question asked after everything else.
    std::optional<MafiaGameDataForClinet> NextView() {
        // The question is sent once and stays open over several calls. If two views arrive before
        // the answer, the first call asks and returns a view, the second returns the other, and
        // the third meets the answer and returns nothing.
        if (!std::exchange(_isAsking, true)) {
            MiniMafiaAction question(Code::GodRequestPlayerActions, RoomId, Moderator().UserId());
            question.Target = {Clients.back()->UserId()};
            Moderator().Send(Net_MafiaMove{RoomId, question});
        }
        // Reads on past room updates and other moves until a view or the answer turns up. An
        // action with the question's code but `ForGod` set does not count as the answer.
        while (true) {
            const AnyRecord data = Moderator().Expect<Net_RoomOrGameData>().GameData;
            const auto* message = data.As<Net_MafiaGame>();
            if (!message) continue;
            if (message->MafiaGameData) return message->MafiaGameData;
            if (message->MiniMafiaAction->AdditionalAction == Code::GodRequestPlayerActions &&
                !message->MiniMafiaAction->ForGod)
                break;
        }
        _isAsking = false;
        return std::nullopt;
    }

    // True while a question is out and its answer has not been read; a second question then would
    // leave a stray answer to end a later round too early.
    bool _isAsking = false;
};

TEST_P(MafiaOnRealServer, TheGameIsSavedAndOnlyALongOneIsRated) {
    const bool isHasty = GetParam();
    SitDownAndStart(GetSenarioRolls(Senario::Muzakere));
    // Taken after the seating, so only the game itself is measured.
    const Duration start = Time.Now();
    const MafiaGameDataForClinet result = PlayOut({
        .Send = [this](const Net_MafiaMove& move) { Send(move); },
        .IsScapegoat = IsMafiaRoll,
        .IsPrey = [](Rolls role) { return role == Rolls::OrdinaryCitizen; },
        .IsHasty = isHasty,
    });
    EXPECT_TRUE(result.IsCitizenWin);
    // Compares two truths, so it binds both ways: a hasty game must end within 20 minutes, and an
    // unhurried one must take at least that long.
    EXPECT_EQ(Time.Now() - start < 20min, isHasty);
    EXPECT_THAT(PhasesSeen, testing::IsSupersetOf({Times::Welcome, Times::Day, Times::Night, Times::ChallengeTime,
                                                   Times::VottingTime, Times::DefenseTime,
                                                   Times::VottingForRemovePlayer, Times::Vasiat}));

    // The room is shown again only after the result has been stored.
    Moderator().Expect<Net_RoomOrGameData>(
        [](const auto& update) { return update.RoomData.roomStatus == RoomStatus::InRoom; });
    for (const MiniMafiaGame& seat : result.MiniMafiaGameList) {
        // A hasty game leaves everybody at 0. After a long one the Mafia, having lost, stays at 0
        // and every other seat listed has 30.
        EXPECT_EQ(LevelOf(seat.UserId), isHasty || IsMafiaRoll(seat.MyRoll) ? 0 : LevelsForWin)
            << GetRollName(seat.MyRoll);
    }
    Moderator().Send(Net_GetSavedGame{
        .UserID = Moderator().UserId(), .GameType = MafiaTypeKey, .TargeUserID = Moderator().UserId()});
    const std::vector<Model_SavedGame> saved = Moderator().Expect<Net_GetSavedGame>().SavedGameList;
    // Holds for both parameters: even the hasty game, which changes no level, is saved. The 8
    // winners and 3 losers make eleven, the ten players and the moderator.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].WinedUsserID.size(), 8u);
    EXPECT_EQ(saved[0].LoserUsserID.size(), 3u);
    // Checked last, so that errors logged while the profiles and the saved game were fetched count
    // as well.
    EXPECT_EQ(Logged.Count(LogLevel::Error), 0) << Logged.All();
}

INSTANTIATE_TEST_SUITE_P(HastyOrNot, MafiaOnRealServer, testing::Bool());

}  // namespace
}  // namespace pelmix::mafia
