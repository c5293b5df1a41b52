// A voice connection for tests of the table: it only notes its room and switches.
#pragma once

#include <string>

#include "client/core/collaborators.h"

namespace pelmix::mafia {

struct NotedVoice : IVoice {
    void JoinRoom(const std::string& room) override { Room = room; }
    void OpenMic() override { Talks = true; }
    void CloseMic() override { Talks = false; }
    bool IsMuted() const override { return !Talks; }
    void SetDeafened(bool deafened) override { Hears = !deafened; }

    std::string Room;
    bool Talks = false;
    bool Hears = true;
};

}  // namespace pelmix::mafia
