// The shooter lobby's screens. Each shows a Qt-free object of `shooter/loadout` and hands it what the player does; the
// Parts' English texts stay as they are, the app's own words around them are Persian.
#pragma once

#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/async/timer.h"
#include "platform/ui/screen.h"
#include "shooter/accounts/user_record.h"
#include "shooter/economy/economy.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/emblems.h"
#include "shooter/loadout/lobby_rules.h"
#include "shooter/loadout/quorlen.h"
#include "shooter/loadout/summary.h"

namespace pelmix::shooter {
class ILobbyPreferences;
}

namespace pelmix {

// The lobby's content, read once from the shooter's content folder.
struct ZorvLobbyContent {
    shooter::zv_GameData Data;
    shooter::zv_QuorlenSettings Quorlen;
    shooter::zv_CustomizerData Customizer;
    shooter::zv_ClassManager Classes;
    shooter::zv_EmblemsDataBase Badges;
    shooter::zv_EconomyCatalogue Catalogue;
    std::vector<int> LevelScores;

    static std::unique_ptr<ZorvLobbyContent> Load(const std::string& folder);
    int LevelOf(int score) const;
};

// Who the player is to the lobby's screens: his account's number (empty for a guest), its meta data, level and
// items, and how a changed meta data reaches the account server.
struct ZorvLobbyAccount {
    std::function<std::string()> Owner;
    std::function<shooter::zv_UserMetaData*()> Meta;
    std::function<int()> Score;
    std::function<std::string()> OwnedItems;
    std::function<void(std::function<void(bool)>)> SaveMeta;
    // Buys an item by the account server's checkout and answers whether it was bought.
    std::function<void(shooter::ShopItemType, int, std::function<void(bool)>)> Buy;

    shooter::LoadoutAccess Access(const ZorvLobbyContent& content) const;
};

// The Play panel: the mode cards, the random card, and the search's window.
class ZorvMatchmakingPanel : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int window READ Window NOTIFY changed)
    Q_PROPERTY(QString state READ State NOTIFY changed)
    Q_PROPERTY(QString time READ Time NOTIFY changed)
    Q_PROPERTY(bool cancelShown READ CancelShown NOTIFY changed)
    Q_PROPERTY(QVariantList modes READ Modes CONSTANT)
    Q_PROPERTY(QString description READ Description NOTIFY changed)
    Q_PROPERTY(bool privateRoom READ PrivateRoom NOTIFY changed)

public:
    ZorvMatchmakingPanel(Clock& clock, Executor& executor, shooter::zv_Quorlen& quorlen,
                         const shooter::zv_GameData& data);

    int Window() const { return _quorlen.Window(); }
    QString State() const { return ToQt(_quorlen.StateText()); }
    QString Time() const { return ToQt(_quorlen.TimeText()); }
    bool CancelShown() const { return _quorlen.CancelShown(); }
    QVariantList Modes() const { return _modes; }
    QString Description() const { return _description; }
    bool PrivateRoom() const { return _quorlen.PrivateRooms; }

    Q_INVOKABLE void pick(int mode) { _quorlen.FindMatchForGameMode(static_cast<shooter::GameMode>(mode)); }
    Q_INVOKABLE void random() { _quorlen.PlayRandomMode(); }
    Q_INVOKABLE void cancel() { _quorlen.CancelMatchmaking(); }
    Q_INVOKABLE void preview(int mode);
    Q_INVOKABLE void setPrivateRoom(bool on);

protected:
    void OnShown() override { _quorlen.SetActive(true); }
    void OnHidden() override;

private:
    shooter::zv_Quorlen& _quorlen;
    QVariantList _modes;
    QString _description;
    Subscription _changes;
};

// The room form: map, mode and the mode's options, the name and the password.
class ZorvRoomFormPanel : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList maps READ Maps NOTIFY changed)
    Q_PROPERTY(QStringList modes READ Modes NOTIFY changed)
    Q_PROPERTY(QStringList players READ Players NOTIFY changed)
    Q_PROPERTY(QStringList goals READ Goals NOTIFY changed)
    Q_PROPERTY(QStringList times READ Times NOTIFY changed)
    Q_PROPERTY(QStringList pings READ Pings NOTIFY changed)
    Q_PROPERTY(QVariantList chosen READ Chosen NOTIFY changed)
    Q_PROPERTY(QString mapName READ MapName NOTIFY changed)
    Q_PROPERTY(QString roomName READ RoomName NOTIFY changed)
    Q_PROPERTY(QString password READ Password NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ IsPrivate NOTIFY changed)
    Q_PROPERTY(bool bots READ Bots NOTIFY changed)
    Q_PROPERTY(bool friendlyFire READ FriendlyFire NOTIFY changed)

