// The match's interface on a client: the hub of the pause menu, the team-join panel, the room's labels, the spawn
// protection's line and the black screen that hides the arena until the match is ready; and the kill camera that
// shows the killer after the local player died. The overlay reads their values; its buttons call their actions.
#pragma once

#include <functional>
#include <string>

#include "shooter/core/behaviour.h"
#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/player/hud_state.h"

namespace pelmix::shooter {

class zv_UIReferences final : public zv_KilnBehaviour {
public:
    // Seconds that the black screen waits at most for the match to start, and its fade.
    static constexpr double RevealAtMost = 15;
    static constexpr float FadeSeconds = 1;

    // What the match does for the hub's buttons.
    std::function<bool(Team team)> JoinTeamAction;
    std::function<void()> LeaveRoomAction;
    std::function<bool()> HasLiveLocalPlayer;
    // Whether the black screen may lift: the clock has started, its countdown runs or an operator is being chosen.
    std::function<bool()> MatchReady;
    // Where the match lets a player take another side (a handed-off room's sides are the server's), and what taking
    // it does: his body leaves the match and the team buttons show.
    std::function<bool()> TeamChangeAllowed;
    std::function<void()> ChangeTeamAction;
    // The sides of a room that the app handed off are its seats', which the server keeps.
    bool SidesFixed = false;

    bool inTeam = false;
    // Whether the pause key opens this menu; a server's match leaves it to its room menu.
    bool HandlesPauseKey = true;
    bool menuOpen = false;
    bool joinPanelVisible = true;
    bool leaveConfirmationVisible = false;
    bool suicideButtonVisible = true;
    float blackScreen = 1;
    int SuicideCount = 0;
    int ChangeTeamTimes = 0;
    std::string RoomNameText, GameModeText, MaxPlayerText, MaxKillsText;

    static zv_UIReferences* Instance(World& world) { return world.FindComponent<zv_UIReferences>(); }

    void OnStart() override;
    // A match's map has loaded: the black screen covers it again until the match is ready, 15 s at most.
    void BeginMatch();
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The last notice, such as "+{0} Health" at a pick-up.
    std::string Notice;

    // The room's labels: the name and mode in capitals, "{0} VS {1}" or "1 VS {0}", "{0} KILLS".
    void SetRoomLabels(const std::string& room, const std::string& mode, int maxPlayers, bool oneTeam, int goal);
    void JoinTeam(Team team);
    // The team buttons have done their work: the panel hides.
    void MarkTeamJoined();
    bool HasJoinedTeam() const { return inTeam; }
    // The pause menu's change-team button: in team modes, when the game data allows it, as many times as it allows.
    bool ChangeTeamOffered() const;
    // Where the game lets a player change his team but the app's room has set the sides: the menu says so.
    bool TeamsSetByRoom() const;
    bool ChangeTeam();
    // A new match in the same room: out of the team, the black screen lifted again and the menu closed.
    void ResetRound();
    void ShowMenu(bool active);
    void Resume();
    // The local player's suicide from the menu; counted only when it was taken.
    bool Suicide();
    // Asks first, unless told to quit at once.
    void LeftRoom(bool quit);
    void ConfirmLeave(bool yes);
    std::string LeaveQuestion() const;
    const std::string& SpawnProtectionText();

private:
    // The view's pause menu follows the hub's.
    void ShowPauseMenu(bool open);

    double _waited = 0;
    bool _revealing = false;
    Listeners _listeners;
};

// The camera that shows the killer: from behind and above its target, looking at it; orbiting it by the mouse when
// the game data says so.
class zv_KillCam final : public zv_KilnBehaviour {
public:
    float distance = 10, distanceMax = 15, distanceMin = 0.5f;
    float xSpeed = 120, ySpeed = 120, yMaxLimit = 80, yMinLimit = -20;
    KillCameraType cameraType = KillCameraType::ObserveDeath;
    // What it looks at this frame; none once that object is gone.
    GameObject* target = nullptr;
    bool Showable = false;

    // The scene's kill camera, made on first use.
    static zv_KillCam& Of(World& world);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    // The killer by name; the own body when the player killed himself; whoever the camera already had otherwise.
    void SetTarget(const zv_KillCamInfo& info, GameObject* ownBody);
    void SetActive(bool active);
    void OnLocalSpawn();
    // The next (or the previous) of the match's other actors, wrapping round.
    void ChangeTarget(bool next);
    // Watches that body from behind, as after a death.
    void SpectPlayer(GameObject& player);
    // The place in the match's other actors that `ChangeTarget` reached.
    int CurrentTarget = -1;

private:
    void PositionedAndLookAt();
    // Showable, and its camera drawing, or neither.
    void Show(bool shown);
    std::string _targetName;
    float _x = 0, _y = 0;
    Listeners _listeners;
};

}  // namespace pelmix::shooter
