#include "games/board/monopoly/table/monopoly_table.h"

#include <algorithm>

#include <QLocale>

#include "client/core/client_code.h"

namespace pelmix::monopoly {
namespace {

using Action = ClientActionMonopoly;
using Server = ServerActionMonopoly;

constexpr float EndSeconds = 5;
constexpr int Columns = 9;
constexpr int Rows = 8;

// The ring runs from the bottom right corner to the left, up, right and down again.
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

QString Escape(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

QString SeatColor(int seat) {
    static const char* const colors[] = {"#e0453a", "#3a7be0", "#2fae5b", "#e6b422"};
    return seat >= 0 && seat < 4 ? colors[seat] : "#9a9a9a";
}

QString Narrate(const std::string& text, const std::vector<std::string>& names) {
    QString out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find("<P", at);
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) {
            out += Escape(text.substr(at));
            break;
        }
        out += Escape(text.substr(at, open - at));
        const std::string digits = text.substr(open + 2, close - open - 2);
        const bool number = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
        const int seat = number && digits.size() < 3 ? std::stoi(digits) : -1;
        if (seat >= 0 && seat < int(names.size())) {
            out += "<b><font color=\"" + SeatColor(seat) + "\">" + Escape(names[seat]) + "</font></b>";
        } else {
            out += Escape(text.substr(open, close - open + 1));
        }
        at = close + 1;
    }
    return out;
}

MonopolyTable::MonopolyTable(ClientCode& client)
    : GameTable(client, "monopolyTable", ViewUrl("Pelmix.Monopoly", "MonopolyBoard")),
      _squares{{"square", &SquareRow::Index},
               {"name", &SquareRow::Name},
               {"price", &SquareRow::Price},
               {"rent", &SquareRow::Rent},
               {"ownerColor", &SquareRow::OwnerColor},
               {"level", &SquareRow::Level},
               {"row", &SquareRow::Row},
               {"column", &SquareRow::Column},
               {"kind", &SquareRow::Kind},
               {"group", &SquareRow::Group},
               {"marked", &SquareRow::Marked},
               {"pawns", &SquareRow::Pawns}},
      _players{{"playerId", &PlayerRow::Id},     {"playerName", &PlayerRow::Name}, {"playerColor", &PlayerRow::Color},
               {"balance", &PlayerRow::Balance}, {"net", &PlayerRow::Net},         {"jail", &PlayerRow::Jail},
               {"onTurn", &PlayerRow::OnTurn},   {"out", &PlayerRow::Out},         {"seat", &PlayerRow::Seat}} {
    Reset();
}

void MonopolyTable::Reset() {
    _clients.clear();
    _owners.assign(BoardSize, "");
    _levels.assign(BoardSize, 0);
    _board = CreateNewTiles();
    for (int i = 0; i < BoardSize; ++i) _rents[i] = _board[i] ? _board[i]->Rent : 0;
    _marked.clear();
    _turn.clear();
    _choosing = _building = false;
    _panelSquare = _partner = -1;
    _partnerTiles.clear();
    _offer = {};
    _narration = "بازی در حال شروع است";
    _started = false;
    _panel.clear();
    _panelText.clear();
    _roundText.clear();
    Redraw();
}

void MonopolyTable::Draw(const AnyRecord& gameData) {
    if (const auto* data = gameData.As<Net_MonopolyData>()) Take(data->serverActionData);
}

int MonopolyTable::SeatOf(const std::string& id) const {
    for (size_t i = 0; i < _clients.size(); ++i) {
        if (_clients[i].id == id) return int(i);
    }
    return -1;
}

QString MonopolyTable::Say(const Text& text) const {
    std::vector<std::string> names;
    for (const ClientDataMonopoly& c : _clients) names.push_back(c.name);
    return Narrate(text, names);
}

void MonopolyTable::Take(const ServerActionDataMonopoly& data) {
    _clients = data.Clients;
    _turn = data.Turn;
    _roundText = QString("اولین بازیکن با دارایی کل ") + QLocale().toString(data.net) + "$ برنده خواهد شد.";
    if (data.round != -1) _roundText += "<br>" + QLocale().toString(data.round) + " دور باقی مانده.";
    if (!_started) _narration = "بازی شروع شد";
    _started = true;
    const bool mine = data.Turn == MyId() && !IsSpectator();
    if (!data.text.empty()) _narration = Say(data.text);
    const std::string first = data.strings.empty() ? "" : std::string(data.strings[0]);
    switch (Server(data.ServerAction)) {
        case Server::SetTurn:
            if (data.owners.size() == size_t(BoardSize)) {
                for (int i = 0; i < BoardSize; ++i) {
                    _owners[i] = data.owners[i];
                    _levels[i] = i < int(data.levels.size()) ? data.levels[i] : 0;
                }
            }
            _choosing = mine;
            _marked.clear();
            _panel.clear();
            _building = false;
            if (mine) _client.PlaySound("turn");
            break;
        case Server::DiceRoll:
            _choosing = false;
            _panel.clear();
            if (!data.ints.empty()) _narration = QString("تاس: %1").arg(data.ints[0]);
            _client.PlaySound("dice");
            break;
        case Server::OfferTile:
            if (mine && data.ints.size() >= 2) {
                _panel = "offer";
                _panelText = QString("%1 به قیمت %2$").arg(Escape(first)).arg(data.ints[1]);
            }
            break;
        case Server::OfferPayFine:
            if (first == MyId()) {
                _panel = "fine";
                _panelText = QString("آزادی از زندان با %1$").arg(data.ints.empty() ? JailFine : data.ints[0]);
            }
            break;
        case Server::UpdateTile:
            if (data.ints.size() >= 1 && data.strings.size() >= 1 && HasTile(_board, data.ints[0])) {
                _owners[data.ints[0]] = first;
                if (first.empty()) _levels[data.ints[0]] = 0;
            }
            if (mine) _panel.clear();
            _client.PlaySound(data.sfx.empty() ? "tap" : "collect");
            break;
        case Server::UpdateRents: {
            const size_t n = data.ints.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                if (HasTile(_board, data.ints[i])) _rents[data.ints[i]] = data.ints[n + i];
            }
            if (!data.text.empty()) {
                // A house was built: the level is one up on the tile the panel showed.
                if (_panelSquare >= 0 && _panel == "build") ++_levels[_panelSquare];
                _panel.clear();
                _client.PlaySound("tap");
            }
            break;
        }
        case Server::PlayerBankrupt:
            for (int i : data.ints) {
                if (HasTile(_board, i)) {
                    _owners[i].clear();
                    _levels[i] = 0;
                }
            }
            _client.PlaySound("leave");
            break;
        case Server::Temporary:
            if (data.sfx == "r") _client.PlaySound("pop");
            if (data.sfx == "f") _client.PlaySound("notice");
            break;
        case Server::Jailed: _client.PlaySound("error"); break;
        case Server::ShowSellPanel:
            if (data.ints.size() >= 3) {
                _panelSquare = data.ints[0];
                _panel = "sell";
                _panelText = QString("فروش %1 به قیمت %2$؟").arg(Escape(first)).arg(data.ints[1]);
            }
            break;
        case Server::ProceedBuild:
            _marked.assign(data.ints.begin(), data.ints.end());
            _building = true;
            _narration = "ملکی را برای ساخت خانه انتخاب کنید.";
            break;
        case Server::BuildAccept:
            if (data.ints.size() >= 4) {
                _panelSquare = data.ints[0];
                _panel = "build";
                _panelText = QString("ساخت خانه در %1 با %2$؛ اجاره از %3$ به %4$")
                                 .arg(Escape(first))
                                 .arg(data.ints[1])
                                 .arg(data.ints[3])
                                 .arg(data.ints[2]);
            }
            _building = false;
            _marked.clear();
            break;
        case Server::ShowMessage:
            if (data.strings.size() >= 2) _narration = Escape(data.strings[1]);
            break;
        case Server::TradeStart:
            if (first == MyId()) {
                _panel = "trade";
                _partner = -1;
                _offer = {};
                _panelText = "با چه کسی مبادله می‌کنید؟";
            }
            break;
        case Server::TradePlayerProperties:
            _partnerTiles.assign(data.ints.begin() + std::min<size_t>(2, data.ints.size()), data.ints.end());
            _partner = SeatOf(first);
            _offer = {};
            _panelText = "تبادل با " + (_partner >= 0 ? Escape(_clients[_partner].name) : QString()) +
                         "<br>ملک‌ها را روی صفحه انتخاب کنید.";
            break;
        case Server::TradeOffer:
            if (const std::optional<Offer> offer = ReadOffer(std::vector<int>(data.ints.begin(), data.ints.end()))) {
                _offer = *offer;
                _panel = "answer";
                const auto side = [&](int coins, const std::vector<int>& tiles) {
                    QStringList parts;
                    if (coins > 0) parts << QString("%1$").arg(coins);
                    for (int i : tiles) parts << QString::fromStdString(_board[i]->Name).toHtmlEscaped();
                    return parts.isEmpty() ? QString("—") : parts.join("، ");
                };
                _panelText = QString("پیشنهاد %1<br>می‌گیرید: %2<br>می‌دهید: %3")
                                 .arg(Escape(first), side(offer->GiveCoins, offer->GiveTiles),
                                      side(offer->ReceiveCoins, offer->ReceiveTiles));
            }
            break;
        case Server::TradeSuccess:
            if (data.ints.size() >= 2 && data.strings.size() >= 2) {
                const int g = data.ints[0];
                for (int k = 0; k < g + data.ints[1] && 2 + k < int(data.ints.size()); ++k) {
                    const int i = data.ints[2 + k];
                    if (HasTile(_board, i)) _owners[i] = k < g ? std::string(data.strings[1]) : first;
                }
            }
            [[fallthrough]];
        case Server::TradeEnd:
            _panel.clear();
            _partner = -1;
            _offer = {};
            break;
        case Server::GameEnded: {
            _panel.clear();
            _choosing = false;
            const int winner = SeatOf(first);
            const std::string end =
                winner >= 0 ? "برنده: " + std::string(_clients[winner].name) : std::string("بازی به پایان رسید");
            AnnounceEnd(first == MyId(), end, EndSeconds);
            break;
        }
        case Server::MoveImmediately: break;
    }
    Redraw();
}

