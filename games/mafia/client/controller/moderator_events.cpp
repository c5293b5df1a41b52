// The moderator's orders and calls, as they reach every table.
#include "client/core/client_code.h"
#include "games/mafia/client/controller/event_handlers.h"

namespace pelmix::mafia::events {
namespace {

constexpr float MicNoticeSeconds = 3;
constexpr float CallNoticeSeconds = 5;

// An order arrives at other tables than the sender's, so both tests count: the viewer must be the
// moderator and must have sent this very event.
bool IsMyOrder(const TableEvent& event) {
    return event.Table.IsModerator() && event.IsFromMe();
}

void OpenMyMic(const TableEvent& event, const char* notice) {
    event.Table.Client.TimerWindowseOpen(notice, MicNoticeSeconds);
    event.Ctx.Voice.On_MicroPhone();
}

// Microphone and speaker go to the same room, so the viewer hears those he talks to.
void TalkIn(TableVoice& voice, const std::string& room) {
    voice.On_MicroPhoneByRoomID(room);
    voice.ON_SpeakerByRoomID(room);
}

// The viewer enters as a listener: his microphone is closed before the room's speaker comes on,
// and he opens it himself when he wants to speak.
void ListenIn(const TableEvent& event, const std::string& room) {
    event.Ctx.StopSoundRequested();
    event.Ctx.Voice.OFF_MicroPhone();
    event.Ctx.Voice.ON_SpeakerByRoomID(room);
}

}  // namespace

void PauseGame(const TableEvent& event) {
    event.Ctx.Voice.OFF_MicroPhone();
    event.Ctx.Voice.ON_Speaker();
    event.Table.SetTimeLine(0);
    IdleCovers(event);
    // This must follow OFF_MicroPhone above, which runs on the moderator's table too and would
    // close the microphone just opened.
    if (IsMyOrder(event)) OpenMyMic(event, "میکروفن شما باز شد");
    event.Table.IsStoppedGame = true;
}

void ContinueGame(const TableEvent& event) {
    event.Table.IsStoppedGame = false;
    // Takes back the microphone that PauseGame opened for the moderator; on the other tables
    // nothing but the flag changes.
    if (event.Table.IsModerator()) event.Ctx.Voice.OFF_MicroPhone();
}

void KillWithGod(const TableEvent& event) {
    if (ProfileShower* seat = event.TargetSeat()) seat->isDie = true;
    if (!event.IsAimedAtMe()) return;
    // No state follows the moderator's kill, so the dead apply their rules here: by night a Mafia member leaves his
    // side's room at once, and hears it no more.
    event.Ctx.Voice.MicAndSpeckerController(false);
    event.Ctx.Voice.OFF_MicroPhone();
}

void HealWithGod(const TableEvent& event) {
    if (ProfileShower* seat = event.TargetSeat()) seat->isDie = false;
}

void OpenMicByGod(const TableEvent& event) {
    event.Ctx.Voice.OFF_MicroPhone();
    event.Ctx.Voice.ON_Speaker();
    // Comes after the general closing, or the target's own microphone would be shut again.
    if (event.IsAimedAtMe()) event.Ctx.Voice.On_MicroPhone();
    IdleCovers(event);
    if (ProfileShower* seat = event.TargetSeat()) seat->Cover = CoverState::OpenMic;
}

void CloseMicByGod(const TableEvent& event) {
    ProfileShower* seat = event.TargetSeat();
    // Without a seat for the target nothing changes, not even the moderator's microphone.
    if (!seat) return;
    if (event.IsAimedAtMe()) event.Ctx.Voice.OFF_MicroPhone();
    seat->Cover = CoverState::Idle;
    seat->Hide(Mark::Call);
    // The moderator who gave the order takes the word himself, while the other tables listen.
    IsMyOrder(event) ? OpenMyMic(event, "Mic Is Open") : event.Ctx.Voice.ON_Speaker();
}

void GodCall(const TableEvent& event) {
    TableVoice& voice = event.Ctx.Voice;
    // A private call has two sides, the called player and the caller. A table with IsSee set is on
    // neither, even when the ids match.
    const bool takesPart = !event.Table.IsSee && (event.IsAimedAtMe() || event.IsFromMe());
    takesPart ? TalkIn(voice, voice.CallRoom()) : voice.StepAside();
    IdleCovers(event);
    // The call mark shows on the moderator's table alone, as the flag passed is false elsewhere.
    if (ProfileShower* seat = event.TargetSeat()) seat->Set(Mark::Call, event.Table.IsModerator());
}

void CallCity(const TableEvent& event) {
    TableState& table = event.Table;
    TableVoice& voice = event.Ctx.Voice;
    table.Client.TimerWindowseOpen("Calling God To City", CallNoticeSeconds);
    // Placed after the notice, so a table with IsSee set still gets the announcement but keeps its
    // sound and marks.
    if (table.IsSee) return;
    table.HideOnEverySeat(Mark::Call);
    // The dead keep whatever sound they have. The moderator gets no seat when the table is filled,
    // and a null seat passes this test, so he goes on to the room.
    if (const ProfileShower* mine = table.GetProfile(table.myUserId); mine && mine->isDie) return;
    const bool takesPart = GetRollGroup(table.MyRoll) == Group::Citizen || event.IsFromMe();
    takesPart ? TalkIn(voice, voice.CityRoom()) : voice.OFF_Mic_Speaker();
}

void JoinMafiaRoom(const TableEvent& event) {
    if (!event.Table.IsIn({Times::MafiaSpecking, Times::Night}))
        return event.Banner("در شب یا هنگام مشورت تیم مافیا میتوانید از این دکمه استفاده کنید.");
    ListenIn(event, event.Ctx.Voice.NightRoom());
    event.Banner(
        "به اتاق صوتی مافیا وصل شدید در صورت نیاز برای صحبت با تیم مافیا از طریق دکمه منو سمت راست میکروفن خود را باز یا بسته کنید");
}

void JoinFreemasonryRoom(const TableEvent& event) {
    if (!event.Table.IsIn({Times::WakeUpFreemasonry, Times::Night}))
        return event.Banner("در شب یا هنگام مشورت تیم ماسون میتوانید از این دکمه استفاده کنید.");
    ListenIn(event, event.Ctx.Voice.FreemasonryRoom());
    event.Banner(
        "به اتاق صوتی ماسون وصل شدید در صورت نیاز برای صحبت با تیم ماسون از طریق دکمه منو سمت راست میکروفن خود را باز یا بسته کنید");
}

}  // namespace pelmix::mafia::events
