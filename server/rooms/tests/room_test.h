// The fixture of the room tests: a room bed whose games only note what they are told.
#pragma once

#include <gmock/gmock.h>

#include "platform/log/log_capture.h"
#include "protocol/notice_records.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"
#include "testing/games/room_bed.h"
#include "testing/protocol/placed_type.h"

namespace pelmix {

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs;
using enum RoomActionType;

struct ProbeMove {
    Text Room;
    Text Player;
};
PELMIX_RECORD(ProbeMove, "ProbeMove", Room, Player);

// A move in a carrier; the game is handed only its inner record.
struct ProbeCarrier {
    ProbeMove Move;
};
PELMIX_RECORD(ProbeCarrier, "ProbeCarrier", Move);

struct ProbeState {
    Text Label;
};
PELMIX_RECORD(ProbeState, "ProbeState", Label);

struct Probe {
    std::vector<std::string> Events;
    bool ExitCancels = false;
    int LiveGames = 0;
};

class ProbeGame final : public IGameServer {
public:
    explicit ProbeGame(Probe& probe) : _probe(probe) { ++_probe.LiveGames; }
    ~ProbeGame() override { --_probe.LiveGames; }

    void OnStartGame(GameHost& host) override {
        _session = &host;
        host.Send(ProbeState{"start"}, host.Room().GetAllPlayerUserID());
    }
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override {
        _probe.Events.push_back(senderID + " moves for " + data.As<ProbeMove>()->Player);
    }
    void OnPlayerExited(const std::string& playerID) override {
        const bool flagged = _session->Room().GetUserById(playerID)->HasExitedGame;
        if (_probe.ExitCancels) _session->Cancel();
        _probe.Events.push_back(playerID + (flagged ? " exited" : " exited unflagged"));
    }
    void OnPlayerCancelRequest(const Net_UpdateRoom&) override {}
    void OnSpectatorJoined(const std::string& spectatorID) override {
        _probe.Events.push_back(spectatorID + " watches");
    }
    void OnSpectatorLeft(const std::string& spectatorID) override { _probe.Events.push_back(spectatorID + " left"); }
    void DisposeGame() override { _probe.Events.push_back("disposed"); }
    AnyRecord GetDataForSpectator(const std::string&) override { return ProbeState{"spectator"}; }
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override {
        return ProbeState{lastState.As<ProbeState>()->Label.Str() + " for " + playerID};
    }
    void OnReturned(const std::string& userID) override {
        _session->Send(ProbeState{"news for " + userID}, {userID}, false);
    }
    AnyRecord GetCurrentGameData() override { return ProbeState{"inside"}; }

private:
    Probe& _probe;
    GameHost* _session = nullptr;
};

// Stand-ins for games of the kinds whose rules the room layer applies, under keys that name no game.
inline std::vector<GameDescriptor> ProbeDescriptors() {
    using enum AccessLevel;
    return {
        // A card game in fours, with robot rooms and a quick match.
        {.Key = "foursome", .Seats = 4, .RobotRooms = RobotRoomRule{.Robots = 3}, .QuickMatch = true},
        // A game that may be watched live and is served when the server is busy.
        {.Key = "watched", .ListsLiveGames = true, .ServedWhenBusy = true},
        // A game with a moderator, which keeps its room when it fails.
        {.Key = "moderated",
         .StartedByHand = true,
         .Voice = None,
         .Text = SpectatorsOnly,
         .Music = false,
         .ClanGame = true,
         .ListsLiveGames = true,
         .ServedWhenBusy = true,
         .LeastClientVersion = 310,
         .KeepsRoomOnFailure = true},
        // A game in even teams on a game server of its own, without spectators, counted exits or robots seated by
        // its maker.
        {.Key = "teams",
         .StartedByHand = true,
         .EvenTeamsUpTo = 10,
         .Voice = None,
         .Text = None,
         .Spectators = false,
         .CountsExits = false,
         .OwnGameServer = true,
         .LeastClientVersion = 311,
         .ModeratorAddsRobots = false},
        // Robot rooms with a drawn setting.
        {.Key = "drawn", .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 4, .HighestNumDast = 6}},
        // A game whose players' levels are read at a place of their own in their profiles.
        {.Key = std::string(PlacedType().Key)},
    };
}

inline std::vector<GameServerEntry> ProbeGames(Probe& probe) {
    const auto address = [](const ProbeMove& move) { return MoveAddress{move.Room, move.Player}; };
    std::vector<GameServerEntry> games;
    for (GameDescriptor& game : ProbeDescriptors()) {
        games.push_back({.Game = std::move(game),
                         .Create = [&probe](const GameContent&) { return std::make_unique<ProbeGame>(probe); }});
    }
    games[0].Moves = {RouteOf<ProbeMove>(address), RouteOfInner(&ProbeCarrier::Move, address)};
    return games;
}

class RoomTest : public testing::Test, public Probe, public RoomBed {
protected:
    explicit RoomTest(RoomLayerSettings settings = QuietSettings()) : RoomBed(ProbeGames(*this), 1, settings) {}

    // A waiting room of "mod", which the others have joined.
    void Waiting(const char* type, const UserIds& others = {}, int capacity = 4) {
        MakeRoom("mod", {.roomType = type, .PlayerGameCapacity = capacity});
        for (const std::string& userId : others) Join(userId);
    }
    void Playing(const char* type, const UserIds& seats = {"mod", "a"}) {
        RoomBed::StartGame({.roomType = type}, seats);
    }
    // A second room, "other".
    void OtherRoom(const std::string& creator, const char* type = "foursome") {
        MakeRoom(creator, {.roomType = type, .Roomid = "other", .PlayerGameCapacity = 2});
    }
    void InRoom(Action action) {
        Room().Run(std::move(action));
        Loop.RunUntilIdle();
    }

    UserIds Members(const char* roomId = RoomId) const { return Room(roomId).GetAllPlayerUserID(); }
    RoomRecord Shown(const std::string& userId) const { return Hub.Last<Net_RoomOrGameData>(userId).value().RoomData; }
    std::string Notice(const std::string& userId) const {
        return Hub.Last<Net_ServerMessage>(userId).value_or(Net_ServerMessage()).msg;
    }
    RoomRegistry& Registry() const { return Master.Context().Registry; }

    LogCapture Logged;
};

}  // namespace pelmix
