// The IW table: the ten seats with their marks and rings, the title and the countdown, the bottom menu, and the
// panels of the Doctor, the Raienhart, the private room, the inquiries and the end. It judges no rule: each state from
// the server is drawn as it says, the announcements of each phase run beside the drawing with their pauses, every
// touch and button becomes one move, and the microphone and speaker follow the server's flags.
#pragma once

#include <QStringList>
#include <array>
#include <optional>

#include "games/kit/table/game_table.h"
#include "games/roles/iw/rules.h"
#include "games/roles/iw/table/iw_sounds.h"
#include "platform/ui/list_model.h"

namespace pelmix::iw {

// The exchange-result dialog's pages.
enum class ExchangeResult { None = -1, Handed = 0, Refused = 1, NoWeapon = 2, ChooseDoctor = 3 };

class IWTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(IWTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(QStringList emojis READ Emojis CONSTANT)
    Q_PROPERTY(QVariantList guesses READ Guesses CONSTANT)
    Q_PROPERTY(QString subject READ Subject NOTIFY changed)
    Q_PROPERTY(bool night READ Night NOTIFY changed)
    Q_PROPERTY(bool progressShown MEMBER _progressShown NOTIFY changed)
    Q_PROPERTY(QString myRole READ MyRole NOTIFY changed)
    Q_PROPERTY(int myNumber READ MyNumber NOTIFY changed)
    Q_PROPERTY(QString speaker READ Speaker NOTIFY changed)
    Q_PROPERTY(bool voteHint READ VoteHint NOTIFY changed)
    // The bottom menu: its holder, the menu itself, and the cover over it while an announcement plays.
    Q_PROPERTY(bool menuHolder MEMBER _menuHolder NOTIFY changed)
    Q_PROPERTY(bool menuShown MEMBER _menuShown NOTIFY changed)
    Q_PROPERTY(bool menuCover MEMBER _menuCover NOTIFY changed)
    Q_PROPERTY(bool challengeEnabled MEMBER _challengeEnabled NOTIFY changed)
    Q_PROPERTY(bool shootShown MEMBER _shootShown NOTIFY changed)
    Q_PROPERTY(bool roomShown MEMBER _roomShown NOTIFY changed)
    Q_PROPERTY(bool endTalkShown MEMBER _endTalkShown NOTIFY changed)
    Q_PROPERTY(bool emojiPad MEMBER _emojiPad NOTIFY changed)
    Q_PROPERTY(bool emojiButtons MEMBER _emojiButtons NOTIFY changed)
    Q_PROPERTY(bool dead MEMBER _iDead NOTIFY changed)
    Q_PROPERTY(bool doctorPanel MEMBER _doctorPanel NOTIFY changed)
    Q_PROPERTY(bool raienhartPanel MEMBER _raienhartPanel NOTIFY changed)
    Q_PROPERTY(int raienhartTarget MEMBER _raienhartTargetID NOTIFY changed)
    Q_PROPERTY(QString raienhartQuestion READ RaienhartQuestion NOTIFY changed)
    Q_PROPERTY(int woundedNumber READ WoundedNumber NOTIFY changed)
    // The set's shots and private rooms so far, of two each, and the players alive.
    Q_PROPERTY(int usedWeapons READ UsedWeapons NOTIFY changed)
    Q_PROPERTY(int usedRooms READ UsedRooms NOTIFY changed)
    Q_PROPERTY(int living READ Living NOTIFY changed)
    Q_PROPERTY(int exchangeResult READ ExchangeResultPage NOTIFY changed)
    Q_PROPERTY(bool partizanSide MEMBER _partizanSide NOTIFY changed)
    Q_PROPERTY(bool gashtapoSide MEMBER _gashtapoSide NOTIFY changed)
    // The role help: the page of the viewer's role, or -1.
    Q_PROPERTY(bool helpShown MEMBER _helpShown NOTIFY changed)
    Q_PROPERTY(int helpPage MEMBER _helpPage NOTIFY changed)
    Q_PROPERTY(QString helpTitle READ HelpTitle NOTIFY changed)
    Q_PROPERTY(QString helpText READ HelpText NOTIFY changed)
    // The inquiry view, by itself for ten seconds after a new inquiry or as the browser.
    Q_PROPERTY(bool inquiryShown MEMBER _inquiryShown NOTIFY changed)
    Q_PROPERTY(bool inquiryBrowser MEMBER _inquiryBrowser NOTIFY changed)
    Q_PROPERTY(QString inquirySide1 MEMBER _inquirySide1 NOTIFY changed)
    Q_PROPERTY(QString inquirySide2 MEMBER _inquirySide2 NOTIFY changed)
    Q_PROPERTY(int inquiryWeapons MEMBER _inquiryWeapons NOTIFY changed)
    Q_PROPERTY(int inquiryManagerWeapons MEMBER _inquiryManagerWeapons NOTIFY changed)
    Q_PROPERTY(int inquiryPelaks MEMBER _inquiryPelaks NOTIFY changed)
    Q_PROPERTY(QString inquiryCaption MEMBER _inquiryCaption NOTIFY changed)
    Q_PROPERTY(bool inquiryNext MEMBER _inquiryNext NOTIFY changed)
    Q_PROPERTY(bool inquiryBack MEMBER _inquiryBack NOTIFY changed)
    Q_PROPERTY(bool hasInquiries READ HasInquiries NOTIFY changed)
    // The private room's panel.
    Q_PROPERTY(bool roomPanel MEMBER _roomPanel NOTIFY changed)
    Q_PROPERTY(QString hostUser MEMBER _hostUser NOTIFY changed)
    Q_PROPERTY(QString hostName MEMBER _hostName NOTIFY changed)
    Q_PROPERTY(int hostNumber MEMBER _hostNumber NOTIFY changed)
    Q_PROPERTY(QString guestUser MEMBER _guestUser NOTIFY changed)
    Q_PROPERTY(QString guestName MEMBER _guestName NOTIFY changed)
    Q_PROPERTY(int guestNumber MEMBER _guestNumber NOTIFY changed)
    Q_PROPERTY(QString roomSide MEMBER _roomSide NOTIFY changed)
    Q_PROPERTY(QString roomSideColour MEMBER _roomSideColour NOTIFY changed)
    Q_PROPERTY(bool roomClose MEMBER _roomClose NOTIFY changed)
    Q_PROPERTY(bool exchangeButton MEMBER _exchangeButton NOTIFY changed)
    Q_PROPERTY(bool exchangeQuestion MEMBER _exchangeQuestion NOTIFY changed)
    Q_PROPERTY(bool keslerPanel MEMBER _keslerPanel NOTIFY changed)
    Q_PROPERTY(bool khalabanPanel MEMBER _khalabanPanel NOTIFY changed)
    Q_PROPERTY(bool ended MEMBER _ended NOTIFY changed)
    Q_PROPERTY(QString endText MEMBER _endText NOTIFY changed)

public:
    explicit IWTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    static QStringList Emojis();
    static QVariantList Guesses();
    QString Subject() const { return ToQt(_subject); }
    bool Night() const;
    QString MyRole() const;
    int MyNumber() const { return _id; }
    QString Speaker() const;
    // The night's vote is open to the viewer and its seats take his taps.
    bool VoteHint() const;
    int WoundedNumber() const { return _lastInfo.ShooterTargetID; }
    QString RaienhartQuestion() const;
    int UsedWeapons() const { return _lastInfo.UsedWeaponCount; }
    int UsedRooms() const { return _lastInfo.UsedPelak911Count; }
    int Living() const { return _hasInfo ? LivingCount(_lastInfo) : 0; }
    int ExchangeResultPage() const { return static_cast<int>(_exchangeResult); }
    QString HelpTitle() const;
    QString HelpText() const;
    bool HasInquiries() const { return !_lastInfo.Inquiries.empty(); }
    const IW_Game& LastInfo() const { return _lastInfo; }
    const std::optional<PlayerIW>& MyInfo() const { return _myInfo; }

    // A touch on the seat of that player.
    Q_INVOKABLE void Touch(int number);
    // The buttons of the game screen.
    Q_INVOKABLE void SendShootReques();
    Q_INVOKABLE void SendRoomReques();
    Q_INVOKABLE void EndTalk();
    Q_INVOKABLE void EndRoom();
    Q_INVOKABLE void SendSide(int side);
    Q_INVOKABLE void ExchengeWeapon(int index);
    Q_INVOKABLE void SendDoctorSaveReques(int answer);
    Q_INVOKABLE void SendRaienhartGuess(const QString& role);
    Q_INVOKABLE void SendEmoji(int emojiId);
    Q_INVOKABLE void CloseRaienhart();
    Q_INVOKABLE void EmojiPanelControl();
    Q_INVOKABLE void ONRoleHelp();
    Q_INVOKABLE void CloseRoleHelp();
    Q_INVOKABLE void ONInquiryManager();
    Q_INVOKABLE void NextInquiry(int index);
    Q_INVOKABLE void CloseInquiry();
    Q_INVOKABLE void CloseDialogs();

    // The moves leave through here, with the sender's number, room and state.
    void SendToServer(IW_Move info);

private:
    // One seat widget: its player and its marks.
    struct Icon {
        int ID = 0;
        std::string UserId;
        QString Name;
        bool Me = false;
        bool IMDead = false;
        bool Touchable = false;
        bool Timer = false;
        int Emoji = 0;  // Its number; 0 for none.
        bool Challenge = false, NextMan = false, Microphone = false, Weapon = false, Pelak0900 = false;
        bool Blood = false, Dead = false, Aim = false, HandShake = false, Gashtapo = false, TalkIcon = false;
        bool Target = false, Doctor = false, RaienhartIcon = false;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;

    // Drawing a state, step by step.
    void ReciveFromServer(const IW_Game& info);
    void SetTargetTime();
    void RestartCountdown();
    void ComplateInfo();
    void SetIconInfo();
    void NextNobatShow();
    void SetControls();
    void DoctorAbility();
    void Dispatch();

    // The steps and routines.
    void WaitForSetShootTarget();
    void ShootStep();
    void Shooting();
    void ResetForStep();
    void PrivateRoomStep();
    void DayAndNight();
    void DayRoutine(IW_Game info);
    void NightRoutine(IW_Game info);
    void Emergency();
    void KIASRoutine();
    void EndRoutine();
    void EmojiAndChallenge();
    void HideMenu();

    // Seat helpers.
    Icon* IconOf(int id);
    void ForEachIcon(const std::function<void(Icon&)>& change);
    void AllUntouchable(bool withEmojis);
    void LivingOthersTouchable(bool withOwn = false);
    void RestAll();
    void ON_Emoji(int id, int emoji);
    void DrawSeats();

    // The inquiry view and the private-room panel.
    void SetLastInquiry(int index);
    void SetInquiryMangerbuttonsState();
    void ShowRoomPanel();
    void ShowExchangeResult(ExchangeResult page);

    // Voice.
    std::string VoiceRoom(bool withPanel) const;
    void JoinVoice(const std::string& room);
    void ON_MicroPhone();
    void OFF_MicroPhone();
    void ON_Speaker();
    void OFF_Speaker();
    void SetListenAndSpeak();
    void OFF_Mic_Speaker();

    bool IsSpeaker() const;
    bool IsPlayer() const { return _myInfo.has_value(); }
    bool IsMyRole(std::string_view role) const;
    bool AmDead() const { return _myInfo && _myInfo->IsDead; }
    void Later(double seconds, std::function<void()> action);

    IWSounds _sounds;
    ListModel<Icon> _seats;
    std::array<Icon, PlayerCount> _icons;

    bool _isSpectator = false;
    int _profileSet = 0;
    IW_Game _lastInfo;
    bool _hasInfo = false;
    int _state = 0;
    std::string _userID, _roomID;
    int _id = 11;
    std::optional<PlayerIW> _myInfo;
    Duration _lastTime{};
    int _targetTime = 0;
    int _raienhartTargetID = 0;
    std::string _subject;

    bool _progressShown = false;
    bool _menuHolder = true, _menuShown = true, _menuCover = false;
    bool _challengeEnabled = false, _shootShown = false, _roomShown = false, _endTalkShown = false;
    bool _emojiPad = false, _emojiButtons = true;
    bool _iDead = false;
    bool _doctorPanel = false, _raienhartPanel = false;
    ExchangeResult _exchangeResult = ExchangeResult::None;
    bool _partizanSide = false, _gashtapoSide = false;
    bool _helpShown = false;
    int _helpPage = -1;
    bool _inquiryShown = false, _inquiryBrowser = false;
    int _activeInquiry = 0;
    QString _inquirySide1, _inquirySide2, _inquiryCaption;
    int _inquiryWeapons = 0, _inquiryManagerWeapons = 0, _inquiryPelaks = 0;
    bool _inquiryNext = false, _inquiryBack = false;
    bool _roomPanel = false;
    QString _hostUser, _hostName, _guestUser, _guestName, _roomSide, _roomSideColour;
    int _hostNumber = 0, _guestNumber = 0;
    bool _roomClose = false, _exchangeButton = false, _exchangeQuestion = false;
    bool _keslerPanel = false, _khalabanPanel = false;
    bool _ended = false;
    QString _endText;
    // Counts the emoji-pad sends, so that only the last one brings the buttons back.
    int _emojiSends = 0;
};

}  // namespace pelmix::iw
