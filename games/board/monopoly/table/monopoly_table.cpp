#include "games/board/monopoly/table/monopoly_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/board/monopoly/table/narrator.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix::monopoly {
namespace {

using namespace std::chrono_literals;
using Action = ClientActionMonopoly;
using Server = ServerActionMonopoly;

constexpr Duration TurnTime = 30s;
constexpr Duration OfferTime = 10s;
constexpr Duration FaceAfter = 1s;
constexpr Duration WalkAfter = 1s;
constexpr Duration JailedShown = 4s;
constexpr float BackToRoomSeconds = 3;
constexpr int Columns = 7;
constexpr int Rows = 10;

constexpr char Yellow[] = "#ffffeb04";
constexpr char Red[] = "#ffff0000";
constexpr char Cyan[] = "#ff00ffff";
constexpr char White[] = "#ffffffff";
constexpr const char* GroupColors[] = {"#ff8d5a3b", "#ff5fb3e6", "#ffd0569c", "#fff08a24",
                                       "#ffd8403a", "#ffe8cf3a", "#ff3e9d57", "#ff2f4fa8"};
constexpr char PublicColor[] = "#ff8a96a8";
constexpr char SpecialColor[] = "#fff3e3b5";

// The ring runs from the bottom right corner to the left, up the left side, along the top and down the right.
std::pair<int, int> RingPlace(int square) {
    if (square < Columns) return {Rows - 1, Columns - 1 - square};
    if (square < Columns + Rows - 2) return {Rows - 2 - (square - Columns), 0};
    if (square < 2 * Columns + Rows - 2) return {0, square - (Columns + Rows - 2)};
    return {1 + square - (2 * Columns + Rows - 2), Columns - 1};
}

QString KindOf(int square, const Board& board) {
    switch (square) {
        case 0: return "start";
        case ChanceTile: return "chance";
        case JailTile: return "jail";
        case TradeTile: return "trade";
        default: return board[square] && board[square]->IsPublicProperty ? "public" : "tile";
    }
}

std::string At(const std::vector<Text>& strings, size_t i) {
    return i < strings.size() ? std::string(strings[i]) : std::string();
}

int At(const Array<int>& ints, size_t i) {
    return i < ints.size() ? ints[i] : 0;
}

}  // namespace

const char* SoundName(Sound sound) {
    switch (sound) {
        case Sound::PawnMove: return "tick";
        case Sound::TurnChange: return "turn";
        case Sound::BuySell: return "collect";
        case Sound::PayFine: return "pop";
        case Sound::ButtonClick: return "tap";
        case Sound::DiceRolling: return "dice";
        case Sound::Dice6: return "start";
    }
    return "tap";
}

