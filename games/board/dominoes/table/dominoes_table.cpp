/*
 * Turns the server's events into what the table shows, and taps into plays. Draw hands each event
 * to OnServerAction, which updates the line, then the scores, hand and turn, and ends in Redraw. A
 * tap goes through TapTile, and through ChooseEnd when both ends fit, to SendMoveToServer. The
 * table does not lay its own play: the tile moves only when the server's TilePlayed comes back.
 */
#include "games/board/dominoes/table/dominoes_table.h"

#include <algorithm>

#include "client/core/client_code.h"

namespace pelmix::dominoes {
namespace {

constexpr float EndSeconds = 3;
// Where a laid tile starts from: the player's hand below the line, or above the table for the opponent's.
constexpr board::Point FromHand{0, -4};
constexpr board::Point FromAbove{0, 10};
// Each second a moving tile's way left shrinks to a thousandth.
constexpr board::Glide TileGlide{board::Glide::Damped, 0.001};
// How long a round's "+" total stays up, rising and fading out.
constexpr Duration PopupTime = 3s;

}  // namespace

QString ToPersianNumber(int number) {
    QString text;
    // A number below zero shows as zero, so no minus sign reaches the digit sum; 25 becomes ۲۵.
    for (const char digit : std::to_string(std::max(0, number))) text += QChar(0x06F0 + (digit - '0'));
    return text;
}

DominoesTable::DominoesTable(ClientCode& client)
    : GameTable(client, "dominoTable", ViewUrl("Pelmix.Dominoes", "DominoesBoard")),
      _laid(client.Frames(), TileGlide, TileGlide, TileGlide),
      _popupTimer(client.GetClock(), client.GetExecutor()),
      _hand{{"key", &TileRow::Key}, {"tileName", &TileRow::Name}, {"playable", &TileRow::Playable}} {}

void DominoesTable::Draw(const AnyRecord& gameData) {
    // A record of another type is ignored.
    if (const auto* d = gameData.As<ServerActionDataDomino>()) OnServerAction(*d);
}

void DominoesTable::Reset() {
    _clientId.clear();
    _roomId.clear();
    // With the near seat empty, the next event picks the seats anew.
    _near.clear();
    _far.clear();
    _holder.clear();
    _tiles.clear();
    ClearLine();
    _opponentTiles = _nearTiles = _thisClientScore = _otherClientScore = 0;
    _boneyard = -1;
    _thisPopup.clear();
    _otherPopup.clear();
    // Stopped so that an old popup's end cannot clear a new one early.
    _popupTimer.Stop();
    _turnState = 0;
    _gameEnded = false;
    _choosing.clear();
    Redraw();
}

// The layout and the drawn tiles are cleared together. Lay knows a new tile by its id, so a drawn
// tile left behind would be taken for the new one with the same order number.
void DominoesTable::ClearLine() {
    _layout.Clear();
    _laid.Clear();
}

// A new tile comes in from where it was; the line may also have moved as a whole to stay on the table.
void DominoesTable::Lay(const std::string& play, bool fromHand) {
    // A play the layout refuses leaves the drawn tiles untouched.
    if (!_layout.AddTileToMiddle(play)) return;
    for (const LaidTile& tile : _layout.Tiles()) {
        // The laying order serves as the id. Only a tile not yet drawn gets a starting point and a
        // rotation; the others just glide to their present places.
        const std::string id = std::to_string(tile.Order);
        if (!_laid.Has(id)) {
            _laid.Place({.Id = id, .Kind = tile.Name, .At = fromHand ? FromHand : FromAbove, .Z = tile.Order});
            _laid.Turn(id, tile.Rotation);
        }
        _laid.Send(id, tile.At);
    }
}

void DominoesTable::OnServerAction(const ServerActionDataDomino& d) {
    if (d.Clients.size() != 2) return;
    const bool spectator = IsSpectator() || d.IsSpectatorData;
    // Seats are chosen once and kept, so the sides do not swap during a game; a deal after the
    // game has ended chooses again. A player sits near, whichever entry is his, and a spectator
    // sees the first entry near.
    if (_near.empty() || (d.ServerAction == ServerAction::SetTiles && _gameEnded)) {
        const bool second = !spectator && d.Clients[1].id == MyId();
        _near = d.Clients[second ? 1 : 0].id;
        _far = d.Clients[second ? 0 : 1].id;
        _roomId = d.RoomId;
    }
    const auto entry = [&](const std::string& id) { return std::ranges::find(d.Clients, Text(id), &ClientData::id); };
    const auto near = entry(_near), far = entry(_far);
    // An event about other players stops here, before it can touch the line or the scores.
    if (near == d.Clients.end() || far == d.Clients.end()) return;
    _holder = d.Turn;
    _boneyard = d.Boneyard;
    switch (d.ServerAction) {
        case ServerAction::SetTiles:
            ClearLine();
            _client.PlaySound("deal");
            break;
        case ServerAction::FullSync:
            ClearLine();
            if (d.MiddleTiles) {
                // Laying the plays again in order rebuilds the same line, bends included, as the
                // layout depends on what came before.
                for (const std::string& play : *d.MiddleTiles) Lay(play, false);
            }
            break;
        case ServerAction::TilePlayed:
            // In this event Turn is the one who laid the tile, not the one who plays next.
            Lay(d.Tile, !spectator && d.Turn == MyId());
            _client.PlaySound("card");
            break;
        case ServerAction::RoundEnded:
        case ServerAction::GameEnded:
            // Compared with the score before this event. The popup shows the new total, not the
            // gain: going from 30 to 41 shows "+" and 41.
            if (near->score > _thisClientScore) _thisPopup = "+" + ToPersianNumber(near->score);
            if (far->score > _otherClientScore) _otherPopup = "+" + ToPersianNumber(far->score);
            // A timer already running is left to run, and its end clears both popups.
            if (!_popupTimer.IsRunning() && (!_thisPopup.isEmpty() || !_otherPopup.isEmpty())) {
                _popupTimer.Start(PopupTime, [this] {
                    _thisPopup.clear();
                    _otherPopup.clear();
                    emit changed();
                });
            }
            if (!spectator && d.ServerAction == ServerAction::RoundEnded) {
                _client.PlaySound(near->score > _thisClientScore ? "win" : "lose");
            }
            break;
        default: break;
    }
    // Stored only after the switch, because the popups and the round's sound need the old scores.
    _thisClientScore = near->score;
    _otherClientScore = far->score;
    // Without tile names the hand is empty, and Redraw falls back on the tile count.
    _tiles =
        near->tiles ? std::vector<std::string>(near->tiles->begin(), near->tiles->end()) : std::vector<std::string>();
    _nearTiles = near->tileCount;
    _opponentTiles = far->tileCount;
    // One who joined late, or missed a message, sees the line as one tile bearing its two ends.
    if (d.Ends.size() == 2 && d.Ends != _layout.Ends() && d.Ends[0] != NoEnd) {
        ClearLine();
        Lay(d.Ends + "R", false);
    }
    // Only a SetTurn that names this player opens his turn; any other event closes it.
    _turnState = !spectator && d.ServerAction == ServerAction::SetTurn && d.Turn == MyId() ? 1 : 0;
    if (d.ServerAction == ServerAction::SetTurn) {
        StartTurnClock(TurnTime, _turnState == 1);
        if (_turnState == 1) {
            // The server also announces the turn of a player who cannot lay, shortly before he
            // draws or passes, and he hears a different sound.
            const bool any = std::ranges::any_of(_tiles, [&](const std::string& tile) {
                return CanPlayTile(_layout.Ends(), {tile, 'L'}) || CanPlayTile(_layout.Ends(), {tile, 'R'});
            });
            _client.PlaySound(any ? "turn" : "error");
        }
    }
    // The hand or the ends may have changed, so a half-made choice is dropped.
    _choosing.clear();
    // The flag keeps a repeated event from opening the end window twice.
    if (d.ServerAction == ServerAction::GameEnded && !_gameEnded) {
        _gameEnded = true;
        _turnState = 0;
        if (!spectator) {
            _client.EndGameAction(EndSeconds);
            _client.TimerWindowseOpen(d.Turn == MyId() ? "You Won" : "You Lost", EndSeconds);
        } else {
            // A spectator is told who won by the seat's name, or the seat's number where it has none.
            const bool first = d.Turn == d.Clients[0].id;
            std::string name = NameOf(first ? d.Clients[0].id : d.Clients[1].id);
            if (name.empty()) name = first ? "Player 1" : "Player 2";
            _client.TimerWindowseOpen(name + " Won", EndSeconds);
        }
    }
    Redraw();
}

void DominoesTable::TapTile(const QString& name) {
    if (!MyTurn()) return;
    const std::string tile = ToStd(name);
    const bool right = CanPlayTile(_layout.Ends(), {tile, 'R'});
    // On an empty line both sides would fit, so the left is ruled out and the first tile goes
    // straight off with "R". On ends "63" the tile "65" fits only the left and is sent as "65L",
    // while "63" fits both.
    const bool left = _layout.Ends()[0] != NoEnd && CanPlayTile(_layout.Ends(), {tile, 'L'});
    if (!right && !left) return _client.PlaySound("error");
    // Both ends fit: the player shows where it goes, even when the two ends bear the same digit.
    if (right && left) {
        _choosing = name;
        return Redraw();
    }
    SendMoveToServer(tile + (right ? "R" : "L"));
}

QVariantList DominoesTable::Choices() const {
    QVariantList choices;
    if (_choosing.isEmpty()) return choices;
    for (const char* side : {"L", "R"}) {
        // Asks the layout where the tile would lie without laying it; a side with no place offers
        // no choice.
        const std::optional<LaidTile> place = _layout.GetTileDestination(ToStd(_choosing) + side);
        if (!place) continue;
        choices.append(QVariantMap{{"side", side},
                                   {"topPips", QString(QChar(place->Name[1]))},
                                   {"bottomPips", QString(QChar(place->Name[0]))},
                                   {"worldX", place->At.X},
                                   {"worldY", place->At.Y},
                                   {"angle", place->Rotation}});
    }
    return choices;
}

void DominoesTable::ChooseEnd(const QString& side) {
    // The tap may come after the turn has closed or the choice was dropped, and then it does
    // nothing.
    if (!MyTurn() || _choosing.isEmpty()) return;
    SendMoveToServer(ToStd(_choosing) + ToStd(side));
}

void DominoesTable::SendMoveToServer(const std::string& play) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_DominoMove{{_roomId, MyId(), ClientAction::PlayTile, play}});
    // Closed at once, without waiting for the server, so a second tap cannot send another play.
    _turnState = 0;
    _choosing.clear();
    Redraw();
}

void DominoesTable::Redraw() {
    std::vector<TileRow> hand;
    if (!_tiles.empty()) {
        for (const std::string& tile : _tiles) {
            // Each tile exists once in the set, so its name can serve as the key.
            hand.push_back({.Key = ToQt(tile),
                            .Name = ToQt(tile),
                            .Playable = !MyTurn() || CanPlayTile(_layout.Ends(), {tile, 'L'}) ||
                                        CanPlayTile(_layout.Ends(), {tile, 'R'})});
        }
    } else {
        // Backs have no names to tell them apart, so their position is the key.
        for (int i = 0; i < _nearTiles; ++i) hand.push_back({.Key = QString::number(i), .Name = "back"});
    }
    _hand.Assign(std::move(hand));
    emit changed();
}

}  // namespace pelmix::dominoes
