// Two-player Hokm's simulated player: he names a trump when he is hakem, discards two of his first five, keeps or
// swaps each offered card, and plays a card that the rules allow.
#include <algorithm>

#include "bench/load/games/cards.h"
#include "games/cards/hokm2/descriptor.h"
#include "games/cards/hokm2/rules.h"

namespace pelmix::bench {
namespace {

using hokm2::Hokm2_Game, hokm2::Cards;

// A draw decision's `Vaziat`, each as likely.
constexpr int KeepsShown = 1;
constexpr int TakesHidden = 2;
constexpr double SwapChance = 0.5;

std::string FaceOf(const hokm2::Card& card) {
    return card.Khal + std::to_string(card.Index);
}

std::vector<std::string> FacesOf(const Cards& cards) {
    std::vector<std::string> faces;
    for (const hokm2::Card& card : cards) faces.push_back(FaceOf(card));
    return faces;
}

// What both players' views say alike: the table, the trump and the counts.
std::string Shared(const Hokm2_Game& view) {
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {}", view.State, view.Nobat.Str(), view.Hokm.Str(),
                       view.Player1_dast, view.Player2_dast, FaceOf(view.Player1_Use_card),
                       FaceOf(view.Player2_Use_card), view.sended_Cards, view.Player1_Rounds, view.Player2_Rounds,
                       view.Win_Player.Str());
}

class Hokm2Player final : public CardPlayer {
public:
    using CardPlayer::CardPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<Hokm2_Game>();
        if (!view) return {};
        const std::optional<hokm2::Seat> seat = hokm2::SeatOf(*view, Me());
        if (!seat) return {};
        Check(*view, *seat, isResumed);
        if (view->State == hokm2::Reveal) return {};
        Tell(Shared(*view));
        _hand = HandOf(*view, *seat);
        if (const hokm2::Card& own = *seat == 0 ? view->Player1_Use_card : view->Player2_Use_card; own.IsCard())
            Played(FaceOf(own));

        const bool mine = view->Nobat == Me();
        switch (view->State) {
            case hokm2::ChooseTrump:
                return mine ? Move(*view, {.Hokm = std::string(Chance().Pick(Trumps(*view)))}) : Moves();
            case hokm2::Discard: return _hand.size() == hokm2::CardsBeforeTrump ? Discard(*view) : Moves();
            case hokm2::Draw:
                if (OfferedTo(*view, *seat).empty()) return {};
                return Move(*view, {.card = {.Vaziat = Chance().Chance(SwapChance) ? TakesHidden : KeepsShown}});
            case hokm2::PlayBegins:
            case hokm2::Play: {
                if (!mine) return {};
                const hokm2::Card card = Chance().Pick(hokm2::LegalCards(*view, *seat));
                Chose(FaceOf(card));
                return Move(*view, {.card = {.Khal = card.Khal, .Index = card.Index, .ID = card.ID}});
            }
            case hokm2::GameOver: SetWon(view->Win_Player == Me()); return {};
            default: return {};
        }
    }

private:
    using Moves = std::vector<AnyRecord>;

    static std::vector<std::string_view> Trumps(const Hokm2_Game& view) {
        std::vector<std::string_view> codes(hokm2::SuitCodes.begin(), hokm2::SuitCodes.end());
        if (view.sars_nars) codes.insert(codes.end(), hokm2::NoTrumpCodes.begin(), hokm2::NoTrumpCodes.end());
        return codes;
    }

    // Nothing of the rival's hand, the deck or the face-down offer; his own hand only loses cards between deals and
    // draws.
    void Check(const Hokm2_Game& view, hokm2::Seat seat, bool isResumed) {
        const bool hidden = HandOf(view, 1 - seat).empty() && OfferedTo(view, 1 - seat).empty() &&
                            view.All_Cards.empty() && view.CardsOutOfPlay.empty();
        if (!hidden) Fault("a player was shown his rival's cards or the deck");
        if (view.State != hokm2::Reveal && OfferedTo(view, seat).size() > 1)
            Fault("a player was shown the face-down card before he chose");
        const bool dealsOrDraws =
            view.Start || view.State == hokm2::Draw || view.State == hokm2::PlayBegins || view.State == hokm2::Reveal;
        if (!isResumed && !dealsOrDraws) CheckHeld(FacesOf(_hand), FacesOf(HandOf(view, seat)));
    }

    // Both players lay their cards aside together: the first one's waits for the other's.
    bool IsAnsweredAtOnce(const AnyRecord& move) const override {
        const auto* sent = move.As<hokm2::Net_Hokm2nMove>();
        return !sent || sent->moveHokm2N.State != hokm2::Discard;
    }

    Moves Discard(const Hokm2_Game& view) {
        Cards chosen = _hand;
        Chance().Shuffle(chosen);
        chosen.resize(hokm2::CardsBeforeTrump - hokm2::CardsKept);
        return Move(view, {.SelectedCard = chosen});
    }

    Moves Move(const Hokm2_Game& view, hokm2::MoveHokm2n move) const {
        move.UserID = Me();
        move.RoomID = RoomId();
        move.State = view.State == hokm2::PlayBegins ? hokm2::Play : view.State;
        return {hokm2::Net_Hokm2nMove{std::move(move)}};
    }

    Cards _hand;
};

}  // namespace

BenchGame Hokm2BenchGame() {
    return {.Key = hokm2::GameKey,
            .People = hokm2::Descriptor().Seats,
            .Weight = 10,
            // The fewest hands that the form allows, with trumps only.
            .Settings =
                [](Net_primaryRoom& room) { room.numdast = FewestNumDast(hokm2::Descriptor()), room.boolian = false; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<Hokm2Player>(context); }};
}

}  // namespace pelmix::bench