public:
    enum Choice { MapChoice, ModeChoice, PlayersChoice, GoalChoice, TimeChoice, PingChoice };
    Q_ENUM(Choice)

    ZorvRoomFormPanel(Clock& clock, Executor& executor, const shooter::zv_GameData& data, std::vector<int> pings,
                      std::string prefix, Random chance, std::function<void(shooter::ZORVRoomInfo)> create);

    QStringList Maps() const;
    QStringList Modes() const;
    QStringList Players() const;
    QStringList Goals() const;
    QStringList Times() const;
    QStringList Pings() const;
    QVariantList Chosen() const;
    QString MapName() const;
    QString RoomName() const { return ToQt(_roomName); }
    QString Password() const { return ToQt(_password); }
    bool IsPrivate() const { return _private; }
    bool Bots() const { return _bots; }
    bool FriendlyFire() const { return _friendlyFire; }

    Q_INVOKABLE void choose(int choice, int index);
    Q_INVOKABLE void setRoomName(const QString& name) { _roomName = ToStd(name); }
    Q_INVOKABLE void setPassword(const QString& password) { _password = ToStd(password); }
    Q_INVOKABLE void setPrivate(bool on);
    Q_INVOKABLE void setBots(bool on);
    Q_INVOKABLE void setFriendlyFire(bool on);
    Q_INVOKABLE void create();
    // The form as the lobby's room builder reads it.
    shooter::ZORVRoomInfo Room() const;

protected:
    void OnShown() override;

private:
    void Rebuild();

    const shooter::zv_GameData& _data;
    std::vector<int> _pingChoices;
    std::string _prefix;
    // A name left empty is drawn when the room is made.
    mutable Random _chance;
    std::function<void(shooter::ZORVRoomInfo)> _create;
    shooter::RoomFormChoices _form;
    std::array<int, 6> _chosen{};
    std::string _roomName, _password;
    bool _private = false, _bots = true, _friendlyFire = false;
};

// The class loadouts: the four classes, their slot cards, the weapon selector by gun type and the comparison.
class ZorvLoadoutScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList classes READ Classes CONSTANT)
    Q_PROPERTY(int currentClass READ CurrentClass NOTIFY changed)
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ Cards NOTIFY changed)
    Q_PROPERTY(int selectorSlot READ SelectorSlot NOTIFY changed)
    Q_PROPERTY(QString selectorTitle READ SelectorTitle NOTIFY changed)
    Q_PROPERTY(QStringList categories READ Categories NOTIFY changed)
    Q_PROPERTY(int category READ Category NOTIFY changed)
    Q_PROPERTY(QVariantList weapons READ Weapons NOTIFY changed)
    Q_PROPERTY(QVariantList compare READ Compare NOTIFY changed)
    Q_PROPERTY(QString compareCaption READ CompareCaption NOTIFY changed)
    Q_PROPERTY(QString previewGun READ PreviewGun NOTIFY changed)
    Q_PROPERTY(bool saveShown READ SaveShown NOTIFY changed)
    Q_PROPERTY(bool saving READ Saving NOTIFY changed)

public:
    ZorvLoadoutScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, shooter::ILobbyPreferences& store,
                      ZorvLobbyAccount account, std::string product);

    QStringList Classes() const;
    int CurrentClass() const { return static_cast<int>(_content.Classes.playerClass); }
    QString Title() const;
    QVariantList Cards() const;
    int SelectorSlot() const { return _selectorSlot; }
    QString SelectorTitle() const;
    QStringList Categories() const;
    int Category() const { return _category; }
    QVariantList Weapons() const;
    QVariantList Compare() const;
    QString CompareCaption() const;
    QString PreviewGun() const { return ToQt(_content.Data.GetWeapon(_previewGun).Name); }
    bool SaveShown() const { return _saveShown; }
    bool Saving() const { return _saving; }

    Q_INVOKABLE void changeClass(int value);
    Q_INVOKABLE void openSlot(int slot);
    Q_INVOKABLE void closeSelector();
    Q_INVOKABLE void showCategory(int index);
    Q_INVOKABLE void hover(int gunId);
    Q_INVOKABLE void choose(int gunId);
    Q_INVOKABLE void save();

