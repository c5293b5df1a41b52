// Hearts' simulated player: he passes three cards of his hand and plays one that the rules allow, keeping his hand
// and the trick from the messages as the table does.
#include <algorithm>

#include "bench/load/games/cards.h"
#include "games/cards/hearts/descriptor.h"
#include "games/cards/hearts/rules.h"
#include "platform/json/json.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using hearts::Cards, hearts::HeartsServerAction, hearts::HeartsServerMessage;

// A robot in the fourth seat, as in the robot rooms, where a person finds three.
constexpr int HeartsRobots = 1;
constexpr int CardsPassed = 3;

// An empty result stands for a payload that could not be read, and each caller checks for it
// before using any field.
template <class Payload>
std::optional<Payload> Read(const HeartsServerMessage& message) {
    return TryReadJson<Payload>(message.ActionData, Dialect::Plain);
}

// Suit and pip as numbers, so suit 2 with pip 11 gives "2:11". Chose and Played compare these
// strings, so both sides have to be built here.
std::string NameOf(const hearts::Card& card) {
    return std::to_string(static_cast<int>(card.Suit)) + ":" + std::to_string(card.Pip);
}

std::vector<std::string> NamesOf(const Cards& cards) {
    std::vector<std::string> names;
    for (const hearts::Card& card : cards) names.push_back(NameOf(card));
    return names;
}

// The messages whose payload is the same for every seat.
bool IsShared(HeartsServerAction action) {
    using enum HeartsServerAction;
    // Messages that carry a player's own cards, such as StartRound and CardsPassed, are not
    // listed, because their text differs from seat to seat and the story takes only what all are
    // shown alike.
    return action == TurnChanged || action == CardPlayed || action == HeartsBroken || action == TrickWon ||
           action == UpdateLeaderboard || action == GameEnded;
}

bool Holds(const Cards& hand, const hearts::Card& card) {
    return std::ranges::find(hand, card) != hand.end();
}

class HeartsPlayer final : public CardPlayer {
public:
    using CardPlayer::CardPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* message = data.As<HeartsServerMessage>();
        // Spectator messages are dropped before the seat index and the track number are touched,
        // so they cannot disturb either.
        if (!message || message->IsSpectatorMessage) return {};
        _index = message->ClientIndex;
        const bool initialize = message->Action == HeartsServerAction::Initialize;
        // The same number or the next one is in order: after 7, both 7 and 8 pass, while 9 means
        // that 8 was missed. Initialize is exempt because it brings the whole table and sets the
        // count anew.
        if (!initialize && message->TrackNumber != _track && message->TrackNumber != _track + 1) {
            // The table asks for the whole table again when it notices a gap.
            Fault("a message of the game did not arrive");
            // The new number is taken even though this message is not handled further; otherwise
            // the next message would be reported as a gap too.
            _track = message->TrackNumber;
            return {Send(hearts::HeartsClientAction::RequestUpdate, "")};
        }
        _track = message->TrackNumber;
        if (IsShared(message->Action))
            Tell(fmt::format("{} {}", static_cast<int>(message->Action), message->ActionData.Str()));
        switch (message->Action) {
            case HeartsServerAction::Initialize: return Initialize(*message, isResumed);
            case HeartsServerAction::StartRound: {
                const auto round = Read<hearts::server_data::StartRound>(*message);
                // An unreadable payload or one without cards leaves an empty hand, with which
                // neither Pass nor Play sends anything.
                _hand = round ? round->Cards.value_or(Cards()) : Cards();
                _played = {};
                _broken = false;
                return {};
            }
            case HeartsServerAction::StartCardPassing: return Pass();
            case HeartsServerAction::CardsPassed: Exchange(*message); return {};
            case HeartsServerAction::TurnChanged: {
                const auto turn = Read<hearts::server_data::TurnChanged>(*message);
                if (!turn) return {};
                // These three fields are what Play hands to the rules, so they are refreshed
                // before the turn is looked at, on other players' turns as well.
                _leading = turn->LeadingSuit;
                _broken = turn->HeartsBroken;
                _firstTrick = turn->TrickCount == 1;
                return turn->CurrentTurn == _index ? Play() : std::vector<AnyRecord>();
            }
            case HeartsServerAction::CardPlayed: OnCardPlayed(*message); return {};
            case HeartsServerAction::HeartsBroken: _broken = true; return {};
            case HeartsServerAction::TrickWon: _played = {}; return {};
            case HeartsServerAction::UpdateLeaderboard: {
                const auto board = Read<hearts::server_data::UpdateLeaderboard>(*message);
                if (!board || board->Points.empty()) return {};
                // The lowest score wins, and a tie counts for everyone who shares it: with points
                // 9, 4, 4 and 9 both players with 4 have won. The result is set again at each
                // leaderboard.
                const int lowest = std::ranges::min(board->Points);
                const auto mine = std::ranges::find(board->Names, Me());
                SetWon(mine != board->Names.end() && board->Points[mine - board->Names.begin()] == lowest);
                return {};
            }
            default: return {};
        }
    }

