/*
 * Match data is kept as custom properties on players and on the room, and these helpers turn it
 * into counters, teams and modes and write changes back through the network. Reads fall back to a
 * default when the table or key is missing, so callers need not check first. The local player's
 * side is held twice, as a property and in the facade, and SetPlayerTeam keeps the two in step.
 * ZORVPlayerNetwork leads from a match actor to its network player, while zv_RealtimeHelper
 * answers for the current connection and remembers the last mode it recognised.
 */
#include "shooter/core/extensions.h"

#include <fmt/format.h>

#include "shooter/net/keys.h"

namespace pelmix::shooter {
namespace {

// A player without a table, or without this key, counts as 0, so the first post needs no set-up.
int32_t Counter(const zv_LiteNetPlayer& player, const char* key) {
    return player.CustomProperties ? player.CustomProperties->ReadInt32(key, 0) : 0;
}

void PostCounter(zv_RealtimeNetwork& network, const PlayerPtr& player, const char* key, int32_t amount) {
    if (!player) return;
    PropertyTable table;
    // The new total is written, not the difference: a player at 4 kills given 1 is sent as 5. The
    // sum starts from the value known here at the time of the call.
    table.Set(key, Counter(*player, key) + amount);
    network.SetPlayerProperties(player, table);
}

std::string TeamText(const zv_LiteNetPlayer& player) {
    return player.CustomProperties ? player.CustomProperties->ReadString(PropertiesKeys::TeamKey) : std::string();
}

// Only the two sides have a room score; null tells the callers to read 0 or write nothing.
const char* ScoreKeyOf(Team team) {
    if (team == Team::Team1) return PropertiesKeys::Team1Score;
    if (team == Team::Team2) return PropertiesKeys::Team2Score;
    return nullptr;
}

}  // namespace

int32_t zv_Extensions::GetKills(const zv_LiteNetPlayer& player) {
    return Counter(player, PropertiesKeys::KillsKey);
}
int32_t zv_Extensions::GetDeaths(const zv_LiteNetPlayer& player) {
    return Counter(player, PropertiesKeys::DeathsKey);
}
int32_t zv_Extensions::GetPlayerScore(const zv_LiteNetPlayer& player) {
    return Counter(player, PropertiesKeys::ScoreKey);
}
void zv_Extensions::PostKill(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t kills) {
    PostCounter(network, player, PropertiesKeys::KillsKey, kills);
}
void zv_Extensions::PostDeaths(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t deaths) {
    PostCounter(network, player, PropertiesKeys::DeathsKey, deaths);
}
void zv_Extensions::PostScore(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t ScoreToAdd) {
    PostCounter(network, player, PropertiesKeys::ScoreKey, ScoreToAdd);
}

// The match is exact and by letter case; missing or other text gives None, not All.
Team zv_Extensions::GetPlayerTeam(const zv_LiteNetPlayer& player) {
    const std::string team = TeamText(player);
    if (team == "Team1") return Team::Team1;
    if (team == "Team2") return Team::Team2;
    if (team == "All") return Team::All;
    return Team::None;
}

void zv_Extensions::SetPlayerTeam(zv_RealtimeNetwork& network, zv_ZORV& facade, const PlayerPtr& player, Team team) {
    if (!player) return;
    // Done before the early return below, so the facade takes the side even when the property
    // already holds it.
    if (player->IsLocal) facade.LocalPlayer.Team = team;
    // A side that the player already has is not written again: in a handed-off room the side is the roster's, which
    // the server wrote and a client may not, and every spawn names it.
    if (TeamText(*player) == TeamName(team)) return;
    PropertyTable table;
    table.Set(PropertiesKeys::TeamKey, std::string(TeamName(team)));
    network.SetPlayerProperties(player, table);
}

bool zv_Extensions::isTeamMate(const zv_ZORV& facade, const zv_LiteNetPlayer& player) {
    // Compared with the side in the facade, not with the local player's property. When both are
    // All, as in one-team modes, the answer is true.
    return GetPlayerTeam(player) == facade.LocalPlayer.Team;
}

std::vector<PlayerPtr> zv_Extensions::GetPlayersInTeam(const std::vector<PlayerPtr>& players, Team team) {
    std::vector<PlayerPtr> found;
    for (const auto& player : players) {
        if (player && GetPlayerTeam(*player) == team) found.push_back(player);
    }
    return found;
}

PlayerPtr zv_Extensions::GetPlayerWithHighestScore(const std::vector<PlayerPtr>& playerList) {
    PlayerPtr best;
    for (const auto& player : playerList) {
        // The strict comparison keeps the earlier player on a tie: scores 10, 25, 25 give the
        // second. Without players the result is null.
        if (player && (!best || GetPlayerScore(*player) > GetPlayerScore(*best))) best = player;
    }
    return best;
}

std::string zv_Extensions::NickNameAndRole(const zv_LiteNetPlayer& player) {
    const std::string role =
        player.CustomProperties ? player.CustomProperties->ReadString(PropertiesKeys::UserRole) : std::string();
    // A role of nothing but white space counts as no role, which avoids an empty bold tag before
    // the name.
    if (role.find_first_not_of(" \t\r\n") == std::string::npos) return player.NickName;
    // The numbered fields reverse the arguments: role first, in bold, then nickname.
    return fmt::format("<b>{1}</b> {0}", player.NickName, role);
}

int32_t zv_Extensions::GetRoomScore(const zv_LiteNetRoom* room, Team team) {
    const char* key = ScoreKeyOf(team);
    if (!key || !room || !room->CustomProperties) return 0;
    return room->CustomProperties->ReadInt32(key, 0);
}

void zv_Extensions::SetTeamScore(zv_RealtimeNetwork& network, const zv_LiteNetRoom* room, Team team,
                                 int32_t scoreToAdd) {
    const char* key = ScoreKeyOf(team);
    if (!key) return;
    PropertyTable table;
    // Adds to the score and does not replace it: a room at 7 given 1 is written as 8. A null room
    // reads as 0, so the amount itself is written.
    table.Set(key, GetRoomScore(room, team) + scoreToAdd);
    network.SetRoomProperties(table);
}

std::string zv_Extensions::GetTeamName(const zv_GameData& data, Team team) {
    if (team == Team::Team1) return data.Team1Name;
    if (team == Team::Team2) return data.Team2Name;
    return "Solo";
}

std::string zv_Extensions::GetTeamColor(const zv_GameData& data, Team team, float alpha) {
    std::string colour = team == Team::Team1 ? data.Team1Color : team == Team::Team2 ? data.Team2Color : "#ffffffff";
    // An alpha of 0 or less means keep the colour's own. Text shorter than seven characters, a
    // hash and six digits, is left as it is.
    if (alpha > 0 && colour.size() >= 7) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, so "#ff0000ff" turns into
        // "#ff000080". Values above 1 are capped, which keeps the result to two digits.
        const int byte = static_cast<int>(std::min(alpha, 1.0f) * 255 + 0.5f);
        colour = fmt::format("{}{:02x}", colour.substr(0, 7), byte);
    }
    return colour;
}