protected:
    void OnShown() override;

private:
    std::vector<shooter::WeaponItemData> SelectorWeapons() const;
    shooter::zv_PlayerClassLoadout& Working();

    ZorvLobbyContent& _content;
    shooter::ILobbyPreferences& _store;
    ZorvLobbyAccount _account;
    std::string _product;
    int _selectorSlot = -1, _category = 0, _compareWith = -1, _previewGun = 0;
    std::vector<shooter::GunType> _categories;
    bool _saveShown = false, _saving = false;
};

// The weapon customiser: the guns, each gun's five slots, their lists and the gun turned in 3D.
class ZorvCustomizerScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList weapons READ Weapons NOTIFY changed)
    Q_PROPERTY(int weapon READ Weapon NOTIFY changed)
    Q_PROPERTY(QString weaponName READ WeaponName NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ Cards NOTIFY changed)
    Q_PROPERTY(int openSlot READ OpenSlot NOTIFY changed)
    Q_PROPERTY(QVariantList options READ Options NOTIFY changed)
    Q_PROPERTY(QStringList models READ Models NOTIFY changed)
    Q_PROPERTY(QString camo READ Camo NOTIFY changed)
    Q_PROPERTY(QString line READ Line NOTIFY changed)
    Q_PROPERTY(QString rounds READ Rounds NOTIFY changed)
    Q_PROPERTY(bool saved READ Saved NOTIFY changed)
    Q_PROPERTY(bool saving READ Saving NOTIFY changed)

public:
    ZorvCustomizerScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, shooter::ILobbyPreferences& store,
                         ZorvLobbyAccount account, std::string product, Random chance);

    QVariantList Weapons() const;
    int Weapon() const { return _weapon; }
    QString WeaponName() const;
    QVariantList Cards() const;
    int OpenSlot() const { return _openSlot; }
    QVariantList Options() const;
    QStringList Models() const;
    QString Camo() const;
    QString Line() const { return ToQt(shooter::zv_CustomizerData::CompileArray(_ids)); }
    QString Rounds() const;
    bool Saved() const { return _saved; }
    bool Saving() const { return _saving; }
    const shooter::AttachmentIds& Selection() const { return _ids; }

    Q_INVOKABLE void selectWeapon(int index);
    Q_INVOKABLE void open(int slot);
    Q_INVOKABLE void closeOptions() { _openSlot = -1, emit changed(); }
    Q_INVOKABLE void choose(int id);
    Q_INVOKABLE void randomize();
    Q_INVOKABLE void save();
    // A 3D button's node was picked: its slot's list opens.
    Q_INVOKABLE void pickNode(const QString& node);

protected:
    void OnShown() override;

private:
    bool CamoOpen(int globalCamo) const;
    std::vector<int> AvailableCamos() const;

    ZorvLobbyContent& _content;
    shooter::ILobbyPreferences& _store;
    ZorvLobbyAccount _account;
    std::string _product;
    Random _chance;
    int _weapon = 0, _openSlot = -1;
    shooter::AttachmentIds _ids{};
    bool _saved = true, _saving = false;
};

// Emblems and calling cards: the selector's cells, the action button and the checkout of a locked item.
class ZorvEmblemScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int kind READ Kind NOTIFY changed)
    Q_PROPERTY(QVariantList cells READ Cells NOTIFY changed)
    Q_PROPERTY(int selected READ Selected NOTIFY changed)
    Q_PROPERTY(QString actionText READ ActionText NOTIFY changed)
    Q_PROPERTY(bool actionShown READ ActionShown NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ ActionEnabled NOTIFY changed)
    Q_PROPERTY(QVariantMap emblem READ Emblem NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ Card NOTIFY changed)
    Q_PROPERTY(bool busy READ Busy NOTIFY changed)

