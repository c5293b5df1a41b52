// The ShadowCouncil table: up to ten seats with their badges, ballots and speaking turns, the Fascist board of the
// game's size and the Liberal board with its election tracker, the panels that each step opens for the viewer, the
// talk queue, emojis, the overseers' panel and the end. It follows the server's messages, checks the viewer's choices
// before it sends them, and opens and closes his microphone.
#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <set>

#include "games/kit/table/game_table.h"
#include "games/roles/shadowcouncil/rules.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::shadowcouncil {

// Keeps the whole state of one table in plain fields and shows it to QML through properties, while
// the seats go out as a list model. The viewer's taps and the overseers' commands come in through
// the invokable methods, and the server's messages through handlers that take a ServerData. Both
// sides work on the same fields: the seats, the set of open panels, the single countdown and the
// talk state. A method that alters a shown field has to emit changed itself, or QML goes on
// showing the old value.
enum class RoundBadge { President = 0, Chancellor = 1 };
// Which of his buttons a seat shows to the president.
enum class SeatButton { None = 0, Select = 1, Execute = 2, Investigate = 3, SelectPresident = 4 };

// Nearly all properties share the one changed signal, so a single emit makes QML read them all
// again. The countdown's fill has its own signal, ticked, so that a moving bar does not refresh
// the panels, cards and names with it.
class ShadowCouncilTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShadowCouncilTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(QStringList emojis READ Emojis CONSTANT)
    Q_PROPERTY(QString status READ Status NOTIFY changed)
    Q_PROPERTY(int board MEMBER _board NOTIFY changed)
    Q_PROPERTY(int fascistLit MEMBER _fascistLit NOTIFY changed)
    Q_PROPERTY(int liberalLit MEMBER _liberalLit NOTIFY changed)
    Q_PROPERTY(QVariantList pins READ Pins NOTIFY changed)
    Q_PROPERTY(bool vetoIcon MEMBER _vetoIcon NOTIFY changed)
    Q_PROPERTY(QStringList panels READ Panels NOTIFY changed)
    Q_PROPERTY(QStringList cards READ Cards NOTIFY changed)
    Q_PROPERTY(bool vetoButton MEMBER _vetoButton NOTIFY changed)
    Q_PROPERTY(bool vetoWaiting MEMBER _vetoWaiting NOTIFY changed)
    Q_PROPERTY(QString presidentName READ PresidentName NOTIFY changed)
    Q_PROPERTY(QString chancellorName READ ChancellorName NOTIFY changed)
    Q_PROPERTY(QString panelName READ PanelName NOTIFY changed)
    Q_PROPERTY(QString investigatedParty READ InvestigatedParty NOTIFY changed)
    Q_PROPERTY(int myBallot MEMBER _myBallot NOTIFY changed)
    Q_PROPERTY(bool elected MEMBER _elected NOTIFY changed)
    Q_PROPERTY(QString approvedCard READ ApprovedCard NOTIFY changed)
    Q_PROPERTY(bool approvedChaos MEMBER _approvedChaos NOTIFY changed)
    Q_PROPERTY(QString winner READ Winner NOTIFY changed)
    Q_PROPERTY(QString reasonText READ ReasonText NOTIFY changed)
    Q_PROPERTY(QString winnersText READ WinnersText NOTIFY changed)
    Q_PROPERTY(bool talkShown MEMBER _talkShown NOTIFY changed)
    // 0 asks for a turn, 1 cancels the request, 2 ends the turn.
    Q_PROPERTY(int talkState MEMBER _talkState NOTIFY changed)
    Q_PROPERTY(QString talkMessage READ TalkMessage NOTIFY changed)
    Q_PROPERTY(bool emojiButton MEMBER _emojiButton NOTIFY changed)
    Q_PROPERTY(bool emojiOpen MEMBER _emojiOpen NOTIFY changed)
    Q_PROPERTY(bool isOverseer MEMBER _isOverseer NOTIFY changed)
    Q_PROPERTY(bool rolesShown MEMBER _rolesShown NOTIFY changed)
    Q_PROPERTY(bool paused MEMBER _gameIsPaused NOTIFY changed)
    Q_PROPERTY(QString selectedId READ SelectedId NOTIFY changed)
    Q_PROPERTY(QString selectedName READ SelectedName NOTIFY changed)
    Q_PROPERTY(int myRole READ MyRole NOTIFY changed)
    Q_PROPERTY(bool micOpen MEMBER _micOpen NOTIFY changed)
    Q_PROPERTY(bool speakerOff MEMBER _speakerOff NOTIFY changed)
    // The shared countdown: its fill from 1 to 0, and whether it shows.
    Q_PROPERTY(double timerFill MEMBER _timerFill NOTIFY ticked)
    Q_PROPERTY(bool timerShown READ TimerShown NOTIFY changed)

