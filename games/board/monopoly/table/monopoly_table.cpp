/*
 * Turns the server's records into the board a player sees, and his taps into calls back. Draw
 * passes a monopoly record to OnServerAction, which updates seats, texts and squares and then lets
 * Effect carry out the record's one action; Refresh paints or clears the pick outlines, and Redraw
 * pushes the rows to the models. _turnState decides which choices count, and the viewer's methods
 * check it before they call the server. Panels are separate flags, so a change of state has to set
 * them too. Dice faces and pawn walks come later, through cues.
 */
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

// Both waits count from the roll's record: the face shows after 1 second, and the pawns walk after
// 1 + 1 = 2.
constexpr Duration FaceAfter = 1s;
constexpr Duration WalkAfter = 1s;
constexpr Duration JailedShown = 4s;
constexpr float BackToRoomSeconds = 3;

// A record may bring fewer strings or numbers than its action reads; what is absent reads as empty
// text here and as 0 below.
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
              // Spots are measured in squares, x first. Square 0 at row 9, column 6 is a corner
              // and gives (6.5, 9.62). Square 10 at row 5, column 0 gives (1.0, 5.4), on its right
              // edge. Square 18 at row 0, column 3 gives (3.5, 0.9), near its lower edge.
              const auto [row, column] = RingPlace(square);
              const bool top = row == 0, bottom = row == RingRows - 1, left = column == 0,
                         right = column == RingColumns - 1;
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
      _seats{{"playerId", &SeatRow::Id},     {"playerName", &SeatRow::Name},   {"playerColor", &SeatRow::Color},
             {"balance", &SeatRow::Balance}, {"net", &SeatRow::Net},           {"jail", &SeatRow::Jail},
             {"onTurn", &SeatRow::OnTurn},   {"bankrupt", &SeatRow::Bankrupt}, {"out", &SeatRow::Out},
             {"seat", &SeatRow::Seat},       {"change", &SeatRow::Change},     {"changes", &SeatRow::Changes}},
      _squares([this](const std::string& id) { return SeatOf(id); },
               [this](const std::string& id) { return IsLocal(id); }),
      _trade(*this, _squares, _turnState,
             {.Send = [this](Action action, int intData, std::vector<int> ints) { ServerCall(action, intData, ints); },
              .Pressed = [this] { Pressed(); },
              .Refresh = [this] { Refresh(); }}) {
    Reset();
}

// ---- Receiving

