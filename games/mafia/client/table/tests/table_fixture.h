// A Mafia table on an offline client, with the test in the server's place. The players are "p1", "p2" and so on.
#pragma once

#include <gtest/gtest.h>

#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/mafia/client/table/client_entry.h"
#include "games/mafia/client/table/table_screen.h"
#include "platform/text/strings.h"
#include "testing/client/noted_voice.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {

using Code = AdditionalAction;

struct SeatedClient {
    // The viewer is "p3", unless his role is `God` (the moderator) or `None` (a spectator).
    SeatedClient(Rolls role, int players = 8) : Me(role == Rolls::God ? "god" : role == Rolls::None ? "guest" : "p3") {
        // Picked by number % 7, so "p7" gets the first name and "p8" has the same name as "p1".
        // Tell players apart by id.
        const char* names[] = {"سارا", "آرش کمانگیر قهرمان البرز", "نیما", "مهسا", "Kian", "بهار", "رضا"};
        // Used when the viewer is the moderator, by number % 5: "p1" is the Doctor, "p4" is Nato
        // and "p5" the Godfather. Any other viewer gets `None` for the others' roles.
        const Rolls roles[] = {Rolls::Godfather, Rolls::Doctor, Rolls::Detective, Rolls::OrdinaryCitizen, Rolls::Nato};
        App.Client.Install(Voice);
        App.LogIn(OfflineClient::Person(Me, "من"));
        Room.room = {.roomType = MafiaTypeKey, .Roomid = "7"};
        Room.roomStatus = RoomStatus::InGame;
        View.RoomID = "7";
        View.MyRoll = role;
        View.TimerFilling = 40;
        for (int number = 1; number <= players; ++number)
            Seat("p" + std::to_string(number), names[number % 7], role == Rolls::God ? roles[number % 5] : Rolls::None);
        // The moderator comes after the players, so with eight of them his PlayerIndex is 9 and
        // the players' numbers still match their ids.
        Seat("god", "ناظر", Rolls::God).IsGod = true;
        // Needs at least three players when the viewer is "p3", as the entry is looked up without
        // a check.
        if (Me == "p3") Entry(3).MyRoll = role;
        // A spectator is among the room's users but has no entry in the game's list, hence Join
        // and not Seat.
        if (role == Rolls::None) Join(Me, "من").IsSpectator = true;
    }

    SessionUser& Join(const std::string& id, const char* name) {
        SessionUser& user = Room.users.emplace_back();
        user.Profile.UserId = id;
        user.Profile.Name = name;
        return user;
    }
    MiniMafiaGame& Seat(const std::string& id, const char* name, Rolls role) {
        Join(id, name);
        const int number = static_cast<int>(View.MiniMafiaGameList.size()) + 1;
        return View.MiniMafiaGameList.emplace_back(
            MiniMafiaGame{.RoomId = "7", .UserId = id, .MyRoll = role, .PlayerIndex = number});
    }
    // Numbers start at 1, as in the ids: Entry(3) is "p3". There is no range check.
    MiniMafiaGame& Entry(int number) { return View.MiniMafiaGameList[number - 1]; }

    // The room goes along with whatever is received, so a test's change to Room reaches the client
    // with the next record of either kind.
    void Receive(Net_MafiaGame game) {
        Net_RoomOrGameData record;
        record.RoomData = Room;
        record.GameData = std::move(game);
        App.Receive(record);
        App.Client.Pop().TimerWindowse.Hide();
    }
    // View is copied into the record and keeps its values, so a test may edit it first and the
    // edits last through later phases. Leaving out the floor clears it.
    void Enter(Times phase, const std::string& floor = "") {
        View.GameTime = phase;
        View.Nobat = floor;
        Receive({.MafiaGameData = View});
    }
    // Carries the action alone, without View, so edits to View stay unsent until the next Enter.
    // The targets are put in both of the action's lists.
    void Hear(Code code, const std::string& sender, std::vector<std::string> targets = {}, bool forGod = false) {
        MiniMafiaAction action(code, "7", sender);
        action.UserIDs = action.Target = std::move(targets);
        action.ForGod = forGod;
        Receive({.Type = Net_MafiaGame::ActionType, .MiniMafiaAction = action});
    }

    // Each action sent since the last call, as "code:target,target".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // An action numbered 5 at "p1" and "p2" reads "5:p1,p2", and one without targets "5:".
        for (const Net_MafiaMove& move : App.TakeSent<Net_MafiaMove>())
            sent.push_back(std::to_string(static_cast<int>(move.MiniMafiaAction->AdditionalAction)) + ":" + Join(move));
        return sent;
    }
    // The members named Join hide the namespace's function of that name, so it has to be qualified
    // here.
    static std::string Join(const Net_MafiaMove& move) { return pelmix::Join(move.MiniMafiaAction->Target, ","); }

    // The cast is unchecked: it relies on the screen under this key being the one from
    // ClientEntry.
    MafiaTable& Table() { return static_cast<MafiaTable&>(*App.Client.Games().TableOf(MafiaTypeKey)); }

    std::string Me;
    // Declared before App, so it is built earlier and destroyed later than the client it is
    // installed in.
    NotedVoice Voice;
    OfflineClient App{{ClientEntry()}};
    RoomRecord Room;
    MafiaGameDataForClinet View;
};

}  // namespace pelmix::mafia