MonopolyTable::MonopolyTable(ClientCode& client)
    : GameTable(client, "monopolyTable", ViewUrl("Pelmix.Monopoly", "MonopolyBoard")),
      _dice(client.Frames(), client.GetRandom()),
      _pawns(
          client.Frames(), client.GetClock(), client.GetExecutor(),
          [](int square) {
              const auto [row, column] = RingPlace(square);
              const bool top = row == 0, bottom = row == Rows - 1, left = column == 0, right = column == Columns - 1;
              // A corner's word stands above its pawns.
              if ((top || bottom) && (left || right)) return Pawns::Spot{{column + 0.5, row + 0.62}};
              // A square's name and price fill it: its pawns stand on its inner edge, by the board's middle, and
              // along it on the sides.
              if (left || right) return Pawns::Spot{{left ? column + 1.0 : column + 0.0, row + 0.4}, true};
              return Pawns::Spot{{column + 0.5, top ? row + 0.9 : row - 0.1}};
          },
          [this] { Play(Sound::PawnMove); }),
      _cues(client.GetClock(), client.GetExecutor()),
      _jailCues(client.GetClock(), client.GetExecutor()),
      _squares{{"square", &SquareRow::Index},
               {"name", &SquareRow::Name},
               {"price", &SquareRow::Price},
               {"rent", &SquareRow::Rent},
               {"ownerColor", &SquareRow::OwnerColor},
               {"outline", &SquareRow::Outline},
               {"tileColor", &SquareRow::TileColor},
               {"level", &SquareRow::Level},
               {"row", &SquareRow::Row},
               {"column", &SquareRow::Column},
               {"kind", &SquareRow::Kind},
               {"ours", &SquareRow::Ours}},
      _seats{{"playerId", &SeatRow::Id},     {"playerName", &SeatRow::Name},   {"playerColor", &SeatRow::Color},
             {"balance", &SeatRow::Balance}, {"net", &SeatRow::Net},           {"jail", &SeatRow::Jail},
             {"onTurn", &SeatRow::OnTurn},   {"bankrupt", &SeatRow::Bankrupt}, {"out", &SeatRow::Out},
             {"seat", &SeatRow::Seat},       {"change", &SeatRow::Change},     {"changes", &SeatRow::Changes}},
      _partners{{"button", &PartnerRow::Button}, {"partnerName", &PartnerRow::Name}, {"shown", &PartnerRow::Shown}},
      _giveSlots{{"slot", &TradeSlots::SlotRow::Slot},
                 {"slotSquare", &TradeSlots::SlotRow::Square},
                 {"slotName", &TradeSlots::SlotRow::Name},
                 {"slotPrice", &TradeSlots::SlotRow::Price},
                 {"slotColor", &TradeSlots::SlotRow::Color}},
      _receiveSlots{{"slot", &TradeSlots::SlotRow::Slot},
                    {"slotSquare", &TradeSlots::SlotRow::Square},
                    {"slotName", &TradeSlots::SlotRow::Name},
                    {"slotPrice", &TradeSlots::SlotRow::Price},
                    {"slotColor", &TradeSlots::SlotRow::Color}} {
    Reset();
}

// ---- Receiving

void MonopolyTable::Reset() {
    _cues.Stop();
    _jailCues.Stop();
    _pawns.Clear();
    _dice.Clear();
    _gameState = GameState::Waiting;
    _roomId.clear();
    _clientId.clear();
    _players.clear();
    _tiles.assign(BoardSize, {});
    _board = CreateNewTiles();
    for (int i = 0; i < BoardSize; ++i) _tiles[i].Rent = _board[i] ? _board[i]->Rent : 0;
    _turnState = LocalState::None;
    _currentSellIndex = _currentBuildIndex = -1;
    _tradeOwner.clear();
    _tradeSelectableOtherProperties.clear();
    _upgradableTiles.clear();
    _lastTileSelectionCondition = false;
    _playerIndices.clear();
    _trade.Show();
    _narration = "بازی در حال شروع است";
    _targetText.clear();
    _showTurnChoices = _showReturn = _showMessage = _showUpgrade = _showFine = false;
    _showPartners = _showTrade = _showJailed = _showEnd = _timerShown = false;
    _tilePanel.clear();
    Redraw();
}

void MonopolyTable::Draw(const AnyRecord& gameData) {
    const auto* data = gameData.As<Net_MonopolyData>();
    if (!data) return;
    // A player who is now watching loses his choices once.
    if (IsSpectator() && !_clientId.empty()) ResetToSpectatorMode();
    OnServerAction(data->serverActionData);
}

void MonopolyTable::OnServerAction(const ServerActionDataMonopoly& received) {
    if (_gameState == GameState::Ended) return;
    ServerActionDataMonopoly data = received;
    for (ClientDataMonopoly& entry : data.Clients) {
        const std::string name = _client.GetProfile(entry.id).Name;
        if (!name.empty() && name != "Empety") entry.name = name;
    }
    if (_gameState == GameState::Waiting) {
        _gameState = GameState::Started;
        _narration = "بازی شروع شد";
    }
    if (_roomId.empty()) SetUp(data);
    UpdateProfiles(data);
    if (!data.text.empty()) {
        std::vector<std::string> names;
        for (const Seat& seat : _players) names.push_back(seat.RawName);
        _narration = ChangeNarratorMessage(data.text, names);
    }
    if (data.sfx == "b") Play(Sound::BuySell);
    if (data.sfx == "r" || data.sfx == "f") Play(Sound::PayFine);
    _targetText = "اولین بازیکن با دارایی کل " + Money(data.net) + " برنده خواهد شد.";
    if (data.round != -1) _targetText += "\n" + QLocale().toString(data.round) + " دور باقی مانده.";
    // The whole board comes with every turn, so that a table that comes late or back is whole.
    TakeWholeBoard(data);
    const int turnSeat = SeatOf(data.Turn);
    if (turnSeat >= 0) Effect(data, turnSeat);
    Refresh();
}

