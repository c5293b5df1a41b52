/*
 * Plays the table's cues, which are made from short written tunes and not loaded from files. A
 * constant array ties each kind of sound to its tune, its tempo and the time the game waits for
 * it. PlaySFX looks the kind up, has its clip synthesised on first use, keeps it in _clips and
 * hands it to the client through the CueRequested event. The same event with a null clip means
 * silence, which is how StopPlay and a muted player end a cue.
 */
#include "games/mafia/client/table/sound_manager.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/table/tunes.h"
#include "games/mafia/model/times.h"
#include "platform/log/log.h"

namespace pelmix::mafia {
namespace {

using enum AudioType;

// Each cue's tune, as games/kit/table/tunes.h reads it. `Within` is how long the game goes on waiting after it asks for
// the cue, and the cue ends before that.
struct Cue {
    AudioType SoundType;
    // In seconds, and returned unchanged by SoundManager::Within. A longer tune or a slower beat
    // has to stay under it.
    double Within;
    // The tempo handed to SynthesiseTune with the tune; a smaller number makes the same notes pass
    // faster.
    double BeatSeconds;
    const char* Tune;
};

// A default-built WaitTime, constexpr so that its waits can be read while the array below is built
// at compile time.
constexpr WaitTime Waits;
// Nothing waits for an effect; it is soon cut off by the next cue.
constexpr double Effect = 3;
// The server's own pauses after these cues.
constexpr double NightOpening = 3;
constexpr double DefenceOpening = 4;
constexpr double TieInADuel = 3;
// Shared by both Architect cues in the array, so a change here moves the two together.
constexpr double DuelOpening = 3;
constexpr double HandshakeOpening = 12;
constexpr double TrustedVoteOpening = 5;
constexpr double JudgeDecision = 15;
constexpr double HerbalistDecision = 15;
// Bounds only the cue that opens the offer; the accepted and rejected cues count as effects.
constexpr double HannibalOffer = 15;
constexpr double WelcomeTime = 24;
constexpr double MafiaTalk = 24;

// The rows may stand in any order, since CueOf searches by kind. The waits come from Waits, from
// the constants above or from constants declared elsewhere, such as MaylorTime and
// GetGameQueryTime.
constexpr Cue Cues[] = {
    {ArmorDropped, Waits.PlaySound_IsDropedArmorOfArmored, 0.12, "c6 g5 x"},
    {BombDeactivated, Effect, 0.13, "a5 a5 a5 c5 g5"},
    {CitizenWin, Effect, 0.2, "c5 e5 g5 c6 . g5 c6 e6"},
    {DayStart, Waits.StartDaySoundTime, 0.24, "g4 c5 e5 g5 e5 g5"},
    {DefenseHistoryTieNoElimination, TieInADuel, 0.3, "e4 g4 e4 g4"},
    {DefenseStart, DefenceOpening, 0.28, "d4 d4 a4 f4"},
    {Explusion, Effect, 0.1, "X X c2 X"},
    {FirstDayStart, Waits.StartFirstDaySoundTime, 0.26, "c4 g4 c5 d5 e5 g5 c6"},
    {Guard, Effect, 0.25, "g3 d4 g4"},
    {GuardShieldDeactivated, Waits.PlaySound_IsDropedShieldOfGuard, 0.16, "g4 d4 g3 x"},
    {HandShake, HandshakeOpening, 0.28, "c4 e4 . d4 f4 . g4"},
    {HostageTaker, Effect, 0.22, "e3 f3 e3 x"},
    {InsufficientVotes, Waits.VotCountIsNotEnough, 0.22, "f4 e4 c4"},
    {InvestigatorSecondRoundStart, Waits.PlayAudio_StartRound2_Investigator, 0.18, "a4 c5 . a4 c5 e5"},
    {KilledPlayerCitizen, Waits.KilledPlayerIsMafiaCitizian, 0.3, "X e4 c4 a3"},
    {KilledPlayerGroup3, Waits.KilledPlayerIsMafiaCitizian, 0.3, "X f4 b3 f4"},
    {KilledPlayerMafia, Waits.KilledPlayerIsMafiaCitizian, 0.22, "X g4 c5 e5"},
    {MafiaWantToSodagary, Effect, 0.15, "d4 F4 a4 F4 d5"},
    {MafiaWin, Effect, 0.24, "a2 e3 a3 c4 . b3 G3 a3"},
    {MayorQuestion, MaylorTime, 0.2, "o o c5 f5"},
    {NatoNight, Effect, 0.22, "b3 f4 b4"},
    {NatoiiNight, Effect, 0.2, "b3 f4 b3 f4 x"},
    {NegotiatorNight, Effect, 0.22, "f4 a4 g4 A4"},
    {NightStart, NightOpening, 0.34, "e4 c4 a3 e3"},
    {PlayerQuestionQuery, GetGameQueryTime, 0.18, "g4 a4 b4 f5"},
    {PlayerSideCitizen, Waits.PlayAudio_IsMafiaOrCitizianSide, 0.26, "o c5 e5 g5"},
    {PlayerSideGroup3, Waits.PlayAudio_IsMafiaOrCitizianSide, 0.26, "o c5 e5 G5"},
    {PlayerSideMafia, Waits.PlayAudio_IsMafiaOrCitizianSide, 0.26, "o c4 D4 F4"},
    {SelectGun, Effect, 0.09, "x . x"},
    {SelectTargetToShoot, Effect, 0.1, "e6 . e6 . e6"},
    {Shoot, Effect, 0.05, "x X"},
    {StartRemovingPlayers, Waits.PlayAudio_WeGoToRemovePlayer_Investigator, 0.24, "o o o d4 a3"},
    {VotingStart, Waits.PlayAudio_StartVotting, 0.22, "o o o g4 c5"},
    {WakeUpInvestor, Waits.PlayAudio_WeGoToDefenceByInvestigator, 0.26, "a3 c4 e4 D4 e4"},
    {WakeUpOshenTeam, WakeUpOshenTeammate, 0.22, "d4 f4 a4 c5 a4"},
    {Welcome, WelcomeTime, 0.22, "d4 g4 a4 b4 d5 b4 g5"},
    {ThanksGettedYourTarget, Effect, 0.08, "g5 d6"},
    {HerbalistPadzahr, HerbalistDecision, 0.15, "e5 g5 a5 g5 b5"},
    {VotingStartForSelectMotamed, TrustedVoteOpening, 0.22, "o o e4 a4 C5"},
    {NightStartCity, NightOpening, 0.33, "a4 e4 c4 b3 a3 a2"},
    {NightStartCityFirst, NightOpening, 0.36, "e5 a4 e4 c4 a3"},
    {PlayMusicForCityInMafiaSpecking, MafiaTalk, 0.55,
     "d3 a3 d4 D4 F4 g4 F4 D4 d4 . a3 A3 c4 d4 c4 A3 a3 . d3 a3 g4 a4 A4 a4 g4 F4 D4 F4 d4 . d3"},
    {MasonStart, Effect, 0.28, "D4 g4 A4 . A4"},
    {YakuzaStart, Effect, 0.17, "e4 f4 a4 b4 e5 x"},
    {MardeGhaviShotStart, Effect, 0.24, "c3 c3 X"},
    {GhaziQuestion, JudgeDecision, 0.24, "o o a3 d4"},
    {GuideTarget, Effect, 0.16, "c5 d5 g5 a5"},
    {RavanshenasTarget, Effect, 0.2, "c5 A4 G4 F4 e4"},
    {SoliderTarget, Effect, 0.14, "g4 g4 c5 g4 e5"},
    {HannibalScenario_PurchaseIntro, NightOpening, 0.32, "d3 G3 d4 C4"},
    {HannibalScenario_OfferIntro, HannibalOffer, 0.28, "d4 C4 d4 G4"},
    {Hannibal_OfferAccepted, Effect, 0.2, "d4 f4 a4 d5"},
    {Hannibal_OfferRejected, Effect, 0.2, "d5 G4 f4 d4"},
    {Architect_CardAnnouncement, DuelOpening, 0.16, "x f4 c5 f5"},
    {Architect_SideAnnounce, DuelOpening, 0.24, "f4 c5 A4 f5"},
};
// Stops the build when a row is added or removed without AudioTypeCount changing too. Only the
// lengths are compared: a kind listed twice would still count, and CueOf would return its first
// row.
static_assert(std::size(Cues) == AudioTypeCount);

// A kind's cue, or null for a kind without one.
const Cue* CueOf(AudioType type) {
    const Cue* cue = std::ranges::find(Cues, type, &Cue::SoundType);
    return cue == std::end(Cues) ? nullptr : cue;
}

}  // namespace

// A request made while the sound is off still does something: it silences whatever is playing.
void SoundManager::PlaySFX(AudioType type) {
    Log::Debug("PlaySFX {}", static_cast<int>(type));
    if (!EnableSound) return StopPlay();
    // A kind without a cue leaves the one that is playing alone.
    if (ClipPtr clip = GetAudioByType(type)) _client.Events.CueRequested(std::move(clip));
}

// A null clip asks for silence and leaves the cached clips in place for the next request.
void SoundManager::StopPlay() {
    _client.Events.CueRequested(nullptr);
}

// Gives 0 for a kind without a cue. It is static and does not look at EnableSound, so the answer
// is the same for a muted table: HandShake gives 12 either way.
double SoundManager::Within(AudioType type) {
    const Cue* cue = CueOf(type);
    return cue ? cue->Within : 0;
}

ClipPtr SoundManager::GetAudioByType(AudioType type) {
    // The reference points into the map, so the assignment below fills the cache itself. A kind
    // asked for the first time gets a null entry here, and one without a cue keeps it.
    ClipPtr& clip = _clips[type];
    // Synthesises only while the entry is still null, so later requests for the same kind reuse
    // the clip.
    if (const Cue* cue = CueOf(type); !clip && cue) clip = SynthesiseTune(cue->Tune, cue->BeatSeconds);
    // Returns a copy of the pointer, so PlaySFX can move its own away without emptying the cache.
    return clip;
}

}  // namespace pelmix::mafia
