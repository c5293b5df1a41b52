// The match's idle check (`zv_AFK`): with the game data's `DetectAFK`, a local player who stands still, looks nowhere
// else and fires nothing for `AFKTimeLimit` seconds of play is taken out of the room, and the lobby tells him why.
// The last seconds before it warn him. His deaths do not start the count again, or a player killed while away would
// never be taken out: the time he lies dead is not counted, and where he comes back is where his stillness goes on.
#pragma once

#include <optional>
#include <string>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_AFK {
public:
    static constexpr double WarningSeconds = 10;
    static constexpr double SettleSeconds = 1;

    // What the player does, as one frame shows it.
    struct Frame {
        Vec3 Position;
        Quat Look;
        int Rounds = 0;
        bool operator==(const Frame&) const = default;
    };

    explicit zv_AFK(float limitSeconds) : _limit(limitSeconds) {}
    // One frame of play; true once, on the frame that the idle time reaches the limit. Out of play (waiting, out of
    // the match, the match over) the count starts again.
    bool Update(double deltaTime, const Frame& frame, bool playing);
    // A frame while he lies dead in a match under way: the count holds, and his first second alive again is taken as
    // where he comes back.
    void Hold() { _settling = SettleSeconds; }
    // "You are AFK, you will be kicked in: {0}" with the whole seconds left, in the last seconds; empty before.
    std::string WarningText() const;
    double IdleSeconds() const { return _idle; }

private:
    float _limit;
    double _idle = 0;
    bool _kicked = false;
    // What is left of the first moments after a death, which neither count nor start the count again.
    double _settling = 0;
    std::optional<Frame> _last;
};

// The check on the local player of a match world, once a frame; true when it kicks him. Its warning shows in the
// match's prompt while nothing else is prompted there.
class zv_AFKWatch {
public:
    explicit zv_AFKWatch(World& world);
    bool Frame(double deltaTime);
    const zv_AFK& Check() const { return _check; }

private:
    World& _world;
    zv_AFK _check;
    // The warning that the prompt shows, while it shows it.
    std::string _shown;
};

}  // namespace pelmix::shooter
