// The RoreZared table: the godfather's seat and up to nine others, the box on its way round, the big box from which
// its holder takes, the viewer's role, the questioning and the end. It follows the server's views and events, checks
// the viewer's taps against what the box holds, and opens and closes his microphone and speaker.
#pragma once

#include <QStringList>
#include <map>

#include "games/bluffing/rorezared/rules.h"
#include "games/kit/table/game_table.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::rorezared {

// What a tap on a seat does.
enum class SelectingState { None = 0, Mic = 1, GetItems = 2, KillByKiller = 3 };

// By item name: "Diamond", "Driver", "Killer", "FBI", "CIA", "Loyal".
using Items = std::map<std::string, int>;

class RoreZaredTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(RoreZaredTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* items READ BoxItems CONSTANT)
    Q_PROPERTY(QVariantList stickers READ Stickers CONSTANT)
    // The viewer watches: the room says so, or the game does not list him.
    Q_PROPERTY(bool watching READ Watches NOTIFY changed)
    Q_PROPERTY(int background MEMBER _background NOTIFY changed)
    Q_PROPERTY(QString caption READ Caption NOTIFY changed)
    Q_PROPERTY(QString myRole READ MyRoleName NOTIFY changed)
    Q_PROPERTY(QString myRolePicture READ MyRolePicture NOTIFY changed)
    Q_PROPERTY(int roleReveal MEMBER _roleReveal NOTIFY changed)
    Q_PROPERTY(QString smoke READ Smoke NOTIFY changed)
    // "Show" before the godfather, "Hide" off the table, or the user id of its holder.
    Q_PROPERTY(QString boxTarget READ BoxTarget NOTIFY changed)
    Q_PROPERTY(bool bigBoxOpen READ IsBigBoxOpen NOTIFY changed)
    Q_PROPERTY(bool askRemoval READ AsksRemoval NOTIFY changed)
    // The viewer is the last before the godfather, to whom the box goes back from him.
    Q_PROPERTY(bool lastPasser MEMBER _isLastPlayer NOTIFY changed)
    Q_PROPERTY(bool removing MEMBER _removing NOTIFY changed)
    Q_PROPERTY(QString topMessage READ TopMessage NOTIFY changed)
    Q_PROPERTY(int itemPanel MEMBER _itemPanel NOTIFY changed)
    Q_PROPERTY(QString itemPanelText READ ItemPanelText NOTIFY changed)
    Q_PROPERTY(bool helpOpen MEMBER _helpOpen NOTIFY changed)
    Q_PROPERTY(QString helpTitle READ HelpTitle NOTIFY changed)
    Q_PROPERTY(QString helpText READ HelpText NOTIFY changed)
    Q_PROPERTY(QString helpPicture READ HelpPicture NOTIFY changed)
    Q_PROPERTY(bool micOpen MEMBER _isOpenedMyMic NOTIFY changed)
    Q_PROPERTY(bool speakerOff MEMBER _speakerOff NOTIFY changed)
    Q_PROPERTY(bool accuseButton READ ShowsAccuseButton NOTIFY changed)
    Q_PROPERTY(int selectingState READ State NOTIFY changed)
    Q_PROPERTY(QString killerQuestion MEMBER _killerQuestion NOTIFY changed)
    Q_PROPERTY(bool endOpen MEMBER _endOpen NOTIFY changed)
    Q_PROPERTY(bool won MEMBER _won NOTIFY changed)
    Q_PROPERTY(QString winners MEMBER _winners NOTIFY changed)