private:
    using Moves = std::vector<AnyRecord>;

    // A game's first message, or the whole table again: the leading suit is the card of the filled seat whose
    // predecessor has not played.
    Moves Initialize(const HeartsServerMessage& message, bool isResumed) {
        const auto data = Read<hearts::server_data::Initialize>(message);
        if (!data) return {};
        _hand = data->ClientCards.value_or(Cards());
        _played = {};
        for (int seat = 0; seat < std::ssize(data->PlayedCards) && seat < hearts::SeatCount; ++seat)
            _played[seat] = data->PlayedCards[seat];
        _leading.reset();
        // Seat + 3 modulo four seats is the seat before. With seats 2, 3 and 0 filled and 1 empty,
        // only seat 2 follows an empty seat, so its card led. When all four are filled no seat
        // qualifies, and the leading suit stays unset.
        for (int seat = 0; seat < hearts::SeatCount; ++seat) {
            if (!_played[seat].IsEmpty() && _played[(seat + 3) % hearts::SeatCount].IsEmpty())
                _leading = _played[seat].Suit;
        }
        const auto& extra = message.SpectatorData;
        // Without this extra data the two flags keep their earlier values, and the check below
        // finds that it is not his turn.
        if (extra) _broken = extra->HeartsBroken, _firstTrick = extra->TrickCount == 1;
        const bool trickFull = std::ranges::none_of(_played, &hearts::Card::IsEmpty);
        // The range check on _index comes before it is used to index _played. A full trick is
        // still to be cleared, so nobody plays into it even if CurrentTurn names him.
        const bool myTurn = message.TrackNumber >= 0 && data->CurrentTurn == _index && !trickFull && _index >= 0 &&
                            _index < hearts::SeatCount && _played[_index].IsEmpty() && !_hand.empty() && extra &&
                            extra->TrickCount > 0;
        // A returning player's card may have been lost on the way.
        if (isResumed) Unchoose();
        // A card already sent and not yet answered holds back a second one, unless the player has
        // returned and the choice was dropped above.
        return myTurn && !HasChosen() ? Play() : Moves();
    }

    // The passed cards come back with the others' once all have passed.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        // Everything but a PassCards message counts as answered at once, including records that
        // are not of this game.
        const auto* data = move.As<hearts::Net_HeartsData>();
        return !data || !data->clientActionData ||
               data->clientActionData->Action != hearts::HeartsClientAction::PassCards;
    }

    Moves Pass() {
        if (_hand.size() < CardsPassed) return {};
        // Shuffling a copy and keeping its first three gives a random pick. The hand itself keeps
        // the cards until Exchange hears which ones were really given.
        Cards chosen = _hand;
        Chance().Shuffle(chosen);
        chosen.resize(CardsPassed);
        // The names are joined in the order sent, and Exchange compares them as one string, so the
        // same cards in another order would count as a late move.
        Chose(Join(NamesOf(chosen), ","));
        return {Send(hearts::HeartsClientAction::PassCards,
                     WriteJson(hearts::client_data::PassCards{chosen}, Dialect::Plain))};
    }

    // He gives the cards that he chose, and gets cards that were nobody's of his.
    void Exchange(const HeartsServerMessage& message) {
        const auto data = Read<hearts::server_data::CardsPassed>(message);
        if (!data) return;
        const Cards given = data->PassedCards.value_or(Cards());
        const Cards received = data->ReceivedCards.value_or(Cards());
        // Others than his were passed for him when his own came too late.
        if (!given.empty()) Played(Join(NamesOf(given), ","));
        // The given cards leave before the received ones are checked, so the duplicate check sees
        // only what he kept.
        for (const hearts::Card& card : given) std::erase(_hand, card);
        for (const hearts::Card& card : received) {
            if (Holds(_hand, card)) Fault("a player received a card that he already held");
            _hand.push_back(card);
        }
    }

    void OnCardPlayed(const HeartsServerMessage& message) {
        const auto data = Read<hearts::server_data::CardPlayed>(message);
        // The index comes from the message, so it is checked before it selects a place in _played.
        if (!data || data->PlayerIndex < 0 || data->PlayerIndex >= hearts::SeatCount) return;
        _played[data->PlayerIndex] = data->Card;
        // The robots sit after the people.
        if (data->PlayerIndex >= hearts::SeatCount - HeartsRobots) CountRobotMove();
        if (data->PlayerIndex != _index) {
            if (Holds(_hand, data->Card)) Fault("another played a card of his hand");
            return;
        }
        // Compares the card with the one he chose and clears the choice, so that he is free to
        // choose on his next turn. The hand is corrected by the card that the server names,
        // whichever he sent.
        Played(NameOf(data->Card));
        if (!Holds(_hand, data->Card)) Fault("a player was said to play a card that he did not hold");
        std::erase(_hand, data->Card);
    }

    Moves Play() {
        // The rules take a whole game, so a small one is built with his hand alone, in seat 0
        // whatever his real seat. Only whether this is the first trick is remembered, so 2 stands
        // for every later one.
        hearts::Game hint{.LeadingSuit = _leading, .TrickCount = _firstTrick ? 1 : 2, .HeartsBroken = _broken};
        hint.Seats.resize(1);
        hint.Seats[0].Hand = _hand;
        const Cards playable = hearts::PlayableCards(hint, 0);
        if (playable.empty()) return {};
        const hearts::client_data::PlayCard play{Chance().Pick(playable)};
        Chose(NameOf(play.Card));
        // The card stays in _hand until CardPlayed confirms it, since another may be played in its
        // place.
        return {Send(hearts::HeartsClientAction::PlayCard, WriteJson(play, Dialect::Plain))};
    }

    AnyRecord Send(hearts::HeartsClientAction action, std::string payload) const {
        return hearts::Net_HeartsData{
            .clientActionData = hearts::HeartsClientMessage{
                .RoomId = RoomId(), .ClientId = Me(), .Action = action, .ActionData = payload}};
    }

    // Refreshed from each player message; -1 until the first one, which Initialize rejects as a
    // seat.
    int _index = -1;
    // Starting at -1 lets a first message numbered 0 pass as the next in order.
    int _track = -1;
    Cards _hand;
    std::array<hearts::Card, hearts::SeatCount> _played{};
    // Empty when Initialize finds no card that led the trick.
    std::optional<hearts::Suit> _leading;
    bool _broken = false;
    bool _firstTrick = false;
};

}  // namespace

BenchGame HeartsBenchGame() {
    return {.Key = hearts::GameKey,
            .People = hearts::SeatCount - HeartsRobots,
            .Robots = HeartsRobots,
            .Weight = 10,
            // The form's lowest end of game.
            .Settings = [](Net_primaryRoom& room) { room.numdast = FewestNumDast(hearts::Descriptor()); },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<HeartsPlayer>(context); }};
}

}  // namespace pelmix::bench