public:
    ZorvEmblemScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, ZorvLobbyAccount account);

    int Kind() const { return static_cast<int>(_kind); }
    QVariantList Cells() const;
    int Selected() const { return _selected; }
    QString ActionText() const { return ToQt(Action().Text); }
    bool ActionShown() const { return _selected >= 0 && Action().Shown; }
    bool ActionEnabled() const { return !_busy && Action().Interactable; }
    QVariantMap Emblem() const;
    QVariantMap Card() const;
    bool Busy() const { return _busy; }

    Q_INVOKABLE void showKind(int kind);
    Q_INVOKABLE void select(int id);
    Q_INVOKABLE void act();
    // Fired after every equip, as the catalogue's badge update.
    std::function<void()> onBadgeUpdate;

    static QVariantMap EmblemLook(const shooter::EmblemData& emblem);
    static QVariantMap CardLook(const shooter::CallingCardData& card);

protected:
    void OnShown() override;

private:
    shooter::BadgeAction Action() const;
    int Equipped(shooter::BadgeKind kind) const;

    ZorvLobbyContent& _content;
    ZorvLobbyAccount _account;
    shooter::BadgeKind _kind = shooter::BadgeKind::Emblem;
    int _selected = -1;
    bool _busy = false;
};

// The end of a match: the level bar awarding the score, the unlocks, the statistics and the count back to the lobby.
class ZorvSummaryScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString matchInfo READ MatchInfo NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY changed)
    Q_PROPERTY(QString coins READ Coins NOTIFY changed)
    Q_PROPERTY(QString xp READ Xp NOTIFY changed)
    Q_PROPERTY(QString killDeath READ KillDeath NOTIFY changed)
    Q_PROPERTY(QString accuracy READ Accuracy NOTIFY changed)
    Q_PROPERTY(QString headShots READ HeadShots NOTIFY changed)
    Q_PROPERTY(QString bestWeapon READ BestWeapon NOTIFY changed)
    Q_PROPERTY(QString adopted READ Adopted NOTIFY changed)
    Q_PROPERTY(QString countdown READ Countdown NOTIFY changed)
    Q_PROPERTY(double bar READ Bar NOTIFY changed)
    Q_PROPERTY(QString award READ Award NOTIFY changed)
    Q_PROPERTY(QString relative READ Relative NOTIFY changed)
    Q_PROPERTY(int level READ Level NOTIFY changed)
    Q_PROPERTY(QString levelName READ LevelName NOTIFY changed)
    Q_PROPERTY(bool statsShown READ StatsShown NOTIFY changed)
    Q_PROPERTY(QVariantList unlocks READ Unlocks NOTIFY changed)

public:
    static constexpr Duration BarFill = 2s;
    static constexpr Duration BarStartWait = 2s;
    static constexpr Duration NewLevelWait = 700ms;

    ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content);

    // The collector's sums for the match that ended; the countdown starts.
    void Present(shooter::zv_Tessivar collector, const shooter::SummaryInput& input, std::string matchInfo);
    // The count reached 0 (or the player left): back to the lobby, which reads the account again.
    std::function<void()> LoadLobby;
    // The bar's sounds: "bar" with its pitch, "new-level".
    std::function<void(std::string_view sound, float pitch)> PlaySound;

    QString MatchInfo() const { return ToQt(_matchInfo); }
    QVariantList Rows() const;
    QString Coins() const { return ToQt("+" + std::to_string(_stats.CoinsGained)); }
    QString Xp() const { return ToQt("+" + std::to_string(_stats.ScoreGained)); }
    QString KillDeath() const { return ToQt(_stats.KillDeath); }
    QString Accuracy() const { return ToQt(_stats.Accuracy); }
    QString HeadShots() const { return ToQt(_stats.HeadShots); }
    QString BestWeapon() const { return ToQt(_stats.BestWeapon); }
    QString Adopted() const { return ToQt(_stats.AdoptedPlayer); }
    QString Countdown() const;
    double Bar() const { return _bar; }
    QString Award() const;
    QString Relative() const;
    int Level() const { return _barLevel + 1; }
    QString LevelName() const;
    bool StatsShown() const { return _statsShown; }
    QVariantList Unlocks() const;
    const shooter::SummaryStats& Stats() const { return _stats; }
    int Remaining() const { return _returnLobby; }
    Q_INVOKABLE void skip();

private:
    Task<> FillBar();

    const ZorvLobbyContent& _content;
    shooter::zv_Tessivar _collector;
    shooter::SummaryStats _stats;
    std::string _matchInfo;
    int _returnLobby = 10;
    Timer _countdown;
    double _bar = 0;
    int _barLevel = 0, _awarded = 0, _partial = 0, _needed = 0;
    bool _statsShown = false;
};

}  // namespace pelmix