Team zv_Extensions::OppsositeTeam(Team team) {
    if (team == Team::Team1) return Team::Team2;
    if (team == Team::Team2) return Team::Team1;
    // All and None have no opposite, so both give All.
    return Team::All;
}

Team zv_Extensions::ResolveBalancedTeam(int32_t team1Count, int32_t team2Count, int32_t actorNumber) {
    if (team1Count != team2Count) return team1Count < team2Count ? Team::Team1 : Team::Team2;
    // On equal sides the actor number decides: odd goes to Team2, even to Team1, so at 3 against 3
    // actor 5 joins Team2. Testing against 0 also covers negative odd numbers, whose remainder is
    // -1.
    return actorNumber % 2 != 0 ? Team::Team2 : Team::Team1;
}

GameMode zv_Extensions::GetGameMode(const zv_LiteNetRoom* room) {
    if (!room || !room->CustomProperties) return GameMode::TDM;
    // A missing or unrecognised name reads as TDM, so TDM alone does not prove that the room names
    // it.
    return GameModeFromName(room->CustomProperties->ReadString(PropertiesKeys::GameModeKey)).value_or(GameMode::TDM);
}

GameMode zv_Extensions::ResolveCurrentRoomGameMode(const zv_RealtimeNetwork& network) {
    const auto room = network.CurrentRoom();
    if (!network.InRoom() || !room) return GameMode::TDM;
    const GameMode mode = GetGameMode(room.get());
    // Any other mode was recognised by name and is final. TDM may be just the fallback, so the
    // text is read once more below.
    if (mode != GameMode::TDM || !room->CustomProperties) return mode;
    // A mode written as its number still counts.
    const std::string text = room->CustomProperties->ReadString(PropertiesKeys::GameModeKey);
    const auto parsed = ParseGameMode(text);
    // A parsed number outside 0 to 9 is dropped, and TDM stands.
    return parsed && static_cast<int32_t>(*parsed) >= 0 && static_cast<int32_t>(*parsed) <= 9 ? *parsed : mode;
}

bool zv_Extensions::IsOneTeamModeForCurrentRoom(const zv_RealtimeNetwork& network) {
    return IsOneTeamGameMode(ResolveCurrentRoomGameMode(network));
}
bool zv_Extensions::IsGunRaceRoom(const zv_RealtimeNetwork& network) {
    return ResolveCurrentRoomGameMode(network) == GameMode::GR;
}
bool zv_Extensions::IsFreeForAllRoom(const zv_RealtimeNetwork& network) {
    return ResolveCurrentRoomGameMode(network) == GameMode::FFA;
}
bool zv_Extensions::IsBattleRoyaleRoom(const zv_RealtimeNetwork& network) {
    return ResolveCurrentRoomGameMode(network) == GameMode::BR;
}

