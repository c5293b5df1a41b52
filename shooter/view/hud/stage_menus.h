// The stage's menus: the pause menu with its question before leaving and the levels beside it, the operators' list,
// the settings screen, the kill streaks' loadout, and the choice of a team or of the free camera; and the phone's
// back key over them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string_view>

class QWindow;

namespace pelmix::shooter {

class Preferences;
class ShooterStage;
class World;
class zv_KillStreakSelectorList;
class zv_PauseMenu;
class zv_RoomMenu;

class StageMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage's own")
    // The pause menu's own window shows, and the question before leaving (empty while none is asked).
    Q_PROPERTY(bool pauseOpen MEMBER _pauseOpen NOTIFY changed)
    Q_PROPERTY(QString leaveQuestion MEMBER _leaveQuestion NOTIFY changed)
    // While the pause menu is open: {window, options [{key, label, toggle, on}], layouts, question}; else empty.
    Q_PROPERTY(QVariantMap pause MEMBER _pause NOTIFY changed)
    // With the pause menu's window, the levels: the saved score's level and the next with the bar between, every
    // level, and what the next levels open.
    Q_PROPERTY(QVariantMap levels MEMBER _levels NOTIFY changed)
    // The in-match operators' list while it shows: its team, the seconds before the automatic choice and the cards.
    Q_PROPERTY(QVariantMap operators MEMBER _operators NOTIFY changed)
    // The settings screen while it is open: {open, title, windows [{name, pressable}], rows [{key, kind, label,
    // text, value, min, max, step}]} of the shown window, or {open: false}.
    Q_PROPERTY(QVariantMap settings MEMBER _settings NOTIFY settingsChanged)
    // The kill streaks' loadout over the lobby, and its tiers of abilities.
    Q_PROPERTY(bool loadoutOpen MEMBER _loadoutOpen NOTIFY changed)
    Q_PROPERTY(QVariantList loadout MEMBER _loadout NOTIFY changed)

public:
    explicit StageMenus(ShooterStage& stage);
    ~StageMenus() override;

    Q_INVOKABLE void resume();
    Q_INVOKABLE bool suicide();
    Q_INVOKABLE void leaveMatch();
    // Any button of the pause menu by its name.
    Q_INVOKABLE void pressPauseOption(const QString& key);
    Q_INVOKABLE void confirmLeave(bool yes);
    // The phone's back key in a server's match: it opens the pause menu, closes it again, or takes back the leave
    // question. False when the key means nothing here: no match, or one that has finished.
    bool backKey();
    // Leaving asked from outside the match, as the app's own game menu does: the pause menu's question. False when
    // there is no match to leave.
    bool askToLeave();
    // A team button of a room whose players choose their team: 1 or 2.
    Q_INVOKABLE void joinTeam(int team);
    // The free-flying spectator camera, in place of a team, and out of it again.
    Q_INVOKABLE void spectate(bool on);
    // A scoreboard table's join button: once until the scoreboard shows again.
    Q_INVOKABLE void joinFromScoreboard(int team);
    // The operators' list for the local player's team (the pause menu's), a card chosen from it, and the items that
    // the signed-in account owns, which open the paid operators.
    Q_INVOKABLE void openOperators();
    Q_INVOKABLE bool chooseOperator(int id);
    Q_INVOKABLE void setOwnedItems(const QString& owned);
    // The settings screen over the match or the lobby: opened (its widgets made once a world) or closed, which
    // applies what was changed; a tab shown; a choice stepped forward or back; a slider moved; the profile saved and
    // applied; every setting back to its default.
    Q_INVOKABLE void openSettings(bool open);
    Q_INVOKABLE void showSettingsWindow(int index);
    Q_INVOKABLE void stepSetting(const QString& key, bool forward);
    Q_INVOKABLE void slideSetting(const QString& key, double value);
    Q_INVOKABLE void applySettings();
    Q_INVOKABLE void revertSettings();
    // The settings' view entry: 1 third person, else first person; applied at once, as the menu has no Apply.
    Q_INVOKABLE void setViewMode(int mode);
    // The kill streaks' loadout, opened from its button and closed by its Back; an ability equipped in its tier, or
    // taken out.
    Q_INVOKABLE void openLoadout(bool open);
    Q_INVOKABLE void selectAbility(int id);
    Q_INVOKABLE void equipAbility(int id);
    Q_INVOKABLE void unequipAbility(int id);

    bool pauseOpen() const { return _pauseOpen; }
    // The question that the pause menu asks before a leave, empty while it asks none.
    const QString& leaveQuestion() const { return _leaveQuestion; }
    QVariantMap operators() const { return _operators; }
    // Read out of the stage's world with the HUD, once the kill camera's state is known.
    void Read();

signals:
    void changed();
    void settingsChanged();

private:
    // In a server's match the room's menu holds the pause; false without one, where the match's own interface does.
    void Hook(zv_PauseMenu& pause);
    void ResumeMatch();
    bool SuicideInMatch();
    // A button of the pause menu pressed; false when its window has none of that name.
    bool PressPause(std::string_view key);
    // The room's menu of a server's match, with `playing` only while the joined player's match has not finished.
    zv_RoomMenu* RoomMenu(bool playing);
    void ReadSettings();
    void ReadLoadout();
    // The loadout's lists of the stage's world, made on first use.
    zv_KillStreakSelectorList* Selector();
    // An ability's change of the equipped set, told to the match's slots too.
    void AfterEquip();

    ShooterStage& _stage;
    bool _pauseOpen = false;
    // The round's or the match's finish showed at the last reading.
    bool _finishShown = false;
    QString _leaveQuestion;
    QVariantMap _pause, _levels, _operators;
    QVariantMap _settings{{"open", false}};
    bool _loadoutOpen = false;
    QVariantList _loadout;
    std::unique_ptr<zv_KillStreakSelectorList> _selector;
    World* _selectorWorld = nullptr;
};

// At the app's start, off a phone: the screen's mode that the settings keep is shown again on `window`, and the kept
// size is returned for the window's sideways frame, in which a match shows and the size was chosen. None while no mode
// or no size that still fits the screen is kept.
std::optional<QSize> ApplyKeptDisplay(Preferences& store, QWindow& window);

}  // namespace pelmix::shooter