void MonopolyTable::Redraw() {
    std::vector<SquareRow> squares;
    for (int i = 0; i < BoardSize; ++i) {
        const auto [row, column] = RingPlace(i);
        SquareRow square{.Index = i, .Row = row, .Column = column, .Kind = KindOf(i, _board)};
        if (_board[i]) {
            square.Name = QString::fromStdString(_board[i]->Name);
            square.Price = _board[i]->Price;
            square.Group = _board[i]->Group;
        }
        const int owner = SeatOf(_owners[i]);
        // Unowned tiles show their base rent.
        square.Rent = owner >= 0 ? _rents[i] : (_board[i] ? _board[i]->Rent : 0);
        square.OwnerColor = owner >= 0 ? SeatColor(owner) : "";
        square.Level = _levels[i];
        square.Marked = std::ranges::count(_marked, i) > 0 || std::ranges::count(_offer.GiveTiles, i) > 0 ||
                        std::ranges::count(_offer.ReceiveTiles, i) > 0;
        QStringList pawns;
        for (size_t s = 0; s < _clients.size(); ++s) {
            if (_clients[s].pawn == i) pawns << SeatColor(int(s));
        }
        square.Pawns = pawns.join(",");
        squares.push_back(square);
    }
    _squares.Assign(std::move(squares));
    std::vector<PlayerRow> players;
    for (size_t s = 0; s < _clients.size(); ++s) {
        const ClientDataMonopoly& c = _clients[s];
        players.push_back({QString::fromStdString(c.id), QString::fromStdString(c.name), SeatColor(int(s)), c.balance,
                           c.net, c.jail, c.id == _turn, c.pawn < 0 || c.balance <= LeftBalance, int(s)});
    }
    _players.Assign(std::move(players));
    emit changed();
}