// The outlines of a picking state are painted once, as it is entered, and cleared once it is left.
void MonopolyTable::Refresh() {
    // The turn's choices show only while they are open.
    if (_turnState != LocalState::Choosing) _showTurnChoices = false;
    if (_turnState == LocalState::Selling || _turnState == LocalState::ChoosingPartner ||
        _turnState == LocalState::Composing || _turnState == LocalState::Building) {
        if (!std::exchange(_lastTileSelectionCondition, true)) PaintPickingOutlines();
    } else if (std::exchange(_lastTileSelectionCondition, false)) {
        ClearOutlines();
    }
    Redraw();
}

void MonopolyTable::SetUp(const ServerActionDataMonopoly& data) {
    _roomId = data.RoomId;
    _clientId = IsSpectator() ? std::string() : std::string(data.ClientId);
    _players.clear();
    for (size_t k = 0; k < data.Clients.size() && k < size_t(MaxPlayers); ++k) {
        const ClientDataMonopoly& entry = data.Clients[k];
        Seat& seat = _players.emplace_back();
        seat.Id = entry.id;
        seat.RawName = entry.name;
        seat.LastBalance = entry.balance;
        seat.Row = {.Id = ToQt(seat.Id), .Color = SeatColor(int(k)), .Seat = int(k)};
    }
    _pawns.Seat(int(_players.size()));
    UpdatePawnsPositions(data, true);
}

void MonopolyTable::UpdateProfiles(const ServerActionDataMonopoly& data) {
    for (size_t k = 0; k < _players.size() && k < data.Clients.size(); ++k) {
        const ClientDataMonopoly& entry = data.Clients[k];
        Seat& seat = _players[k];
        seat.Id = entry.id;
        seat.RawName = entry.name;
        SeatRow& row = seat.Row;
        row.Name = ToQt(seat.RawName);
        row.Balance = Money(entry.balance);
        row.Net = "(" + Money(entry.net) + ")";
        row.Jail = entry.jail;
        const int change = entry.balance - seat.LastBalance;
        if (change != 0) {
            row.Change = (change > 0 ? "+" : "") + Money(change);
            ++row.Changes;
        }
        seat.LastBalance = entry.balance;
        if (entry.pawn < 0) seat.Bankrupt = true;
        // One who left keeps his seat with a balance that means nothing.
        seat.Left = entry.balance <= LeftBalance;
        if (seat.Left) row.Balance = row.Net = row.Change = "";
    }
}

void MonopolyTable::UpdatePawnsPositions(const ServerActionDataMonopoly& data, bool force) {
    for (size_t k = 0; k < _players.size() && k < data.Clients.size(); ++k) {
        const ClientDataMonopoly& entry = data.Clients[k];
        _pawns.MoveTo(int(k), entry.balance <= LeftBalance ? -1 : entry.pawn, force);
    }
}

void MonopolyTable::TakeWholeBoard(const ServerActionDataMonopoly& data) {
    if (data.owners.size() != size_t(BoardSize)) return;
    for (int i = 0; i < BoardSize; ++i) {
        if (!_board[i]) continue;
        SetOwner(i, data.owners[i]);
        _board[i]->Level = _tiles[i].Level = i < int(data.levels.size()) ? data.levels[i] : 0;
    }
    for (int i = 0; i < BoardSize; ++i) {
        if (_board[i]) _tiles[i].Rent = CalculateRent(_board, i, 0);
    }
}

void MonopolyTable::SetOwner(int square, const std::string& ownerId) {
    if (!HasTile(_board, square)) return;
    Tile& tile = _tiles[square];
    tile.OwnerId = ownerId;
    tile.Owner = ownerId.empty() ? -1 : SeatOf(ownerId);
    tile.IsOurs = IsLocal(ownerId);
    _board[square]->Owner = ownerId;
    if (ownerId.empty()) _board[square]->Level = tile.Level = 0;
}