void zv_Extensions::EnsureOneTeamForLocalPlayer(zv_RealtimeNetwork& network, zv_ZORV& facade) {
    if (!IsOneTeamModeForCurrentRoom(network)) return;
    const PlayerPtr local = network.LocalPlayer();
    if (local && GetPlayerTeam(*local) != Team::All) SetPlayerTeam(network, facade, local, Team::All);
    // Repeated here because SetPlayerTeam is skipped when the property is already All or there is
    // no local player.
    facade.LocalPlayer.Team = Team::All;
}

// The first entry for the mode wins. The pointer leads into data.gameModes, so it lasts only while
// that list is unchanged; null means the mode has no entry.
const GameModeSettings* zv_Extensions::GetModeInfo(const zv_GameData& data, GameMode mode) {
    for (const auto& settings : data.gameModes) {
        if (settings.gameMode == mode) return &settings;
    }
    return nullptr;
}

std::string zv_Extensions::GetName(const zv_GameData& data, GameMode mode) {
    if (const auto* settings = GetModeInfo(data, mode)) return settings->ModeName;
    return "Not define: " + GameModeName(mode);
}

ZORVRoomInfo zv_Extensions::GetRoomInfo(const zv_LiteNetRoom& room) {
    ZORVRoomInfo info = RoomInfoFromRoom(room.Name, room.MaxPlayers, room.CustomProperties.get());
    // A room with no scene of its own names none, whatever its display name.
    if (!room.CustomProperties || !room.CustomProperties->Has(PropertiesKeys::SceneNameKey)) info.sceneName.clear();
    return info;
}

void zv_Extensions::SavePlayerClass(Preferences& preferences, int32_t playerClass) {
    // GetSavePlayerClass builds the same key; change both together or saved classes are no longer
    // found.
    preferences.SetInt(fmt::format("{}.playerclass", PropertiesKeys::ProductName), playerClass);
}

int32_t zv_Extensions::GetSavePlayerClass(Preferences& preferences) {
    return preferences.GetInt(fmt::format("{}.playerclass", PropertiesKeys::ProductName), 0);
}

std::vector<std::string> zv_Extensions::AsStringArray(const std::vector<int32_t>& array, std::string_view endoint) {
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (const int32_t value : array) texts.push_back(fmt::format("{}{}", value, endoint));
    return texts;
}

int32_t ZORVPlayerNetwork::ActorNumber(const ZORVPlayer& actor) {
    // View ids come in blocks per actor, and whole division finds the block's owner: with blocks
    // of 1000, view 2001 would belong to actor 2. An actor with no positive view id gives -1.
    return actor.ActorViewID > 0 ? actor.ActorViewID / Keys::ViewIdsPerActor : -1;
}

PlayerPtr ZORVPlayerNetwork::GetNetworkPlayer(const zv_RealtimeNetwork& network, const ZORVPlayer& actor) {
    // A positive view id settles the lookup; the name is not tried when that actor is not found.
    // Names serve only actors without an id, and the first match wins.
    if (actor.ActorViewID > 0) return network.GetPlayerByActor(ActorNumber(actor));
    for (const auto& player : network.PlayerList()) {
        if (player->NickName == actor.Name) return player;
    }
    return nullptr;
}

int32_t ZORVPlayerNetwork::GetPlayerPropertie(const zv_RealtimeNetwork& network, const ZORVPlayer& actor,
                                              std::string_view key, int32_t defaultValue) {
    // Only the three counters are looked up, and defaultValue is for other keys. A counter that
    // cannot be read gives 0, as it does for an actor that is not a real player.
    if (key != PropertiesKeys::KillsKey && key != PropertiesKeys::DeathsKey && key != PropertiesKeys::ScoreKey) {
        return defaultValue;
    }
    if (!actor.isRealPlayer) return 0;
    const PlayerPtr player = GetNetworkPlayer(network, actor);
    return player && player->CustomProperties ? player->CustomProperties->ReadInt32(key, 0) : 0;
}

std::string zv_RealtimeHelper::LocalName() const {
    const PlayerPtr local = _network.LocalPlayer();
    return local && isConnected() ? local->NickName : "None";
}