void MonopolyTable::Act(ClientActionMonopoly action, int intData, std::vector<int> ints) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_MonopolyData{.clientActionData = {.RoomId = RoomId(),
                                                                   .ClientId = MyId(),
                                                                   .ClientAction = int(action),
                                                                   .intData = intData,
                                                                   .ints = Array<int>(std::move(ints))}});
}

void MonopolyTable::Roll() {
    if (!CanRoll()) return;
    Act(Action::RollDice);
}

void MonopolyTable::Buy() {
    if (_panel == "offer") Act(Action::BuyPlace);
    _panel.clear();
    Redraw();
}

void MonopolyTable::Pass() {
    if (_panel == "offer" || _panel == "fine" || _panel == "trade" || _panel == "answer") Act(Action::Skip);
    if (_panel != "sell" && _panel != "build") _partner = -1;
    _panel.clear();
    _building = false;
    _marked.clear();
    Redraw();
}

void MonopolyTable::PayFine() {
    if (_panel == "fine") Act(Action::PayFine);
    _panel.clear();
    Redraw();
}

void MonopolyTable::AskBuild() {
    if (CanRoll()) Act(Action::ProceedBuild);
}

void MonopolyTable::AskSell() {
    if (!CanRoll()) return;
    _building = false;
    _marked.clear();
    for (int i = 0; i < BoardSize; ++i) {
        if (HasTile(_board, i) && _owners[i] == MyId()) _marked.push_back(i);
    }
    _narration = _marked.empty() ? QString("شما ملکی برای فروش ندارید!") : QString("ملکی را برای فروش انتخاب کنید.");
    Redraw();
}