void MonopolyTable::Effect(const ServerActionDataMonopoly& data, int turnSeat) {
    const bool mine = IsLocal(data.Turn);
    const std::string first = At(data.strings, 0);
    switch (Server(data.ServerAction)) {
        case Server::ShowMessage:
            _showMessage = true;
            _messageTitle = ToQt(first);
            _messageBody = ToQt(At(data.strings, 1));
            break;
        case Server::ShowSellPanel:
            if (!mine || !HasTile(_board, At(data.ints, 0))) break;
            _currentSellIndex = At(data.ints, 0);
            _tilePanel = "sell";
            _tileName = ToQt(first);
            _tilePrice = Money(At(data.ints, 1));
            _tileRent = Money(At(data.ints, 2));
            _tileColor = TileColorOf(_currentSellIndex);
            break;
        case Server::SetTurn:
            Play(Sound::TurnChange);
            // A fine offer that ran out is over: the server no longer takes its answer. So is the last turn's line.
            _showTurnChoices = _showReturn = _showFine = false;
            if (data.text.empty()) _narration.clear();
            // An offer that the player let run out was answered for him: he is told what became of it.
            if (_turnState == LocalState::Offered) {
                _narration =
                    "وقت تمام شد؛ " + _tileName + " خریده نشد" + (_narration.isEmpty() ? "" : "<br>" + _narration);
            } else if (_turnState == LocalState::FineOffered) {
                _narration = "وقت تمام شد؛ جریمه پرداخت نشد" + (_narration.isEmpty() ? QString() : "<br>" + _narration);
            }
            _tradeOwner.clear();
            UpdatePawnsPositions(data, false);
            _tilePanel.clear();
            ClearOutlines();
            SetTimerOf(turnSeat, TurnTime);
            _turnState = mine ? LocalState::Choosing : LocalState::None;
            _showTurnChoices = mine;
            break;
        case Server::DiceRoll: {
            Play(Sound::DiceRolling);
            _dice.Tumble(1);
            _timerShown = false;
            const int face = std::clamp(At(data.ints, 0), 1, 6);
            _cues.Stop();
            _cues.After(FaceAfter, [this, face] {
                if (face == 6) Play(Sound::Dice6);
                _dice.Show({face});
            });
            // The pawns walk to where this roll put them, whatever came meanwhile.
            _cues.After(FaceAfter + WalkAfter, [this, data] { UpdatePawnsPositions(data, false); });
            break;
        }
        case Server::MoveImmediately: UpdatePawnsPositions(data, true); break;
        case Server::GameEnded: {
            _showEnd = true;
            const int winner = SeatOf(first);
            if (winner >= 0) {
                const std::string name = _client.GetProfile(first).Name;
                _endText = "برنده: " + ToQt(name.empty() || name == "Empety" ? _players[winner].RawName : name);
            } else {
                _endText = "بازی به پایان رسید";
            }
            _showTurnChoices = _showReturn = _showTrade = _showPartners = _showFine = _showUpgrade = false;
            _timerShown = false;
            _tilePanel.clear();
            _turnState = LocalState::None;
            // Spectators go back to the room as well, so that they see the room's next game.
            AnnounceEnd(IsLocal(first), ToStd(_endText), BackToRoomSeconds);
            _gameState = GameState::Ended;
            break;
        }
        case Server::OfferTile:
            SetTimerOf(turnSeat, OfferTime);
            if (!mine || !HasTile(_board, At(data.ints, 0))) break;
            _turnState = LocalState::Offered;
            _tilePanel = "buy";
            _tileName = ToQt(first);
            _tilePrice = Money(At(data.ints, 1));
            _tileRent = Money(At(data.ints, 2));
            _tileColor = TileColorOf(At(data.ints, 0));
            _tiles[At(data.ints, 0)].Outline = Yellow;
            break;
        case Server::UpdateTile: {
            _tilePanel.clear();
            const int square = At(data.ints, 0);
            if (!HasTile(_board, square)) break;
            SetOwner(square, first);
            _tiles[square].Outline.clear();
            break;
        }
        case Server::OfferPayFine: {
            const int jailed = SeatOf(first);
            SetTimerOf(jailed, OfferTime);
            if (!IsLocal(first)) break;
            _turnState = LocalState::FineOffered;
            _showFine = true;
            _finePrice = Money(At(data.ints, 0));
            break;
        }
        case Server::Temporary: break;
        case Server::Jailed:
            if (!mine) break;
            _showJailed = true;
            _jailCues.Stop();
            _jailCues.After(JailedShown, [this] {
                _showJailed = false;
                emit changed();
            });
            break;
        case Server::UpdateRents: {
            const size_t n = data.ints.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                const int square = data.ints[i];
                if (!HasTile(_board, square)) continue;
                const int rent = data.ints[n + i];
                _tiles[square].Rent = rent;
                // A house shows in the rent of a whole group: the level is the one that gives it.
                MonopolyTile& tile = *_board[square];
                if (tile.IsPublicProperty || tile.Owner.empty()) continue;
                for (int level = 0; level <= TopLevel; ++level) {
                    tile.Level = level;
                    if (CalculateRent(_board, square, 0) == rent) break;
                    tile.Level = _tiles[square].Level;
                }
                _tiles[square].Level = tile.Level;
            }
            break;
        }
        case Server::PlayerBankrupt: {
            const int out = SeatOf(first);
            if (out >= 0) _players[out].Bankrupt = true;
            for (int square : data.ints) SetOwner(square, "");
            break;
        }
        case Server::ProceedBuild:
            if (IsSpectator()) break;
            _turnState = LocalState::Building;
            _upgradableTiles.assign(data.ints.begin(), data.ints.end());
            _showReturn = true;
            _showTurnChoices = false;
            break;
        case Server::BuildAccept:
            if (IsSpectator() || !HasTile(_board, At(data.ints, 0))) break;
            _currentBuildIndex = At(data.ints, 0);
            _showUpgrade = true;
            _upgradeName = ToQt(first);
            _upgradeRent = Money(At(data.ints, 2));
            _upgradeIncrease = "+" + Money(At(data.ints, 2) - At(data.ints, 3));
            _upgradeCost = Money(At(data.ints, 1));
            _upgradeColor = TileColorOf(_currentBuildIndex);
            break;
        case Server::TradeStart:
            Log::Info("Client: TradeStart received. Owner: {}", first);
            SetTimerOf(turnSeat, TurnTime);
            _tradeOwner = first;
            if (IsLocal(first)) {
                ShowPartners();
                _turnState = LocalState::ChoosingPartner;
            } else {
                _turnState = LocalState::None;
            }
            break;
        case Server::TradePlayerProperties: {
            if (IsSpectator()) break;
            const int partner = SeatOf(first);
            _showPartners = false;
            ShowTrade(partner >= 0 ? ToQt(_players[partner].RawName) : QString(), _tradeOwner == _clientId);
            _trade.SetThisClientBalance(At(data.ints, 0));
            _trade.SetOtherClientBalance(At(data.ints, 1));
            _turnState = LocalState::Composing;
            _tradeSelectableOtherProperties.assign(data.ints.begin() + std::min<size_t>(2, data.ints.size()),
                                                   data.ints.end());
            for (Tile& tile : _tiles) {
                if (tile.IsOurs) tile.Outline = Yellow;
            }
            for (int square : _tradeSelectableOtherProperties) {
                if (HasTile(_board, square)) _tiles[square].Outline = Cyan;
            }
            // Entering the picking state from the partner's choice keeps these outlines.
            _lastTileSelectionCondition = true;
            break;
        }
        case Server::TradeOffer: {
            if (IsSpectator()) break;
            const std::optional<Offer> offer = ReadOffer(std::vector<int>(data.ints.begin(), data.ints.end()));
            if (!offer) break;
            ShowTrade(ToQt(first), false);
            _trade.SetThisClientBalance(offer->ReceiveCoins);
            _trade.OnGiveAwayValueChange(offer->ReceiveCoins);
            _trade.SetOtherClientBalance(offer->GiveCoins);
            _trade.OnReceiveValueChange(offer->GiveCoins);
            const auto slot = [&](int square, auto add) {
                if (HasTile(_board, square))
                    (_trade.*add)(square, ToQt(_board[square]->Name), Money(_board[square]->Price),
                                  TileColorOf(square));
            };
            for (int square : offer->GiveTiles) slot(square, &TradeSlots::AddReceivingTile);
            for (int square : offer->ReceiveTiles) slot(square, &TradeSlots::AddGiveTile);
            _turnState = LocalState::Answering;
            break;
        }
        case Server::TradeSuccess: {
            const std::string opener = first;
            const std::string accepter = At(data.strings, 1);
            const int given = At(data.ints, 0);
            for (int k = 0; k < given + At(data.ints, 1) && 2 + k < int(data.ints.size()); ++k) {
                SetOwner(data.ints[2 + k], k < given ? accepter : opener);
            }
            break;
        }
        case Server::TradeEnd:
            _showTrade = _showPartners = false;
            ClearOutlines();
            break;
    }
}

