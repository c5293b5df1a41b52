/*
 * Keeps the client's picture of a game of IW and turns each state received into what the table
 * shows. A state replaces _lastInfo, updates the seats and is led by Dispatch to the step it
 * belongs to; NewTime opens that step with its sounds and countdown, while a state without it is
 * redrawn by ComplateInfo. Seat marks outlive a state, so they last until something clears them.
 * Pauses go through Later, whose actions run beside newer states. Changes to the seats show only
 * once DrawSeats has copied them into the model.
 */
#include "games/roles/iw/table/iw_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/roles/iw/rules.h"
#include "games/roles/iw/table/iw_texts.h"
#include "platform/ui/motion/extensions.h"
#include "platform/ui/qt_text.h"

namespace pelmix::iw {
namespace {

// How long the Gashtapos' marks stay on the first night.
constexpr double GashtapoSeconds = 8;

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

IWTable::IWTable(ClientCode& client)
    : GameTable(client, "iwTable", ViewUrl("Pelmix.IW", "Table")),
      _sounds(client),
      _seats{{"number", &Icon::ID},
             {"userId", &Icon::UserId},
             {"name", &Icon::Name},
             {"me", &Icon::Me},
             {"imDead", &Icon::IMDead},
             {"touchable", &Icon::Touchable},
             {"ring", &Icon::Timer},
             {"emoji", &Icon::Emoji},
             {"challenge", &Icon::Challenge},
             {"nextMan", &Icon::NextMan},
             {"microphone", &Icon::Microphone},
             {"weapon", &Icon::Weapon},
             {"pelak0900", &Icon::Pelak0900},
             {"blood", &Icon::Blood},
             {"dead", &Icon::Dead},
             {"aim", &Icon::Aim},
             {"handShake", &Icon::HandShake},
             {"gashtapo", &Icon::Gashtapo},
             {"talkIcon", &Icon::TalkIcon},
             {"target", &Icon::Target},
             {"doctor", &Icon::Doctor},
             {"raienhart", &Icon::RaienhartIcon}} {
    // Seat numbers start at 1 and equal the index plus one; IconOf counts on this, and Reset keeps
    // the numbers.
    for (int i = 0; i < PlayerCount; ++i) _icons[i].ID = i + 1;
}

QStringList IWTable::Emojis() {
    QStringList faces;
    for (const std::string& face : EmojiFaces()) faces.append(ToQt(face));
    return faces;
}

QVariantList IWTable::Guesses() {
    QVariantList guesses;
    for (const Guess& guess : RaienhartGuesses())
        guesses.append(QVariantMap{{"role", QString(guess.Role)}, {"label", ToQt(guess.Label)}});
    return guesses;
}

bool IWTable::Night() const {
    // Even states are nights, and a shot being resolved looks like night even by day.
    return _hasInfo && (_lastInfo.State % 2 == 0 || _lastInfo.Emergency);
}

QString IWTable::MyRole() const {
    return _myInfo ? ToQt(RoleName(_myInfo->Name)) : QString();
}

QString IWTable::Speaker() const {
    // No single speaker is named in the private room, where two talk, nor during the final
    // question below.
    if (!_hasInfo || _lastInfo.PrivateRoom) return {};
    const auto talker = std::ranges::find(_lastInfo.Players, true, &PlayerIW::CanSpeak);
    if (talker == _lastInfo.Players.end() || _lastInfo.KIAS) return {};
    // The seat's number reads in Persian digits; the name keeps its own, as the seat shows it.
    return QString::number(talker->ID) + " - " + ToQt(AsTyped(NameOf(talker->UserID)));
}

bool IWTable::VoteHint() const {
    if (!_hasInfo || !_lastInfo.Voting || !IsPlayer() || _iDead) return false;
    // The seats open only after the voting sound, so the hint waits for that too.
    return std::ranges::any_of(_icons, &Icon::Touchable);
}

QString IWTable::RaienhartQuestion() const {
    return ToPersianDigits(ToQt("نقش بازیکن شماره " + std::to_string(_raienhartTargetID) + " چیست؟"));
}

QString IWTable::HelpTitle() const {
    return _helpPage < 0 ? QString() : ToQt(RoleHelps()[_helpPage].Name);
}

QString IWTable::HelpText() const {
    return _helpPage < 0 ? QString() : ToQt(RoleHelps()[_helpPage].Text);
}

// The seats are redrawn after the action, so delayed steps need not do it themselves. A newer
// state does not call the action off: it must read _lastInfo afresh, or carry a copy when it needs
// the old one.
void IWTable::Later(double seconds, std::function<void()> action) {
    Extensions::After(*this, seconds, [this, action = std::move(action)] {
        action();
        DrawSeats();
        emit changed();
    });
}

// ---- Receiving

void IWTable::Draw(const AnyRecord& gameData) {
    _isSpectator = IsSpectator();
    if (const auto* carrier = gameData.As<Net_IW_Game>()) return ReciveFromServer(carrier->iW_Game);
    // The bare game is what the server's Record view holds, with no carrier around it.
    if (const auto* game = gameData.As<IW_Game>()) ReciveFromServer(*game);
}

void IWTable::Reset() {
    _profileSet = 0;
    _hasInfo = false;
    _lastInfo = {};
    _myInfo.reset();
    // Seats run from 1 to 10, so 11 matches none and stands for a viewer without a seat.
    _id = 11;
    _state = 0;
    _subject.clear();
    _targetTime = 0;
    _raienhartTargetID = 0;
    _roomPanel = _raienhartPanel = _iDead = _doctorPanel = false;
    _menuCover = false;
    _menuHolder = _menuShown = true;
    _challengeEnabled = _shootShown = _roomShown = _endTalkShown = false;
    _emojiPad = false;
    _emojiButtons = true;
    _exchangeResult = ExchangeResult::None;
    _partizanSide = _gashtapoSide = _helpShown = _inquiryShown = _inquiryBrowser = false;
    _helpPage = -1;
    _progressShown = false;
    _ended = false;
    _endText.clear();
    for (Icon& icon : _icons) icon = Icon{.ID = icon.ID};
    DrawSeats();
}

void IWTable::OnHidden() {
    IVoice& voice = _client.Voice();
    // Leaves the game's voice room for one with a random number, and lifts the deafening, before
    // disconnecting; the voice belongs to the client and not to this table.
    voice.JoinRoom(std::to_string(_client.GetRandom().Next(11111, 999999)));
    voice.SetDeafened(false);
    voice.Disconnect();
    GameTable::OnHidden();
}

void IWTable::ReciveFromServer(const IW_Game& info) {
    if (_isSpectator) {
        _roomID = info.RoomID;
        _id = 11;
        // Spectators hear the table but not the private room, and never speak.
        info.PrivateRoom ? OFF_Speaker() : ON_Speaker();
        OFF_MicroPhone();
    }
    _userID = MyId();
    _menuHolder = true;
    // Closed with every state; the step that still needs one opens it again further down.
    _progressShown = _raienhartPanel = _partizanSide = _gashtapoSide = false;
    _exchangeResult = ExchangeResult::None;
    _inquiryShown = info.NewInquiry;

    _subject = Title(info, _subject);
    _lastInfo = info;
    _hasInfo = true;
    // Needs _lastInfo already replaced, as the seconds are worked out from it.
    SetTargetTime();
    _roomID = info.RoomID;
    _state = info.State;
    for (const PlayerIW& player : info.Players) {
        if (Icon* icon = IconOf(player.ID)) {
            icon->UserId = player.UserID;
            icon->Dead = icon->IMDead = player.IsDead;
            icon->Me = !_isSpectator && player.UserID == _userID;
        }
    }
    const PlayerIW* own = _isSpectator ? nullptr : PlayerByUser(info, _userID);
    _iDead = own && own->IsDead;
    if (info.EndGame) {
        // Set before EndRoutine, which reads the viewer's side from it to say whether he won.
        // Nothing of the running game is drawn after this.
        _myInfo = own ? std::optional<PlayerIW>(*own) : std::nullopt;
        EndRoutine();
        return DrawSeats();
    }
    if (info.GoDay) _sounds.Play(IWSound::DaySound);
    _myInfo = own ? std::optional<PlayerIW>(*own) : std::nullopt;
    _id = own ? own->ID : 11;
    if (Contains(info.ReportedPlayers, _id)) _menuHolder = false;
    // Must come before the steps below: it clears the seats' marks, and would wipe what they draw.
    if (!info.NewTime) ComplateInfo();
    _profileSet = 1;
    // The final question replaces the ordinary controls and steps altogether.
    if (info.KIAS) {
        KIASRoutine();
        return DrawSeats();
    }
    SetControls();
    DoctorAbility();
    ForEachIcon([&](Icon& icon) { icon.RaienhartIcon = icon.ID == info.RaienhartKilledID; });
    // A refresh during the vote shows the votes already cast and opens the seats again. That
    // happens for the dead and for spectators too, but Touch turns them away.
    if (!info.NewTime && info.Voting) {
        _progressShown = true;
        ForEachIcon([&](Icon& icon) { icon.Target = _myInfo && Contains(_myInfo->Votes, icon.ID); });
        LivingOthersTouchable();
    }
    if (info.State == 1) _challengeEnabled = false;
    // On the first night the two Gashtapo roles see each other's seats, for 8 s or until the marks
    // are cleared.
    if (info.State == 2 && !info.NewTime && (IsMyRole("Gashtapo") || IsMyRole("Raienhart"))) {
        for (const int id : info.GashtaposID) {
            if (Icon* icon = IconOf(id)) icon->Gashtapo = true;
        }
        Later(GashtapoSeconds, [this] { ForEachIcon([](Icon& icon) { icon.Gashtapo = false; }); });
    }
    Dispatch();
    DrawSeats();
}

// The order decides which step a state belongs to. One that carries an emoji shows only that and
// starts nothing. A shot's target stays set while the shot is being resolved, so the emergency is
// excluded from the earlier branches and comes last.
void IWTable::Dispatch() {
    const IW_Game& info = _lastInfo;
    if (!info.Emoji.UserID.empty()) {
        ON_Emoji(info.Emoji.ID, info.Emoji.EmojiID);
        return EmojiAndChallenge();
    }
    if (info.WaitForShooting) return WaitForSetShootTarget();
    if (info.ShooterTargetID != 0 && !info.Emergency) return ShootStep();
    if (!info.Emergency && (info.WaitForSetRoomTarget || info.PrivateRoom)) return PrivateRoomStep();
    if (!info.Emergency) {
        // The first ordinary day or night state closes the private room's panel.
        _roomPanel = false;
        return DayAndNight();
    }
    Emergency();
}

// ---- The countdown

void IWTable::SetTargetTime() {
    _targetTime = CountdownSeconds(_lastInfo);
    const Duration now = _client.GetClock().Now();
    // Picks up a countdown in progress: a 30 s speech begun 12 s ago goes on with 18 s left.
    StartTurnClock(std::chrono::seconds(_targetTime), _lastTime + std::chrono::seconds(_targetTime) - now, false);
}

void IWTable::RestartCountdown() {
    // Remembers the start, from which SetTargetTime measures what is left when later states
    // arrive.
    _lastTime = _client.GetClock().Now();
    StartTurnClock(std::chrono::seconds(_targetTime), false);
}

// ---- Refreshing within a step

void IWTable::ComplateInfo() {
    const IW_Game& info = _lastInfo;
    RestAll();
    SetIconInfo();
    NextNobatShow();
    if (IsPlayer()) SetListenAndSpeak();
    if (Icon* challenged = IconOf(info.ChallengeManID)) {
        challenged->Challenge = true;
        // With a challenge already given, no seat may be touched for another; a step that needs
        // touches opens its own seats afterwards.
        AllUntouchable(false);
    }
    if (info.WaitForShooting) {
        if (Icon* shooter = IconOf(info.ShooterID)) shooter->Weapon = true;
    }
    if (Icon* target = IconOf(info.ShooterTargetID)) target->Blood = true;
    _menuShown = !(info.State % 2 == 0 || info.Emergency || info.WaitForShooting);
}

void IWTable::SetIconInfo() {
    const IW_Game& info = _lastInfo;
    for (const PlayerIW& player : info.Players) {
        Icon* icon = IconOf(player.ID);
        if (!icon) continue;
        // In the private room the speaker's marks are held back, and the timer goes to host and
        // guest below.
        if (player.CanSpeak && !info.PrivateRoom) icon->Microphone = icon->Timer = true;
        if (info.WaitForShooting && player.ID == info.ShooterID) icon->Timer = true;
        if (info.WaitForSetRoomTarget && player.ID == info.Room0900.HostID) icon->Timer = true;
        if (info.PrivateRoom && (player.ID == info.Room0900.HostID || player.ID == info.Room0900.GuestID))
            icon->Timer = true;
        if (info.RaienhartNobat && icon->Me && IsMyRole("Raienhart")) icon->Timer = true;
    }
}

// Marks who speaks next, going round the table from the speaker and past the dead. With 9
// speaking, 10 dead and 4 the starter, seat 1 is marked; were 1 the starter, nobody would be, as
// the day ends on reaching him, even if he is dead. Players must stand in seat order.
void IWTable::NextNobatShow() {
    const IW_Game& info = _lastInfo;
    if (info.State % 2 == 0) return;
    const PlayerIW* speaker = PlayerByUser(info, info.Nobat);
    const int count = static_cast<int>(info.Players.size());
    if (!speaker || count == 0) return;
    int place = speaker->ID - 1;
    for (int step = 0; step < count; ++step) {
        place = (place + 1) % count;
        const PlayerIW& next = info.Players[place];
        if (next.UserID == info.TalkStarter) return;
        if (next.IsDead) continue;
        if (Icon* icon = IconOf(next.ID)) icon->NextMan = true;
        return;
    }
}

bool IWTable::IsSpeaker() const {
    return !_lastInfo.Nobat.empty() && _lastInfo.Nobat == _userID;
}

bool IWTable::IsMyRole(std::string_view role) const {
    return _myInfo && std::string_view(_myInfo->Name) == role;
}

void IWTable::SetControls() {
    const IW_Game& info = _lastInfo;
    _challengeEnabled = _shootShown = _roomShown = _endTalkShown = false;
    if (!_myInfo) return;
    const PlayerIW& me = *_myInfo;
    // Holding the turn is not enough: during a challenge the speaker gets neither weapon nor room.
    const bool speaking = IsSpeaker() && me.CanSpeak && !info.InChallenge;
    _challengeEnabled =
        info.ChallengeManID == 0 && me.CanChallenge && !IsSpeaker() && !me.CanSpeak && !info.InChallenge;
    // Like the room below, withheld on the first day, once two have been used, and from a player
    // who has none left.
    _shootShown = info.State != 1 && info.UsedWeaponCount <= 1 && me.Bullets == 1 && speaking;
    _roomShown = info.State != 1 && info.UsedPelak911Count <= 1 && me.Pelak911 == 1 && speaking;
    // Does not ask whose turn it is, so a challenger can end his speech as well.
    _endTalkShown = me.CanSpeak && !info.PrivateRoom && !info.Emergency;
}

void IWTable::DoctorAbility() {
    _doctorPanel = false;
    if (!_lastInfo.DoctorSaveRequest) return;
    _progressShown = true;
    // The panel is for a living Doctor with saves left, but the sound and the new countdown below
    // reach every viewer, whether or not he can answer.
    _doctorPanel = IsMyRole("Doctor") && !_myInfo->IsDead && _myInfo->Abilities > 0;
    _sounds.Play(IWSound::WakeUpDoctorSound);
    RestartCountdown();
}

void IWTable::HideMenu() {
    NextNobatShow();
    _menuShown = false;
}

// ---- Seats

IWTable::Icon* IWTable::IconOf(int id) {
    // Null for 0, which means nobody, and for 11, the viewer without a seat; callers test for it.
    return id >= 1 && id <= PlayerCount ? &_icons[id - 1] : nullptr;
}

void IWTable::ForEachIcon(const std::function<void(Icon&)>& change) {
    for (Icon& icon : _icons) change(icon);
}

void IWTable::AllUntouchable(bool withEmojis) {
    ForEachIcon([&](Icon& icon) {
        icon.Touchable = false;
        if (withEmojis) icon.Emoji = 0;
    });
}

void IWTable::LivingOthersTouchable(bool withOwn) {
    ForEachIcon([&](Icon& icon) {
        const PlayerIW* player = PlayerByNumber(_lastInfo, icon.ID);
        // Sets every seat anew, so one that has died since is closed by the same call.
        icon.Touchable = player && !player->IsDead && (withOwn || player->ID != _id);
    });
}

// Clears the marks of a step. Touch and emojis are left to AllUntouchable, the aim to Shooting,
// and death and the viewer's own seat to the next state.
void IWTable::RestAll() {
    ForEachIcon([](Icon& icon) {
        icon.Microphone = icon.Challenge = icon.NextMan = icon.Timer = icon.Gashtapo = icon.Weapon = false;
        icon.Blood = icon.TalkIcon = icon.Pelak0900 = icon.HandShake = icon.Target = icon.Doctor = false;
    });
}

void IWTable::ON_Emoji(int id, int emoji) {
    Icon* icon = IconOf(id);
    if (!icon || emoji < 1 || emoji > static_cast<int>(EmojiFaces().size())) return;
    icon->Emoji = emoji;
    // The first night's marks stay until the day clears the seats; a face stays a few seconds, and a newer one on
    // the seat keeps its own time.
    if (emoji == 1) return;
    Later(4, [this, id, emoji] {
        if (Icon* seat = IconOf(id); seat && seat->Emoji == emoji) seat->Emoji = 0;
    });
}

void IWTable::DrawSeats() {
    std::vector<Icon> rows;
    if (_hasInfo) {
        for (const PlayerIW& player : _lastInfo.Players) {
            Icon* icon = IconOf(player.ID);
            if (!icon) continue;
            const std::string name = NameOf(player.UserID);
            // The profile's name stands in while NameOf has none.
            icon->Name = ToQt(name.empty() ? _client.GetProfile(player.UserID).Name : name);
            rows.push_back(*icon);
        }
    }
    _seats.Assign(std::move(rows));
}

}  // namespace pelmix::iw