void MonopolyTable::Reset() {
    // Cues still waiting would otherwise show the old game's dice or walk its pawns on the cleared
    // table.
    _cues.Stop();
    _jailCues.Stop();
    _pawns.Clear();
    _dice.Clear();
    _gameState = GameState::Waiting;
    // An empty room id is what sends the next record through SetUp.
    _roomId.clear();
    _clientId.clear();
    _players.clear();
    _squares.Reset();
    _turnState = LocalState::None;
    _currentSellIndex = _currentBuildIndex = -1;
    _trade.Reset();
    _upgradableTiles.clear();
    _lastTileSelectionCondition = false;
    _narration = "بازی در حال شروع است";
    _targetText.clear();
    _showTurnChoices = _showReturn = _showMessage = _showUpgrade = _showFine = false;
    _showJailed = _showEnd = _timerShown = false;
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

// The order matters. Seats must exist before names and balances are written, and SeatOf needs them
// when TakeWholeBoard looks up owners. The whole board is taken before Effect, so an action such
// as UpdateTile or UpdateRents has the last word on its squares. Once the game has ended, records
// are ignored until Reset.
void MonopolyTable::OnServerAction(const ServerActionDataMonopoly& received) {
    if (_gameState == GameState::Ended) return;
    // The copy lets the profile's name replace the one in the record. An empty name or the word
    // "Empety" counts as none, and the record's name stays.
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
    _squares.TakeWholeBoard(data);
    const int turnSeat = SeatOf(data.Turn);
    // A record whose Turn names no seat still updates names, money and squares, but its action is
    // not carried out.
    if (turnSeat >= 0) Effect(data, turnSeat);
    Refresh();
}

// The outlines of a picking state are painted once, as it is entered, and cleared once it is left.
void MonopolyTable::Refresh() {
    // The turn's choices show only while they are open.
    if (_turnState != LocalState::Choosing) _showTurnChoices = false;
    if (_turnState == LocalState::Selling || _turnState == LocalState::ChoosingPartner ||
        _turnState == LocalState::Composing || _turnState == LocalState::Building) {
        // The flag is read and set in one go, so a move from one picking state to another, say
        // from Selling to Building, paints nothing new by itself.
        if (!std::exchange(_lastTileSelectionCondition, true)) PaintPickingOutlines();
    } else if (std::exchange(_lastTileSelectionCondition, false)) {
        _squares.ClearOutlines();
    }
    Redraw();
}

void MonopolyTable::SetUp(const ServerActionDataMonopoly& data) {
    _roomId = data.RoomId;
    _clientId = IsSpectator() ? std::string() : std::string(data.ClientId);
    _players.clear();
    // Seats follow the order of data.Clients, and later updates pair _players[k] with
    // data.Clients[k], so every record must keep that order. Clients past MaxPlayers get no seat.
    for (size_t k = 0; k < data.Clients.size() && k < size_t(MaxPlayers); ++k) {
        const ClientDataMonopoly& entry = data.Clients[k];
        Seat& seat = _players.emplace_back();
        seat.Id = entry.id;
        seat.RawName = entry.name;
        // Starting from the present balance makes the first UpdateProfiles see a change of 0, so
        // joining shows no gain.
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
        // A balance that goes from 1500 to 1380 gives a change of -120; only a gain has a plus put
        // before it. Changes counts up each time, so two equal changes in a row can still be told
        // apart.
        if (change != 0) {
            row.Change = (change > 0 ? "+" : "") + Money(change);
            ++row.Changes;
        }
        seat.LastBalance = entry.balance;
        // Bankrupt, once set, stays for the life of the seat, while Left is worked out anew from
        // each record.
        if (entry.pawn < 0) seat.Bankrupt = true;
        // One who left keeps his seat with a balance that means nothing.
        seat.Left = entry.balance <= LeftBalance;
        if (seat.Left) row.Balance = row.Net = row.Change = "";
    }
}

// force is true where SetUp and MoveImmediately place the pawns, and false for a new turn or a
// roll. A leaver's pawn is sent to -1 whatever square the record still gives him.
void MonopolyTable::UpdatePawnsPositions(const ServerActionDataMonopoly& data, bool force) {
    for (size_t k = 0; k < _players.size() && k < data.Clients.size(); ++k) {
        const ClientDataMonopoly& entry = data.Clients[k];
        _pawns.MoveTo(int(k), entry.balance <= LeftBalance ? -1 : entry.pawn, force);
    }
}

// Carries out the action for a turn seat that OnServerAction has already found. strings and ints
// mean something different for each action: first may be a title, a tile's name or a player's id.
// A number that no case names does nothing. What is changed here shows with the Refresh that
// OnServerAction runs next.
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
            if (!mine || !_squares.IsTile(At(data.ints, 0))) break;
            _currentSellIndex = At(data.ints, 0);
            _tilePanel = "sell";
            _tileName = ToQt(first);
            _tilePrice = Money(At(data.ints, 1));
            _tileRent = Money(At(data.ints, 2));
            _tileColor = _squares.ColorOf(_currentSellIndex);
            break;
        case Server::SetTurn:
            Play(Sound::TurnChange);
            // A fine offer that ran out is over: the server no longer takes its answer. So is the last turn's line.
            _showTurnChoices = _showReturn = _showFine = false;
            // What a lapse left undone the server tells the player in the app's notice; the line is the turn's own.
            if (data.text.empty()) _narration.clear();
            _trade.Forget();
            UpdatePawnsPositions(data, false);
            _tilePanel.clear();
            _squares.ClearOutlines();
            SetTimerOf(turnSeat, TurnWait);
            // Only the player on turn gets the choices; for the others the state falls back to
            // None, which ends any picking they were in.
            _turnState = mine ? LocalState::Choosing : LocalState::None;
            _showTurnChoices = mine;
            break;
        case Server::DiceRoll: {
            Play(Sound::DiceRolling);
            _dice.Tumble(1);
            _timerShown = false;
            // A record without a face reads as 0 and shows as 1.
            const int face = std::clamp(At(data.ints, 0), 1, 6);
            // A new roll drops the face and walk still waiting from the roll before, so an older
            // record cannot move the pawns after it. The walk keeps its own copy of the record,
            // since it runs after this call has returned.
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
            _trade.Hide();
            _showTurnChoices = _showReturn = _showFine = _showUpgrade = false;
            _timerShown = false;
            _tilePanel.clear();
            _turnState = LocalState::None;
            // Spectators go back to the room as well, so that they see the room's next game. The end panel names
            // the winner: no timed notice says it again over it.
            AnnounceEnd(IsLocal(first), "", BackToRoomSeconds);
            // From here on OnServerAction ignores whatever comes, so no late record changes the
            // final board before Reset.
            _gameState = GameState::Ended;
            break;
        }
        case Server::OfferTile:
            SetTimerOf(turnSeat, OfferWait);
            if (!mine || !_squares.IsTile(At(data.ints, 0))) break;
            _turnState = LocalState::Offered;
            _tilePanel = "buy";
            _tileName = ToQt(first);
            _tilePrice = Money(At(data.ints, 1));
            _tileRent = Money(At(data.ints, 2));
            _tileColor = _squares.ColorOf(At(data.ints, 0));
            _squares.Outline(At(data.ints, 0), Yellow);
            break;
        case Server::UpdateTile: {
            _tilePanel.clear();
            const int square = At(data.ints, 0);
            // first is the new owner's id, and an empty one gives the tile back to the bank. The
            // offer panel has closed by now even if the square holds no tile.
            if (!_squares.IsTile(square)) break;
            _squares.SetOwner(square, first);
            _squares.Outline(square, "");
            break;
        }
        case Server::OfferPayFine: {
            // The fine is for the player named in first, so his seat gets the clock and he gets
            // the offer, whoever Turn names.
            const int jailed = SeatOf(first);
            SetTimerOf(jailed, FineWait);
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
            // The jail notice has cues of its own, so a dice roll, which stops _cues, cannot leave
            // it standing. Stopping them first gives a second jailing its full 4 seconds. The cue
            // emits changed itself because no Refresh follows it.
            _jailCues.Stop();
            _jailCues.After(JailedShown, [this] {
                _showJailed = false;
                emit changed();
            });
            break;
        case Server::UpdateRents: _squares.TakeRents(data.ints); break;
        case Server::PlayerBankrupt: {
            const int out = SeatOf(first);
            if (out >= 0) _players[out].Bankrupt = true;
            for (int square : data.ints) _squares.SetOwner(square, "");
            break;
        }
        case Server::ProceedBuild:
            if (IsSpectator()) break;
            _turnState = LocalState::Building;
            // The squares are stored before Refresh runs, as it paints their outlines on entering
            // Building.
            _upgradableTiles.assign(data.ints.begin(), data.ints.end());
            _showReturn = true;
            _showTurnChoices = false;
            break;
        case Server::BuildAccept:
            if (IsSpectator() || !_squares.IsTile(At(data.ints, 0))) break;
            _currentBuildIndex = At(data.ints, 0);
            _showUpgrade = true;
            _upgradeName = ToQt(first);
            _upgradeRent = Money(At(data.ints, 2));
            // With ints of 8, 100, 90, 30 the panel shows square 8 at a cost of 100, a rent of 90
            // and an increase of 90 - 30 = 60.
            _upgradeIncrease = "+" + Money(At(data.ints, 2) - At(data.ints, 3));
            _upgradeCost = Money(At(data.ints, 1));
            _upgradeColor = _squares.ColorOf(_currentBuildIndex);
            break;
        case Server::TradeStart: {
            Log::Info("Client: TradeStart received. Owner: {}", first);
            SetTimerOf(turnSeat, TradeWait);
            std::vector<MonopolyTrade::Candidate> candidates;
            // Bankrupt players, those who left and the viewer himself are no partners. Seat keeps
            // the index in _players, which differs from the place in candidates once someone is
            // left out.
            for (size_t k = 0; k < _players.size(); ++k) {
                const Seat& seat = _players[k];
                if (!seat.Bankrupt && !seat.Left && seat.Id != _clientId)
                    candidates.push_back({.Seat = int(k), .Name = ToQt(seat.RawName)});
            }
            _trade.Open(first, IsLocal(first), std::move(candidates));
            break;
        }
        case Server::TradePlayerProperties: {
            if (IsSpectator()) break;
            const int partner = SeatOf(first);
            _trade.Compose(partner >= 0 ? ToQt(_players[partner].RawName) : QString(), _trade.Owner() == _clientId,
                           data.ints);
            // Entering the picking state from the partner's choice keeps these outlines.
            _lastTileSelectionCondition = true;
            break;
        }
        case Server::TradeOffer:
            if (!IsSpectator()) _trade.Answer(data);
            break;
        case Server::TradeSuccess: _trade.Succeed(data); break;
        case Server::TradeEnd: _trade.End(); break;
    }
}