void MonopolyTable::ResetToSpectatorMode() {
    _clientId.clear();
    _tradeOwner.clear();
    _currentBuildIndex = _currentSellIndex = -1;
    _turnState = LocalState::None;
    _upgradableTiles.clear();
    _showTurnChoices = _showReturn = _showUpgrade = _showTrade = _showFine = _showPartners = _showJailed = false;
    _tilePanel.clear();
    for (Tile& tile : _tiles) tile.IsOurs = false;
}

// ---- Drawing

int MonopolyTable::SeatOf(const std::string& id) const {
    for (size_t i = 0; i < _players.size(); ++i) {
        if (!id.empty() && _players[i].Id == id) return int(i);
    }
    return -1;
}

bool MonopolyTable::OwnsAny() const {
    return std::ranges::any_of(_tiles, &Tile::IsOurs);
}

QString MonopolyTable::TileColorOf(int square) const {
    if (!HasTile(_board, square)) return SpecialColor;
    const MonopolyTile& tile = *_board[square];
    return tile.IsPublicProperty || tile.Group < 0 ? PublicColor : GroupColors[tile.Group % 8];
}

void MonopolyTable::SetTimerOf(int seat, Duration time) {
    for (Seat& each : _players) each.Row.OnTurn = false;
    _timerShown = seat >= 0 && seat < int(_players.size());
    if (!_timerShown) return;
    _players[seat].Row.OnTurn = true;
    StartTurnClock(time, !IsSpectator() && _players[seat].Row.Id == ToQt(MyId()));
}

