// Team voice in a match: at each spawn the player's voice connection moves from the app room's channel into his
// team's channel of this match ("zorv-{match id}-T{team}"), the talk key and the microphone button open and close his
// microphone (never for a player the app room's moderator silenced or banned, nor before the microphone's permission
// is given), every 4 s the connection is checked to be in its channel, and at the match's end it goes back to the app
// room's channel. The match's server grants each player his team's channel (238), which the voice relay asks for; the
// app fills the link: its voice connection, its room and its messages.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/realtime_network.h"
#include "shooter/net/team_voice_grants.h"
#include "shooter/player/hud_state.h"

namespace pelmix::shooter {

// What team voice needs of the app.
class ITeamVoiceLink {
public:
    virtual ~ITeamVoiceLink() = default;
    // The voice connection; none when the app has no voice.
    virtual bool HasVoice() const = 0;
    virtual bool IsConnectedTo(const std::string& channel) const = 0;
    virtual void Connect() = 0;
    virtual void JoinChannel(const std::string& channel) = 0;
    // Out of the joined channel into none, for a player who came from no app room.
    virtual void LeaveChannel() {}
    virtual void OpenMic() = 0;
    virtual void CloseMic() = 0;
    virtual bool IsMicOpen() const = 0;
    virtual void OpenSpeaker() = 0;
    // Shows the voice relay the match server's grant of a team channel, before that channel is joined.
    virtual void Admit(const std::string& grant) = 0;
    // The app room the player came from: its voice channel (empty for none), the player's id in the app, and the
    // users whom its moderator silenced or banned from speaking (empty outside a room).
    virtual std::string AppRoomChannel() const = 0;
    virtual std::string MyUserid() const = 0;
    virtual std::vector<std::string> silentList() const = 0;
    virtual std::vector<std::string> banedList() const = 0;
    // The device's microphone permission; asking shows the system's question, answered later.
    virtual bool HasMicPermission() const = 0;
    virtual void AskMicPermission() = 0;
    virtual void ShowMessage(const std::string& text, double seconds) = 0;
};

// A voice connection that does at once whatever it is told, with the microphone's permission given: for a match
// without the app's voice service, as the developer's preview stages one.
class InstantVoiceLink final : public ITeamVoiceLink {
public:
    bool HasVoice() const override { return true; }
    bool IsConnectedTo(const std::string& channel) const override { return channel == Channel; }
    void Connect() override {}
    void JoinChannel(const std::string& channel) override { Channel = channel; }
    void OpenMic() override { Mic = true; }
    void CloseMic() override { Mic = false; }
    bool IsMicOpen() const override { return Mic; }
    void OpenSpeaker() override {}
    void Admit(const std::string&) override {}
    std::string AppRoomChannel() const override { return RoomChannel; }
    std::string MyUserid() const override { return {}; }
    std::vector<std::string> silentList() const override { return {}; }
    std::vector<std::string> banedList() const override { return {}; }
    bool HasMicPermission() const override { return true; }
    void AskMicPermission() override {}
    void ShowMessage(const std::string&, double) override {}

    std::string Channel;
    std::string RoomChannel;  // Of the app room that the player came from; none for none.
    bool Mic = false;
};

class zv_ZorvTeamVoice {
public:
    static constexpr double CheckSeconds = 4, RetrySeconds = 10, RetryStep = 0.5;

    ITeamVoiceLink* Link = nullptr;
    // What the player is told, and for how long; an empty text tells nothing.
    std::string silencedMessage = "توسط مدیر اتاق سکوت شدهای";
    std::string micPermissionMessage = "برای گفتگوی صوتی به دسترسی میکروفون نیاز است";
    double messageDuration = 30;
    std::string joinedRoom;
    // The match of the server's grants, drawn at its start; empty outside a match.
    std::string matchId;
    bool voiceAvailable = false;
    bool micWasOpen = false;
    bool enteredMatch = false;
    // The microphone button's icon: the open or the closed sprite, as the microphone is.
    std::string micIcon;
    std::string openMicSprite = "mic-open", closeMicSprite = "mic-closed";
    // The player's HUD, whose speaker icon shows while the microphone is open; none outside a match's HUD.
    zv_PlayerHud* PlayerUI = nullptr;
    // The asking again for the player's team after a spawn that did not know it: until when, and when next.
    struct TeamRetry {
        double Until = 0, Next = 0;
    };
    std::optional<TeamRetry> teamRetryRoutine;

    static std::string ChannelOf(const std::string& matchId, Team team);
    // The player's microphone is open on team voice.
    bool MicOpen() const { return voiceAvailable && Link && Link->IsMicOpen(); }

    // The grants that the match's server sends on this network reach this team voice.
    zv_RealtimeNetwork::CallbackId ListenForGrants(zv_RealtimeNetwork& network);
    // A grant of the player's team channel: one of another match forgets those of the last.
    void OnGrant(const TeamVoiceGrantNotice& notice);
    // The local player's spawn: his team's channel, or a retry while his team is not known yet; none in a mode
    // without teams.
    void OnLocalSpawn(Team team, bool oneTeamMode, double now);
    // The talk key or the microphone button.
    void OnMicButtonClick();
    // Each frame: the retry, the connection's check, and the talk key when pressed this frame.
    void Update(double now, Team team, bool talkPressed);
    // The match is over for this player: the microphone closes and the connection goes back to the app room's channel.
    void OnMatchLeft();
    // The app room's moderator silenced or banned the player.
    bool IsSilenced() const;
    // The button's icon and the HUD's speaker after the microphone's state.
    void RefreshIcon();
    // The round's end: the icons as the microphone is.
    void OnRoundEnd() { RefreshIcon(); }

private:
    // The team's channel when it has its grant; false while either is missing.
    bool TrySetup(Team team, double now);
    void SetupVoiceForTeam(Team team, double now);
    // The system's question the first time, the reason every time after; true once the permission is given.
    bool EnsureMicrophonePermission();
    void ShowMessage(const std::string& text);

    double nextConnectionCheck = 0;
    // A talk press while the side's channel waits for its grant, which comes a moment after the body on a way back
    // into a running match: the press is the player's as soon as the channel is.
    bool _talkWaiting = false;
    bool micPermissionRequested = false;
    std::map<Team, std::string> _grants;
};

}  // namespace pelmix::shooter