public:
    explicit ShadowCouncilTable(ClientCode& client);

    // The pointer is to a member and stays the same for the table's whole life, which is what lets
    // the property be CONSTANT. Changes to the seats reach QML through the model and not through
    // changed.
    KeyedListModel* Seats() { return &_seatModel; }
    QStringList Emojis() const;
    QString Status() const;
    QVariantList Pins() const;
    QStringList Panels() const;
    QStringList Cards() const;
    QString PresidentName() const;
    QString ChancellorName() const;
    QString PanelName() const;
    QString InvestigatedParty() const;
    QString ApprovedCard() const;
    QString Winner() const;
    QString ReasonText() const;
    QString WinnersText() const;
    QString TalkMessage() const;
    QString SelectedId() const;
    QString SelectedName() const;
    // QML receives the enum's bare number, so reordering the values of Role would change what the
    // screens that compare this number show.
    int MyRole() const { return static_cast<int>(_role); }
    // The countdown has no signal of its own: whoever switches Display must also emit changed for
    // this property to follow.
    bool TimerShown() const { return _countdown.Display; }

    bool IsOverseer() const { return _isOverseer; }
    const std::string& Id() const { return _id; }
    // Panels are known by plain strings that must match letter for letter. A misspelt name raises
    // no error and simply counts as closed.
    bool IsOpen(const std::string& panel) const { return _open.contains(panel); }

    // ---- The viewer's choices
    Q_INVOKABLE void OnRequestTalkTurn();
    Q_INVOKABLE void OnCancelTalkTurn();
    Q_INVOKABLE void OnEndTalkTurn();
    // A tap on a seat, by its place, does what its shown button says.
    Q_INVOKABLE void TapSeat(int place);
    // This and the other choices by place can be called from QML directly as well as through
    // TapSeat, so they check the range of `place` again themselves.
    Q_INVOKABLE void SelectChancellor(int place);
    Q_INVOKABLE void ConfirmChancellorResponse(bool confirm);
    Q_INVOKABLE void Vote(bool vote);
    Q_INVOKABLE void DiscardRule(int rule);
    Q_INVOKABLE void ApproveRule(int rule);
    Q_INVOKABLE void RequestVeto();
    Q_INVOKABLE void VetoResponse(bool response);
    Q_INVOKABLE void SelectExecution(int place);
    Q_INVOKABLE void SelectInvestigate(int place);
    Q_INVOKABLE void SelectPresident(int place);
    Q_INVOKABLE void ToggleEmojiePanel();
    Q_INVOKABLE void SendEmojie(int index);
    Q_INVOKABLE void ToggleSpeaker();

    // ---- The overseers' panel
    Q_INVOKABLE void OnClientClicked(int place);
    Q_INVOKABLE void ClosePlayerManagementPanel();
    // "Mute", "Unmute", "Kill", "Revive" or "Kick" for the selected player.
    Q_INVOKABLE void OnPlayerCommand(const QString& command);
    // Takes fractional seconds, as a QML slider or number gives them, but whole seconds are what
    // is sent.
    Q_INVOKABLE void OnAddSpeakTime(double seconds);
    Q_INVOKABLE void OnModeratorPause();
    Q_INVOKABLE void OnModeratorResume();
    Q_INVOKABLE void OnModeratorSeeRoles();

signals:
    void ticked();

