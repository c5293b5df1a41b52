// The Mafia table's screen. It owns the state, the controller and the role panels, and shows the view what they hold.
#pragma once

#include "games/kit/table/game_table.h"
#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/controller/mafia_game_manager.h"
#include "games/mafia/client/controller/moderator_tools.h"
#include "games/mafia/client/panels/role_panels.h"
#include "games/mafia/client/table/sound_manager.h"
#include "games/mafia/client/table/table_rows.h"
#include "games/mafia/client/table/table_skin.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::mafia {

// The view reads the properties and calls the invokable methods; it holds no game rules of its own
// to keep in step. Properties marked CONSTANT hand out a fixed pointer or list, and the models
// behind those pointers change their rows in place. The other properties are announced by signals,
// which Refresh emits only for values that differ.
class MafiaTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(MafiaTable)
    QML_UNCREATABLE("The client makes the table")
    // Typed rows, built anew whenever the table changes; table_rows.h says what a seat and a dialog hold.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* arrows READ Arrows CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* banners READ Banners CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* dialogs READ Dialogs CONSTANT)
    Q_PROPERTY(pelmix::Screen* overlay READ Overlay CONSTANT)
    Q_PROPERTY(QVariantList stickers READ Stickers CONSTANT)
    Q_PROPERTY(QVariantMap table MEMBER _table NOTIFY tableChanged)
    // The first stand under the near seat, the others lie on the desk.
    Q_PROPERTY(QVariantList mainButtons MEMBER _mainButtons NOTIFY mainButtonsChanged)
    Q_PROPERTY(QVariantList deskButtons MEMBER _deskButtons NOTIFY deskButtonsChanged)
    Q_PROPERTY(double timeLeft MEMBER _timeLeft NOTIFY timeChanged)  // from 1 down to 0
    Q_PROPERTY(int secondsLeft MEMBER _secondsLeft NOTIFY timeChanged)
    Q_PROPERTY(QVariantMap settings READ Settings NOTIFY settingsChanged)
    Q_PROPERTY(pelmix::KeyedListModel* timers READ Timers CONSTANT)

public:
    explicit MafiaTable(ClientCode& client);

    // The models are members of the table, so these pointers stay valid exactly as long as the
    // table does.
    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* Arrows() { return &_arrows; }
    KeyedListModel* Banners() { return &_banners; }
    KeyedListModel* Dialogs() { return &_dialogs; }
    KeyedListModel* Timers() { return &_timerRows; }
    Screen* Overlay() { return Panels.Overlay(); }
    QVariantList Stickers() const;
    // Put together at each read from the skin and the sound switch, so settingsChanged is enough
    // to bring the view up to date.
    QVariantMap Settings() const;

    // Does whatever a tap on that seat means at the moment; the seat's pickable and grantable
    // values tell the view about two of the cases.
    Q_INVOKABLE void TapSeat(const QString& userId);
    Q_INVOKABLE void GrantChallenge(const QString& userId);
    Q_INVOKABLE void OpenProfileViewer(const QString& userId);
    // `shownFor` is the player the pressed button stood for when it was drawn; a press is dropped when the button now
    // stands for another.
    Q_INVOKABLE void Press(const QString& button, const QString& shownFor = {});
    // An empty choice only closes the dialog.
    Q_INVOKABLE void Choose(const QString& dialog, const QString& choice);
    // Takes the bannerId of a row in the banners model.
    Q_INVOKABLE void CloseBanner(int id);
    Q_INVOKABLE void SendLike(bool like) { SendLikeDisLike(State, like); }
    // stickerId is the number that Stickers gives as the sticker's name.
    Q_INVOKABLE void SendSticker(int stickerId) { SendStickerToServer(State, stickerId); }
    Q_INVOKABLE void PushToTalk(bool held);
    // The number is cast to Rolls unchecked, so it must be one that came from the table, such as
    // role, emblem or roleTag.
    Q_INVOKABLE void ShowRole(int roll) { Panels.ShowRollAbilityPanel(static_cast<Rolls>(roll)); }
    Q_INVOKABLE void OpenSeeProfiles();

    // Changes a timer on this client only, under the name that the timer's row has as its key.
    Q_INVOKABLE void SetTimer(const QString& name, int seconds);
    // Sends the values gathered by earlier SetTimer calls, so several timers can be set before the
    // server hears of them.
    Q_INVOKABLE void SendNewTimersToServer() { _timers.SendNewTimersToServer(State); }
    Q_INVOKABLE void ChangeDeskImage() { ChangeSkin(&MafiaSaveSprite::DeskIndex); }
    Q_INVOKABLE void ChangeChairImage() { ChangeSkin(&MafiaSaveSprite::ChairIndex); }
    Q_INVOKABLE void ChangeBackgroundImage() { ChangeSkin(&MafiaSaveSprite::BackgroundIndex); }
    // Only sets the switch and announces it; SoundManager reads the switch at the next cue.
    Q_INVOKABLE void SetSound(bool on);
    Q_INVOKABLE void Fix();

    // Members are built in the order of their declaration, and these three depend on it: Panels
    // needs State, and Manager needs both. They are also destroyed after the private members
    // below, which use them.
    TableState State{_client};
    RolePanels Panels{State};
    MafiaGameManager Manager{State, Panels, ShownScope()};