std::optional<std::string> zv_RealtimeHelper::myTeam() const {
    const PlayerPtr local = _network.LocalPlayer();
    if (!local || !local->CustomProperties) return std::nullopt;
    const auto* text = TextOf(local->CustomProperties->Find(PropertiesKeys::TeamKey));
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

Team zv_RealtimeHelper::GetTeamEnum(const PlayerPtr& player) const {
    // Without a player or a connection the answer is All, where zv_Extensions::GetPlayerTeam would
    // say None for a player with no team.
    if (!player || !isConnected()) return Team::All;
    return TeamFromName(TeamText(*player));
}

std::vector<PlayerPtr> zv_RealtimeHelper::GetPlayersInTeam(std::string_view teamName) const {
    std::vector<PlayerPtr> found;
    for (const auto& player : _network.PlayerList()) {
        const auto* text = player && player->CustomProperties
                               ? TextOf(player->CustomProperties->Find(PropertiesKeys::TeamKey))
                               : nullptr;
        // Compares the raw property text, so teamName must be spelled as stored; players without a
        // team text are left out.
        if (text && *text == teamName) found.push_back(player);
    }
    return found;
}

GameMode zv_RealtimeHelper::GetGameMode() {
    // Outside a room the answer is FFA and the remembered mode is left alone.
    if (!isConnected() || !_network.InRoom()) return GameMode::FFA;
    // If the room's mode is missing or unknown, the refresh changes nothing and the mode
    // recognised last is returned.
    RefreshCachedGameMode();
    return mGameMode;
}

GameMode zv_RealtimeHelper::GetGameModeUpdated() {
    return GetGameMode();
}

void zv_RealtimeHelper::RefreshCachedGameMode() {
    const auto room = _network.CurrentRoom();
    if (!room || !room->CustomProperties) return;
    const auto* text = TextOf(room->CustomProperties->Find(PropertiesKeys::GameModeKey));
    if (!text || text->empty()) return;
    // Only a recognised name updates the pair, so GameModeDownloaded becomes true together with a
    // usable mGameMode.
    if (const auto mode = GameModeFromName(*text)) {
        mGameMode = *mode;
        GameModeDownloaded = true;
    }
}

bool zv_RealtimeHelper::isOneTeamMode() {
    // In a room the property is read directly, past the remembered mode, and an unreadable one
    // counts as TDM. Outside, GetGameMode decides.
    if (_network.InRoom()) return IsOneTeamGameMode(zv_Extensions::GetGameMode(_network.CurrentRoom().get()));
    return IsOneTeamGameMode(GetGameMode());
}

bool zv_RealtimeHelper::isOneTeamModeUpdate() {
    if (_network.InRoom()) return IsOneTeamGameMode(zv_Extensions::GetGameMode(_network.CurrentRoom().get()));
    return IsOneTeamGameMode(GetGameModeUpdated());
}

RoutineId zv_Extensions::InvokeAfter(Component& behaviour, double time, std::function<void()> callback) {
    // The lambda captures nothing on purpose: it is gone once this statement ends, while the
    // routine still waits. Parameters are copied into the routine and live as long as it does.
    return behaviour.StartRoutine([](double seconds, std::function<void()> then) -> Routine {
        co_await WaitSeconds(seconds);
        if (then) then();
    }(time, std::move(callback)));
}

void zv_Extensions::RandomizeAudioOutput(SoundSource& source) {
    // Sets the pitch afresh instead of scaling it, so repeated calls do not drift away from the
    // range 0.92 to 1.1.
    source.Pitch = static_cast<float>(source.GetWorld().Chance().NextDouble(0.92, 1.1));
}

const MapInfo* zv_Extensions::GetMapInfo(const zv_GameData& data, const ZORVRoomInfo& room) {
    for (const auto& map : data.AllScenes) {
        if (map.RealSceneName == room.sceneName) return &map;
    }
    return nullptr;
}

std::string zv_ZORV::LocalPlayerState::FullNickName(const zv_GameData& data, const zv_RealtimeNetwork& network) {
    return data.RolePrefix() + " " + network.NickName();
}

bool zv_ZORV::Utility::IsLocalPlayer(const zv_RealtimeNetwork& network, const zv_LiteNetPlayer& player) {
    const PlayerPtr local = network.LocalPlayer();
    // Compares actor numbers, so two separate objects for the same player still match; without a
    // local player the answer is false.
    return local && local->ActorNumber == player.ActorNumber;
}

GameMode zv_ZORV::RoomGameMode::CurrentGameModeID(const zv_RealtimeNetwork& network) {
    // This route also accepts a mode written as a number, which zv_RealtimeHelper::GetGameMode
    // does not try itself.
    return zv_Extensions::ResolveCurrentRoomGameMode(network);
}

bool zv_ZORV::RoomGameMode::IsOneTeamMode(const zv_RealtimeNetwork& network) {
    return IsOneTeamGameMode(CurrentGameModeID(network));
}

void zv_ZORV::Network::SendNetworkCall(zv_RealtimeNetwork& network, uint8_t code, const PropertyTable& data) {
    network.SendDataOverNetwork(code, data);
}

}  // namespace pelmix::shooter
