// Which voice room the viewer is in at a Mafia table, and whether his microphone and speaker are on.
#pragma once

#include "games/mafia/client/state/table_state.h"

namespace pelmix {
class IVoice;
}

namespace pelmix::mafia {

// These members of the Mafia act alone at night and do not share its voice room.
bool IsLoneMafia(Rolls role);

class TableVoice {
public:
    explicit TableVoice(TableState& table) : _table(table) {}

    std::string NightRoom() const { return _table.RoomID + _table.RoomID; }
    std::string CallRoom() const { return NightRoom() + _table.RoomID; }
    std::string CityRoom() const { return _table.RoomID + "city"; }
    std::string FreemasonryRoom() const { return _table.RoomID + "freemasonry"; }

    // The rules of the phase. They run after every state, and without one when the floor changes hands.
    void MicAndSpeckerController(bool afterState);

    // In the room that the phase calls for.
    void On_MicroPhone();
    void ON_Speaker();
    void On_MicroPhoneByRoomID(const std::string& room);
    void ON_SpeakerByRoomID(const std::string& room);
    void OFF_MicroPhone();
    void OFF_Mic_Speaker();
    bool IsOpenedMyMic() const;
    // The moderator's switch, which leaves him in the room that he is in.
    void OpenCloseGodMic_GodAbilityPanel();
    void MafiaPushToTalk(bool held);

    // Shuts the viewer out of somebody else's call.
    void StepAside();
    void LeaveTable();

    bool MafiaMicButton = false;

private:
    IVoice& Link() const;
    bool IsFreemason() const;
    std::string RoomForPhase() const;
    void JoinWhenNeeded(const std::string& room);
    void JoinThrowawayRoom(int lowest, int limit);
    void ApplySpectatorRules();
    void ApplyNightRules(bool afterState);
    void ApplyHandshakeRules();

    TableState& _table;
    bool _talkHeld = false;
};

}  // namespace pelmix::mafia