void MonopolyTable::ClearOutlines() {
    for (Tile& tile : _tiles) tile.Outline.clear();
}

void MonopolyTable::PaintPickingOutlines() {
    const int me = SeatOf(_clientId);
    const QString mine = me >= 0 ? SeatColor(me) : QString(White);
    for (int i = 0; i < BoardSize; ++i) {
        Tile& tile = _tiles[i];
        tile.Outline.clear();
        if (_turnState == LocalState::Building) {
            if (std::ranges::count(_upgradableTiles, i)) tile.Outline = mine;
        } else if (_turnState == LocalState::Composing) {
            if (tile.IsOurs) tile.Outline = Yellow;
            if (std::ranges::count(_tradeSelectableOtherProperties, i)) tile.Outline = Red;
        } else if (tile.IsOurs) {
            tile.Outline = mine;
        }
    }
}

void MonopolyTable::ShowPartners() {
    _playerIndices.clear();
    for (size_t k = 0; k < _players.size(); ++k) {
        if (!_players[k].Bankrupt && !_players[k].Left && _players[k].Id != _clientId) _playerIndices.push_back(int(k));
    }
    _showPartners = true;
}

void MonopolyTable::ShowTrade(const QString& partnerName, bool isOffering) {
    _showTrade = true;
    _offering = isOffering;
    _tradeTitle = "تبادل با " + partnerName;
    _confirmText = isOffering ? "پیشنهاد" : "قبول";
    _trade.Show();
}

QString MonopolyTable::GiveText() const {
    return QLocale().toCurrencyString(double(_trade.GiveAwayMoney()), "$", 0);
}

QString MonopolyTable::ReceiveText() const {
    return QLocale().toCurrencyString(double(_trade.ReceiveMoney()), "$", 0);
}