void MonopolyTable::Touch(int square) {
    if (!HasTile(_board, square)) return;
    if (_panel == "trade" && _partner >= 0) {
        const bool mine = _owners[square] == MyId();
        const bool theirs = std::ranges::count(_partnerTiles, square) > 0;
        std::vector<int>& list = mine ? _offer.GiveTiles : _offer.ReceiveTiles;
        if (!mine && !theirs) return;
        if (const auto at = std::ranges::find(list, square); at != list.end()) {
            list.erase(at);
        } else if (list.size() < size_t(MaxTradeTiles)) {
            list.push_back(square);
        }
        return Redraw();
    }
    if (!CanRoll()) return;
    if (_building && std::ranges::count(_marked, square)) return Act(Action::Build, square);
    if (_owners[square] == MyId()) Act(Action::ProceedSellPlace, square);
}

void MonopolyTable::Confirm() {
    if (_panel == "sell" && _panelSquare >= 0) Act(Action::SellPlace, _panelSquare);
    if (_panel == "build" && _panelSquare >= 0) return Act(Action::BuildAccept, _panelSquare);
    _panel.clear();
    Redraw();
}

void MonopolyTable::ChoosePartner(int seat) {
    if (_panel == "trade") Act(Action::TradeGetPlayerProperties, seat);
}

void MonopolyTable::AddCoins(int amount) {
    if (_panel != "trade" || _partner < 0) return;
    // Positive gives, negative asks; the two never both hold coins.
    const int net = _offer.GiveCoins - _offer.ReceiveCoins + amount;
    _offer.GiveCoins = std::max(0, net);
    _offer.ReceiveCoins = std::max(0, -net);
    _panelText =
        QString("می‌دهید %1$ · می‌خواهید %2$").arg(_offer.GiveCoins).arg(_offer.ReceiveCoins);
    Redraw();
}

void MonopolyTable::SendOffer() {
    if (_panel != "trade" || _partner < 0) return;
    Act(Action::TradeSendOffer, 0, OfferInts(_offer));
}

void MonopolyTable::Accept() {
    if (_panel == "answer") Act(Action::TradeAccept);
    _panel.clear();
    Redraw();
}

}  // namespace pelmix::monopoly
