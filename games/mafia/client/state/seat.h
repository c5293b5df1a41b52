// One seat of the Mafia table as this viewer sees it: who sits there, the marks on it and what a tap on it does.
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>

#include "platform/async/clock.h"
#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

enum class CoverState { Idle, Killed, OpenMic, Selected, IamNext };

enum class Mark {
    selectedToNightTarget,  // drawn with the seat's `Marker`
    negahbatTarget,         // the guard's ("negahban") pick
    Voted,
    VotSystem_2,
    GameQueryVote,
    Rope,    // has the votes that send him to defence
    Coffin,  // has the votes that remove him
    MovedToDefence,
    OnTrial,
    ChallengeRequest,
    Challenging,
    Green,
    Red,
    Gun,        // has drawn a gun
    TargetGun,  // is being shot at
    AnaBomb,
    TargetOfHerbalist,
    TargetOfKane,
    Lawyer,
    Silenced,
    SilencedByPsychiatrist,
    SilencedByNatasha,
    Prison,
    Escorted,
    Hostage,
    Disconnected,
    Exited,
    Call,
    MafiaTeammate,
    WolfTeammate,
    OshenTeammate,
    LeaderOfMafia,
    Count,
};

// A like, a dislike or a sticker, which pulses on a seat for a moment.
struct Reaction {
    enum class Kind { Like, DisLike, Sticker };

    Kind What = Kind::Like;
    int StickerId = 0;
    Duration Until{};
};

struct ProfileShower {
    bool Has(Mark mark) const { return Marks[static_cast<std::size_t>(mark)]; }
    void Set(Mark mark, bool shown = true) { Marks[static_cast<std::size_t>(mark)] = shown; }
    void Hide(Mark mark) { Set(mark, false); }

    std::string userId;
    std::string MyName;
    int MyIndex = 0;             // the number on the seat
    Rolls myRoll = Rolls::None;  // `None` where the viewer may not know it
    bool isDie = false;
    bool IsSilented = false;  // in any of the ways
    bool IamInDefence = false;
    bool MagicianCanTargetMe = false;
    bool BombOnMe = false;
    bool IHaveShot = false;
    int vots = 0;
    CoverState Cover = CoverState::Idle;
    std::bitset<static_cast<std::size_t>(Mark::Count)> Marks;
    std::string Marker;  // an icon name
    std::optional<mafia::Reaction> Reaction;
    int targetOfSakeHand = 0;  // the number of the seat that he shook hands with
    // A seat with a tap is lit as pickable. The tap may re-arm or clear the seats, this one included.
    std::function<void(ProfileShower&)> Tap;
};

}  // namespace pelmix::mafia
