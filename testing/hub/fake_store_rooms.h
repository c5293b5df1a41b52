// A room layer without rooms, for running the data store alone: it notes what it is asked to do.
#pragma once

#include <mutex>
#include <vector>

#include "protocol/conversation_records.h"
#include "server/store/store_rooms.h"

namespace pelmix {

struct FakeStoreRooms final : StoreRooms {
    bool HasLiveGameSession(const std::string&) override { return false; }
    void ProcessUserConnection(const std::string& userId) override { Note("connect " + userId); }
    std::optional<Room> GetRoom(const std::string&) override { return OnlyRoom; }
    void SendMessageToRoom(const Message& message) override { Note("say " + message.Text); }
    std::string GetActiveGamesStats() override { return "(games)"; }
    void ClearExitRecords() override { Note("clear exits"); }
    void ReloadIpsFromFile() override { Note("reload endpoints"); }

    void Note(std::string call) {
        const std::lock_guard lock(Mutex);
        Calls.push_back(std::move(call));
    }

    std::optional<Room> OnlyRoom;
    std::mutex Mutex;
    std::vector<std::string> Calls;
};

}  // namespace pelmix
