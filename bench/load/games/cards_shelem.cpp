// Shelem's simulated player: he bids or passes, answers a declared shelem, discards as hakem and plays a card that the
// rules allow, from his own view of the table.
#include <algorithm>

#include "bench/load/games/cards.h"
#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/rules.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using shelem::ServerActionDataShelem, shelem::ServerActionShelem;

// A robot partners or faces three people, as when friends fill a robot room.
constexpr int ShelemRobots = 1;
constexpr double PassChance = 0.5;
constexpr double DoubleChance = 0.2;
// Of the bids open to him, one of the lowest few.
constexpr int HighestRaise = 3;

bool IsTrickCard(const std::string& played) {
    return played.find('|') != std::string::npos;
}

class ShelemPlayer final : public CardPlayer {
public:
    using CardPlayer::CardPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<ServerActionDataShelem>();
        if (!view || view->IsSpectatorData) return {};
        const bool takesWidow = IsHakemTakingWidow(*view);
        Check(*view, isResumed || takesWidow);
        _hand = view->ClientCards;

        const bool mine = view->Turn == Me();
        if (view->ServerAction != ServerActionShelem::Resync) Tell(Shared(*view));
        switch (view->ServerAction) {
            case ServerActionShelem::SetTurn: return mine ? Answer(*view) : Moves();
            case ServerActionShelem::SetHakem: return takesWidow ? Discard(*view) : Moves();
            case ServerActionShelem::CardPlayed: {
                const std::string last = view->PlayedCards.empty() ? "" : view->PlayedCards.back();
                if (IsRobotId(last.substr(last.find('|') + 1))) CountRobotMove();
                if (last.ends_with("|" + Me())) Played(last.substr(0, last.find('|')));
                return {};
            }
            case ServerActionShelem::Resync:
                if (HasChosen()) Fault("the server refused his card");
                Unchoose();
                return mine ? Answer(*view) : Moves();
            case ServerActionShelem::GameEnded: {
                const std::vector<std::string> winners = Split(view->Turn, ",");
                SetWon(std::ranges::find(winners, Me()) != winners.end());
                return {};
            }
            default: return {};
        }
    }

private:
    using Moves = std::vector<AnyRecord>;

    bool IsHakemTakingWidow(const ServerActionDataShelem& view) const {
        return view.ServerAction == ServerActionShelem::SetHakem && view.Hakem == Me() && !view.IsSurShelemHakem &&
               std::ssize(view.ClientCards) > shelem::CardsDealt;
    }

    // The widow's cards travel only to its hakem, by name without a player; his hand only loses cards between the
    // deal and the widow.
    void Check(const ServerActionDataShelem& view, bool gainsCards) {
        if (!gainsCards && !std::ranges::all_of(view.PlayedCards, IsTrickCard))
            Fault("a player who is not hakem was shown the widow");
        if (!gainsCards && view.ServerAction != ServerActionShelem::DealCards) CheckHeld(_hand, view.ClientCards);
    }

    Moves Answer(const ServerActionDataShelem& view) {
        if (view.GameState == shelem::Playing) return Play(view);
        const shelem::Numbers numbers = shelem::NumbersOf(view.Jokers);
        // A declared shelem is answered by a double or a pass.
        if (view.Target == numbers.HighestBid) {
            return Send(shelem::ClientActionShelem::SelectTarget,
                        std::to_string(Chance().Chance(DoubleChance) ? shelem::Double : shelem::Pass));
        }
        const int lowest = std::max(numbers.LowestBid, view.Target + shelem::BidStep);
        const int bid = lowest + shelem::BidStep * Chance().Next(HighestRaise);
        const bool passes = Chance().Chance(PassChance) || bid > numbers.HighestBid;
        return Send(shelem::ClientActionShelem::SelectTarget, std::to_string(passes ? shelem::Pass : bid));
    }

    // The table's own judgement of the trick on the table, from what it shows.
    Moves Play(const ServerActionDataShelem& view) {
        shelem::ShelemGameState game{.AllowJokerLead = view.AllowJokerLead};
        game.Hokm = shelem::ReadSuitName(view.Hokm).value_or(shelem::CardSuit::None);
        for (const std::string& played : view.PlayedCards) {
            if (const auto card = shelem::ReadCard(played.substr(0, played.find('|'))))
                game.PlayedCards.push_back({*card, ""});
        }
        const shelem::Hand legal = shelem::LegalCards(game, cards::ReadNames(view.ClientCards, shelem::ReadCard));
        if (legal.empty()) return {};
        const shelem::Card card = Chance().Pick(legal);
        std::string data = shelem::NameOf(card);
        if (shelem::NeedsDeclaredSuit(game, card))
            data += "," + std::string(shelem::SuitName(Chance().Pick(shelem::SuitOrder)));
        Chose(shelem::NameOf(card));
        return Send(shelem::ClientActionShelem::PlayCard, data);
    }

    // The cards laid aside are shown with the next turn, when the first trick begins.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<shelem::Net_ShelemMove>();
        return !sent || sent->SheleMoveData.ClientAction != shelem::ClientActionShelem::DisposeCards;
    }

    Moves Discard(const ServerActionDataShelem& view) {
        std::vector<std::string> cards = view.ClientCards;
        Chance().Shuffle(cards);
        cards.resize(shelem::NumbersOf(view.Jokers).Widow);
        return Send(shelem::ClientActionShelem::DisposeCards, Join(cards, ","));
    }

    Moves Send(shelem::ClientActionShelem action, std::string data) const {
        return {shelem::Net_ShelemMove{{.RoomId = RoomId(), .ClientId = Me(), .ClientAction = action, .Data = data}}};
    }

    // What every player's view says alike: the widow and the hands are left out.
    static std::string Shared(const ServerActionDataShelem& view) {
        std::vector<std::string> trick;
        std::ranges::copy_if(view.PlayedCards, std::back_inserter(trick), IsTrickCard);
        return fmt::format("{} {} {} {} {} {} {}", static_cast<int>(view.ServerAction), view.GameState, view.Turn.Str(),
                           view.Target, view.Hokm.Str(), view.Hakem.Str(), Join(trick, ","));
    }

    std::vector<std::string> _hand;
};

}  // namespace

BenchGame ShelemBenchGame() {
    return {.Key = shelem::GameKey,
            .People = shelem::SeatCount - ShelemRobots,
            .Robots = ShelemRobots,
            .Weight = 10,
            // Without jokers, to the form's lowest score.
            .Settings =
                [](Net_primaryRoom& room) {
                    room.BoolianList = {false, false};
                    room.numdast = FewestNumDast(shelem::Descriptor());
                },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<ShelemPlayer>(context); }};
}

}  // namespace pelmix::bench
