// Takes each incoming record to its handler, after checking that its sender is logged in and acts as himself.
#pragma once

#include <functional>
#include <unordered_map>

#include "protocol/feature_message_hooks.h"
#include "server/hub/friend_terminal.h"
#include "server/hub/server_settings.h"
#include "server/rooms/game_catalog.h"

namespace pelmix {

class ChatAdminCommands;
class SessionMaster;
struct Net_Clan;
struct Net_getroomtoserver;

class MessageDispatcher {
public:
    // All of these outlive the dispatcher.
    struct Services {
        Hub& SC;
        LoginService& Login;
        PostgresManager& Db;
        SessionMaster& Rooms;
        ChatAdminCommands& AdminCommands;
        const FeatureMessageHooks& Hooks;
        Executor& Pool;
    };

    MessageDispatcher(DispatchSettings settings, const Services& services);

    // Called on the peer's receive worker, for one of its records at a time.
    void OnDataClient(const AnyRecord& msg, const PeerPtr& peer);
    // The same for a game's move, addressed once by the catalogue.
    void OnMove(AddressedMove move, const PeerPtr& peer);

private:
    // Inline keeps a peer's order, which changes need; the pool is for questions that may take a while.
    enum class Where { Inline, Pool };

    struct Route {
        Where Place;
        std::function<bool(const AnyRecord&, const conection&)> IsOwnRequest;
        std::function<void(const AnyRecord&, const conection&)> Handle;
    };

    // `actingUser` reads the user that a record names, who must be its sender. Without it the handler checks.
    template <class Record, class ActingUser = std::nullptr_t>
    void On(Where place, std::function<void(const Record&, const conection&)> handle, ActingUser actingUser = nullptr);

    void AddAccountRoutes();
    void AddSocialRoutes();
    void AddRoomRoutes();
    void AddRelayRoutes();

    void RouteClanRequest(const Net_Clan& request, const PeerPtr& peer);
    void GetRoomList(const Net_getroomtoserver& request, const conection& sender);
    void GetSavedGames(const Net_GetSavedGame& request, const conection& sender);
    void ClientrequstedUserName(const PeerPtr& peer);
    void Relay(const AnyRecord& msg, std::vector<std::string> receivers);

    const DispatchSettings _settings;
    const Services _services;
    FriendTerminal _terminal;
    std::unordered_map<const ValueType*, Route> _routes;
};

}  // namespace pelmix
