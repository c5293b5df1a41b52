// The shooter room's match settings: map, mode, time, goal, ping limit, friendly fire and bots, offered as the
// shooter's game data allows. It edits the room form's record and writes it back only when the player confirms.
#pragma once

#include <filesystem>
#include <optional>

#include "client/core/client_screen.h"
#include "client/lobby/create/room_maker.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"
#include "shooter/core/game_data.h"

namespace pelmix {

class ZorvRoomConfigPanel : public ClientScreen, public IShooterRoomConfigPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* maps READ Maps CONSTANT)
    Q_PROPERTY(int mapIndex READ MapIndex NOTIFY changed)
    Q_PROPERTY(QString mapName READ MapName NOTIFY changed)
    Q_PROPERTY(QString modeText READ ModeText NOTIFY changed)
    Q_PROPERTY(QString timeText READ TimeText NOTIFY changed)
    Q_PROPERTY(QString goalText READ GoalText NOTIFY changed)
    Q_PROPERTY(QString pingText READ PingText NOTIFY changed)
    Q_PROPERTY(bool friendlyFire READ FriendlyFire NOTIFY changed)
    Q_PROPERTY(bool bots READ Bots NOTIFY changed)
    Q_PROPERTY(bool botsShown READ BotsShown NOTIFY changed)
    Q_PROPERTY(QString summary READ Summary NOTIFY changed)

public:
    static constexpr int PingOptions[] = {100, 200, 500, 1000};
    static constexpr int DefaultPing = 500;
    static constexpr int TimeWithoutLimits = 600;

    // Reads the shooter's game data from `contentFolder` when it first opens.
    ZorvRoomConfigPanel(ClientCode& client, std::filesystem::path contentFolder);

    void Open(ZorvRoomConfig& config, int capacity) override;
    // Reads the game data from there at the next opening.
    void SetContentFolder(std::filesystem::path folder);
    void CloseImmediate() override { Hide(); }

    KeyedListModel* Maps() { return &_mapRows; }
    int MapIndex() const { return _mapIndex; }
    QString MapName() const;
    QString ModeText() const;
    QString TimeText() const;
    QString GoalText() const;
    QString PingText() const;
    bool FriendlyFire() const { return _friendlyFire; }
    bool Bots() const { return _bots; }
    bool BotsShown() const;
    QString Summary() const;

    Q_INVOKABLE void Confirm();
    Q_INVOKABLE void Cancel() { Hide(); }
    Q_INVOKABLE void SelectMap(int index);
    Q_INVOKABLE void StepMode(int delta);
    Q_INVOKABLE void StepTime(int delta);
    Q_INVOKABLE void StepGoal(int delta);
    Q_INVOKABLE void StepPing(int delta);
    Q_INVOKABLE void SetFriendlyFire(bool on);
    Q_INVOKABLE void SetBots(bool on);
    // The card that a drag of the carousel settles on, `cards` from the first at `position`; it becomes the map.
    Q_INVOKABLE void DragEnded(double position);

    // The choices were written into the record.
    Event<> Confirmed;

private:
    struct MapRow {
        QString Key;
        QString Name;
        QString Preview;
    };

    bool LoadGameData();
    void ReadFromConfig(const ZorvRoomConfig& config);
    void RebuildModesForCurrentMap(bool resetMode);
    void ClampModeDependentIndices();
    void WriteToConfig(ZorvRoomConfig& config) const;
    const shooter::MapInfo* CurrentMap() const;
    const shooter::GameModeSettings* CurrentMode() const;

    std::filesystem::path _contentFolder;
    std::optional<shooter::zv_GameData> _gameData;
    std::vector<shooter::MapInfo> _maps;
    std::vector<shooter::GameModeSettings> _enabledModes;
    std::vector<const shooter::GameModeSettings*> _modesForMap;
    int _mapIndex = 0, _modeIndex = 0, _timeIndex = 0, _goalIndex = 0, _pingIndex = 2;
    bool _friendlyFire = false, _bots = false;
    int _roomCapacity = 10;
    ZorvRoomConfig* _target = nullptr;
    ListModel<MapRow> _mapRows{{"key", &MapRow::Key}, {"name", &MapRow::Name}, {"preview", &MapRow::Preview}};
};

// The mode's name and the unit of its goal as the panel shows them.
QString ModeNameFa(const shooter::GameModeSettings& mode);
QString GoalNameFa(const shooter::GameModeSettings& mode);
// A mode's options in rising order; one time of ten minutes for a mode without any.
std::vector<int> SortedTimes(const shooter::GameModeSettings& mode);
std::vector<int> SortedGoals(const shooter::GameModeSettings& mode);

}  // namespace pelmix
