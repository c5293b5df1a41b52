#include "games/shooter/table/offline_match_page.h"

#include <algorithm>
#include <utility>

#include "client/core/client_code.h"
#include "games/shooter/table/bridge_bootstrap.h"
#include "games/shooter/table/stage_identity.h"
#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix {

ShooterOfflineMatchPage::ShooterOfflineMatchPage(ClientCode& client, std::filesystem::path content)
    : ClientScreen(client, "shooterOffline", ViewUrl("Pelmix.ShooterRoom", "ZorvOfflineMatchView")),
      _content(std::move(content)) {
    shooter::RegisterStageTypes();
}

ShooterOfflineMatchPage::~ShooterOfflineMatchPage() {
    _alive.reset();
    _collecting.reset();
    if (_stage) _stage->unload();
}

shooter::ZORVRoomInfo ShooterOfflineMatchPage::OfflineRoom(const shooter::zv_GameData& data) {
    shooter::ZORVRoomInfo room = shooter::zv_Lobby::OfflineRoom(shooter::LobbySettings{});
    const auto& modes = data.gameModes;
    auto mode = std::ranges::find_if(
        modes, [&](const shooter::GameModeSettings& m) { return m.isEnabled && m.gameMode == room.gameMode; });
    if (mode == modes.end()) {
        mode = std::ranges::find_if(modes,
                                    [](const shooter::GameModeSettings& m) { return m.isEnabled && m.supportBots; });
    }
    const shooter::GameModeSettings ordinary;
    const shooter::GameModeSettings& limits = mode != modes.end() ? *mode : ordinary;
    if (!limits.timeLimits.empty()) room.time = limits.timeLimits.front();
    if (!limits.GameGoalsOptions.empty()) room.goal = limits.GameGoalsOptions.front();
    return room;
}

void ShooterOfflineMatchPage::AttachLobby(const ZorvLobbyContent& content, std::function<int()> accountScore) {
    _lobbyContent = &content;
    _accountScore = std::move(accountScore);
    _summary = std::make_unique<zv_TessivarUI>(_client.GetClock(), _client.GetExecutor(), content);
    // Its count or its button ends the match, which brings the lobby back.
    _summary->LoadLobby = [this] {
        _client.GetExecutor().Post([this, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock()) Hide();
        });
    };
    _summarySounds.Wire(*_summary, [this] { return _stage ? _stage->world() : nullptr; });
    _client.AddOverlay(*_summary);
}

bool ShooterOfflineMatchPage::Play(const shooter::ZORVRoomInfo& room, const std::string& nick,
                                   const std::function<void(shooter::ShooterStage&)>& prepare) {
    End();
    auto stage = std::make_unique<shooter::ShooterStage>();
    IdentifyStage(*stage, _client);
    if (!stage->host(room, nick, QString::fromStdString(_content.string()))) {
        Log::Warning("[Lobby] The offline room on {} could not be hosted.", room.sceneName);
        stage->unload();
        return false;
    }
    if (prepare) prepare(*stage);
    // The host stands in for the account's server: the player's level in the match, his rank in the pause menu among
    // it, is the account's, which nothing else of an offline room writes on him.
    if (const shooter::PlayerPtr me = stage->session()->Network.LocalPlayer()) {
        shooter::PropertyTable account;
        account.Set(std::string(shooter::Keys::TotalScoreKey), _accountScore ? _accountScore() : 0);
        stage->session()->Network.SetPlayerProperties(me, account);
    }
    _alive = std::make_shared<bool>(true);
    // The match is over for the player once his room is gone: he left it by the menu, or the room closed after the
    // match's end, unless its summary is up, which counts to the lobby itself. Both come from inside the match's own
    // call: the world goes after it has returned.
    const auto end = [this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock() || (_summary && _summary->IsActive())) return;
        _client.GetExecutor().Post([this, alive] {
            if (alive.lock()) Hide();
        });
    };
    stage->session()->Callbacks.LeftRoom.push_back(end);
    connect(stage.get(), &shooter::ShooterStage::framed, this, [this, end] {
        if (_stage && !_stage->session()->RoomState.CurrentRoom()) end();
    });
    _stage = std::move(stage);
    if (_summary) {
        shooter::World& world = *_stage->world();
        shooter::zv_ShooterSession* session = _stage->session();
        // Nothing of an offline match reaches the account: the level bar starts where the account stands and
        // gains nothing.
        _collecting = InstallMatchCollector(
            world, *session, [this] { FetchSummary(); },
            [this] {
                if (IsActive()) _summary->ShowSummary();
            },
            [this] { return _accountScore ? _accountScore() : 0; });
    }
    _stage->SetLandscape(true);
    _stage->setRunning(true);
    Log::Info("[Lobby] Offline room on {} with bots, as {}, {} s to {}.", room.sceneName, nick, room.time, room.goal);
    emit changed();
    Show();
    return true;
}

