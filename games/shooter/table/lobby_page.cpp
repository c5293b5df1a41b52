#include "games/shooter/table/lobby_page.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "client/core/client_code.h"
#include "client/core/page_stack.h"
#include "client/core/profile_book.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/table/account_friend_list.h"
#include "games/shooter/table/stage_identity.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/preferences.h"
#include "platform/ui/qt_text.h"
#include "shooter/accounts/checkout.h"
#include "shooter/core/audio.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/engine/input.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/team_voice.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/master_qt/qt_master_http.h"
#include "shooter/net/keys.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/net/room_list_item.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {
namespace {

// The deployment's production settings beside the shooter's content; production is on wherever they say so.
std::optional<shooter::zv_ProductionNetworkConfig> ProductionConfig(const std::filesystem::path& content) {
    std::ifstream file(content / (std::string(shooter::zv_ProductionNetworkConfig::AssetName) + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return shooter::zv_ProductionNetworkConfig::FromJson(text.str());
}

// The game data's switch of the lobby's chat; on when the content does not say.
bool UsesLobbyChat(const std::filesystem::path& content) {
    std::ifstream file(content / "GameData.json");
    if (!file) return true;
    std::stringstream text;
    text << file.rdbuf();
    try {
        return shooter::zv_GameData::FromJson(JsonValue::Parse(text.str())).UseLobbyChat;
    } catch (const std::exception&) {
        return true;
    }
}

// How long the black cover of a room's flow takes to go: as the waiting room shows, and as a room is left.
constexpr double WaitingRoomLift = 0.4;
constexpr double LeftRoomLift = 0.5;

// The lobby's keys among the device's other settings.
std::string LobbyKey(const std::string& key) {
    return "zorv." + key;
}

}  // namespace

ShooterLobbyPage::ShooterLobbyPage(ClientCode& client, const std::filesystem::path& content)
    : ClientScreen(client, "shooterLobbyPage", ViewUrl("Pelmix.ShooterRoom", "ZorvLobbyView")),
      _production(ProductionConfig(content)),
      _http(std::make_unique<shooter::zv_QtMasterHttp>()),
      _master(*_http, _production),
      _useLobbyChat(UsesLobbyChat(content)),
      _regions(std::make_unique<shooter::zv_RegionSelector>(_master, static_cast<ILobbyPreferences&>(*this),
                                                            client.GetClock(), client.GetExecutor())),
      // Another region is the confirmation window's question first.
      ServersDropdown(
          std::make_unique<ZorvRegionSelector>(client.GetClock(), client.GetExecutor(), *_regions,
                                               [this](const std::string& text, std::function<void()> onYes) {
                                                   ShowConfirmationWindow(text, std::move(onYes));
                                               })),
      _content(ZorvLobbyContent::Load(content.string())),
      _ui(client.GetClock(), client.GetExecutor(), std::string(MainWindowName),
          {{.Name = "home", .isPersistent = true, .showTopMenu = true},
           {.Name = std::string(shooter::zv_LobbyUI::TopMenuName)},
           {.Name = "matchmaking", .showTopMenu = true},
           {.Name = "create room", .showTopMenu = true},
           {.Name = "loadouts", .hidePersistents = true, .playFadeInOut = true},
           {.Name = "customizer", .hidePersistents = true, .playFadeInOut = true},
           {.Name = "emblems", .hidePersistents = true, .playFadeInOut = true},
           {.Name = "operators", .hidePersistents = true, .playFadeInOut = true},
           {.Name = std::string(ShopWindow), .hidePersistents = true, .playFadeInOut = true},
           {.Name = std::string(BattlePassWindow), .hidePersistents = true, .playFadeInOut = true},
           {.Name = std::string(WaitingRoomWindow), .hidePersistents = true}},
          {{"kicked"}, {"ping kick"}, {"afk kick"}}),
      _offline(std::make_unique<ShooterOfflineMatchPage>(client, content)) {
    Clock& clock = client.GetClock();
    Executor& executor = client.GetExecutor();
    client.AddOverlay(_levelUp);
    // The page stands before its user signs in, so nothing of his is known yet: each phone draws its own names of rooms
    // and public rooms, which two phones must not share.
    const uint64_t seed = Random::FromEntropy().NextUInt64();
    _quorlen = std::make_unique<shooter::zv_Quorlen>(static_cast<IQuorlenLobby&>(*this), _content->Data,
                                                     _content->Quorlen, clock, executor, Random(seed + 2));
    _quorlen->UI().PlaySound = [this](const std::string& sound) { _client.PlaySound(sound); };
    _matchmaking = std::make_unique<ZorvMatchmakingPanel>(clock, executor, *_quorlen);
    const shooter::LobbySettings defaults;
    _roomForm = std::make_unique<zv_LobbyRoomCreatorUI>(
        clock, executor, _content->Data, std::vector<int>(defaults.MaxPing.begin(), defaults.MaxPing.end()),
        defaults.DefaultRoomPrefix, Random(seed + 3), [this](shooter::ZORVRoomInfo room) { CreateRoom(room); });
    _roomForm->SetContentFolder(_contentFolder = content.string());
    _matchmaking->SetContentFolder(_contentFolder);
    ILobbyPreferences& store = *this;
    _loadouts = std::make_unique<ShooterLoadoutScreen>(clock, executor, *_content, store, Account(), "Zorv");
    _classDropdown = std::make_unique<shooter::zv_LoadoutDropdown>(_content->Classes, store, "Zorv");
    _classDropdown->onPlayerClassChanged = [this](shooter::PlayerClass value) {
        Log::Info("[Lobby] The player fights as {}.", shooter::PlayerClassName(value));
        emit changed();
    };
    _customizer = std::make_unique<ShooterCustomizerScreen>(clock, executor, *_content, store, Account(), "Zorv",
                                                            Random(seed + 4));
    _emblems = std::make_unique<ZorvEmblemScreen>(clock, executor, *_content, Account());
    _waitingRoom = std::make_unique<ShooterWaitingRoomPanel>(clock, executor, *_content, _contentFolder);
    MakeOperators(content);
    for (const int entry : {0, 2, 9, PlayEntry}) SetActiveAddonObject(entry, true);
    MakeWindows();
    _offline->AttachLobby(*_content, [score = Account().Score] { return score ? score() : 0; });
    _offline->MatchCredited = [this](int scoreGained) { TakeMatchScore(scoreGained); };
    // Back from offline play, the lobby is seen again.
    connect(_offline.get(), &Screen::activeChanged, this, [this] {
        if (_offline->IsActive()) return;
        _idleCheck.reset();
        // The level that the match took him to, which waited for its end.
        if (_levelWaits) CheckNewLevel();
        // The lobby's music again, after a match of the phone's own.
        if (auto* audio =
                _stage && !_stage->onMap() ? shooter::zv_AudioController::Instance(*_stage->world()) : nullptr)
            audio->PlayBackground();
        if (!_blackCover) return;
        _blackCover = false;
        if (_blackScreenFader) _blackScreenFader->FadeOut();
        emit changed();
    });
}

void ShooterLobbyPage::MakeWindows() {
    _windowScreens = {{"matchmaking", _matchmaking.get()},
                      {"create room", _roomForm.get()},
                      {"loadouts", _loadouts.get()},
                      {"customizer", _customizer.get()},
                      {"emblems", _emblems.get()},
                      {"operators", _operators.get()},
                      {std::string(WaitingRoomWindow), _waitingRoom.get()}};
    std::erase_if(_windowScreens, [](const auto& window) { return window.second == nullptr; });
    // A screen that closes itself, by its back or once its work is done, brings the home back.
    for (const auto& [name, screen] : _windowScreens) {
        connect(screen, &Screen::activeChanged, this, [this, name, screen] {
            if (!screen->IsActive() && _ui.currentWindow() == name) _ui.Home();
        });
    }
    _uiChanges = _ui.Changed.Subscribe([this] { ShowWindowScreens(); });
    _ui.InitialSetup();
}

void ShooterLobbyPage::ShowWindowScreens() {
    for (const auto& [name, screen] : _windowScreens) screen->SetActive(_ui.IsShown(name));
    ShowShopWindow();
    emit changed();
}

void ShooterLobbyPage::SetShopWindows(Screen* shop, std::function<void(int tab)> openTab) {
    if (_shop) disconnect(_shop, &Screen::activeChanged, this, nullptr);
    _shop = shop;
    _openShopTab = std::move(openTab);
    _shopTab = -1;
    emit changed();
    if (!_shop) return;
    // The shop closed by its own back: the lobby's home again, when a window of the lobby had opened it.
    connect(_shop, &Screen::activeChanged, this, [this] {
        if (_shop->IsActive() || _shopTab < 0) return;
        _shopTab = -1;
        if (_ui.currentWindow() == ShopWindow || _ui.currentWindow() == BattlePassWindow) _ui.Home();
    });
}

// The shop at the tab of the lobby's window that shows, the pass's or the items'; another window of the lobby closes
// the shop that one of its windows opened.
void ShooterLobbyPage::ShowShopWindow() {
    if (!_shop) return;
    const int tab = _ui.IsShown(BattlePassWindow) ? 1 : _ui.IsShown(ShopWindow) ? 0 : -1;
    if (tab == _shopTab) return;
    const bool opened = _shopTab >= 0;
    _shopTab = tab;
    if (tab < 0) {
        if (opened && _shop->IsActive()) _shop->Hide();
        return;
    }
    if (_openShopTab) _openShopTab(tab);
    _shop->Show();
}

QStringList ShooterLobbyPage::ShownWindows() const {
    QStringList shown;
    for (const std::string& name : _ui.ShownWindows()) shown.push_back(ToQt(name));
    return shown;
}

// The operators a team may spawn as, each checked against the signed-in account's level and purchases.
void ShooterLobbyPage::MakeOperators(const std::filesystem::path& content) {
    auto data = shooter::zv_PlayerSelectorData::Load(content.string());
    if (!data) return Log::Warning("[Lobby] The shooter's content has no operators: the lobby shows none.");
    // The operators screen is the lobby's only when the operators are chosen in the lobby.
    SetActiveAddonObject(OperatorsEntry, data->PlayerSelectorMode == shooter::PSType::InLobby);
    const std::filesystem::path templates = content / "templates";
    auto read = std::make_shared<std::map<std::string, JsonValue>>();
    _operators = std::make_unique<zv_PlayerSelectorLobby>(
        _client.GetClock(), _client.GetExecutor(), std::move(*data), _operatorStore,
        [this] {
            const ZorvLobbyAccount account = Account();
            return shooter::OperatorAccess{.Level = _content->LevelOf(account.Score()),
                                           .OwnedItems = account.OwnedItems()};
        },
        std::array{_content->Data.Team1Name, _content->Data.Team2Name},
        [templates, read](const std::string& name) -> const JsonValue* {
            if (const auto found = read->find(name); found != read->end()) return &found->second;
            std::ifstream file(templates / (name + ".json"));
            if (!file) return nullptr;
            std::stringstream text;
            text << file.rdbuf();
            try {
                return &read->emplace(name, JsonValue::Parse(text.str())).first->second;
            } catch (const std::exception&) {
                return nullptr;
            }
        });
}

ShooterLobbyPage::~ShooterLobbyPage() {
    _offline.reset();
    // What the friend list still sends goes before the list's world.
    _friendChanges.reset();
    if (_waitingRoom) _waitingRoom->Attach(nullptr, nullptr, {});
    if (_stage && _stage->world() && _cardOnReset) {
        _stage->world()->Service<shooter::zv_EventHandler>().onRoomPropertiesReset.Remove(_cardOnReset);
    }
}

void ShooterLobbyPage::AttachChat(chat::ChatClient* client) {
    if (_chat) _chat->Disconnect();
    // The view lets go of the panel before it goes.
    auto panel = std::move(_chatPanel);
    emit changed();
    if (panel) panel.release()->deleteLater();
    _chat.reset();
    if (!client || !_useLobbyChat) return;
    _chat = std::make_unique<chat::zv_LobbyChat>(*client, shooterroom::Descriptor().LobbyChannels);
    _chat->NickName = ToStd(PlayerNameText);
    _chatPanel = std::make_unique<ZorvLobbyChatPanel>(_client.GetClock(), _client.GetExecutor(), *_chat);
    if (IsActive()) _chatPanel->Show();
    emit changed();
}

void ShooterLobbyPage::back() {
    if (!IsActive()) return;
    const PageStack& pages = _client.Pages();
    if (!pages.PageList.empty() && pages.PageList.back() == pages.PageOf(this)) return _client.Back();
    Hide();
}

void ShooterLobbyPage::toggleRegions() {
    _regionsOpen = !_regionsOpen;
    _regionsOpen ? ServersDropdown->Show() : ServersDropdown->Hide();
    emit changed();
}

std::string ShooterLobbyPage::AccountKey() const {
    return _account ? _account->AccountKey() : std::string();
}

void ShooterLobbyPage::MakeLobby() {
    if (_session) return;
    _stage = std::make_unique<shooter::ShooterStage>();
    IdentifyStage(*_stage, _client);
    _stage->prepare(_client.MyProfile.Name.Str(), ToQt(_contentFolder), _client.MyId());
    _session = _stage->session();
    // The settings screen over the lobby writes to the device's store, as the matches do.
    shooter::SetPreferences(*_stage->world(),
                            std::shared_ptr<shooter::Preferences>(std::shared_ptr<void>(), &_operatorStore));
    // The match servers let in the app's users alone: each registration carries a fresh ticket.
    _session->Lobby.SetTicketSource(
        [this](std::function<void(const std::string&)> done) { return _client.RequestTicket(std::move(done)); });
    _session->Lobby.SetAccountKeySource([this] { return AccountKey(); });
    WatchKicks(_session->Network);
    // The matches played from here talk in their sides' channels as a handed-off one does.
    if (_teamVoice) {
        auto& voice = _stage->world()->Service<shooter::zv_ZorvTeamVoice>();
        voice.Link = _teamVoice;
        voice.ListenForGrants(_session->Network);
        _session->Callbacks.LeftRoom.push_back([&voice] { voice.OnMatchLeft(); });
    }
    // The Play panel that waits for a second player closes as he enters; a room left ends its search.
    _session->Callbacks.PlayerEnteredRoom.push_back(
        [this](const shooter::PlayerPtr& player) { _quorlen->OnPlayerEntered(player && player->IsLocal); });
    _session->Callbacks.LeftRoom.push_back([this] { _quorlen->OnRoomFailed(); });
    // A room left lifts the cover of its flow.
    _session->Callbacks.LeftRoom.push_back([this] { LiftRoomCover(LeftRoomLift); });
    // The waiting room shown lifts the cover of the way in; its move to the map raises it again before the map loads,
    // and the match shown lifts it.
    _waitingRoom->Attach(
        _session, _stage->waitingRoom(),
        [this](bool active) {
            if (active) {
                LiftRoomCover(WaitingRoomLift);
                _ui.ChangeWindow(std::string(WaitingRoomWindow));
            } else if (_ui.currentWindow() == WaitingRoomWindow) {
                _ui.Home();
            }
        },
        [this](double seconds, std::function<void()> covered) { RaiseRoomCover(seconds, std::move(covered)); });
    // Others' kill cameras draw the card again after each reset of the room's properties.
    _cardOnReset = _stage->world()->Service<shooter::zv_EventHandler>().onRoomPropertiesReset.Add([this] {
        if (_session->Lobby.HasJoinedLobbyRoom()) PublishCard();
    });
    MakeLobbyPieces();
    _lobby = std::make_unique<shooter::zv_Lobby>(*_session, _production, _master, _client.GetClock(),
                                                 _client.GetExecutor(), static_cast<ILobbyScreens&>(*this),
                                                 static_cast<ILobbyPreferences&>(*this), shooter::LobbySettings{});
}

// The lobby's interface pieces in its world, beside the scenes its rooms load: the loading cover, the confirmation
// window, the black screen's fader, and the account's friends as the world's friend list.
void ShooterLobbyPage::MakeLobbyPieces() {
    shooter::World& world = *_stage->world();
    shooter::GameObject& pieces = world.CreateObject("LobbyUI");
    world.MoveToScene(pieces, 0);
    _cover = &pieces.AddComponent<shooter::zv_LobbyLoadingScreen>();
    _confirmationWindow = &pieces.AddComponent<shooter::zv_ConfirmationWindow>();
    _friendChanges = std::make_unique<Scope>(_client.GetClock(), _client.GetExecutor());
    pieces.AddComponent<ZorvAccountFriendList>([this] { return _account; }, *_friendChanges,
                                               _content->Data.MaxFriendsAdded);
    shooter::GameObject& fader = world.CreateObject("BlackScreenFader");
    fader.SetParent(&pieces, false);
    fader.SetActive(false);
    _blackScreenFader = &fader.AddComponent<shooter::zv_CanvasGroupFader>();
    _blackScreenFader->Alpha = 0;
    _blackScreenFader->duration = static_cast<float>(BlackCoverFadeMs()) / 1000;
}

bool ShooterLobbyPage::CoverShown() const {
    return _cover && _cover->Shown;
}

double ShooterLobbyPage::CoverAlpha() const {
    return _cover && _cover->Shown ? _cover->Alpha : 0;
}

QString ShooterLobbyPage::CoverText() const {
    return _cover ? ToQt(_cover->loadingText) : QString();
}

bool ShooterLobbyPage::CoverBottom() const {
    return _cover && _cover->bottomAnimator.show;
}

double ShooterLobbyPage::BlackCoverAlpha() const {
    return _blackScreenFader && _blackScreenFader->Object().ActiveSelf() ? _blackScreenFader->Alpha : 0;
}

// What the lobby's pieces show, read after each frame of its world: their fades move frame by frame.
void ShooterLobbyPage::ReadPieces() {
    const std::tuple shown{CoverShown(), CoverAlpha(), CoverBottom(), BlackCoverAlpha()};
    if (std::exchange(_piecesShown, shown) != shown) emit changed();
}

// Each time the lobby opens: the player's name, why he came back from his room, and the level he reached since.
void ShooterLobbyPage::LoadSettings() {
    TakePlayerName();
    ShowKickPopups();
    CheckNewLevel();
}

void ShooterLobbyPage::OnShown() {
    MakeLobby();
    // The lobby sounds as the player's stored options want it, also those that a match changed meanwhile.
    shooter::zv_ZORV::Settings(*_stage->world()).ApplySettings(*_stage->world(), 0, true);
    LoadSettings();
    // The master counts this phone among the lobby's players while its widget asks.
    if (!_statistics) {
        _statistics = std::make_unique<shooter::zv_RealtimeStatistics>(_master, _client.GetClock(),
                                                                       _client.GetExecutor(), _client.MyId());
        _statistics->Nick = [this] { return _session ? _session->Network.NickName() : std::string(); };
        _statisticsPanel =
            std::make_unique<ZorvLobbyStatistics>(_client.GetClock(), _client.GetExecutor(), *_statistics);
        emit changed();
    }
    _statisticsPanel->Show();
    if (_chatPanel) _chatPanel->Show();
    _frames = _client.Frames().Subscribe([this](double seconds) {
        // A match that shows runs its stage by itself.
        if (!_stage->running()) _stage->frame(seconds);
        ReadPieces();
        if (_idleCheck && _idleCheck->Frame(seconds)) _session->Network.OnAFKKick();
        if (const bool joined = _session->Lobby.HasJoinedLobbyRoom(); joined != std::exchange(_wasJoined, joined)) {
            if (joined) OnJoined();
        }
        CheckPasswordAnswer();
        CheckJoinAnswer();
        CheckRoomMatch();
    });
    if (!std::exchange(_started, true)) return _lobby->Start();
    if (_chat && _lobbyReady) _chat->Connect();
}

// The lobby's chat leaves its channels with the lobby, as before a match.
void ShooterLobbyPage::OnHidden() {
    // Nobody waits in a room that his lobby no longer shows.
    if (_session && _session->Network.InRoom() && !_offline->IsActive() && !_stage->running()) {
        _session->Network.LeaveRoom();
    }
    _frames = {};
    // Its world stands still until it shows again, and its music is not heard meanwhile; a room's match that its
    // stage plays sounds on.
    if (_stage && !_stage->running() && !_stage->onMap()) {
        _stage->world()->Service<shooter::SoundSystem>().SetPaused(true);
    }
    // A lobby closed under its fading cover loads no level.
    if (_blackScreenFader) {
        _blackScreenFader->StopAllRoutines();
        _blackScreenFader->SetAlpha(0);
        _blackScreenFader->Object().SetActive(false);
    }
    _blackCover = false;
    _roomCover = false;
    _joining.reset();
    ShowEmptyLoading(false);
    if (_statisticsPanel) _statisticsPanel->Hide();
    if (_regionsOpen) toggleRegions();
    if (_chatPanel) _chatPanel->Hide();
    if (_chat) _chat->Disconnect();
}

// The lobby's loading cover over everything, with the lobby's words of what it does.
void ShooterLobbyPage::ShowLoading(std::string_view text) {
    _loading = true;
    _status = QString::fromUtf8("در حال اتصال به سرور بازی…");
    if (_cover) _cover->SetActive(true).SetText(std::string(text));
    ReadPieces();
    emit changed();
}

// The cover goes after that delay, fading out.
void ShooterLobbyPage::HideLoading(double afterSeconds) {
    _loading = false;
    if (_cover && _cover->Shown) _cover->HideIn(static_cast<float>(afterSeconds), true);
    emit changed();
}

// The lobby is connected: its chat comes with it.
void ShooterLobbyPage::ShowMainWindow() {
    _loading = false;
    _status.clear();
    _lobbyReady = true;
    if (_chat && IsActive()) _chat->Connect();
    emit changed();
}

// The lobby could not reach its server: the player is asked whether to try again, or told why it will not.
void ShooterLobbyPage::ShowConnectionPopup(const std::string& text, std::function<void()> retry) {
    _loading = false;
    _status = QString::fromUtf8("سرور بازی در دسترس نیست");
    if (text == shooter::zv_LiteNetLobby::SessionReplacedReason)
        ShowOverAllMessage("این حساب در دستگاه دیگری وارد بازی شد و این اتصال بسته شد.");
    else if (retry)
        connectionPopupMessage("اتصال به سرور بازی برقرار نشد. دوباره تلاش شود؟", std::move(retry));
    else
        ShowOverAllMessage("اتصال به سرور بازی برقرار نشد.");
    emit changed();
}

void ShooterLobbyPage::ShowConfirmationWindow(const std::string& text, std::function<void()> onYes,
                                              std::function<void()> onNo) {
    Ask({.Text = ToQt(text), .OnYes = std::move(onYes), .OnNo = std::move(onNo)});
}

void ShooterLobbyPage::connectionPopupMessage(const std::string& text, std::function<void()> retry) {
    Ask({.Text = ToQt(text),
         .OnYes = std::move(retry),
         .AcceptText = QString::fromUtf8("تلاش دوباره"),
         .CancelText = QString::fromUtf8("بستن")});
}

// The question goes into the lobby's confirmation window; one still open is cancelled first. A question asked while
// an answer runs waits for the window to close.
void ShooterLobbyPage::Ask(Confirmation question) {
    if (!_confirmationWindow) {
        Log::Warning("[Lobby] A question before the lobby has its window: {}", ToStd(question.Text));
        if (question.OnNo) question.OnNo();
        return;
    }
    if (_answering) {
        _nextQuestion = std::move(question);
        return;
    }
    if (_confirmationWindow->Shown) answerConfirmation(false);
    _cancelText = question.CancelText;
    _confirmationWindow->SetConfirmationText(ToStd(question.AcceptText));
    _confirmationWindow->AskConfirmation(ToStd(question.Text), std::move(question.OnYes), std::move(question.OnNo));
    emit changed();
}

QString ShooterLobbyPage::ConfirmationText() const {
    return _confirmationWindow && _confirmationWindow->Shown ? ToQt(_confirmationWindow->descriptionText) : QString();
}

bool ShooterLobbyPage::ConfirmationCanAccept() const {
    return _confirmationWindow && _confirmationWindow->Shown && _confirmationWindow->callback;
}

QString ShooterLobbyPage::AcceptText() const {
    return _confirmationWindow && !_confirmationWindow->confirmationTextTMP.empty()
               ? ToQt(_confirmationWindow->confirmationTextTMP)
               : QString::fromUtf8("بله");
}

QString ShooterLobbyPage::CancelText() const {
    return !_cancelText.isEmpty() ? _cancelText : QString::fromUtf8("خیر");
}

// The offline level's own fade rules the cover while it runs.
void ShooterLobbyPage::FadeCover(bool in, double seconds) {
    if (!in) {
        if (!_blackCover) LiftRoomCover(seconds);
        return;
    }
    RaiseRoomCover(seconds, {});
}

// Where there is no cover to raise, or one stands whole already, nothing is waited for. A cover that rises is told
// whole after the lobby's frame that made it so, which the player sees: the world's further steps of that frame would
// otherwise load the map under a cover that nobody saw whole. A lobby closed meanwhile tells nothing.
void ShooterLobbyPage::RaiseRoomCover(double seconds, std::function<void()> covered) {
    const bool whole =
        _roomCover && _blackScreenFader && _blackScreenFader->Object().ActiveSelf() && _blackScreenFader->Alpha >= 1;
    if (!_blackScreenFader || _blackCover || whole) {
        if (covered) covered();
        return;
    }
    _roomCover = true;
    _blackScreenFader->FadeIn(static_cast<float>(seconds), [this, covered = std::move(covered)] {
        if (covered) ShownScope().After({}, covered);
    });
    ReadPieces();
    emit changed();
}

// A cover that stands whole fades away over those seconds; one still rising, or none to wait for, goes at once.
void ShooterLobbyPage::LiftRoomCover(double seconds) {
    if (!std::exchange(_roomCover, false) || !_blackScreenFader) return;
    if (!_joining) ShowEmptyLoading(false);
    if (seconds > 0 && _blackScreenFader->Alpha >= 1) {
        _blackScreenFader->FadeOut(static_cast<float>(seconds));
    } else {
        _blackScreenFader->StopAllRoutines();
        _blackScreenFader->SetAlpha(0);
        _blackScreenFader->Object().SetActive(false);
    }
    ReadPieces();
    emit changed();
}

void ShooterLobbyPage::ShowSeekingMatch(bool shown) {
    SeekingMatchUI = shown;
    emit changed();
}

void ShooterLobbyPage::answerConfirmation(bool yes) {
    // One answer a question: an answer's own action cannot answer it again.
    if (!_confirmationWindow || !_confirmationWindow->Shown || _answering) return;
    {
        const QScopedValueRollback answering(_answering, true);
        yes ? _confirmationWindow->Confirm() : _confirmationWindow->Cancel();
    }
    emit changed();
    if (_nextQuestion) Ask(std::move(*std::exchange(_nextQuestion, std::nullopt)));
}

void ShooterLobbyPage::ShowOverAllMessage(const std::string& text) {
    _message = ToQt(text);
    emit changed();
}

void ShooterLobbyPage::ShowEmptyLoading(bool show) {
    overAllEmptyLoading = show;
    emit changed();
}

void ShooterLobbyPage::AutoMatch() {
    if (_lobby) _lobby->AutoMatch();
}

void ShooterLobbyPage::LoadLocalLevel() {
    if (_blackCover || _offline->IsActive() || !_blackScreenFader) return;
    _blackCover = true;
    // The level loads once the fade is done, after the world's frame that ended it; a lobby closed meanwhile loads
    // none.
    _blackScreenFader->FadeIn(0, [this] { ShownScope().After({}, [this] { PlayLocalLevel(); }); });
    ReadPieces();
    emit changed();
}

void ShooterLobbyPage::PlayLocalLevel() {
    if (!_blackCover) return;
    const shooter::ZORVRoomInfo room = ShooterOfflineMatchPage::OfflineRoom(_content->Data);
    const std::string nick = Trim(NickName());
    if (_offline->Play(room, nick.empty() ? "Offline Player" : nick,
                       [this](shooter::ShooterStage& stage) { PrepareMatch(stage); })) {
        // The lobby's music fades as the match begins.
        if (auto* audio = shooter::zv_AudioController::Instance(*_stage->world())) audio->StopBackground();
        return;
    }
    _blackCover = false;
    _blackScreenFader->FadeOut();
    ShowOverAllMessage("بازی آفلاین روی این دستگاه آغاز نشد.");
}

void ShooterLobbyPage::PrepareMatch(shooter::ShooterStage& stage) {
    shooter::World& world = *stage.world();
    world.Service<shooter::zv_SpawnLoadout>().Equip = SpawnEquip();
    world.Service<shooter::zv_CustomizerSelection>().Lines = FittedGuns();
    KeepOperators(stage);
}

QVariantList ShooterLobbyPage::AddonsButtons() const {
    QVariantList shown;
    for (const bool active : _addons) shown.append(active);
    return shown;
}

void ShooterLobbyPage::SetActiveAddonObject(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(_addons.size())) return;
    _addons[static_cast<size_t>(index)] = active;
    emit changed();
}

void ShooterLobbyPage::WatchKicks(shooter::zv_RealtimeNetwork& network) {
    network.Preferences = this;
    network.OnKicked = [this, &network] {
        _kickMarks.PingKick |= std::exchange(network.hasPingKick, false);
        _kickMarks.AFKKick |= std::exchange(network.hasAFKKick, false);
        if (IsActive()) ShowKickPopups();
    };
}

void ShooterLobbyPage::ShowKickPopups() {
    for (const std::string& popup : shooter::TakeKickPopups(*this, _kickMarks)) _ui.ShowPopUpWindow(popup);
}

QString ShooterLobbyPage::PopupText() const {
    const std::string_view popup = _ui.PopUp();
    if (popup.empty()) return {};
    if (popup == "ping kick") return QString::fromUtf8("پینگ شما بیش از حدِ اتاق ماند و از بازی بیرون آمدید.");
    if (popup == "afk kick")
        return QString::fromUtf8("مدتی بی‌حرکت ماندید و از بازی بیرون آمدید.");
    return QString::fromUtf8("از اتاق بازی اخراج شدید.");
}

void ShooterLobbyPage::closePopup() {
    _ui.ClosePopUpWindow();
}

// This lobby speaks the shooter's own network unless its settings chose the realtime back end.
bool ShooterLobbyPage::UsesRealtimeBackend() const {
    return _lobby && _lobby->NetworkBackend() == shooter::zv_NetworkBackend::Realtime;
}

std::string ShooterLobbyPage::NickName() const {
    return _session ? _session->Network.NickName() : _client.MyProfile.Name.Str();
}

std::string ShooterLobbyPage::GetString(const std::string& key) const {
    return _client.Prefs().GetString(LobbyKey(key));
}

void ShooterLobbyPage::SetString(const std::string& key, const std::string& value) {
    _client.Prefs().SetString(LobbyKey(key), value);
}

}  // namespace pelmix
