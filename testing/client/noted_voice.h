// A voice connection for tests of a table: it only notes its room and switches.
#pragma once

#include <string>

#include "client/core/collaborators.h"

namespace pelmix {

struct NotedVoice : IVoice {
    void Connect() override { Connected = true; }
    void JoinRoom(const std::string& room) override { Room = room; }
    bool IsConect(const std::string& room) const override { return Connected && Room == room; }
    void OpenMic() override { Talks = true; }
    void CloseMic() override { Talks = false; }
    bool IsMuted() const override { return !Talks; }
    void SetDeafened(bool deafened) override { Hears = !deafened; }

    bool Connected = false;
    std::string Room;
    bool Talks = false;
    bool Hears = true;
};

}  // namespace pelmix