void ShooterOfflineMatchPage::ShowRoomMatch(shooter::ShooterStage& stage) {
    End();
    _borrowed = &stage;
    _credited = true;
    _alive = std::make_shared<bool>(true);
    // The room's match is over for this page once its map is gone: the player left the room, it closed, or the match
    // finished, whose summary, when it shows, counts back to the lobby itself.
    _borrowedFrames =
        connect(&stage, &shooter::ShooterStage::framed, this, [this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.lock() || !_borrowed || _borrowed->onMap() || (_summary && _summary->IsActive())) return;
            _client.GetExecutor().Post([this, alive] {
                if (alive.lock() && !(_summary && _summary->IsActive())) Hide();
            });
        });
    if (_summary) {
        _collecting = InstallMatchCollector(
            *stage.world(), *stage.session(), [this] { FetchSummary(); },
            [this] {
                if (IsActive()) _summary->ShowSummary();
            });
    }
    stage.SetLandscape(true);
    stage.setRunning(true);
    Log::Info("[Lobby] The room's match on {} is shown.", stage.levelName().toStdString());
    emit changed();
    Show();
}

void ShooterOfflineMatchPage::FetchSummary() {
    shooter::World* world = Stage() ? Stage()->world() : nullptr;
    shooter::zv_ShooterSession* session = Stage() ? Stage()->session() : nullptr;
    if (!_summary || !world || !session || !IsActive()) return;
    _summarySounds.Keep(*world);
    FinishedMatch match = ReadFinishedMatch(*session, *world);
    // The host's own player, whom the room's list may leave out, has his row.
    const shooter::PlayerPtr me = session->RoomState.LocalPlayer();
    if (me && std::ranges::none_of(match.Entries, &MatchResultEntry::IsLocal)) {
        match.Entries.push_back({.Name = me->NickName,
                                 .Kills = shooter::zv_Extensions::GetKills(*me),
                                 .Deaths = shooter::zv_Extensions::GetDeaths(*me),
                                 .Score = shooter::zv_Extensions::GetPlayerScore(*me),
                                 .IsLocal = true});
    }
    if (_credited) {
        FetchMatchSummary(*_summary, *_lobbyContent, match, *world, *session);
        _creditedScore = _summary->Stats().ScoreGained;
        return;
    }
    FetchMatchSummary(*_summary, *_lobbyContent, match, *world, *session,
                      {.Credited = false, .SavedTotalScore = _accountScore ? _accountScore() : 0});
}

void ShooterOfflineMatchPage::togglePause() {
    if (Stage()) Stage()->menus()->backKey();
}

bool ShooterOfflineMatchPage::TakeBack() {
    return Stage() && Stage()->menus()->backKey();
}

void ShooterOfflineMatchPage::OnHidden() {
    End();
}

void ShooterOfflineMatchPage::End() {
    _alive.reset();
    if (_summary) _summary->Hide();
    _summarySounds.Reset();
    _collecting.reset();
    if (_borrowed) {
        // The lobby keeps its stage: it stops here and leaves a room that it is still in.
        disconnect(_borrowedFrames);
        shooter::ShooterStage* stage = std::exchange(_borrowed, nullptr);
        stage->setRunning(false);
        stage->SetLandscape(false);
        if (shooter::zv_ShooterSession* session = stage->session(); session && session->Network.InRoom()) {
            session->Network.LeaveRoom();
        }
        emit changed();
    }
    _credited = false;
    if (const std::optional<int> score = std::exchange(_creditedScore, std::nullopt); score && MatchCredited) {
        MatchCredited(*score);
    }
    if (!_stage) return;
    _stage->unload();
    // The view lets go of the stage before it goes.
    auto going = std::move(_stage);
    emit changed();
    going.release()->deleteLater();
}

}  // namespace pelmix
