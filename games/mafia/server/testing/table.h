// A Mafia game on the virtual clock, with the roles dealt in the order given and a room that only takes notes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "games/mafia/server/start.h"
#include "platform/async/virtual_loop.h"

namespace pelmix::mafia {

using Code = AdditionalAction;

// A seat, by the role it was dealt (the first such) or by its id; or any other text for a target list.
struct Who {
    Who(Rolls role) : Role(role) {}
    Who(const char* text) : Text(text) {}
    Who(std::string text) : Text(std::move(text)) {}

    std::optional<Rolls> Role;
    std::string Text;
};

struct Deed {
    Who Sender;
    Code Does;
    std::vector<Who> Target;
    int Number = 0;
    Who Owner = "";
};

// The players are "p0", "p1", ...; the moderator is `Rolls::God`, and "watcher" is a spectator.
class Table final : private GameHost, private GameRecords {
public:
    explicit Table(std::vector<Rolls> roles, GameSetup setup = {});

    MafiaContext& Ctx() { return *_context; }
    MafiaGame& Game() { return _context->Game; }
    std::string Id(const Who& who) const;
    UserIds Ids(const std::vector<Who>& seats) const;
    Roll& operator[](const Who& who) { return *Game().GetRoll(Id(who)); }
    UserIds Dead() { return Game().UserIdsWhere(std::not_fn(&Roll::IsAlive)); }

    // From the very beginning.
    void Start();
    // Skips the first day and night, without starting a phase.
    void SkipOpening();
    // Starts the next night, the second at the earliest, and stops in its first phase.
    void StartNextNight();
    // The same, and goes on until the night's window is open.
    void OpenNight();
    // Goes on until the night is resolved and the day's count moves, or the game ends.
    void FinishNight();
    // A whole night in which these actions are sent in this order.
    void PlayNight(const std::vector<Deed>& deeds);
    // Starts the talk of a day after the opening.
    void StartTalk();

    // As a client would; whatever that sets off at once has run on return.
    void Send(const Deed& deed);
    void Send(Who sender, Code code, std::vector<Who> target = {}, int number = 0) {
        Send({std::move(sender), code, std::move(target), number});
    }

    // These fail the test when an hour goes by first.
    void AdvanceUntil(const std::function<bool()>& condition);
    void AdvanceTo(Times phase);
    void AdvanceToCall(const Who& viewer, Code code);

    std::vector<MiniMafiaAction> Received(const Who& viewer, Code code);
    std::vector<std::string> Notices(const Who& viewer);
    const MafiaGameDataForClinet& View(const Who& viewer);
    // The game's whole state as text.
    std::string State();

    struct Rating {
        UserIds Winners;
        UserIds Losers;
        bool EndsGame = false;
    };

    VirtualLoop Loop;
    std::map<std::string, std::vector<Net_MafiaGame>> Inbox;
    UserIds Disconnected;
    UserIds Fined;
    std::vector<Rating> Ratings;
    int SavedGames = 0;
    int ClanLevels = 0;
    bool WasCancelled = false;

private:
    // The game itself asks only for these.
    const RoomRoster& Room() const override { return _room; }
    const GameDescriptor& Game() const override;
    UserIds Members() const override;
    UserIds Spectators() const override { return {"watcher"}; }
    bool IsConnected(const std::string& userId) const override { return !IsExist(Disconnected, userId); }
    Random& GetRandom() override { return _random; }
    Clock& GetClock() override { return Loop; }
    Executor& Queue() override { return Loop; }
    RoomActor& Phases() override;
    Executor& ThinkingPool() override { return Loop; }
    void Fail(std::string_view place, const std::exception_ptr& error) override;
    void Send(const AnyRecord& message, const UserIds& recipients, bool keep) override;
    void SendOutside(const AnyRecord&, const UserIds&) override {}
    void EndGame(const UserIds& winners, const UserIds& losers) override { Credit(winners, losers, {}, true); }
    GameRecords& Records() override { return *this; }
    void Credit(const UserIds& winners, const UserIds& losers, const UserIds&, bool finish) override {
        Ratings.push_back({winners, losers, finish});
    }
    void Cancel() override { WasCancelled = true; }
    bool ToggleCancelVote(const Net_UpdateRoom&) override { return false; }
    void UserFine(const std::string& userId) override { Fined.push_back(userId); }
    void SaveGame(const std::vector<DataHolder>&, const std::vector<DataHolder>&, const std::string&) override {
        ++SavedGames;
    }
    void AddClanLevel(const std::string&, int level) override { ClanLevels += level; }

    RoomRoster _room;
    Random _random{1};

    std::vector<Rolls> _dealt;
    std::optional<MafiaContext> _context;
};

// These roles, then a Godfather if none is among them, then ordinary citizens up to `players`.
std::vector<Rolls> TownWith(std::vector<Rolls> roles, std::size_t players = 10);

}  // namespace pelmix::mafia
