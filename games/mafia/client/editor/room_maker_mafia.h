// Mafia's room-creation panel: the scenario, the rules that go with it, and the room's own settings.
#pragma once

#include <set>

#include "client/lobby/create/room_form.h"
#include "games/mafia/client/editor/scenario_editor.h"
#include "games/mafia/client/roles/roles_for_views.h"

namespace pelmix {
class IFilePicker;
class Lobby;
}  // namespace pelmix

namespace pelmix::mafia {

// QML writes the MEMBER properties straight into the fields, and Qt emits changed when a value
// differs. All the notifying properties share that one signal, so each emission makes the bindings
// read them again. The two models are CONSTANT because their addresses stay the same while their
// rows are replaced.
class RoomMakerMafia : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool isNewRoom READ IsNewRoom NOTIFY changed)
    Q_PROPERTY(QString selectedName READ SelectedSenarioName NOTIFY changed)
    Q_PROPERTY(QList<int> selectedRolls READ SelectedRolls NOTIFY changed)
    Q_PROPERTY(bool listOpen MEMBER _listOpen NOTIFY changed)
    Q_PROPERTY(QString groupName MEMBER _groupName NOTIFY changed)
    Q_PROPERTY(int levelPosition READ LevelPosition WRITE SetLevel NOTIFY changed)
    Q_PROPERTY(int level READ Level NOTIFY changed)
    Q_PROPERTY(int ownLevel READ OwnLevel NOTIFY changed)
    Q_PROPERTY(bool isPrivate MEMBER _isPrivate NOTIFY changed)
    Q_PROPERTY(bool hasChat MEMBER _hasChat NOTIFY changed)
    Q_PROPERTY(bool hasVoice MEMBER _hasVoice NOTIFY changed)
    Q_PROPERTY(bool godfatherRules MEMBER _godfatherRules NOTIFY changed)
    Q_PROPERTY(bool namaiandehRules MEMBER _namaiandehRules NOTIFY changed)
    Q_PROPERTY(bool capoRules MEMBER _capoRules NOTIFY changed)
    Q_PROPERTY(bool coverTarget MEMBER _coverTarget NOTIFY changed)
    Q_PROPERTY(bool colorInquiry MEMBER _colorInquiry NOTIFY changed)
    Q_PROPERTY(bool duelMode MEMBER _duelMode NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* scenarios READ Scenarios CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* cards READ Cards CONSTANT)

public:
    // Makes itself the lobby's panel for Mafia rooms, and gives the lobby the roles' names and emblems.
    RoomMakerMafia(ClientCode& client, Lobby& lobby, IFilePicker& files);

    // `mode` is a RoomMode; the room id is empty for a new room.
    void Open(int mode, std::string roomId);

    bool IsNewRoom() const { return Mode == RoomMode::Create; }
    QString SelectedSenarioName() const;
    QList<int> SelectedRolls() const;
    int LevelPosition() const { return _form.LevelPosition(); }
    // Passes the player's level as it is now, the same argument BuildRoom gives the form when the
    // room is submitted.
    int Level() const { return _form.Level(OwnLevel()); }
    int OwnLevel() const;
    void SetLevel(int position);
    KeyedListModel* Scenarios() { return &_scenarioRows; }
    KeyedListModel* Cards() { return &_cardRows; }

    Q_INVOKABLE void ActiveScrollSelectSenario();
    Q_INVOKABLE void ActiveScrollSelectRolls();
    Q_INVOKABLE void ShowRollsOfSelected();
    Q_INVOKABLE void SelectMafiaSenario(const QString& name);
    Q_INVOKABLE void DeleteSenario(const QString& name);
    Q_INVOKABLE void ToggleCard(int card);
    Q_INVOKABLE void OnExportScenarioClicked();
    Q_INVOKABLE void OnImportScenarioClicked();
    Q_INVOKABLE void sendformake();

private:
    // Holds copies rather than pointers into the scenario list, so a row stays valid when an
    // import or a deletion replaces that list.
    struct ScenarioRow {
        int Position = 0;
        std::string Name;
        QList<int> RollList;
        bool IsSelected = false;
        bool IsBuiltIn = false;
    };

    struct CardRow {
        int Card = 0;
        std::string Name;
        std::string Icon;
        // Mirrors _chosenCards literally: when nothing is picked, no card is marked, although all
        // of them will be sent.
        bool IsChosen = false;
    };

    void OnShown() override;
    void OnHidden() override;
    void TakeOver(const Net_primaryRoom& room);
    void Refresh();
    void Tell(const Outcome& outcome);
    Net_primaryRoom BuildRoom(const MafiaSenarioData& senario) const;

    // The order of these members matters. The editor's constructor takes references to _roles and
    // _scenarios, so both are declared before it and are destroyed after it.
    LobbyRoles _roles;
    ScenarioList _scenarios;
    ScenarioEditor _editor;
    RoomForm _form;
    IFilePicker& _files;
    // Set by Open together with roomidrand; BuildRoom copies both into the record unchanged.
    int Mode = RoomMode::Create;
    std::string roomidrand;
    // Read from its file at each OnShown and written by sendformake, so an edit that wasn't
    // submitted is replaced at the next opening.
    QString _groupName;
    bool _listOpen = false;
    bool _isPrivate = false;
    bool _hasChat = true;
    bool _hasVoice = true;
    // Also decides whether cards count: while it is off, BuildRoom sends no card numbers, but the
    // choice in _chosenCards is kept.
    bool _godfatherRules = false;
    bool _namaiandehRules = false;
    bool _capoRules = false;
    bool _coverTarget = false;
    bool _colorInquiry = false;
    bool _duelMode = false;
    // Card numbers, not positions in FinalCartFaces. Empty means no restriction, so it can't
    // express a room without cards.
    std::set<int> _chosenCards;
    ListModel<ScenarioRow> _scenarioRows{{"position", &ScenarioRow::Position},
                                         {"name", &ScenarioRow::Name},
                                         {"rolls", &ScenarioRow::RollList},
                                         {"selected", &ScenarioRow::IsSelected},
                                         {"builtIn", &ScenarioRow::IsBuiltIn}};
    ListModel<CardRow> _cardRows{
        {"card", &CardRow::Card}, {"name", &CardRow::Name}, {"glyph", &CardRow::Icon}, {"chosen", &CardRow::IsChosen}};
};

}  // namespace pelmix::mafia
