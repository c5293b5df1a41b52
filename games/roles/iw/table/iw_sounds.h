// The IW table's announcements: one short synthesised cue for each, played through the client's cue player, where a
// new cue cuts off the one before.
#pragma once

#include <map>

#include "platform/audio/audio_clip.h"

namespace pelmix {
class ClientCode;
}

namespace pelmix::iw {

enum class IWSound {
    WillSound,
    NextManSound,
    StartTalkingSound,
    NightSound,
    DaySound,
    OKSound,
    ShootSound,
    ReloadWeaponSound,
    NotWeaponSound,
    CanNotExchangeSound,
    inquirySound,
    EmergencyStateSound,
    WakeUpDoctorSound,
    WakeUpRaienhartSound,
    StartVotingSound,
    NextManVotingSound,
    SelectDoctor,
    StartGameSound,
    KIASSound,
    KIASAgineSound,
    WWinSound,
    BWinSound,
};
inline constexpr int SoundCount = 22;

class IWSounds {
public:
    explicit IWSounds(ClientCode& client) : _client(client) {}

    void Play(IWSound sound);
    // In seconds: the table waits this long after some cues before it goes on.
    double Length(IWSound sound);
    ClipPtr Clip(IWSound sound);

private:
    ClientCode& _client;
    std::map<IWSound, ClipPtr> _clips;
};

}  // namespace pelmix::iw
