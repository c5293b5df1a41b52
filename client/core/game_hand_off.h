// Takes the server's room and game records: keeps the room copy, and hands a running game to its table.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/core/game_client.h"
#include "platform/async/date_time.h"
#include "platform/async/timer.h"
#include "protocol/room_records.h"

namespace pelmix {

// What a player is asked before he leaves a running game.
inline constexpr char ExitGameQuestion[] = "خروج از بازی ؟";

class GameHandOff {
public:
    GameHandOff(ClientCode& client, std::vector<GameClientEntry> games);

    /// Makes the tables, once the client stands.
    void MakeTables();
    std::span<const GameBank> GameBankList() const { return _bank; }
    /// The games that the client plays.
    const GameDescriptors& Descriptors() const { return _descriptors; }
    /// Those, then the games still to come that none of them is.
    const GameDescriptors& ListedAndToCome() const { return _listedAndToCome; }
    /// Null for a game that is not listed.
    IGameTable* TableOf(std::string_view type) const;
    bool OpenOwnRoomMaker(std::string_view type, int mode, const std::string& roomId);

    void SessionManagerInClaint(const Net_RoomOrGameData& record);
    /// Signed in again while a table was open: the server sends a game that goes on at once, and nothing for one that
    /// ended meanwhile, in which case the user goes back to the room.
    void AwaitReturnToGame();
    void OnRoomAction(const Net_UpdateRoom& action);
    /// The game is over: the user goes back to the room after `seconds`, or later where a table asked for longer.
    /// Nothing asks him any more whether to leave it.
    void EndGameAction(float seconds);

    /// Asks a player whether to leave the running game, and leaves it on a yes.
    void AskToExitGame();
    /// The user has walked away from the running game. The server sends a leaver nothing, so the room copy is emptied
    /// here.
    void ForgetRunningGame();

private:
    struct Game {
        GameClientEntry Entry;
        std::unique_ptr<IGameTable> Table;
    };

    const Game* Find(std::string_view type) const;
    bool IsStraggler(const Net_RoomOrGameData& record) const;
    void StartGameManager(const Net_RoomOrGameData& record);
    void InitializeGroupChatForIngameChat(const RoomRecord& room);
    void EnsureVoiceConnection(const RoomRecord& session, bool onlySetIpAndPort);
    void GameButtonManager();
    void CheckJoinSpectator(const RoomRecord& room);
    void LeaveIfShutOut();
    void LeaveRoomWithoutSpectatorSupport(const std::string& roomId);
    void LeaveRemovedRoom(const std::string& roomId);
    void LeaveWithNotice(const char* text);
    void ExitGame();
    void ReturnWhenDue();

    ClientCode& _client;
    std::vector<Game> _games;
    std::vector<GameBank> _bank;
    GameDescriptors _descriptors;
    GameDescriptors _listedAndToCome;
    std::string _leftRoomId;
    Timer _returnCheck;
    // When the game that ended takes the user back to the room: the latest that its table asked for.
    Duration _returnAt{};
};

}  // namespace pelmix
