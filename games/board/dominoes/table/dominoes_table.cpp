#include "games/board/dominoes/table/dominoes_table.h"

#include <algorithm>

#include "client/core/client_code.h"

namespace pelmix::dominoes {
namespace {

constexpr float EndSeconds = 3;

}  // namespace

QString ToPersianNumber(int number) {
    QString text;
    for (const char digit : std::to_string(std::max(0, number))) text += QChar(0x06F0 + (digit - '0'));
    return text;
}

DominoesClientManager::DominoesClientManager(ClientCode& client)
    : GameTable(client, "dominoTable", ViewUrl("Pelmix.Dominoes", "DominoesBoard")),
      _hand{{"key", &TileRow::Key}, {"tileName", &TileRow::Name}, {"playable", &TileRow::Playable}},
      _line{{"order", &LaidRow::Order},
            {"leftPips", &LaidRow::Left},
            {"rightPips", &LaidRow::Right},
            {"isDouble", &LaidRow::Double}} {}

void DominoesClientManager::Draw(const AnyRecord& gameData) {
    if (const auto* d = gameData.As<ServerActionDataDomino>()) OnServerAction(*d);
}

void DominoesClientManager::Reset() {
    _clientId.clear();
    _roomId.clear();
    _near.clear();
    _far.clear();
    _holder.clear();
    _tiles.clear();
    _laid.clear();
    _ends = "--";
    _opponentTiles = _nearTiles = _thisClientScore = _otherClientScore = 0;
    _boneyard = -1;
    _thisPopup.clear();
    _otherPopup.clear();
    _turnState = 0;
    _order = 0;
    _gameEnded = false;
    _choosing.clear();
    Redraw();
}

// Lays a play text on the line as the player sees it, the left end on the left.
void DominoesClientManager::Lay(const std::string& play) {
    if (play.size() < 2) return;
    const char a = play[0], b = play[1];
    const bool right = play.size() < 3 || play[2] != 'L';
    LaidRow row{.Order = _order++, .Double = a == b};
    if (_laid.empty()) {
        row.Left = QChar(a);
        row.Right = QChar(b);
        _laid.push_back(row);
        _ends = {a, b};
        return;
    }
    if (right) {
        const char outer = _ends[1] == a ? b : a;
        row.Left = QChar(outer == a ? b : a);
        row.Right = QChar(outer);
        _ends[1] = outer;
        _laid.push_back(row);
    } else {
        const char outer = _ends[0] == a ? b : a;
        row.Left = QChar(outer);
        row.Right = QChar(outer == a ? b : a);
        _ends[0] = outer;
        _laid.push_front(row);
    }
}

void DominoesClientManager::OnServerAction(const ServerActionDataDomino& d) {
    if (d.Clients.size() != 2) return;
    const bool spectator = IsSpectator() || d.IsSpectatorData;
    if (_near.empty() || (d.ServerAction == ServerAction::SetTiles && _gameEnded)) {
        const bool second = !spectator && d.Clients[1].id == MyId();
        _near = d.Clients[second ? 1 : 0].id;
        _far = d.Clients[second ? 0 : 1].id;
        _roomId = d.RoomId;
    }
    const auto entry = [&](const std::string& id) { return std::ranges::find(d.Clients, Text(id), &ClientData::id); };
    const auto near = entry(_near), far = entry(_far);
    if (near == d.Clients.end() || far == d.Clients.end()) return;
    _holder = d.Turn;
    _boneyard = d.Boneyard;
    _thisPopup.clear();
    _otherPopup.clear();
    switch (d.ServerAction) {
        case ServerAction::SetTiles:
            _laid.clear();
            _ends = "--";
            _client.PlaySound("deal");
            break;
        case ServerAction::FullSync:
            _laid.clear();
            _ends = "--";
            if (d.MiddleTiles) {
                for (const std::string& play : *d.MiddleTiles) Lay(play);
            }
            break;
        case ServerAction::TilePlayed:
            Lay(d.Tile);
            _client.PlaySound("card");
            break;
        case ServerAction::RoundEnded:
        case ServerAction::GameEnded:
            if (near->score > _thisClientScore) _thisPopup = "+" + ToPersianNumber(near->score);
            if (far->score > _otherClientScore) _otherPopup = "+" + ToPersianNumber(far->score);
            if (!spectator && d.ServerAction == ServerAction::RoundEnded) {
                _client.PlaySound(near->score > _thisClientScore ? "win" : "lose");
            }
            break;
        default: break;
    }
    _thisClientScore = near->score;
    _otherClientScore = far->score;
    _tiles =
        near->tiles ? std::vector<std::string>(near->tiles->begin(), near->tiles->end()) : std::vector<std::string>();
    _nearTiles = near->tileCount;
    _opponentTiles = far->tileCount;
    // One who joined late, or missed a message, sees the line as one tile bearing its two ends.
    if (d.Ends.size() == 2 && d.Ends != _ends && d.Ends[0] != NoEnd) {
        _laid.clear();
        _ends = "--";
        Lay(d.Ends + "R");
    }
    _turnState = !spectator && d.ServerAction == ServerAction::SetTurn && d.Turn == MyId() ? 1 : 0;
    if (d.ServerAction == ServerAction::SetTurn) {
        ++_turnCount;
        if (_turnState == 1) {
            const bool any = std::ranges::any_of(_tiles, [&](const std::string& tile) {
                return CanPlayTile(_ends, {tile, 'L'}) || CanPlayTile(_ends, {tile, 'R'});
            });
            _client.PlaySound(any ? "turn" : "error");
        }
    }
    _choosing.clear();
    if (d.ServerAction == ServerAction::GameEnded && !_gameEnded) {
        _gameEnded = true;
        _turnState = 0;
        if (!spectator) {
            _client.EndGameAction(EndSeconds);
            _client.TimerWindowseOpen(d.Turn == MyId() ? "You Won" : "You Lost", EndSeconds);
        }
    }
    Redraw();
}

void DominoesClientManager::TapTile(const QString& name) {
    if (!MyTurn()) return;
    const std::string tile = ToStd(name);
    const bool right = CanPlayTile(_ends, {tile, 'R'});
    const bool left = _ends[0] != NoEnd && CanPlayTile(_ends, {tile, 'L'});
    if (!right && !left) return _client.PlaySound("error");
    if (right && left && _ends[0] != _ends[1]) {
        _choosing = name;
        return Redraw();
    }
    SendMoveToServer(tile + (right ? "R" : "L"));
}

void DominoesClientManager::ChooseEnd(const QString& side) {
    if (!MyTurn() || _choosing.isEmpty()) return;
    SendMoveToServer(ToStd(_choosing) + ToStd(side));
}

void DominoesClientManager::SendMoveToServer(const std::string& play) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_DominoMove{{_roomId, MyId(), ClientAction::PlayTile, play}});
    _turnState = 0;
    _choosing.clear();
    Redraw();
}

void DominoesClientManager::Redraw() {
    std::vector<TileRow> hand;
    if (!_tiles.empty()) {
        for (const std::string& tile : _tiles) {
            hand.push_back(
                {.Key = ToQt(tile),
                 .Name = ToQt(tile),
                 .Playable = !MyTurn() || CanPlayTile(_ends, {tile, 'L'}) || CanPlayTile(_ends, {tile, 'R'})});
        }
    } else {
        for (int i = 0; i < _nearTiles; ++i) hand.push_back({.Key = QString::number(i), .Name = "back"});
    }
    _hand.Assign(std::move(hand));
    _line.Assign(std::vector<LaidRow>(_laid.begin(), _laid.end()));
    emit changed();
}

}  // namespace pelmix::dominoes