signals:
    void tableChanged();
    void mainButtonsChanged();
    void deskButtonsChanged();
    // Covers both timeLeft and secondsLeft, so both must be set before it is emitted.
    void timeChanged();
    void settingsChanged();
    // Carries no data; it passes on the manager's request to open the timer panel, whose rows are
    // in the timers model.
    void timerPanelRequested();

private:
    // From and To are user ids and not seat numbers, so they match the userId of the seat rows.
    // Key is the arrow's number as text.
    struct ArrowRow {
        std::string Key;
        std::string From;
        std::string To;
        std::string Text;
        double Hue = 0;
    };
    // Id is the number that CloseBanner takes back when the viewer closes the banner.
    struct BannerRow {
        int Id = 0;
        std::string Text;
    };
    // Name is the key by which SetTimer finds the timer. Shortest and Longest come from the same
    // PhaseTimer as Seconds, so the view needs no limits of its own.
    struct TimerRow {
        std::string Name;
        std::string Label;
        int Seconds = 0;
        int Shortest = 0;
        int Longest = 0;
    };

    // These overrides are private because they are reached through GameTable's virtual functions
    // and not called by the view.
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;

    // May be called at any time and as often as needed: it recomputes everything from the state
    // and signals only differences. Code that changes the state without raising State.Changed
    // should call it afterwards.
    void Refresh();
    void RefreshLists();
    void RefreshTimeline();
    // Not part of Refresh, since the timers change only through SetTimer; a new way of changing
    // them must call this too.
    void RefreshTimers();
    std::vector<Choice> MainButtons();
    std::vector<Choice> DeskButtons();
    void ChangeSkin(int MafiaSaveSprite::* index);

    SoundManager _sounds{_client};
    TableSkin _skin;
    // Holds the phase lengths being edited, apart from State, until they are sent.
    MafiaTimeManager _timers;
    // Refreshes the table when time alone changes it; everything else refreshes it as it happens.
    Timer _wake;
    // Declared after State, Manager and _sounds, so it is destroyed before the objects that its
    // callbacks come from or use.
    Subscriptions _subscriptions;
    // Maps each role name that the view uses to a field of the row. A field added to SeatRow does
    // not reach the view until it is listed here as well.
    ListModel<SeatRow> _seats{
        {"userId", &SeatRow::UserId},   {"name", &SeatRow::Name},           {"number", &SeatRow::Number},
        {"dead", &SeatRow::Dead},       {"hasFloor", &SeatRow::HasFloor},   {"speaking", &SeatRow::Speaking},
        {"next", &SeatRow::Next},       {"pickable", &SeatRow::Pickable},   {"votes", &SeatRow::Votes},
        {"badges", &SeatRow::Badges},   {"marker", &SeatRow::Marker},       {"colorMark", &SeatRow::ColorMark},
        {"shot", &SeatRow::Shot},       {"reaction", &SeatRow::Reaction},   {"emblem", &SeatRow::Emblem},
        {"roleTag", &SeatRow::RoleTag}, {"grantable", &SeatRow::Grantable}, {"handshake", &SeatRow::Handshake}};
    ListModel<ArrowRow> _arrows{{"key", &ArrowRow::Key},
                                {"fromId", &ArrowRow::From},
                                {"toId", &ArrowRow::To},
                                {"label", &ArrowRow::Text},
                                {"hue", &ArrowRow::Hue}};
    ListModel<BannerRow> _banners{{"bannerId", &BannerRow::Id}, {"text", &BannerRow::Text}};
    // The dialog's name is its key and also what the view passes to Choose, so it has to tell the
    // open dialogs apart.
    ListModel<DialogRow> _dialogs{{"key", &DialogRow::Name},      {"text", &DialogRow::Text},
                                  {"icon", &DialogRow::Icon},     {"layout", &DialogRow::Layout},
                                  {"player", &DialogRow::Player}, {"choices", &DialogRow::Choices}};
    ListModel<TimerRow> _timerRows{{"key", &TimerRow::Name},
                                   {"label", &TimerRow::Label},
                                   {"seconds", &TimerRow::Seconds},
                                   {"shortest", &TimerRow::Shortest},
                                   {"longest", &TimerRow::Longest}};
    // The last values handed to the view. Refresh compares against them, so writing to them
    // elsewhere without emitting the signal would leave the view behind.
    QVariantMap _table;
    QVariantList _mainButtons, _deskButtons;
    double _timeLeft = 0;
    // Whole seconds rounded up, so it reaches 0 only when the time is really over.
    int _secondsLeft = 0;
};

}  // namespace pelmix::mafia
