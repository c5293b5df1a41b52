// The door between the app's hand-off and the shooter: the app starts a match through it, as the match's admin or as
// a player, and the shooter reports back through its events that the local player left, that the match finished
// with its winners and losers, or that it was cancelled.
#pragma once

#include <string>
#include <vector>

#include "games/shooter/table/bridge_session.h"
#include "platform/async/event.h"

namespace pelmix {

struct LaunchInfo {
    std::string roomId;
    std::string host;
    std::string port;
};

// Where the shooter's scenes open inside the app: over the app's pages, which are hidden meanwhile but kept, with
// the room's voice running.
class IZorvSceneHost {
public:
    virtual ~IZorvSceneHost() = default;
    // The app's pages are hidden, or shown again as they were.
    virtual void HideHub() {}
    virtual void ShowHub() {}
    // Loads the shooter scene over the pages; false when the host cannot take it.
    virtual bool TryLoad(const std::string& /*sceneName*/) { return false; }
    // Leaves the shooter's room on the way back, flushes and stops its transport, and unloads its scenes.
    virtual void UnloadAll() {}
    // The phone's back key while the match shows: its own pause menu takes it. False when nothing took it.
    virtual bool BackKey() { return false; }
    // A new hand-off begins: what the shooter's side kept of the last match is forgotten.
    virtual void BeginMatch() {}
    // The app asks to leave the running match: the match's own question. False when no match shows.
    virtual bool AskToLeave() { return false; }
    // The app server gave the room's match to the rest when the other side walked out, while it still plays here:
    // the match is finished here as its game server's end finishes it. False when no match plays.
    virtual bool FinishMatchLeftByOthers() { return false; }
};

class ZORVBridgeManager {
public:
    ZORVBridgeManager(ZORVBridgeSession& session, IZorvSceneHost& host) : Session(session), _host(host) {}

    void SetLocalUser(std::string userId, std::string displayName) {
        Session.SetLocalUser(std::move(userId), std::move(displayName));
    }
    // The admin's entry: his device creates the match's room on the game server.
    void StartGame(std::string host, const std::string& port, std::string roomId, std::string adminUserId,
                   std::vector<std::string> team1, std::vector<std::string> team2, std::vector<std::string> team3 = {},
                   std::vector<std::string> team4 = {});
    // A player's entry: his device joins that room.
    void EnterMatchAsPlayer(std::string host, const std::string& port, std::string roomId, std::string localUserId,
                            std::vector<std::string> team1, std::vector<std::string> team2,
                            std::vector<std::string> team3, std::vector<std::string> team4, std::string adminUserId);
    // The decimal number in the text, else 0.
    static int ParsePort(const std::string& text);
    void LoadMenu();
    // The way back: the shooter's scenes go, then the app's pages come back as they were.
    void UnloadAll() { _host.UnloadAll(); }
    void ShowHub() { _host.ShowHub(); }
    bool BackKey() { return _host.BackKey(); }
    bool AskToLeave() { return _host.AskToLeave(); }
    bool FinishMatchLeftByOthers() { return _host.FinishMatchLeftByOthers(); }
    // Once a hand-off, before anything of its match is reported.
    void BeginMatch() {
        MatchEndReported = false;
        _host.BeginMatch();
    }

    // The shooter's reports.
    void RaiseRequestLaunchPlayers();
    void OnPlayerExited(const std::string& roomId, const std::string& userId);
    // The result as the game server worked it out, with its signature.
    void OnGameFinished(const std::string& roomId, const std::vector<std::string>& winners,
                        const std::vector<std::string>& losers, const std::string& signature = {});
    void OnGameCancelled(const std::string& roomId);

    ZORVBridgeSession& Session;
    std::string zorvMenuScene = "MainMenu";
    // The match's result or cancel has been reported, by the shooter or by the app server's own end: nothing more is.
    bool MatchEndReported = false;
    Event<const LaunchInfo&> RequestLaunchPlayers;
    Event<const std::string&, const std::string&> PlayerExitedReport;
    Event<const std::string&, const std::vector<std::string>&, const std::vector<std::string>&, const std::string&>
        GameFinishedReport;
    Event<const std::string&> GameCancelledReport;

private:
    IZorvSceneHost& _host;
};

}  // namespace pelmix