private:
    // A seat's place is its index in _seats, and that index is what QML hands back in a tap. The
    // server is told the id instead, so places may differ from one viewer to another.
    struct Seat {
        std::string id;
        std::string username;
        bool isAlive = true;
        bool disconnected = false;
        bool isOverlord = false;
        // An empty optional means that there is nothing to show, which differs from any real role.
        // Hiding the roles again resets this field.
        std::optional<Role> badge;
        std::optional<RoundBadge> roundBadge;
        // Three states are needed: no ballot, a no and a yes. A plain bool could not tell a no
        // from a seat without a ballot.
        std::optional<bool> ballot;
        SeatButton button = SeatButton::None;
        int number = 0;
        // The speaking indicator: a turn that counts down, or a place in the queue.
        bool speaking = false;
        bool micByModerator = false;
        int queuePlace = 0;
        bool muted = false;
        // Each seat carries its own turn clock, apart from the table's shared Countdown, so a
        // speaking turn and a step of the round can run side by side.
        Duration turnStart{};
        Duration turnLength{};
        Duration pausedAt{};
        Duration pausedFor{};
        bool turnPaused = false;
        std::string emoji;
        int emojiCount = 0;
    };
    // A flat copy of a Seat in types that QML can read, with enums and optionals turned into
    // numbers. Changing a Seat does not change its row, so DrawSeats has to run after such a
    // change.
    struct SeatRow {
        std::string Key;
        int Place = 0;
        std::string Name;
        int Number = 0;
        bool Alive = true;
        bool Disconnected = false;
        int Badge = -1;
        // RoundBadge counts from 0, so 0 is the president, 1 is the chancellor, and -1 stays free
        // for a seat with neither.
        int RoundBadge = -1;
        int Ballot = -1;
        int Button = 0;
        bool Speaking = false;
        bool Mic = false;
        int QueuePlace = 0;
        bool Muted = false;
        double SpeakFill = 0;
        QString Emoji;
        bool IsMe = false;
    };
    // The one countdown that the steps restart.
    struct Countdown {
        Duration Start{};
        Duration Full{};
        bool Display = false;
        bool Paused = false;
        Duration PausedAt{};
        // There is room for one finishing step only, so two steps of the round cannot count down
        // at the same time.
        std::function<void()> OnFinish;
        bool Warning = false;
        bool WarningPlaying = false;
    };

    // Overridden as private, so code outside the class reaches these three through the GameTable
    // interface.
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;

    // ---- The manager (shadowcouncil_table.cpp)
    void OnServerAction(const ServerData& data);
    void TakeClientInfos(const ServerData& data);
    std::string NameOfId(const std::string& id) const;
    void BuildSeats(std::vector<std::string> ids);
    // Points into _seats, so the result must not be kept across anything that rebuilds or resizes
    // that vector.
    Seat* SeatOf(const std::string& id);
    void HandleInitialData(const ServerData& data);
    void HandleGameData(const ServerData& data);
    void ShowTeam(const std::vector<std::string>& team, const std::string& overlord);
    void ResetGame();
    // Opening an open panel or closing a closed one does nothing, since the names are kept in a
    // set. Neither call emits changed; that is left to the caller, which often alters several
    // fields first.
    void Open(const std::string& panel) { _open.insert(panel); }
    void Close(const std::string& panel) { _open.erase(panel); }
    std::string CountsText(const ServerData& data) const;
    // Needs at least one seat, because front() on an empty vector is undefined. Check
    // _seats.empty() first wherever the seats may not be built yet, as SendEmojie does.
    Seat& Me() { return _seats.front(); }

    // ---- Sending (table_moves.cpp)
    bool MaySend() const;
    // The defaults let an action without details be sent by its name alone. The flag comes before
    // the second and third strings, so a call that needs those must pass the flag too.
    void SendClient(ClientAction action, std::string argument = "", bool flag = false, std::string second = "",
                    std::string third = "");
    void SendModeratorAction(const std::string& action, const std::string& targetId, const std::string& extra);
    // A player's answer on the panel that asked for it, which closes with its countdown.
    void AnswerPanel(const char* panel, ClientAction action, std::string argument = "", bool flag = false);
    // A president's power over the seat at `place`, which its panel and the seats' buttons offered.
    void UsePower(int place, SeatButton button, const char* panel, ClientAction action);

    // ---- The clock and the seats (table_time.cpp)
    void After(float seconds, std::function<void()> step);
    void StartCountdown(float seconds, std::function<void()> onFinish, bool warning);
    void StopCountdown();
    void Frame();
    void DrawSeats();
    void HideButtons(SeatButton button);

    // ---- Sounds and voice (table_voice.cpp)
    void Sound(const char* clip);
    void OpenMyMicrophone();
    void CloseMyMicrophone();
    void OpenMySpeaker();

    // ---- The round steps (round_steps.cpp)
    void OnPresidentSelected(const ServerData& data);
    void OnChancellorSelected(const ServerData& data);
    void OnAskConfirmChancellor(const ServerData& data);
    void OnVotingStarted();
    void OnElectionResult(const ServerData& data);
    void OnRules(const ServerData& data, const char* panel, const char* status, float seconds);
    void OnPolicy(Party card, bool chaos);
    void OnBoardAction(const ServerData& data);
    // The panel and button named here should be the same pair that the matching Select method
    // gives to UsePower, such as "execute" with SeatButton::Execute. With another name, the choice
    // would leave the panel or the buttons standing.
    void OnPowerPrompt(const ServerData& data, const char* panel, SeatButton button, const char* fallback,
                       float seconds);
    void OnInvestigationResult(const ServerData& data);
    void OnShownName(const ServerData& data, const char* panel, float hideAfter, float seconds);
    void OnVetoRequested(const ServerData& data);
    void OnVetoResponded(const ServerData& data);
    void OnGameEnded(const ServerData& data);
    void OnClientDisconnected(const ServerData& data);
    void OnEmojie(const ServerData& data);
    void OnModShowRoles(const ServerData& data);
    void OnTalkEvent(const ServerData& data);
    void OnModeratorEvent(const ServerData& data, const std::string& event);
    void DrawQueue(const std::vector<std::string>& queue);
    void StartSpeaking(Seat& seat, float seconds);
    void StopSpeaking(Seat& seat);

    ListModel<SeatRow> _seatModel;
    std::vector<Seat> _seats;  // One a player, the viewer first.
    std::string _roomId;
    std::string _id;
    Role _role = Role::Liberal;
    bool _isOverseer = false;
    std::map<std::string, std::string> _clientNames;
    std::map<std::string, int> _clientSeats;
    std::string _pendingPresidentId;
    std::string _pendingChancellorId;
    std::string _lastPresident;
    // Together with _lastPresident this holds the ids that SelectChancellor compares with the
    // tapped seat to refuse a candidate.
    std::string _lastChancellor;
    std::string _currentSpeakerId;
    bool _gameIsPaused = false;
    std::vector<Party> _approvedRules;
    std::vector<GameLogEntry> _localGameLogs;
    std::string _status;
    int _board = 0;
    int _fascistLit = 0;
    int _liberalLit = 0;
    int _failPins = 0;
    int _successPin = -1;
    bool _vetoIcon = false;
    // A set and not a single name, so several panels can be open together.
    std::set<std::string> _open;
    std::vector<Party> _cards;
    bool _vetoButton = false;
    bool _vetoWaiting = false;
    std::string _panelName;
    std::optional<Party> _investigatedParty;
    // -1 before the viewer has voted, then 0 for no or 1 for yes, as Vote sets it.
    int _myBallot = -1;
    bool _elected = false;
    std::optional<Party> _approvedCard;
    bool _approvedChaos = false;
    std::optional<Party> _winner;
    std::string _reasonText;
    std::string _winnersText;
    bool _talkShown = false;
    int _talkState = 0;
    std::string _talkMessage;
    bool _emojiButton = false;
    bool _emojiOpen = false;
    // A reading of the client's clock, not a length of time. It has no meaning until _sentEmojie
    // is true, which keeps the first emoji from being measured against the zero it starts with.
    Duration _lastEmojie{};
    bool _sentEmojie = false;
    bool _rolesShown = false;
    // Holds the id and not the place, so the selection stays with the same player if the seats are
    // built anew. Empty means that nobody is selected.
    std::string _selectedClientId;
    bool _micOpen = false;
    bool _speakerOff = false;
    double _timerFill = 0;
    Countdown _countdown;

    // Held through pointers so that a growing vector does not move a timer that is already
    // running. The timers are also the last members, so they are destroyed first, before the seats
    // and the countdown that their steps may use.
    std::vector<std::unique_ptr<Timer>> _delayed;
    Timer _frames;
};

}  // namespace pelmix::shadowcouncil