void MonopolyTable::Redraw() {
    std::vector<SquareRow> squares;
    for (int i = 0; i < BoardSize; ++i) {
        const auto [row, column] = RingPlace(i);
        const Tile& tile = _tiles[i];
        SquareRow square{.Index = i,
                         .OwnerColor = tile.Owner >= 0        ? SeatColor(tile.Owner)
                                       : tile.OwnerId.empty() ? ""
                                                              : White,
                         .Outline = tile.Outline,
                         .TileColor = TileColorOf(i),
                         .Level = tile.Level,
                         .Row = row,
                         .Column = column,
                         .Kind = KindOf(i, _board),
                         .Ours = tile.IsOurs};
        if (_board[i]) {
            square.Name = ToQt(_board[i]->Name);
            square.Price = Money(_board[i]->Price);
            // The bank's tiles show their base rent.
            square.Rent = Money(tile.OwnerId.empty() ? _board[i]->Rent : tile.Rent);
        }
        squares.push_back(square);
    }
    _squares.Assign(std::move(squares));
    std::vector<SeatRow> seats;
    for (const Seat& seat : _players) {
        SeatRow row = seat.Row;
        row.Bankrupt = seat.Bankrupt || seat.Left;
        row.Out = seat.Left ? "خارج شد" : seat.Bankrupt ? "ورشکست" : "";
        seats.push_back(row);
    }
    _seats.Assign(std::move(seats));
    std::vector<PartnerRow> partners;
    for (int button = 0; button < MaxPlayers - 1; ++button) {
        const bool shown = button < int(_playerIndices.size());
        partners.push_back(
            {.Button = button, .Name = shown ? ToQt(_players[_playerIndices[button]].RawName) : "", .Shown = shown});
    }
    _partners.Assign(std::move(partners));
    _giveSlots.Assign(std::vector(_trade.GiveRows().begin(), _trade.GiveRows().end()));
    _receiveSlots.Assign(std::vector(_trade.ReceiveRows().begin(), _trade.ReceiveRows().end()));
    _giveMaximum = _trade.GiveMaximum();
    _receiveMaximum = _trade.ReceiveMaximum();
    emit changed();
}

void MonopolyTable::Play(Sound sound) {
    _client.PlaySound(SoundName(sound));
}

// ---- The viewer's choices

void MonopolyTable::ServerCall(ClientActionMonopoly action, int intData, std::vector<int> ints) {
    if (IsSpectator() || _clientId.empty()) return;
    _client.SendDataToServer(Net_MonopolyData{.clientActionData = {.RoomId = _roomId,
                                                                   .ClientId = _clientId,
                                                                   .ClientAction = int(action),
                                                                   .intData = intData,
                                                                   .ints = Array<int>(std::move(ints))}});
}

void MonopolyTable::RollDice() {
    Pressed();
    _showTurnChoices = _showReturn = false;
    if (!IsSpectator() && (_turnState == LocalState::Choosing || _turnState == LocalState::Selling)) {
        _turnState = LocalState::Choosing;
        ServerCall(Action::RollDice);
    }
    Refresh();
}

void MonopolyTable::ProceedSellProperty() {
    Pressed();
    if (IsSpectator() || _turnState != LocalState::Choosing) return;
    if (!OwnsAny()) {
        _showMessage = true;
        _messageTitle = "اخطار";
        _messageBody = "شما ملکی برای فروش ندارید!";
        _showTurnChoices = true;
        _showReturn = false;
    } else {
        _turnState = LocalState::Selling;
        _showTurnChoices = false;
        _showReturn = true;
    }
    Refresh();
}

void MonopolyTable::ProceedUpgrade() {
    Pressed();
    if (!IsSpectator() && _turnState == LocalState::Choosing) ServerCall(Action::ProceedBuild);
}

void MonopolyTable::BackSellProperty() {
    Pressed();
    _showReturn = false;
    if (!IsSpectator() && (_turnState == LocalState::Selling || _turnState == LocalState::Building)) {
        _turnState = LocalState::Choosing;
        _showTurnChoices = true;
    }
    Refresh();
}

void MonopolyTable::TileSellAccept() {
    Pressed();
    _tilePanel.clear();
    if (!IsSpectator() && _turnState == LocalState::Selling) {
        _turnState = LocalState::Choosing;
        _showTurnChoices = true;
        _showReturn = false;
        ServerCall(Action::SellPlace, _currentSellIndex);
    }
    Refresh();
}

