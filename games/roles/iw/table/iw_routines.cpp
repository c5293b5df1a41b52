// The steps of the IW table that wait and go on later: the speeches, the nights, the shots, the private room, the
// final question and the end. Each runs beside the drawing of newer states, as the announcements take their time.
#include <algorithm>

#include "client/core/client_code.h"
#include "games/roles/iw/rules.h"
#include "games/roles/iw/table/iw_table.h"
#include "games/roles/iw/table/iw_texts.h"

namespace pelmix::iw {
namespace {

// The pauses of the announcements, in seconds.
constexpr double AfterSpeechSound = 2.5;
constexpr double InquirySeconds = 10;
constexpr double AfterGoDay = 3;
constexpr double BeforeNightSound = 1;
constexpr double AfterNightSound = 2;
constexpr double BeforeVoting = 3;
constexpr double BeforeWill = 3.5;
// The part of the last speech that passes before the wounded player may guess the Doctor: 0.6 of
// 30 s is 18 s.
constexpr double DoctorGuessShare = 0.6;
constexpr double KIASOpening = 2;
constexpr double EndSeconds = 5;
constexpr double ShowTargetBeforeEnd = 3;
constexpr double EmojiChallengeSeconds = 7.5;
// The shot is heard a moment after the target is marked.
constexpr double ShotAnimation = 1;

// Taken from the rules' constant, so the client's wait follows a change of WillTime.
double WillSeconds() {
    return std::chrono::duration<double>(WillTime).count();
}

}  // namespace

// ---- Shots

void IWTable::ResetForStep() {
    AllUntouchable(true);
    RestAll();
    // RestAll has just wiped this mark, but a challenge belongs to the whole speech and not to one
    // step, so it is put back from the state.
    if (Icon* challenged = IconOf(_lastInfo.ChallengeManID)) challenged->Challenge = true;
    SetIconInfo();
    OFF_MicroPhone();
    if (IsPlayer()) SetListenAndSpeak();
}

// The opening runs once, on NewTime. The rest is repeated with each state of the step, because
// ComplateInfo may have closed the seats in between.
void IWTable::WaitForSetShootTarget() {
    const IW_Game& info = _lastInfo;
    if (info.NewTime) {
        ResetForStep();
        _sounds.Play(IWSound::ReloadWeaponSound);
        RestartCountdown();
    }
    if (IsPlayer() && info.ShooterID == _id) LivingOthersTouchable();
    HideMenu();
    // Comes last, as ResetForStep would clear it.
    if (Icon* shooter = IconOf(info.ShooterID)) shooter->Weapon = true;
}

// The aim shows first, and Shooting turns it into blood a second later. A refresh in between has
// nothing to start here, as ComplateInfo draws the blood itself.
void IWTable::ShootStep() {
    const IW_Game& info = _lastInfo;
    if (info.NewTime) {
        ResetForStep();
        if (Icon* target = IconOf(info.ShooterTargetID)) target->Aim = true;
        Later(ShotAnimation, [this] { Shooting(); });
    }
    HideMenu();
}

void IWTable::Shooting() {
    _sounds.Play(IWSound::ShootSound);
    // Read when the timer fires, not when it was set. Target 0 has no seat, so then only the sound
    // is played.
    const int target = _lastInfo.KIAS ? _lastInfo.KIASTarget : _lastInfo.ShooterTargetID;
    if (Icon* icon = IconOf(target)) {
        icon->Blood = true;
        icon->Aim = false;
    }
}

// ---- The private room

void IWTable::PrivateRoomStep() {
    const IW_Game& info = _lastInfo;
    const PrivateRoomInfo& room = info.Room0900;
    if (info.NewTime) {
        ResetForStep();
        RestartCountdown();
    }
    // Two stages pass through this step. Until a guest is named the host wears the sign and he
    // alone can touch seats; once the room is open the sign goes and both of them get the talk
    // icon.
    if (info.WaitForSetRoomTarget) {
        if (Icon* host = IconOf(room.HostID)) host->Pelak0900 = true;
        if (IsPlayer() && room.HostID == _id) LivingOthersTouchable();
    }
    if (info.PrivateRoom) {
        if (Icon* host = IconOf(room.HostID)) host->Pelak0900 = false;
        for (const int id : {room.HostID, room.GuestID}) {
            if (Icon* icon = IconOf(id)) icon->TalkIcon = true;
        }
        const bool member = IsPlayer() && (room.HostID == _id || room.GuestID == _id);
        if (!member) _roomPanel = false;
        if (member) {
            // ShowRoomPanel sets the panel back to its waiting look, so it runs once on entering
            // and not with every state of the talk.
            if (!_roomPanel) ShowRoomPanel();
            if (!room.GuestSide.empty() && room.HostID == _id) _roomClose = true;
            // One result at most is announced per state, the refusals first. A handed weapon
            // counts only within the running step, not in the state that opens it.
            if (room.CanNotExchanged) {
                _sounds.Play(IWSound::CanNotExchangeSound);
                ShowExchangeResult(ExchangeResult::Refused);
            } else if (room.NotWeapon) {
                _sounds.Play(IWSound::NotWeaponSound);
                ShowExchangeResult(ExchangeResult::NoWeapon);
            } else if (room.WeaponExchanged && !info.NewTime) {
                _sounds.Play(IWSound::OKSound);
                ShowExchangeResult(ExchangeResult::Handed);
                // Only a Moshtari is told of a side here, by what his own has become: "MW" opens
                // one dialog, "MB" the other. IsMyRole is tested first because it also proves that
                // _myInfo is set.
                _partizanSide = IsMyRole("Moshtari") && _myInfo->Side.Str() == "MW";
                _gashtapoSide = IsMyRole("Moshtari") && _myInfo->Side.Str() == "MB";
            }
            // All three are closed and then worked out afresh, so a question already answered does
            // not linger. A guest whose side is still open is asked for it only if he is the
            // Kesler or the Khalaban.
            _keslerPanel = _khalabanPanel = _exchangeQuestion = false;
            if (room.GuestID == _id && room.GuestSide.empty()) {
                _keslerPanel = IsMyRole("Kesler");
                _khalabanPanel = IsMyRole("Khalaban");
            }
            // Offered once the guest's side is known, and withdrawn as soon as a weapon is offered
            // or handed over.
            _exchangeButton = !(room.WeaponExchanged || room.ReceiverWeaponID != 0 || room.GuestSide.empty());
            if (!room.GuestSide.empty()) {
                const PlayerIW* guest = PlayerByNumber(info, room.GuestID);
                const ShownSide side = RoomSide(room.GuestSide, guest && std::string_view(guest->Name) == "Moshtari");
                // An empty text leaves the panel's earlier words standing, at first the waiting
                // line of ShowRoomPanel.
                if (!side.Text.empty()) {
                    _roomSide = ToQt(side.Text);
                    _roomSideColour = ToQt(side.Colour);
                }
            }
            // The offer is put to the member whom the id does not name: with host 3, guest 7 and
            // id 7, the question opens for 3.
            _exchangeQuestion = room.ReceiverWeaponID != 0 && room.ReceiverWeaponID != _id;
            // The two talk in a voice room of their own.
            SetListenAndSpeak();
        }
    }
    HideMenu();
}

// Fills the panel for a new stay. A host or guest who is not among the players gives empty names
// instead of a failure.
void IWTable::ShowRoomPanel() {
    const PrivateRoomInfo& room = _lastInfo.Room0900;
    const PlayerIW* host = PlayerByNumber(_lastInfo, room.HostID);
    const PlayerIW* guest = PlayerByNumber(_lastInfo, room.GuestID);
    _roomPanel = true;
    _hostUser = host ? ToQt(host->UserID) : QString();
    _guestUser = guest ? ToQt(guest->UserID) : QString();
    _hostName = host ? ToQt(_client.GetProfile(host->UserID).Name) : QString();
    _guestName = guest ? ToQt(_client.GetProfile(guest->UserID).Name) : QString();
    _hostNumber = room.HostID;
    _guestNumber = room.GuestID;
    _keslerPanel = _khalabanPanel = _exchangeQuestion = _exchangeButton = _roomClose = false;
    _roomSide = "در حال استعلام...";
    _roomSideColour = "blue";
}

void IWTable::ShowExchangeResult(ExchangeResult page) {
    _exchangeResult = page;
}

// ---- Days and nights

void IWTable::DayAndNight() {
    // Only the first state of a speech or night starts a routine; later ones have been redrawn by
    // ComplateInfo.
    if (!_lastInfo.NewTime) return;
    // Odd states are days and even ones nights: 1 is the first day, 2 the first night.
    if (_lastInfo.State % 2 == 1) return DayRoutine(_lastInfo);
    NightRoutine(_lastInfo);
}

// Takes the state by value, because its timers run on while newer states replace _lastInfo. The
// waits add up: with an inquiry and a new day, 10 + 3 s pass before the speaker's sound and 2.5 s
// more before the countdown starts.
void IWTable::DayRoutine(IW_Game info) {
    AllUntouchable(true);
    RestAll();
    _menuCover = _menuShown = true;
    double wait = 0;
    if (info.NewInquiry && !info.Inquiries.empty()) {
        _sounds.Play(IWSound::inquirySound);
        // The newest inquiry is the last in the list.
        SetLastInquiry(static_cast<int>(info.Inquiries.size()) - 1);
        _inquiryShown = true;
        Later(InquirySeconds, [this] { _inquiryShown = false; });
        wait += InquirySeconds;
    }
    if (info.GoDay) wait += AfterGoDay;
    Later(wait, [this, info] {
        IWSound sound = IWSound::NextManSound;
        // The day's first speaker gets the opening sound, and on the first day each seated player
        // gets his role's help with it. A speech within a challenge keeps the plain sound.
        if (info.Nobat == info.TalkStarter && !info.InChallenge) {
            sound = IWSound::StartTalkingSound;
            if (info.State == 1 && IsPlayer()) {
                ONRoleHelp();
                sound = IWSound::StartGameSound;
            }
        }
        OFF_MicroPhone();
        _sounds.Play(sound);
        Later(AfterSpeechSound, [this] {
            // Voice and countdown start only after the sound, so the announcement takes nothing
            // from the speaker's time. The menu stays covered until then.
            if (IsPlayer()) SetListenAndSpeak();
            RestartCountdown();
            SetIconInfo();
            NextNobatShow();
            _menuCover = false;
        });
    });
}

// Serves both parts of a night, the Raienhart's turn and the vote. A night that has just fallen
// waits 1 s, plays its sound and waits 2 s more; a later part of it goes on without that pause.
void IWTable::NightRoutine(IW_Game info) {
    AllUntouchable(true);
    RestAll();
    OFF_MicroPhone();
    _menuShown = false;
    const double wait = info.GoNight ? BeforeNightSound + AfterNightSound : 0;
    if (info.GoNight) Later(BeforeNightSound, [this] { _sounds.Play(IWSound::NightSound); });
    Later(wait, [this, info] {
        if (info.RaienhartNobat) {
            _progressShown = true;
            _sounds.Play(IWSound::WakeUpRaienhartSound);
            // The wake-up sound plays at every client, but seats open only for a living Raienhart
            // with guesses left.
            if (IsMyRole("Raienhart") && _myInfo->Abilities > 0 && !_iDead) LivingOthersTouchable();
        }
        SetIconInfo();
        // Without a vote the countdown starts now; with one it waits for the voting sound, and the
        // seats open at the same moment.
        if (!info.Voting) return RestartCountdown();
        _sounds.Play(IWSound::StartVotingSound);
        Later(BeforeVoting, [this] {
            _progressShown = true;
            RestartCountdown();
            if (IsPlayer() && !_iDead) LivingOthersTouchable();
        });
    });
}

// ---- A shot being resolved

void IWTable::Emergency() {
    // A copy, since the nested timers below outlive this state. What may have changed by then is
    // asked of _lastInfo instead.
    const IW_Game info = _lastInfo;
    if (!info.NewTime) return HideMenu();
    AllUntouchable(true);
    RestAll();
    if (Icon* wounded = IconOf(info.ShooterTargetID)) wounded->Blood = true;
    if (Icon* challenged = IconOf(info.ChallengeManID)) challenged->Challenge = true;
    NextNobatShow();
    OFF_MicroPhone();
    _sounds.Play(IWSound::EmergencyStateSound);
    HideMenu();
    Later(BeforeWill, [this, info] {
        SetIconInfo();
        // Marked again, as a state that arrived during the pause may have cleared the seats.
        if (Icon* wounded = IconOf(info.ShooterTargetID)) wounded->Blood = true;
        RestartCountdown();
        _sounds.Play(IWSound::WillSound);
        Later(_sounds.Length(IWSound::WillSound), [this, info] {
            if (IsPlayer()) SetListenAndSpeak();
            HideMenu();
            // The rest concerns the wounded player alone, and only while the Doctor has not yet
            // been asked.
            if (!IsPlayer() || info.ShooterTargetID != _id || info.DoctorSaveRequest) return;
            Later(DoctorGuessShare * WillSeconds(), [this] {
                // Some 18 s have passed, so the current state is asked: the shot may be resolved,
                // or the Doctor's turn begun.
                if (!_lastInfo.Emergency || _lastInfo.DoctorSaveRequest) return;
                // His own seat is opened too, so he can name himself as the Doctor.
                LivingOthersTouchable(true);
                // The microphone is closed for the length of the cue, and opened again only if the
                // emergency still lasts.
                OFF_MicroPhone();
                _sounds.Play(IWSound::SelectDoctor);
                Later(_sounds.Length(IWSound::SelectDoctor), [this] {
                    if (!_lastInfo.Emergency) return;
                    ON_MicroPhone();
                    ShowExchangeResult(ExchangeResult::ChooseDoctor);
                    HideMenu();
                });
            });
        });
    });
}

// ---- The final question

void IWTable::KIASRoutine() {
    const IW_Game& info = _lastInfo;
    if (info.NewTime) {
        RestAll();
        OFF_MicroPhone();
        _sounds.Play(info.KIASAgine ? IWSound::KIASAgineSound : IWSound::KIASSound);
        // The action reads the state anew after the pause, so it opens seats for whoever is to
        // answer by then.
        Later(KIASOpening, [this] {
            const IW_Game& now = _lastInfo;
            SetIconInfo();
            if (IsPlayer()) SetListenAndSpeak();
            // Without the Khalaban all the living name somebody; otherwise one answerer does, and
            // only his client opens the seats.
            if (now.KIASWhithOutKhalaban) {
                AllUntouchable(true);
                if (IsPlayer() && !_iDead) LivingOthersTouchable();
            } else if (Icon* answerer = IconOf(now.KIASWitheManID)) {
                answerer->Weapon = true;
                if (!now.KIASAgine) _sounds.Play(IWSound::ReloadWeaponSound);
                if (IsPlayer() && now.KIASWitheManID == _id) LivingOthersTouchable();
            }
            RestartCountdown();
        });
    }
    // Who the viewer has named, and he himself, shake hands.
    if (_myInfo && _myInfo->KIASVoteTargetID != 0) {
        // Cleared first, so a changed choice moves the mark: seat 3 naming 5 and then 8 leaves 3
        // and 8 shaking hands.
        ForEachIcon([](Icon& icon) { icon.HandShake = false; });
        for (const int id : {_id, _myInfo->KIASVoteTargetID}) {
            if (Icon* icon = IconOf(id)) icon->HandShake = true;
        }
    }
    _menuShown = false;
}

// ---- The end

void IWTable::EndRoutine() {
    const IW_Game& info = _lastInfo;
    // The final state may arrive more than once, but the closing action and the sound must run
    // once. Reset clears the flag for the next game.
    if (_ended) return;
    _ended = true;
    _client.EndGameAction(EndSeconds);
    RestAll();
    AllUntouchable(true);
    OFF_MicroPhone();
    _iDead = true;
    _menuShown = false;
    _doctorPanel = _raienhartPanel = _roomPanel = _helpShown = _emojiPad = false;
    std::string text = info.WinSide == "W"   ? "گروه نجات برنده شد"
                       : info.WinSide == "B" ? "گشتاپو برنده شد"
                                             : "بازی برنده‌ای نداشت";
    // The side is searched and not compared, as it can have two letters: "MW" wins with W. The
    // Kesler's true side is B, so he is told he has won when B does, whatever side he showed.
    if (_myInfo && (info.WinSide == "W" || info.WinSide == "B"))
        text += TrueSide(*_myInfo).find(info.WinSide) != std::string::npos ? "\nشما بردید" : "\nشما باختید";
    _endText = ToQt(text);
    double wait = 0;
    // When the final question decided the game, its target is aimed at for 3 s before the winner's
    // sound.
    if (info.KIAS && info.KIASTarget != 0) {
        if (Icon* target = IconOf(info.KIASTarget)) target->Aim = true;
        wait = ShowTargetBeforeEnd;
    }
    // Copied for the timer, as info refers to _lastInfo, which a reset may empty in the meantime.
    const std::string winSide = info.WinSide;
    Later(wait, [this, winSide] {
        if (winSide == "W") _sounds.Play(IWSound::WWinSound);
        if (winSide == "B") _sounds.Play(IWSound::BWinSound);
    });
}

// ---- Emojis

void IWTable::EmojiAndChallenge() {
    const IW_Game& info = _lastInfo;
    // Lets the speaker answer a raised hand: the sender's seat opens for 7.5 s, and touching it
    // reaches the last branch of Touch, which gives the challenge. A seat that is already open is
    // left alone, so it gets no second timer.
    Icon* sender = IconOf(info.Emoji.ID);
    if (!sender || !_myInfo || !IsSpeaker() || !_myInfo->CanSpeak || info.Emoji.EmojiID != ChallengeEmoji ||
        sender->Touchable) {
        return;
    }
    // Only a challenge that would stand: one a speech, to a living player not yet challenged in this set.
    const PlayerIW* asker = PlayerByNumber(info, info.Emoji.ID);
    if (info.InChallenge || info.ChallengeManID != 0 || !asker || asker->IsDead || !asker->CanChallenge ||
        asker->ID == _id) {
        return;
    }
    sender->Touchable = true;
    const int id = sender->ID;
    Later(EmojiChallengeSeconds, [this, id] {
        const IW_Game& now = _lastInfo;
        // In these states the seat may have been opened for a shot, a guest or a vote, and this
        // timer must not close it.
        if (now.WaitForSetRoomTarget || now.WaitForShooting || now.Voting || now.KIAS) return;
        if (Icon* icon = IconOf(id)) icon->Touchable = false;
    });
}

}  // namespace pelmix::iw
