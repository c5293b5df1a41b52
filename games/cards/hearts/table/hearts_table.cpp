/*
 * Shows a game of Hearts to a player or spectator and sends the player's choices to the server.
 * Server messages enter through Draw and Apply, which checks their track number, updates the
 * fields by action and then redraws the hand and the seats. Clicks enter through PickCard and
 * SendPass; a played card leaves the hand only when the server reports it. The legality of a card
 * is judged with the same PlayableCards that PlayCard uses, on a small Game built from the fields.
 */
#include "games/cards/hearts/table/hearts_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/cards/card.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

namespace pelmix::hearts {
namespace {

constexpr float EndMessageSeconds = 3;
constexpr int FirstLineLength = 7;
// The others' thirteen each go out one after another while the viewer's own rise into his hand.
constexpr double DealStep = 0.035;
constexpr Duration BrokenNoticeTime = 3s;
// Also the number of cards in a freshly dealt hand, on which the test for an open lead in
// Initialize relies.
constexpr int TricksInRound = 13;

// Without a readable payload the caller skips what depends on it, but Apply still redraws at the
// end.
template <class Payload>
std::optional<Payload> Read(const HeartsServerMessage& message) {
    return TryReadJson<Payload>(message.ActionData, Dialect::Plain);
}

// Clubs, diamonds, spades, hearts, each rising.
Cards Sorted(Cards cards) {
    // Indexed by the suit's number, this puts spades before hearts. The factor 20 keeps the suits
    // apart: a spade of value 12 sorts at 2 * 20 + 12 = 52, a heart of value 2 at 3 * 20 + 2 = 62.
    constexpr int SuitOrder[] = {0, 1, 3, 2};
    std::ranges::sort(cards, {},
                      [&](const Card& card) { return SuitOrder[static_cast<int>(card.Suit)] * 20 + card.GetValue(); });
    return cards;
}

// The reverse of FaceOf, found by comparing with the face of each card in the deck; a text that
// matches none gives no card.
std::optional<Card> ReadFace(const QString& face) {
    for (const Card& card : AllCards()) {
        if (ToQt(FaceOf(card)) == face) return card;
    }
    return std::nullopt;
}

}  // namespace

// The suit's word followed by the card's value, such as del9 for a heart of value 9. The view
// hands the same text back to PickCard, so ReadFace must be able to find it again.
std::string FaceOf(const Card& card) {
    if (card.IsEmpty()) return "";
    constexpr const char* Words[] = {"geshniz", "khesht", "del", "pik"};
    return Words[static_cast<int>(card.Suit)] + std::to_string(card.GetValue());
}

HeartsTable::HeartsTable(ClientCode& client)
    : GameTable(client, "heartsTable", ViewUrl("Pelmix.Hearts", "Table")),
      _seats{{"place", &SeatRow::Place}, {"playerId", &SeatRow::UserId}, {"playerName", &SeatRow::Name},
             {"played", &SeatRow::Card}, {"points", &SeatRow::Points},   {"cards", &SeatRow::Cards}},
      _motion(client.Frames()),
      _brokenNotice(client.GetClock(), client.GetExecutor()) {}

// The place as the viewer sees it, or -1 while it is nobody's turn.
int HeartsTable::TurnPlace() const {
    return _currentTurn < 0 ? -1 : LocalOf(_currentTurn);
}

QString HeartsTable::PassTarget() const {
    // The way, and who gets them: the next seat sits on his right, the previous on his left.
    int place = 0;
    std::string way;
    switch (_direction) {
        case PassDirection::Next: place = 1, way = "به نفر بعدی"; break;
        case PassDirection::Opposite: place = 2, way = "به روبه‌رو"; break;
        case PassDirection::Previous: place = 3, way = "به نفر قبلی"; break;
        default: return "";
    }
    // Before the players are seated there may be no such place, and the direction is then shown
    // alone.
    const std::string name = place < std::ssize(Places()) ? NameOf(Places()[place]) : "";
    // The two characters are Unicode's isolate marks: they keep a left-to-right name from
    // disturbing the order of the Persian text around it.
    return ToQt(name.empty() ? way : way + "، \u2068" + name + "\u2069");
}

// Turns the table so that the viewer sits at place 0. For a viewer in seat 2, seat 3 is at place 1
// and seat 1 at (1 - 2 + 4) % 4 = 3. A spectator, or a viewer whose seat is not yet known, sees
// the server's numbering.
int HeartsTable::LocalOf(int seat) const {
    return IsSpectator() || _myIndex < 0 ? seat : (seat - _myIndex + SeatCount) % SeatCount;
}

void HeartsTable::PickCard(const QString& face) {
    const std::optional<Card> card = ReadFace(face);
    if (IsSpectator() || !card) return;
    if (IsPassing()) {
        // A second click takes a chosen card back. Only when nothing was taken back is the card
        // added, and a fourth choice is ignored.
        if (std::erase(_selected, *card) == 0 && _selected.size() < 3) _selected.push_back(*card);
        ShowHand();
        return emit changed();
    }
    if (!_myTurn) return;
    // Refusing here tells the player the reason at once, without asking the server.
    if (const std::string why = WhyNot(*card); !why.empty()) return ShowNotice(ToQt(why));
    Send(HeartsClientAction::PlayCard, WriteJson(client_data::PlayCard{*card}, Dialect::Plain));
}

// Fills just what PlayableCards reads. The viewer is seat 0 of this game whatever his real seat,
// so callers must ask for seat 0. Only trick 1 has a rule of its own, so 2 stands for all later
// ones.
Game HeartsTable::Hint() const {
    Game hint{.LeadingSuit = _leadingSuit, .TrickCount = _firstTrick ? 1 : 2, .HeartsBroken = _heartsBroken};
    hint.Seats.resize(1);
    hint.Seats[0].Hand = _hand;
    return hint;
}

// An empty text means the card may be played. The reasons are tried in the order in which
// PlayableCards applies its rules, so the one shown is the one that binds; a change to the rules
// there needs the same change here.
std::string HeartsTable::WhyNot(const Card& card) const {
    const Cards playable = PlayableCards(Hint(), 0);
    if (std::ranges::find(playable, card) != playable.end()) return {};
    static constexpr const char* SuitWords[] = {"گشنیز", "خشت", "دل", "پیک"};
    if (std::ranges::find(_hand, TwoOfClubs) != _hand.end())
        return "دست اول با دوی گشنیز شروع می‌شود";
    if (_leadingSuit && std::ranges::any_of(_hand, [&](const Card& held) { return held.Suit == *_leadingSuit; })) {
        const std::string suit = SuitWords[static_cast<int>(*_leadingSuit)];
        return "تا " + suit + " دارید، باید " + suit + " بازی کنید";
    }
    // Reached only when the leading suit is not held, since the holder of the two of clubs was
    // answered above.
    if (_firstTrick) return "در دست اول دل و بی‌بی پیک بازی نمی‌شود";
    // What remains is a lead with a point card before hearts are broken: a later trick that cannot
    // be followed allows the whole hand.
    return "تا دل نشکسته، با دل یا بی‌بی پیک نمی‌شود شروع کرد";
}

void HeartsTable::SendPass() {
    if (!IsPassing() || _selected.size() != 3) return;
    Send(HeartsClientAction::PassCards, WriteJson(client_data::PassCards{_selected}, Dialect::Plain));
    // Passing ends here without waiting for an answer. The three cards stay in the hand until
    // CardsPassed takes them out.
    _passing = false;
    StopTurnClock();
    ShowHand();
    emit changed();
}

void HeartsTable::CloseLeaderboard() {
    _leaderboardShown = false;
    emit changed();
}

void HeartsTable::Send(HeartsClientAction action, std::string data) {
    _client.SendDataToServer(
        Net_HeartsData{.clientActionData = HeartsClientMessage{
                           .RoomId = RoomId(), .ClientId = MyId(), .Action = action, .ActionData = std::move(data)}});
}

void HeartsTable::Draw(const AnyRecord& gameData) {
    if (const auto* message = gameData.As<HeartsServerMessage>()) Apply(*message);
}

// Forgets the viewer's seat and the track number too, so a caller in the middle of a message has
// to put the seat back.
void HeartsTable::Reset() {
    _clients.clear();
    _hand.clear();
    _selected.clear();
    _received.clear();
    _trickWinner = -1;
    _motion.Clear();
    _brokenNotice.Stop();
    _played = {};
    _counts.assign(SeatCount, 0);
    _myIndex = _track = _currentTurn = -1;
    _leadingSuit.reset();
    _heartsBroken = _firstTrick = _myTurn = _passing = _leaderboardShown = false;
    _leaderboard.clear();
    _winnerText.clear();
    _handModel.Clear();
    _seats.Clear();
}

void HeartsTable::Apply(const HeartsServerMessage& message) {
    // Taken before the track check, so the viewer's seat is known even when the rest of the
    // message is dropped.
    if (!message.IsSpectatorMessage) _myIndex = message.ClientIndex;
    const bool initialize = message.Action == HeartsServerAction::Initialize;
    // Only the current number or the next one fits. At track 7, messages 7 and 8 are applied,
    // while 9 means that something was missed: it is dropped and a player asks for the full state.
    // Initialize is exempt because it replaces the state, and negative numbers are not checked.
    if (!initialize && message.TrackNumber >= 0 && message.TrackNumber != _track && message.TrackNumber != _track + 1) {
        Log::Info(
            "Track number Mismatch! CurrentTrackNumber: {}, IncomingTrackNumber: {}\nRequesting for new "
            "initialization data.",
            _track, message.TrackNumber);
        if (!IsSpectator()) Send(HeartsClientAction::RequestUpdate, "");
        return;
    }
    _track = message.TrackNumber;
    _clients = message.Clients;
    for (const ClientData& seat : _clients) _counts[seat.Index % SeatCount] = seat.CardCount;
    // Holds for this message only: the cases that replace cards in the hand set it again, and
    // ShowHand passes it to the hand model.
    _dealtAnew = false;

    switch (message.Action) {
        case HeartsServerAction::Initialize:
            if (const auto data = Read<server_data::Initialize>(message)) Initialize(message, *data);
            break;
        case HeartsServerAction::StartRound:
            // An unreadable payload gives an empty hand, not the cards of the round before.
            _hand = Sorted(
                Read<server_data::StartRound>(message).value_or(server_data::StartRound()).Cards.value_or(Cards()));
            _played = {};
            // The last hand's scores have been seen: the new deal is not hidden under them.
            _heartsBroken = _passing = _myTurn = _leaderboardShown = false;
            _currentTurn = -1;
            _selected.clear();
            _received.clear();
            _trickWinner = -1;
            _dealtAnew = true;
            _client.PlaySound("deal");
            // A player sees 39 cards go to the three others, since his own 13 appear in his hand;
            // a spectator sees all 52 go to four seats.
            _motion.Deal("deck",
                         IsSpectator() ? std::vector<std::string>{"seat0", "seat1", "seat2", "seat3"}
                                       : std::vector<std::string>{"seat1", "seat2", "seat3"},
                         IsSpectator() ? 52 : 39, {.Step = DealStep});
            break;
        case HeartsServerAction::StartCardPassing:
            _passing = true;
            _selected.clear();
            // Worked out from the round number with the server's own rule. Without the extra data
            // round 0 is assumed, which passes to the next seat.
            _direction = PassDirectionForRound(message.SpectatorData ? message.SpectatorData->RoundCount : 0);
            StartTurnClock(PassingTime, !message.IsSpectatorMessage);
            break;
        case HeartsServerAction::CardsPassed:
            if (const auto data = Read<server_data::CardsPassed>(message)) {
                // Still choosing when the cards went, his time ran out: the server's notice names what it passed for
                // him, and the cards that came stand raised in his hand.
                for (const Card& card : data->PassedCards.value_or(Cards())) std::erase(_hand, card);
                for (const Card& card : data->ReceivedCards.value_or(Cards())) _hand.push_back(card);
                _received = data->ReceivedCards.value_or(Cards());
                _hand = Sorted(_hand);
                _direction = data->PassDirection;
                _dealtAnew = true;
            }
            _passing = false;
            _selected.clear();
            break;
        case HeartsServerAction::TurnChanged:
            if (const auto data = Read<server_data::TurnChanged>(message)) {
                // The suit, the broken hearts and the first trick stored here are what Hint later
                // builds its game from, so they must be current before ShowHand raises the
                // playable cards.
                _currentTurn = data->CurrentTurn;
                _leadingSuit = data->LeadingSuit;
                _heartsBroken = data->HeartsBroken;
                _firstTrick = data->TrickCount == 1;
                _myTurn = !message.IsSpectatorMessage && data->CurrentTurn == _myIndex;
                StartTurnClock(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(data->Time)), _myTurn);
                if (_myTurn) _client.PlaySound("turn");
            }
            break;
        case HeartsServerAction::CardPlayed:
            if (const auto data = Read<server_data::CardPlayed>(message)) {
                _played[data->PlayerIndex % SeatCount] = data->Card;
                // From the first card played on, the cards received in the pass are no longer
                // raised.
                _received.clear();
                // This is where a played card leaves the viewer's hand; PickCard only sent the
                // request.
                if (data->PlayerIndex == _myIndex && !message.IsSpectatorMessage) std::erase(_hand, data->Card);
                if (data->PlayerIndex == _myIndex) _myTurn = false;
                // Her card ends her turn: nobody's bar runs until the server opens the next one.
                if (data->PlayerIndex == _currentTurn) _currentTurn = -1;
                _client.PlaySound("card");
            }
            break;
        case HeartsServerAction::HeartsBroken:
            _heartsBroken = true;
            _brokenNotice.Start(BrokenNoticeTime, [this] { emit changed(); });
            break;
        case HeartsServerAction::TrickWon:
            if (const auto data = Read<server_data::TrickWon>(message)) {
                // The trick's cards leave towards the winner: his place is known before they go.
                _trickWinner = LocalOf(data->WinnerIndex);
                emit changed();
            }
            _played = {};
            _myTurn = false;
            _currentTurn = -1;
            _client.PlaySound("collect");
            break;
        case HeartsServerAction::UpdateLeaderboard:
            if (const auto data = Read<server_data::UpdateLeaderboard>(message)) {
                _leaderboard.clear();
                // Stops at the shorter of the two lists. Each row is the name, the points and a
                // mark, joined by bars; the mark is 1 in the viewer's own row and empty elsewhere.
                // The Names sent are ids, which NameOf turns into names to show.
                for (int row = 0; row < std::ssize(data->Names) && row < std::ssize(data->Points); ++row) {
                    const std::string& id = data->Names[row];
                    _leaderboard.append(ToQt(NameOf(id) + "|" + std::to_string(data->Points[row]) + "|" +
                                             (id == MyId() && !IsSpectator() ? "1" : "")));
                }
                _leaderboardShown = true;
            }
            break;
        case HeartsServerAction::GameEnded:
            if (const auto data = Read<server_data::GameEnded>(message)) {
                const int winner = data->WinnerIndex;
                // A winner's index outside the list gives an empty id instead of reading past its
                // end.
                const std::string id = winner >= 0 && winner < std::ssize(_clients) ? _clients[winner].Name : "";
                _winnerText = ToQt("بازیکن " + NameOf(id) + " برنده بازی شد!");
                _leaderboardShown = true;
                const bool won = !IsSpectator() && winner == _myIndex;
                AnnounceEnd(won, ToStd(_winnerText), EndMessageSeconds);
            }
            break;
    }
    // Runs after each accepted message, whatever its action, because the scores and card counts in
    // Clients may have changed.
    ShowHand();
    DrawSeats();
}