void MonopolyTable::ResetToSpectatorMode() {
    // Draw calls this only while _clientId is set, so clearing it keeps the next record from doing
    // it again. A message or end panel that is open stays.
    _clientId.clear();
    _trade.Forget();
    _trade.Hide();
    _currentBuildIndex = _currentSellIndex = -1;
    _turnState = LocalState::None;
    _upgradableTiles.clear();
    _showTurnChoices = _showReturn = _showUpgrade = _showFine = _showJailed = false;
    _tilePanel.clear();
    _squares.Disown();
}

// ---- Drawing

int MonopolyTable::SeatOf(const std::string& id) const {
    // An empty id never matches, so the bank has no seat, and neither has a spectator's empty
    // _clientId.
    for (size_t i = 0; i < _players.size(); ++i) {
        if (!id.empty() && _players[i].Id == id) return int(i);
    }
    return -1;
}

// Clears every seat's mark before setting one, so two are never on turn. A seat of -1, as SeatOf
// gives for an unknown id, hides the timer and leaves nobody marked. The clock is also told
// whether the seat is the viewer's own.
void MonopolyTable::SetTimerOf(int seat, Duration time) {
    for (Seat& each : _players) each.Row.OnTurn = false;
    _timerShown = seat >= 0 && seat < int(_players.size());
    if (!_timerShown) return;
    _players[seat].Row.OnTurn = true;
    StartTurnClock(time, !IsSpectator() && _players[seat].Row.Id == ToQt(MyId()));
}

