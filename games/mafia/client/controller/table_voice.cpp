/*
 * Decides from the phase, the viewer's role and who has the floor which voice room he is in and
 * whether he talks and hears. The controller picks the rules of the phase, these open or close the
 * microphone and speaker, and opening either one first joins the room that the phase calls for.
 * The silencing rules come last and override the rest. The held state of the talk button is kept
 * between calls, so that a new state does not cut off a player in the middle of a sentence.
 */
#include "games/mafia/client/controller/table_voice.h"

#include "client/core/client_code.h"
#include "games/mafia/model/game.h"
#include "platform/async/random.h"

namespace pelmix::mafia {
namespace {

using enum Times;

// clang-format off
const std::initializer_list<Times> TalkingPhases = {
    Day, DefenseTime, VottingTimeForInvestigator, ChallengeTime, Vasiat, Namaiandeh_1_Speak, Namaiandeh_2_Speak,
    SpeakSelectCoverOfTargetOfNamaiandeh, SpeakTargetOfNamaiandeh, AdjectiveSpecking, CoverSpecking, TargetSpecking,
    CowboySpecking, JigsawTargetsSpecking, AdvancedSherifSpecking, YaghiSpecking, Architect_DuelDefense1,
    Architect_DuelDefense2, Architect_DuelVoting, Triple_Speaking, Triple_Voting};
const std::initializer_list<Times> NightRoomPhases = {
    Night, SleepForWakeupGodfather, MafiaSpecking, GodfatherSelectSortGunTime, Hannibal_PurchaseNight};
const std::initializer_list<Times> MutedPhases = {
    VottingTime, VottingForRemovePlayer, VottingForGameQuery, WakeUpGrogangir, WakeUpGuard, SelectNamaiandeh_1,
    SelectNamaiandeh_2, VotingForSelectAdjective, Triple_SelectTarget};
const std::initializer_list<Times> PhasesClosedToSpectators = {
    Night, VottingForGameQuery, SleepForWakeupGodfather, WakeUpFreemasonry, MafiaSpecking, None,
    Hannibal_PurchaseNight, Hannibal_OfferResponse};
// clang-format on

}  // namespace

bool IsLoneMafia(Rolls role) {
    return role == Rolls::HostageTaker || role == Rolls::Natasha || role == Rolls::Lawyer || role == Rolls::Dozd ||
           role == Rolls::AdvancedNato;
}

IVoice& TableVoice::Link() const {
    return _table.Client.Voice();
}

// Being on the list counts in these two phases alone. In the others a freemason is placed like
// anyone else.
bool TableVoice::IsFreemason() const {
    return _table.IsIn({WakeUpFreemasonry, Night}) && IsExist(_table.gameData.FreemasonryList, _table.myUserId);
}

// The order settles the overlaps: a spectator stays in the table's room, and a freemason goes to
// his own before the Mafia's is considered. For table "7" the rooms are "7", "7freemasonry" and,
// for the awake, "77".
std::string TableVoice::RoomForPhase() const {
    if (_table.IsSee) return _table.RoomID;
    if (IsFreemason()) return FreemasonryRoom();
    const bool isAwake = _table.IsModerator() || _table.IsMafia();
    return isAwake && _table.IsIn(NightRoomPhases) ? NightRoom() : _table.RoomID;
}

// Staying put when already in the room spares the link a new join with every state.
void TableVoice::JoinWhenNeeded(const std::string& room) {
    if (Link().IsConect(room)) return;
    Link().Connect();
    Link().JoinRoom(room);
}

void TableVoice::JoinThrowawayRoom(int lowest, int limit) {
    Link().JoinRoom(std::to_string(_table.Client.GetRandom().Next(lowest, limit)));
}

void TableVoice::On_MicroPhone() {
    _table.IsSee ? OFF_MicroPhone() : On_MicroPhoneByRoomID(RoomForPhase());
}

void TableVoice::ON_Speaker() {
    if (_table.IsSee && _table.IsIn({Night, SleepForWakeupGodfather})) return OFF_Mic_Speaker();
    ON_SpeakerByRoomID(RoomForPhase());
}

void TableVoice::On_MicroPhoneByRoomID(const std::string& room) {
    JoinWhenNeeded(room);
    Link().OpenMic();
}

void TableVoice::ON_SpeakerByRoomID(const std::string& room) {
    JoinWhenNeeded(room);
    Link().SetDeafened(false);
}

void TableVoice::OFF_MicroPhone() {
    Link().CloseMic();
}

void TableVoice::OFF_Mic_Speaker() {
    Link().CloseMic();
    Link().SetDeafened(true);
}

bool TableVoice::IsOpenedMyMic() const {
    return !Link().IsMuted();
}

void TableVoice::OpenCloseGodMic_GodAbilityPanel() {
    if (IsOpenedMyMic()) return OFF_MicroPhone();
    Link().OpenMic();
    Link().Connect();
}

void TableVoice::MafiaPushToTalk(bool held) {
    _talkHeld = held;
    held ? On_MicroPhone() : OFF_MicroPhone();
    // The button went from under the finger with the phase, and the floor may be his by now.
    if (!held && !MafiaMicButton) MicAndSpeckerController(false);
}

void TableVoice::StepAside() {
    OFF_Mic_Speaker();
    JoinThrowawayRoom(11'111'111, 999'999'999);
}

// The deafening is undone at the end, so that one ordered at this table does not outlast it.
void TableVoice::LeaveTable() {
    MafiaMicButton = _talkHeld = false;
    OFF_MicroPhone();
    Link().Disconnect();
    JoinThrowawayRoom(2'222'222, 99'999'999);
    Link().SetDeafened(false);
}

void TableVoice::ApplySpectatorRules() {
    if (_table.IsIn(PhasesClosedToSpectators)) return OFF_Mic_Speaker();
    OFF_MicroPhone();
    ON_Speaker();
}

void TableVoice::ApplyNightRules(bool afterState) {
    const ProfileShower* seat = _table.GetProfile(_table.myUserId);
    const bool joinsMafia = _table.IsMafia() && !IsLoneMafia(_table.MyRoll) && _table.gameTime != WakeUpFreemasonry;
    // A freemason gets the button only right after a state, and a dead player or one without a
    // seat gets none.
    MafiaMicButton = seat && !seat->isDie && ((afterState && IsFreemason()) || joinsMafia);
    if (MafiaMicButton) {
        // By night he talks only while he holds the button: a floor that he had when the day ended closes here.
        if (!_talkHeld) OFF_MicroPhone();
        ON_Speaker();
    } else if (!_table.IsModerator()) {
        // Whoever has no button hears nothing by night, except the moderator, whose microphone and
        // speaker are left as they are.
        OFF_Mic_Speaker();
    }
}

// The living get the talk button, and the dead may only listen. A viewer without a seat keeps what
// he had.
void TableVoice::ApplyHandshakeRules() {
    const ProfileShower* seat = _table.GetProfile(_table.myUserId);
    if (!seat) return;
    MafiaMicButton = !seat->isDie;
    if (seat->isDie) OFF_MicroPhone();
    ON_Speaker();
}

void TableVoice::MicAndSpeckerController(bool afterState) {
    // A state withdraws the button first, so it comes back only if the rules of the new phase
    // grant it. A change of floor leaves it standing.
    if (afterState) MafiaMicButton = false;
    if (_table.IsSee) return ApplySpectatorRules();

    if (_table.IsIn(TalkingPhases)) {
        _table.IsMyTurn() ? On_MicroPhone() : OFF_MicroPhone();
        ON_Speaker();
    } else if (_table.IsIn(NightRoomPhases) || _table.IsIn({WakeUpFreemasonry, Hannibal_OfferResponse})) {
        ApplyNightRules(afterState);
    } else if (_table.gameTime == ShakeHands) {
        ApplyHandshakeRules();
    }

    const ProfileShower* seat = _table.GetProfile(_table.myUserId);
    // Runs after the phase's rules, because those may just have opened the microphone for a
    // silenced player who has the floor. The speaker is not touched.
    if ((seat && seat->IsSilented) || _table.InThePrison || _table.IsIn(MutedPhases)) OFF_MicroPhone();
}

}  // namespace pelmix::mafia