void HeartsTable::Initialize(const HeartsServerMessage& message, const server_data::Initialize& data) {
    // A game's first state: whatever an earlier game left goes.
    if (message.TrackNumber < 0) {
        // Apply has just read the seat from this same message, and Reset would lose it.
        const int myIndex = _myIndex;
        Reset();
        _myIndex = myIndex;
        _track = -1;
    }
    // Apply had set these already, but a first state has cleared them again through Reset.
    _clients = message.Clients;
    std::vector<std::string> players;
    for (const ClientData& seat : _clients) players.push_back(seat.Name);
    SeatPlayers(players);
    _hand = Sorted(data.ClientCards.value_or(Cards()));
    _played = {};
    for (int seat = 0; seat < std::ssize(data.PlayedCards) && seat < SeatCount; ++seat)
        _played[seat] = data.PlayedCards[seat];
    _currentTurn = data.CurrentTurn;
    _targetPoints = data.TargetPoints;
    _dealtAnew = true;
    _passing = false;
    if (const auto& extra = message.SpectatorData) {
        _heartsBroken = extra->HeartsBroken;
        _firstTrick = extra->TrickCount == 1;
        _targetPoints = extra->TargetPoints;
    }
    // The trick is led by the filled seat whose predecessor has not played; its card gives the suit.
    _leadingSuit.reset();
    for (int seat = 0; seat < SeatCount; ++seat) {
        // With seats 2 and 3 filled, seat 2 led: seat 1 before it is empty, while seat 3 follows a
        // filled one. An empty or a full trick has no such seat and leaves the suit unset.
        if (!_played[seat].IsEmpty() && _played[(seat + 3) % SeatCount].IsEmpty()) _leadingSuit = _played[seat].Suit;
    }
    const bool trickFull = std::ranges::none_of(_played, &Card::IsEmpty);
    const bool trickEmpty = std::ranges::all_of(_played, &Card::IsEmpty);
    const int trick = message.SpectatorData ? message.SpectatorData->TrickCount : 0;
    // While the trick that he closed is taken, the table is empty and the turn still names him, but the trick that
    // it counts is the one just taken: his hand is a card shorter than that of the lead of a trick not yet played.
    const bool leadOpen = std::ssize(_hand) + trick == TricksInRound + 1;
    // A game that has not started, a missing trick number, a full trick or a card already played
    // by the viewer each rule his turn out.
    _myTurn = !message.IsSpectatorMessage && message.TrackNumber >= 0 && _currentTurn == _myIndex && !trickFull &&
              _played[_myIndex].IsEmpty() && !_hand.empty() && trick > 0 && (!trickEmpty || leadOpen);
    // The turn's clock is not guessed here: the turn's own record, with the time that the server has left of it,
    // follows a return to an open turn.
}

