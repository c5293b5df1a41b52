// Pasur's simulated player: on his turn he plays any card of his four, as the table lets a person.
#include <algorithm>

#include "bench/load/games/cards.h"
#include "games/cards/pasur/descriptor.h"
#include "games/cards/pasur/records.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using pasur::ServerAction;

std::vector<std::string> NamesIn(const pasur::Slots& slots) {
    std::vector<std::string> names;
    for (const auto& card : slots) {
        // Empty slots are skipped, so the list can be shorter than the slots and its positions do
        // not match theirs.
        if (card) names.push_back(card->CardName);
    }
    return names;
}

class PasurPlayer final : public CardPlayer {
public:
    using CardPlayer::CardPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* record = data.As<pasur::Net_ComplatePasur4Barg>();
        if (!record) return {};
        const pasur::ServerData& view = record->Data;
        // Has to run before the switch, since it also refreshes _held, from which Play picks.
        Check(view, isResumed);
        if (view.serverAction != ServerAction::ReSync) Tell(Shared(view));
        switch (view.serverAction) {
            case ServerAction::SetTurn:
                // His turn passed before his card came.
                if (HasChosen()) Played("");
                // Play sends nothing while a choice is open. The empty name above matches no card,
                // so it counts the old choice as late and clears it first.
                return Play(view);
            case ServerAction::ClientPlayedCard:
            case ServerAction::ClientPlayedCardAndWon:
                if (view.PlayedCardData && view.PlayedCardData->ClientId == Me())
                    Played(view.PlayedCardData->PlayedCard);
                return {};
            case ServerAction::ReSync:
                // A resync with a card still open means that the card was not taken, except after
                // a return, when it may simply have been lost. Unchoose then drops it without
                // counting a late move, and he picks again.
                if (HasChosen() && !isResumed) Fault("the server refused his card");
                Unchoose();
                return Play(view);
            case ServerAction::ShowRoundScore:
                // Only the last round decides: round 2 of 3 sets nothing. Equal scores are no win
                // for either side.
                if (view.CurrentRound >= view.TotalRounds) SetWon(view.ClientScore > view.OpponentScore);
                return {};
            default: return {};
        }
    }

private:
    // The undealt deck and the rival's hand travel only in the server's own record of the game.
    void Check(const pasur::ServerData& view, bool isResumed) {
        if (!view.MC.empty() || !view.CC.empty()) Fault("a player was shown the deck or his rival's hand");
        const std::vector<std::string> held = NamesIn(view.ClientCards);
        // An UpdateCardsInHand or a return may bring cards that he did not hold before, so the
        // comparison is skipped, but _held is still replaced for the next one.
        if (!isResumed && view.serverAction != ServerAction::UpdateCardsInHand) CheckHeld(_held, held);
        _held = held;
    }

    // Needs Check to have run on this same view: the name picked from _held is then sure to be
    // found in ClientCards, and the slot found is not empty.
    std::vector<AnyRecord> Play(const pasur::ServerData& view) {
        if (!view.ClientTurn || _held.empty() || HasChosen()) return {};
        const std::string& name = Chance().Pick(_held);
        Chose(name);
        const auto card =
            std::ranges::find_if(view.ClientCards, [&](const auto& slot) { return slot && slot->CardName == name; });
        return {pasur::Net_PlayPasur4Barg{.RoomId = RoomId(), .ClientName = Me(), .Card = **card}};
    }

    // What both players' copies say alike; scores and hands are told from each one's side.
    static std::string Shared(const pasur::ServerData& view) {
        std::vector<std::string> middle;
        for (const pasur::Card& card : view.MiddleCards) middle.push_back(card.CardName);
        std::string played;
        // Without a played card this part stays empty, and the line ends after the middle cards.
        if (const auto& data = view.PlayedCardData) {
            played = fmt::format("{} {} {} {}", data->ClientId.Str(), data->PlayedCard.Str(),
                                 Join(data->OtherCards.value_or(std::vector<std::string>()), ","), data->WonSour);
        }
        return fmt::format("{} {} {} {}", static_cast<int>(view.serverAction), view.TurnUserId.Str(), Join(middle, ","),
                           played);
    }

    // The card names of the latest view, against which the next one is checked.
    std::vector<std::string> _held;
};

}  // namespace

BenchGame PasurBenchGame() {
    return {.Key = pasur::GameKey,
            .People = pasur::Descriptor().Seats,
            .Weight = 10,
            // The form's fewest rounds.
            .Settings = [](Net_primaryRoom& room) { room.numdast = FewestNumDast(pasur::Descriptor()); },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<PasurPlayer>(context); }};
}

}  // namespace pelmix::bench