void MonopolyTable::PaintPickingOutlines() {
    const int me = SeatOf(_clientId);
    _squares.PaintPicking(me >= 0 ? SeatColor(me) : QString(White), _turnState == LocalState::Building,
                          _upgradableTiles, _turnState == LocalState::Composing, _trade.Theirs());
}

void MonopolyTable::Redraw() {
    _squares.Redraw();
    std::vector<SeatRow> seats;
    for (const Seat& seat : _players) {
        // Works on a copy, so seat.Row stays as the records left it. Left outranks Bankrupt in the
        // text, though either one sets Bankrupt in the row.
        SeatRow row = seat.Row;
        row.Bankrupt = seat.Bankrupt || seat.Left;
        row.Out = seat.Left ? "خارج شد" : seat.Bankrupt ? "ورشکست" : "";
        seats.push_back(row);
    }
    _seats.Assign(std::move(seats));
    _trade.Redraw();
    emit changed();
}

void MonopolyTable::Play(Sound sound) {
    _client.PlaySound(SoundName(sound));
}

// ---- The viewer's choices

void MonopolyTable::ServerCall(ClientActionMonopoly action, int intData, std::vector<int> ints) {
    // The choices below and the trade's Send both pass here, so this one check keeps spectators,
    // and anyone before SetUp, from sending.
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
    // Rolling is allowed out of Selling too: going back to Choosing lets Refresh clear the sale's
    // outlines. The choices were hidden above and stay hidden while the roll is out.
    if (!IsSpectator() && (_turnState == LocalState::Choosing || _turnState == LocalState::Selling)) {
        _turnState = LocalState::Choosing;
        ServerCall(Action::RollDice);
    }
    Refresh();
}

void MonopolyTable::ProceedSellProperty() {
    Pressed();
    if (IsSpectator() || _turnState != LocalState::Choosing) return;
    if (!_squares.OwnsAny()) {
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
    // Nothing changes here yet: Building is entered when the server's ProceedBuild brings the
    // squares.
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
    // Leaving Selling before the call means that a second press sends nothing. The square sent is
    // the one ShowSellPanel stored, not the last one tapped.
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
    _squares.ClearOutlines();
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

void MonopolyTable::CloseMessage() {
    Pressed();
    _showMessage = false;
    Refresh();
}

void MonopolyTable::ClosePanels() {
    Pressed();
    // Leaves _turnState alone, so a player who closes a sell or upgrade panel is still picking and
    // can tap another square.
    _tilePanel.clear();
    _showUpgrade = false;
    Refresh();
}

void MonopolyTable::TapSquare(int square) {
    // The range is checked first because IsOurs below indexes the tiles directly.
    if (IsSpectator() || _gameState != GameState::Started || square < 0 || square >= BoardSize) return;
    const bool picking = _turnState == LocalState::Selling || _turnState == LocalState::ChoosingPartner ||
                         _turnState == LocalState::Composing || _turnState == LocalState::Building;
    if (!picking) return;
    // Composing also takes the partner's squares. In ChoosingPartner an own square passes this
    // test but falls to the default case and does nothing.
    const bool eligible =
        _squares.IsOurs(square) || (_turnState == LocalState::Composing && std::ranges::count(_trade.Theirs(), square));
    if (eligible && _squares.IsTile(square)) {
        switch (_turnState) {
            // A tap only asks: the upgrade panel opens when BuildAccept arrives, and the sell
            // panel when ShowSellPanel does.
            case LocalState::Building: ServerCall(Action::Build, square); break;
            case LocalState::Selling: ServerCall(Action::ProceedSellPlace, square); break;
            case LocalState::Composing: _trade.Pick(square); break;
            default: break;
        }
    }
    // With nothing left to sell the player goes back to his choices.
    if (!_squares.OwnsAny() && _turnState == LocalState::Selling) {
        _turnState = LocalState::Choosing;
        _showTurnChoices = true;
        _showReturn = false;
    }
    Refresh();
}

}  // namespace pelmix::monopoly