// A raised card means one of three things: chosen for the pass, just received, or playable now.
// His own turn takes precedence over the received cards, so that what he may play is not mixed up
// with what he was given. A spectator is shown no hand.
void HeartsTable::ShowHand() {
    std::vector<std::string> faces, raised;
    for (const Card& card : IsSpectator() ? Cards() : _hand) faces.push_back(FaceOf(card));
    if (IsPassing()) {
        for (const Card& card : _selected) raised.push_back(FaceOf(card));
    } else if (ShowingReceived() && !_myTurn) {
        for (const Card& card : _received) raised.push_back(FaceOf(card));
    } else if (_myTurn) {
        for (const Card& card : PlayableCards(Hint(), 0)) raised.push_back(FaceOf(card));
    }
    _handModel.Show(faces, raised, _dealtAnew, FirstLineLength);
}

// First makes a row for each place in the viewer's order, then fills in points, card counts and
// played cards by turning server seats into places. A seat without a row is skipped, as can happen
// before the players are seated.
void HeartsTable::DrawSeats() {
    std::vector<SeatRow> rows;
    for (const std::string& userId : Places()) {
        rows.push_back({.Place = static_cast<int>(rows.size()), .UserId = userId, .Name = NameOf(userId)});
    }
    for (const ClientData& seat : _clients) {
        const int place = LocalOf(seat.Index);
        if (place < 0 || place >= std::ssize(rows)) continue;
        rows[place].Points = seat.RoundScore;
        rows[place].Cards = seat.CardCount;
        rows[place].Card = FaceOf(_played[seat.Index % SeatCount]);
    }
    _seats.Assign(std::move(rows));
}

}  // namespace pelmix::hearts
