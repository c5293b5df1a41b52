// The room as its game sees it.
#pragma once

#include "server/rooms/game_host.h"

namespace pelmix {

class ActiveRoomSession;

// Inherits GameRecords privately, so code that holds a RoomGameHost cannot call the record methods
// on it directly and has to go through Records().
class RoomGameHost final : public GameHost, private GameRecords {
public:
    // Keeps a plain reference, so the session must outlive its host.
    explicit RoomGameHost(ActiveRoomSession& session) : _session(session) {}

    const RoomRoster& Room() const override;
    const GameDescriptor& Game() const override;
    UserIds Members() const override;
    UserIds Spectators() const override;
    bool IsConnected(const std::string& userId) const override;

    Random& GetRandom() override;
    Clock& GetClock() override;
    Executor& Queue() override;
    RoomActor& Phases() override;
    Executor& ThinkingPool() override;
    void Fail(std::string_view place, const std::exception_ptr& error) override;

    void Send(const AnyRecord& data, const UserIds& receivers, bool keep) override;
    void SendEach(std::span<const std::pair<std::string, AnyRecord>> views) override;
    void SendOutside(const AnyRecord& data, const UserIds& receivers) override;

    void EndGame(const UserIds& winners, const UserIds& losers) override;
    void Cancel() override;
    bool ToggleCancelVote(const Net_UpdateRoom& request) override;
    // The conversion to the private base compiles because it is made inside the class.
    GameRecords& Records() override { return *this; }

private:
    // This and the overrides below are private here but still reached by virtual call through the
    // GameRecords reference that Records() returns.
    void Credit(const UserIds& winners, const UserIds& losers, const UserIds& topGamers, bool finish) override;
    void UserFine(const std::string& userId) override;
    void SaveGame(const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                  const std::string& clanId) override;
    void AddClanLevel(const std::string& clanId, int level) override;

    ActiveRoomSession& _session;
};

}  // namespace pelmix
