/*
 * Turns the announcements into clips synthesised from short tunes. A clip is made when first asked
 * for and kept for later calls, and Play and Length share it, so the time the table waits is that
 * of the clip it plays.
 */
#include "games/roles/iw/table/iw_sounds.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/table/tunes.h"

namespace pelmix::iw {
namespace {

using enum IWSound;

// Each sound's tune, as games/kit/table/tunes.h reads it.
struct Cue {
    IWSound Sound;
    double BeatSeconds;
    const char* Tune;
};

// Rows are looked up by their sound, so their order is free, but each sound needs a row.
constexpr Cue Cues[] = {
    {WillSound, 0.3, "a3 c4 e4 . d4 c4 a3"},
    {NextManSound, 0.14, "g4 c5"},
    {StartTalkingSound, 0.18, "c5 e5 g5"},
    {NightSound, 0.34, "e4 c4 a3 e3"},
    {DaySound, 0.24, "g4 c5 e5 g5"},
    {OKSound, 0.12, "c5 g5"},
    {ShootSound, 0.05, "x X"},
    {ReloadWeaponSound, 0.09, "x . x x"},
    {NotWeaponSound, 0.16, "e4 c4"},
    {CanNotExchangeSound, 0.14, "f4 e4 x"},
    {inquirySound, 0.2, "o c5 e5 a5"},
    {EmergencyStateSound, 0.12, "a5 e5 a5 e5 a5 e5"},
    {WakeUpDoctorSound, 0.2, "c5 e5 c5 g5"},
    {WakeUpRaienhartSound, 0.24, "b3 f4 b4 x"},
    {StartVotingSound, 0.22, "o o o g4 c5"},
    {NextManVotingSound, 0.12, "o g4"},
    {SelectDoctor, 0.22, "e4 g4 e5 . c5"},
    {StartGameSound, 0.26, "c4 g4 c5 d5 e5 g5 c6"},
    {KIASSound, 0.3, "d4 a4 d5 . F4 a4"},
    {KIASAgineSound, 0.28, "d4 a4 d5 d5"},
    {WWinSound, 0.2, "c5 e5 g5 c6 . g5 c6 e6"},
    {BWinSound, 0.24, "a2 e3 a3 c4 . b3 G3 a3"},
};
// A row added or dropped without changing SoundCount stops the build.
static_assert(std::size(Cues) == SoundCount);

}  // namespace

ClipPtr IWSounds::Clip(IWSound sound) {
    ClipPtr& clip = _clips[sound];
    if (!clip) {
        // The result is used without a check for the end, which holds only while each sound has
        // its row.
        const Cue& cue = *std::ranges::find(Cues, sound, &Cue::Sound);
        clip = SynthesiseTune(cue.Tune, cue.BeatSeconds);
    }
    return clip;
}

void IWSounds::Play(IWSound sound) {
    _client.Events.CueRequested(Clip(sound));
}

double IWSounds::Length(IWSound sound) {
    return Clip(sound)->Length();
}

}  // namespace pelmix::iw
