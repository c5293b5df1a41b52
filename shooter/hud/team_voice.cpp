/*
 * Grants arrive through a network callback and are kept per team, while a spawn looks up the grant
 * of its team and joins at once if it is there. Otherwise the spawn leaves a retry that Update
 * drives each frame until the join works or the time runs out. The flag voiceAvailable is the gate
 * between the two halves: only a finished setup raises it, and the microphone button and the
 * connection check do nothing without it. OnMatchLeft undoes all of this, so it has to run between
 * matches.
 */
#include "shooter/hud/team_voice.h"

#include <algorithm>
#include <utility>

#include "platform/log/log.h"
#include "shooter/net/frames.h"

namespace pelmix::shooter {

// The number in the name is the enum's value: match "m7" and a team of value 1 give "zorv-m7-T1".
std::string zv_ZorvTeamVoice::ChannelOf(const std::string& matchId, Team team) {
    return "zorv-" + matchId + "-T" + std::to_string(static_cast<int>(team));
}

// The callback holds a bare pointer to this object, which must therefore outlive the registration.
// A table that cannot be read as a grant is dropped.
zv_RealtimeNetwork::CallbackId zv_ZorvTeamVoice::ListenForGrants(zv_RealtimeNetwork& network) {
    return network.AddCallback(EventCode::TeamVoiceGrantEvent, [this](const PropertyTable& table) {
        if (const auto notice = ReadTeamVoiceGrant(table)) OnGrant(*notice);
    });
}

// Storing a grant joins nothing by itself. A running retry finds it at its next step; with no
// retry running it waits for the next spawn.
void zv_ZorvTeamVoice::OnGrant(const TeamVoiceGrantNotice& notice) {
    if (notice.MatchId != matchId) _grants.clear();
    matchId = notice.MatchId;
    _grants[static_cast<Team>(notice.Team)] = notice.Grant;
    Log::Info("[TeamVoice] Side {} of match {} may talk.", notice.Team, matchId);
}

void zv_ZorvTeamVoice::OnLocalSpawn(Team team, bool oneTeamMode, double now) {
    Log::Debug("[TeamVoice] Spawned on side {}{}", static_cast<int>(team), oneTeamMode ? ", a mode without sides" : "");
    // What the last life left is dropped first, but micWasOpen is kept, so that the setup can
    // restore the microphone.
    teamRetryRoutine.reset();
    _talkWaiting = false;
    voiceAvailable = false;
    if (!Link || !Link->HasVoice()) {
        Log::Info("[TeamVoice] No voice server: the match has no team talk.");
        return;
    }
    if (oneTeamMode) {
        Link->CloseMic();
        RefreshIcon();
        return;
    }
    if (TrySetup(team, now)) return;
    // The team, or its grant, may come a little after the body: asked again every half second for 10 s.
    teamRetryRoutine = TeamRetry{now + RetrySeconds, now + RetryStep};
}

bool zv_ZorvTeamVoice::TrySetup(Team team, double now) {
    // This check also guards the setup, whose lookup with at() would throw for a team without a
    // grant.
    if ((team != Team::Team1 && team != Team::Team2) || !_grants.contains(team)) return false;
    SetupVoiceForTeam(team, now);
    return true;
}

void zv_ZorvTeamVoice::SetupVoiceForTeam(Team team, double now) {
    const std::string channel = ChannelOf(matchId, team);
    Link->Admit(_grants.at(team));
    if (!Link->IsConnectedTo(channel)) {
        Link->Connect();
        Link->JoinChannel(channel);
    }
    joinedRoom = channel;
    voiceAvailable = true;
    Log::Info("[TeamVoice] Talking in {}", channel);
    nextConnectionCheck = now + CheckSeconds;
    if (!enteredMatch) {
        // Every match starts with the microphone closed.
        micWasOpen = false;
        enteredMatch = true;
        Link->CloseMic();
        Link->OpenSpeaker();
    } else if (micWasOpen && !IsSilenced()) {
        Link->OpenMic();
    } else {
        Link->CloseMic();
    }
    RefreshIcon();
    // This comes last because the click needs voiceAvailable and toggles the microphone as just
    // restored: a waiting press after a respawn with it open closes it. The flag is cleared first,
    // so the press counts once.
    if (std::exchange(_talkWaiting, false)) OnMicButtonClick();
}

void zv_ZorvTeamVoice::OnMicButtonClick() {
    if (!voiceAvailable || !Link || !Link->HasVoice()) return;
    if (IsSilenced()) {
        // Forgetting the open state keeps the next respawn from opening the microphone again.
        micWasOpen = false;
        Link->CloseMic();
        RefreshIcon();
        ShowMessage(silencedMessage);
        return;
    }
    if (Link->IsMicOpen()) {
        micWasOpen = false;
        Link->CloseMic();
    } else {
        if (!EnsureMicrophonePermission()) return;
        micWasOpen = true;
        Link->OpenMic();
    }
    RefreshIcon();
}

bool zv_ZorvTeamVoice::IsSilenced() const {
    if (!Link) return false;
    const std::string me = Link->MyUserid();
    if (me.empty()) return false;
    const auto holds = [&](const std::vector<std::string>& list) { return std::ranges::find(list, me) != list.end(); };
    return holds(Link->silentList()) || holds(Link->banedList());
}

void zv_ZorvTeamVoice::RefreshIcon() {
    if (!Link || !Link->HasVoice()) return;
    const bool open = Link->IsMicOpen();
    // A missing sprite leaves the icon as it was.
    if (const std::string& sprite = open ? openMicSprite : closeMicSprite; !sprite.empty()) micIcon = sprite;
    if (PlayerUI) PlayerUI->SpeakerIcon = open;
}

// Callers must have checked Link. The first request also returns false, since its answer comes
// later, so the player has to press again.
bool zv_ZorvTeamVoice::EnsureMicrophonePermission() {
    if (Link->HasMicPermission()) return true;
    if (!std::exchange(micPermissionRequested, true)) {
        Link->AskMicPermission();
    } else {
        ShowMessage(micPermissionMessage);
    }
    return false;
}

void zv_ZorvTeamVoice::ShowMessage(const std::string& text) {
    if (!text.empty()) Link->ShowMessage(text, messageDuration);
}

void zv_ZorvTeamVoice::Update(double now, Team team, bool talkPressed) {
    if (!Link) return;
    if (teamRetryRoutine) {
        // The deadline is tested before the next step: a spawn at 100 s tries again from 100.5 s
        // and gives up after 110 s, dropping a waiting press too.
        if (!Link->HasVoice() || now > teamRetryRoutine->Until) {
            Log::Info("[TeamVoice] No side's grant came for side {}: no team talk this life.", static_cast<int>(team));
            teamRetryRoutine.reset();
            _talkWaiting = false;
        } else if (now >= teamRetryRoutine->Next) {
            teamRetryRoutine->Next = now + RetryStep;
            if (TrySetup(team, now)) teamRetryRoutine.reset();
        }
    }
    if (!voiceAvailable) {
        // Each press while the channel is still on its way toggles what the player asked of it.
        if (talkPressed && teamRetryRoutine) _talkWaiting = !_talkWaiting;
        return;
    }
    // The app may close the microphone itself (its moderator's silence): the icons follow it.
    RefreshIcon();
    if (now >= nextConnectionCheck) {
        // Booked before the test, so a connection still on its way is not joined again every
        // frame.
        nextConnectionCheck = now + CheckSeconds;
        if (!joinedRoom.empty() && Link->HasVoice() && !Link->IsConnectedTo(joinedRoom)) {
            Log::Info("[TeamVoice] Back into {}", joinedRoom);
            Link->Connect();
            Link->JoinChannel(joinedRoom);
        }
    }
    if (talkPressed) OnMicButtonClick();
}

void zv_ZorvTeamVoice::OnMatchLeft() {
    teamRetryRoutine.reset();
    _talkWaiting = false;
    voiceAvailable = false;
    // The grants were of this match only.
    matchId.clear();
    _grants.clear();
    if (!Link || !Link->HasVoice()) return;
    Link->CloseMic();
    RefreshIcon();
    const std::string room = Link->AppRoomChannel();
    if (!room.empty() && room != joinedRoom) {
        Link->JoinChannel(room);
    } else if (room.empty() && !joinedRoom.empty()) {
        // A match made in the shooter's own lobby: no app room to go back to, and his side's talk is over.
        Link->LeaveChannel();
    }
    // Cleared only now, because the choice above compares it with the app room's channel.
    joinedRoom.clear();
    enteredMatch = false;
}

}  // namespace pelmix::shooter
