// Uno's simulated player: he plays one of the cards that his turn offers, and names a colour for his wilds.
#include <algorithm>

#include "bench/load/games/cards.h"
#include "games/cards/uno/descriptor.h"
#include "games/cards/uno/records.h"

namespace pelmix::bench {
namespace {

using uno::ServerAction;

// A table of six: four people, and two robots whom the room's maker seats.
constexpr int UnoPeople = 4;
constexpr int UnoRobots = 2;

class UnoPlayer final : public CardPlayer {
public:
    using CardPlayer::CardPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<uno::ServerActionData>();
        if (!view) return {};
        Check(*view, isResumed);
        if (view->InHandCards) _hand = *view->InHandCards;

        const bool mine = view->Turn == Me();
        if (view->ServerAction != ServerAction::Resync) Tell(Shared(*view));
        switch (view->ServerAction) {
            case ServerAction::SetInHandCards: Unchoose(); return {};
            case ServerAction::SetTurn:
                // The turn passed before his card came.
                if (HasChosen()) Played("");
                return mine ? Play(*view) : Moves();
            case ServerAction::AddPenaltyCards:
                // A drawn card that can be played leaves the turn open.
                return mine && view->PenaltyReceiver == Me() ? Play(*view) : Moves();
            case ServerAction::Resync:
                if (HasChosen()) Fault("the server refused his move");
                Unchoose();
                return mine ? Play(*view) : Moves();
            case ServerAction::CardPlayed: {
                if (IsRobotId(view->CardPlayer.Str())) CountRobotMove();
                if (view->CardPlayer != Me()) return {};
                Played(view->LastPlayedCard);
                if (!uno::StringToCard(view->LastPlayedCard).IsWild()) return {};
                const uno::CardColor color = Chance().Pick(uno::NamedColors);
                Chose(ColorWord(color));
                return {Move({.ClientAction = uno::ClientAction::SelectColor, .SelectedColor = color})};
            }
            case ServerAction::ColorChanged:
                if (IsRobotId(view->CardPlayer.Str())) CountRobotMove();
                if (view->CardPlayer == Me()) Played(ColorWord(view->SelectedColor));
                return {};
            case ServerAction::GameEnded: SetWon(view->Winner == Me()); return {};
            default: return {};
        }
    }

private:
    using Moves = std::vector<AnyRecord>;

    // His hand changes by the cards that he plays and those that he draws; penalty and playable cards are his alone.
    void Check(const uno::ServerActionData& view, bool isResumed) {
        const uno::Names none;
        const uno::Names& drawn = view.PenaltyCards.value_or(none);
        if (!drawn.empty() && view.PenaltyReceiver != Me()) Fault("a player was shown another's drawn cards");
        if (!view.InHandCards) return;
        std::vector<std::string> hand = *view.InHandCards;
        if (view.PlayableCards && !TakeOut(hand, *view.PlayableCards)) Fault("a player was offered cards not his");
        if (isResumed || view.ServerAction == ServerAction::SetInHandCards) return;
        std::vector<std::string> before = _hand;
        before.insert(before.end(), drawn.begin(), drawn.end());
        CheckHeld(before, *view.InHandCards);
    }

    Moves Play(const uno::ServerActionData& view) {
        if (HasChosen() || !view.PlayableCards || view.PlayableCards->empty()) return {};
        const std::string& card = Chance().Pick(*view.PlayableCards);
        Chose(card);
        return {Move({.ClientAction = uno::ClientAction::PlayCard, .PlayedCard = card})};
    }

    static std::string ColorWord(uno::CardColor color) { return "colour " + std::to_string(static_cast<int>(color)); }

    // What every player's copy of a view says alike; hands and the seats round him are his own.
    static std::string Shared(const uno::ServerActionData& view) {
        return fmt::format("{} {} {} {} {} {} {} {} {}", static_cast<int>(view.ServerAction), view.LastPlayedCard.Str(),
                           view.Turn.Str(), view.CardPlayer.Str(), view.PenaltyReceiver.Str(), view.PenaltyCardsCount,
                           static_cast<int>(view.SelectedColor), view.Winner.Str(), view.IsRightCycle);
    }

    AnyRecord Move(uno::ClientActionData action) const {
        action.RoomId = RoomId();
        action.ClientId = Me();
        return uno::Net_UnoPlay{std::move(action)};
    }

    std::vector<std::string> _hand;
};

}  // namespace

BenchGame UnoBenchGame() {
    return {.Key = uno::GameKey,
            .People = UnoPeople,
            .Robots = UnoRobots,
            .Weight = 10,
            .StartedByHand = uno::Descriptor().StartedByHand,
            // The form's rounds, at their fewest; the game plays one either way.
            .Settings = [](Net_primaryRoom& room) { room.numdast = FewestNumDast(uno::Descriptor()); },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<UnoPlayer>(context); }};
}

}  // namespace pelmix::bench