public:
    explicit RoreZaredTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* BoxItems() { return &_items; }
    QVariantList Stickers() const;
    QString Caption() const;
    QString MyRoleName() const;
    QString MyRolePicture() const;
    QString Smoke() const;
    QString BoxTarget() const { return ToQt(_boxTarget); }
    bool IsBigBoxOpen() const { return _showBoxForMe || _forceToShowBox; }
    bool AsksRemoval() const;
    QString TopMessage() const { return ToQt(_topMessage); }
    QString ItemPanelText() const;
    QString HelpTitle() const;
    QString HelpText() const;
    QString HelpPicture() const;
    bool ShowsAccuseButton() const;
    int State() const { return static_cast<int>(_selectingState); }
    bool Watches() const { return IsSpectator() || _watching; }
    CubaRolls MyRoll() const { return _myRoll; }
    const Items& Taken() const { return _taken; }

    // The big box's buttons, by item name.
    Q_INVOKABLE void Take(const QString& item);
    // The remove-a-token question.
    Q_INVOKABLE void AnswerRemoval(bool remove);
    Q_INVOKABLE void TapSeat(const QString& userId);
    // The accuse button; pressed again, it goes back to giving the floor.
    Q_INVOKABLE void GetItemMode();
    Q_INVOKABLE void KillerSelectingMode();
    Q_INVOKABLE void CloseKillerPanel();
    Q_INVOKABLE void SendSticker(int index);
    // 1 the box as it came to the viewer, 2 what he took; 0 closes.
    Q_INVOKABLE void ShowItemPanel(int panel);
    // The help of the viewer's own role, or of the role whose seat is tapped.
    Q_INVOKABLE void ShowMyRollAbility();
    Q_INVOKABLE void CloseHelp();
    Q_INVOKABLE void ToggleSpeaker();

private:
    struct SeatRow {
        std::string UserId;
        std::string Name;
        int Index = 0;
        bool IsGodfather = false;
        bool IsMe = false;
        bool IsKilled = false;
        QString RoleName;  // Empty while the role is hidden.
        QString RolePicture;
        int Diamonds = 0;
        bool Mic = false;
        QString Sticker;
        bool HasBox = false;
    };
    struct ItemRow {
        std::string Key;
        QString Label;
        QString Picture;
        int Count = 0;
        int Total = 0;
        bool Blocked = false;
    };
    struct Seat {
        MiniMafiaCubaPlayer Player;
        bool Mic = false;
        QString Sticker;
        CubaRolls Revealed = CubaRolls::None;
        int RevealedDiamonds = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;

    void Apply(const RoreZaredAction& data);
    void ApplyView(const RoreZaredAction& view);
    void RememberTaken(const MiniMafiaCubaPlayer& me);
    void ApplyEvent(const RoreZaredAction& data);
    void ShowBox(const Items& current, bool forced);
    void MoveBox(const std::string& userId, const Items& current);
    void ForcedTake(const std::string& item, int count);
    void TakeDiamond(int forcedCount);
    void TakeToken(CubaRolls kind, bool forced);
    void InitializeMyRoll(CubaRolls roll);
    void ShowEnd(const std::string& winners, const std::string& side);
    void ShowTopMessage(std::string text);
    void ShowSticker(const std::string& userId, const std::string& index);
    Items Current() const;
    void DrawItems();
    void DrawSeats();
    void Send(rorezared::Actions action, const std::string& target = "");

    void JoinVoice();
    void OnSpeaker();
    void OpenMic();
    void OffMic();

    ListModel<SeatRow> _seats;
    ListModel<ItemRow> _items;
    std::vector<Seat> _players;  // In passing order, the godfather last.
    std::string _userId;
    CubaRolls _myRoll = CubaRolls::None;
    bool _isFirstPlayer = false;
    bool _isLastPlayer = false;
    bool _isStarted = false;
    bool _isBoxForMe = false;
    bool _isOpenedMyMic = false;
    bool _speakerOff = false;
    bool _watching = false;
    int _currentSmoke = 0;
    int _maxSmoke = 0;
    SelectingState _selectingState = SelectingState::None;

    std::string _boxTarget = "Hide";
    bool _showBoxForMe = false;
    bool _forceToShowBox = false;
    Items _total;
    std::optional<Items> _received;
    Items _taken;
    std::string _hidden;  // The item the viewer took out of the game.
    bool _removing = false;
    bool _answeredRemoval = false;
    int _roleReveal = 0;
    std::string _topMessage;
    int _itemPanel = 0;
    bool _helpOpen = false;
    CubaRolls _helpRoll = CubaRolls::None;
    QString _killerQuestion;
    bool _endOpen = false;
    bool _won = false;
    QString _winners;
    int _background = 0;

    Timer _backgroundTimer;
    Timer _topMessageTimer;
    std::map<std::string, Duration> _stickerShown;
    Timer _stickerTimer;
};

}  // namespace pelmix::rorezared
