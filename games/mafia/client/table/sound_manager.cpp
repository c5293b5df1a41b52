#include "games/mafia/client/table/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "client/core/client_code.h"
#include "platform/audio/synthesiser.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

using enum AudioType;

// A tune has one word for each beat: a note with its octave (a capital letter is sharp), "o" for a knock, "x" for a
// click, "X" for a blast, or "." for a rest.
struct Cue {
    AudioType SoundType;
    double BeatSeconds;
    const char* Tune;
};

constexpr Cue Cues[] = {
    {ArmorDropped, 0.12, "c6 g5 x"},
    {BombDeactivated, 0.13, "a5 a5 a5 c5 g5"},
    {CitizenWin, 0.2, "c5 e5 g5 c6 . g5 c6 e6"},
    {DayStart, 0.24, "g4 c5 e5 g5 e5 g5"},
    {DefenseHistoryTieNoElimination, 0.3, "e4 g4 e4 g4"},
    {DefenseStart, 0.28, "d4 d4 a4 f4"},
    {Explusion, 0.1, "X X c2 X"},
    {FirstDayStart, 0.26, "c4 g4 c5 d5 e5 g5 c6"},
    {Guard, 0.25, "g3 d4 g4"},
    {GuardShieldDeactivated, 0.16, "g4 d4 g3 x"},
    {HandShake, 0.28, "c4 e4 . d4 f4 . g4"},
    {HostageTaker, 0.22, "e3 f3 e3 x"},
    {InsufficientVotes, 0.22, "f4 e4 c4"},
    {InvestigatorSecondRoundStart, 0.18, "a4 c5 . a4 c5 e5"},
    {KilledPlayerCitizen, 0.3, "X e4 c4 a3"},
    {KilledPlayerGroup3, 0.3, "X f4 b3 f4"},
    {KilledPlayerMafia, 0.22, "X g4 c5 e5"},
    {MafiaWantToSodagary, 0.15, "d4 F4 a4 F4 d5"},
    {MafiaWin, 0.24, "a2 e3 a3 c4 . b3 G3 a3"},
    {MayorQuestion, 0.2, "o o c5 f5"},
    {NatoNight, 0.22, "b3 f4 b4"},
    {NatoiiNight, 0.2, "b3 f4 b3 f4 x"},
    {NegotiatorNight, 0.22, "f4 a4 g4 A4"},
    {NightStart, 0.34, "e4 c4 a3 e3"},
    {PlayerQuestionQuery, 0.18, "g4 a4 b4 f5"},
    {PlayerSideCitizen, 0.26, "o c5 e5 g5"},
    {PlayerSideGroup3, 0.26, "o c5 e5 G5"},
    {PlayerSideMafia, 0.26, "o c4 D4 F4"},
    {SelectGun, 0.09, "x . x"},
    {SelectTargetToShoot, 0.1, "e6 . e6 . e6"},
    {Shoot, 0.05, "x X"},
    {StartRemovingPlayers, 0.24, "o o o d4 a3"},
    {VotingStart, 0.22, "o o o g4 c5"},
    {WakeUpInvestor, 0.26, "a3 c4 e4 D4 e4"},
    {WakeUpOshenTeam, 0.22, "d4 f4 a4 c5 a4"},
    {Welcome, 0.22, "d4 g4 a4 b4 d5 b4 g5"},
    {ThanksGettedYourTarget, 0.08, "g5 d6"},
    {HerbalistPadzahr, 0.15, "e5 g5 a5 g5 b5"},
    {VotingStartForSelectMotamed, 0.22, "o o e4 a4 C5"},
    {NightStartCity, 0.36, "a4 e4 c4 b3 a3 a2"},
    {NightStartCityFirst, 0.36, "e5 a4 e4 c4 a3"},
    {PlayMusicForCityInMafiaSpecking, 0.55,
     "d3 a3 d4 D4 F4 g4 F4 D4 d4 . a3 A3 c4 d4 c4 A3 a3 . d3 a3 g4 a4 A4 a4 g4 F4 D4 F4 d4 . d3"},
    {MasonStart, 0.28, "D4 g4 A4 . A4"},
    {YakuzaStart, 0.17, "e4 f4 a4 b4 e5 x"},
    {MardeGhaviShotStart, 0.24, "c3 c3 X"},
    {GhaziQuestion, 0.24, "o o a3 d4"},
    {GuideTarget, 0.16, "c5 d5 g5 a5"},
    {RavanshenasTarget, 0.2, "c5 A4 G4 F4 e4"},
    {SoliderTarget, 0.14, "g4 g4 c5 g4 e5"},
    {HannibalScenario_PurchaseIntro, 0.32, "d3 G3 d4 C4"},
    {HannibalScenario_OfferIntro, 0.28, "d4 C4 d4 G4"},
    {Hannibal_OfferAccepted, 0.2, "d4 f4 a4 d5"},
    {Hannibal_OfferRejected, 0.2, "d5 G4 f4 d4"},
    {Architect_CardAnnouncement, 0.16, "x f4 c5 f5"},
    {Architect_SideAnnounce, 0.24, "f4 c5 A4 f5"},
};
static_assert(std::size(Cues) == AudioTypeCount);

double HertzOf(std::string_view note) {
    constexpr std::string_view Semitones = "cCdDefFgGaAb";
    constexpr double LowestC = 16.352;
    return LowestC * std::exp2(note[1] - '0' + static_cast<double>(Semitones.find(note[0])) / Semitones.size());
}

std::vector<Stroke> ScoreOf(const Cue& cue) {
    constexpr double RingingBeats = 3.5;
    std::vector<Stroke> score;
    double start = 0;
    for (const std::string& word : Split(cue.Tune, " ")) {
        if (word == "o") score.push_back({Timbre::Rustle, start, 0.09, 350, 2});
        if (word == "x") score.push_back({Timbre::Rustle, start, 0.06, 5000, 0.5});
        if (word == "X") score.push_back({Timbre::Rustle, start, 0.9, 260, 1.8});
        if (word.size() == 2)
            score.push_back({Timbre::Chime, start, RingingBeats * cue.BeatSeconds, HertzOf(word), 0.2});
        start += cue.BeatSeconds;
    }
    return score;
}

}  // namespace

void SoundManager::PlaySFX(AudioType type) {
    _client.Events.CueRequested(EnableSound ? GetAudioByType(type) : nullptr);
}

void SoundManager::StopPlay() {
    _client.Events.CueRequested(nullptr);
}

ClipPtr SoundManager::GetAudioByType(AudioType type) {
    ClipPtr& clip = _clips[type];
    const Cue* cue = std::ranges::find(Cues, type, &Cue::SoundType);
    if (!clip && cue != std::end(Cues)) clip = Synthesise(ScoreOf(*cue));
    return clip;
}

}  // namespace pelmix::mafia