void MonopolyTable::TileBuildAccept() {
    Pressed();
    if (!IsSpectator() && _turnState == LocalState::Building) {
        _showTurnChoices = true;
        _showReturn = _showUpgrade = false;
        _turnState = LocalState::Choosing;
        ServerCall(Action::BuildAccept, _currentBuildIndex);
    }
    Refresh();
}

void MonopolyTable::TileOfferAccept() {
    Pressed();
    // The server's answer closes the panel.
    if (!IsSpectator() && _turnState == LocalState::Offered) ServerCall(Action::BuyPlace);
}

void MonopolyTable::TileOfferReject() {
    Pressed();
    _tilePanel.clear();
    ClearOutlines();
    if (!IsSpectator() && _turnState == LocalState::Offered) ServerCall(Action::Skip);
    Refresh();
}

void MonopolyTable::PayFineAccept() {
    Pressed();
    _showFine = false;
    if (!IsSpectator() && _turnState == LocalState::FineOffered) ServerCall(Action::PayFine);
    Play(Sound::PayFine);
    Refresh();
}

void MonopolyTable::PayFineReject() {
    Pressed();
    _showFine = false;
    if (!IsSpectator() && _turnState == LocalState::FineOffered) ServerCall(Action::Skip);
    Refresh();
}

void MonopolyTable::TradeSelectPlayer(int buttonIndex) {
    Pressed();
    if (IsSpectator() || buttonIndex < 0 || buttonIndex >= int(_playerIndices.size())) return;
    _showPartners = false;
    ServerCall(Action::TradeGetPlayerProperties, _playerIndices[buttonIndex]);
    Refresh();
}

void MonopolyTable::TradeSendOffer() {
    Pressed();
    _showTrade = false;
    if (!IsSpectator() && _turnState == LocalState::Composing)
        ServerCall(Action::TradeSendOffer, 0, _trade.OfferInts());
    if (!IsSpectator() && _turnState == LocalState::Answering) ServerCall(Action::TradeAccept);
    Refresh();
}

void MonopolyTable::TradeSkip() {
    Pressed();
    _showPartners = _showTrade = false;
    if (!IsSpectator() && (_turnState == LocalState::ChoosingPartner || _turnState == LocalState::Composing ||
                           _turnState == LocalState::Answering))
        ServerCall(Action::Skip);
    Refresh();
}

void MonopolyTable::CloseMessage() {
    Pressed();
    _showMessage = false;
    Refresh();
}

void MonopolyTable::ClosePanels() {
    Pressed();
    _tilePanel.clear();
    _showUpgrade = false;
    Refresh();
}

void MonopolyTable::SetGiveAwayValue(double value) {
    _trade.OnGiveAwayValueChange(value);
    Refresh();
}

void MonopolyTable::SetReceivingValue(double value) {
    _trade.OnReceiveValueChange(value);
    Refresh();
}

void MonopolyTable::TapSquare(int square) {
    if (IsSpectator() || _gameState != GameState::Started || square < 0 || square >= BoardSize) return;
    const bool picking = _turnState == LocalState::Selling || _turnState == LocalState::ChoosingPartner ||
                         _turnState == LocalState::Composing || _turnState == LocalState::Building;
    if (!picking) return;
    const bool eligible = _tiles[square].IsOurs || (_turnState == LocalState::Composing &&
                                                    std::ranges::count(_tradeSelectableOtherProperties, square));
    if (eligible && HasTile(_board, square)) {
        const MonopolyTile& tile = *_board[square];
        switch (_turnState) {
            case LocalState::Building: ServerCall(Action::Build, square); break;
            case LocalState::Selling: ServerCall(Action::ProceedSellPlace, square); break;
            case LocalState::Composing:
                if (_tiles[square].IsOurs) {
                    _trade.AddGiveTile(square, ToQt(tile.Name), Money(tile.Price), TileColorOf(square));
                } else {
                    _trade.AddReceivingTile(square, ToQt(tile.Name), Money(tile.Price), TileColorOf(square));
                }
                break;
            default: break;
        }
    }
    // With nothing left to sell the player goes back to his choices.
    if (!OwnsAny() && _turnState == LocalState::Selling) {
        _turnState = LocalState::Choosing;
        _showTurnChoices = true;
        _showReturn = false;
    }
    Refresh();
}

}  // namespace pelmix::monopoly
