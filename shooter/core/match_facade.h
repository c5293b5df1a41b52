// The match facade's shared values: the music volume and the local player's team.
#pragma once

#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"

namespace pelmix::shooter {

class zv_RealtimeNetwork;
struct zv_LiteNetPlayer;
struct PropertyTable;

struct zv_ZORV {
    float MusicVolume = 1;
    struct LocalPlayerState {
        shooter::Team Team = shooter::Team::None;
        // The network view of the local player, -1 before he is spawned.
        int ViewID = -1;

        // The role prefix, a space and the facade's nick name.
        static std::string FullNickName(const zv_GameData& data, const zv_RealtimeNetwork& network);
    } LocalPlayer;

    struct Utility {
        // The player's actor number is the local player's.
        static bool IsLocalPlayer(const zv_RealtimeNetwork& network, const zv_LiteNetPlayer& player);
    };
    struct RoomGameMode {
        static GameMode CurrentGameModeID(const zv_RealtimeNetwork& network);
        // FFA, GR or BR.
        static bool IsOneTeamMode(const zv_RealtimeNetwork& network);
    };
    struct Network {
        static void SendNetworkCall(zv_RealtimeNetwork& network, uint8_t code, const PropertyTable& data);
    };

    // The questions of the match that need no network.
    static zv_RuntimeSettingsProfile& Settings(World& world) { return GameDataOf(world).RuntimeSettings(); }
    static const std::vector<zv_GunInfo>& AllWeapons(World& world) { return GameDataOf(world).AllWeapons; }
    static bool UsingWaitingRoom(World& world) {
        return GameDataOf(world).lobbyJoinMethod == LobbyJoinMethod::WaitingRoom;
    }
    static const ZORVCoin* GetCoinData(World& world, int coinID) {
        const auto& coins = GameDataOf(world).gameCoins;
        return coinID >= 0 && coinID < static_cast<int>(coins.size()) ? &coins[coinID] : nullptr;
    }
    static int GetIndexOfCoin(World& world, std::string_view coinName) {
        const auto& coins = GameDataOf(world).gameCoins;
        for (size_t i = 0; i < coins.size(); ++i) {
            if (coins[i].CoinName == coinName) return static_cast<int>(i);
        }
        return -1;
    }
    static const std::vector<ZORVCoin>& GetAllCoins(World& world) { return GameDataOf(world).gameCoins; }
    bool IsLocalPlayer(int viewID) const { return viewID == LocalPlayer.ViewID; }

    // The tags of the match's objects.
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* RemoteTag = "Remote";
    static constexpr const char* BotTag = "AI";
    static constexpr const char* BodyPartTag = "BodyPart";
};

}  // namespace pelmix::shooter
