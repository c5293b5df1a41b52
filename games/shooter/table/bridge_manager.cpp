/*
 * Carries a hand-over in both directions. Either entry first fills the shared session, then hides
 * the app's pages and opens the menu scene, so what runs in that scene finds the session ready. On
 * the way back each report is logged and raised as an event. Nothing here reads MatchEndReported,
 * so holding a match to one reported end rests with the callers.
 */
#include "games/shooter/table/bridge_manager.h"

#include <charconv>

#include "platform/log/log.h"

namespace pelmix {

void ZORVBridgeManager::StartGame(std::string host, const std::string& port, std::string roomId,
                                  std::string adminUserId, std::vector<std::string> team1,
                                  std::vector<std::string> team2, std::vector<std::string> team3,
                                  std::vector<std::string> team4) {
    // The strings and lists are moved away here, so the log line below has to read them from the
    // session.
    Session.BeginAdmin(std::move(host), ParsePort(port), std::move(roomId), std::move(adminUserId), std::move(team1),
                       std::move(team2), std::move(team3), std::move(team4));
    Log::Info("[ZORVBridge] StartGame(admin) → room={} server={}:{} admin={} T1={} T2={} T3={} T4={}", Session.RoomId,
              Session.GameHost, Session.GamePort, Session.AdminUserId, Session.Team1.size(), Session.Team2.size(),
              Session.Team3.size(), Session.Team4.size());
    LoadMenu();
}

// The admin's id comes last here but ahead of the local user's in BeginPlayer; both are strings,
// so the compiler would accept a swap.
void ZORVBridgeManager::EnterMatchAsPlayer(std::string host, const std::string& port, std::string roomId,
                                           std::string localUserId, std::vector<std::string> team1,
                                           std::vector<std::string> team2, std::vector<std::string> team3,
                                           std::vector<std::string> team4, std::string adminUserId) {
    Session.BeginPlayer(std::move(host), ParsePort(port), std::move(roomId), std::move(adminUserId),
                        std::move(localUserId), std::move(team1), std::move(team2), std::move(team3), std::move(team4));
    Log::Info("[ZORVBridge] EnterMatchAsPlayer → room={} server={}:{} user={}", Session.RoomId, Session.GameHost,
              Session.GamePort, Session.LocalUserId);
    LoadMenu();
}

int ZORVBridgeManager::ParsePort(const std::string& text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // "7777" gives 7777. "7777x" stops before the end of the text, an empty text has no digits,
    // and a number too large for int is out of range: each of these gives 0.
    return error == std::errc() && end == text.data() + text.size() ? port : 0;
}

void ZORVBridgeManager::LoadMenu() {
    _host.HideHub();
    // A refusal ends in the log alone; no cancel is raised from here.
    if (!_host.TryLoad(zorvMenuScene)) Log::Warning("[ZORVBridge] The shooter's menu could not open over the app.");
}

void ZORVBridgeManager::RaiseRequestLaunchPlayers() {
    Log::Info("[ZORVBridge] RequestLaunchPlayers → room={}. Main system must launch players now.", Session.RoomId);
    // The port is written back from the parsed number, so a text that ParsePort could not read
    // goes out as "0".
    RequestLaunchPlayers({Session.RoomId, Session.GameHost, std::to_string(Session.GamePort)});
}

void ZORVBridgeManager::OnPlayerExited(const std::string& roomId, const std::string& userId) {
    Log::Info("[ZORVBridge] OnPlayerExited → room={} user={}", roomId, userId);
    PlayerExitedReport(roomId, userId);
}

void ZORVBridgeManager::OnGameFinished(const std::string& roomId, const std::vector<std::string>& winners,
                                       const std::vector<std::string>& losers, const std::string& signature) {
    Log::Info("[ZORVBridge] OnGameFinished → room={} winners={} losers={}", roomId, winners.size(), losers.size());
    GameFinishedReport(roomId, winners, losers, signature);
}

void ZORVBridgeManager::OnGameCancelled(const std::string& roomId) {
    Log::Info("[ZORVBridge] OnGameCancelled → room={}", roomId);
    GameCancelledReport(roomId);
}

}  // namespace pelmix
