/*
 * Deals the table of paired pictures and carries it from turn to turn. A full turn runs TurnCard,
 * TurnCard, Judge: the picks fill Select1 and Select2 and note the two positions, and Judge reads
 * and then clears them. PassTurn ends a turn early, and Finish ends the game by filling `barande`,
 * which IsOver reads. The robot functions only choose an index from PhotoHideForRobot and the
 * table; the game changes when that choice comes back through TurnCard.
 */
#include "games/memory/photo/rules.h"

#include <algorithm>

#include "platform/async/random.h"

namespace pelmix::photo {
namespace {

constexpr int RobotMissesInTen = 3;

// The range check also covers the -1 that FirstIndex and SecondIndex hold between turns. The
// pointer leads into the table's vector, so it must not be kept across a change of its size.
PhotoHide* CardAt(PairsGame& game, int index) {
    std::vector<PhotoHide>& table = game.State.PhotoHide;
    return index >= 0 && index < int(table.size()) ? &table[index] : nullptr;
}

// Holds each index once, in the order the cards were first turned, whichever player turned them.
// Show stays 1 here even after the card has gone back down, so the robot functions ask IsFaceDown
// for the present state.
void Remember(PairsGame& game, const PhotoHide& card) {
    std::vector<PhotoHide>& memory = game.State.PhotoHideForRobot;
    if (std::ranges::none_of(memory, [&](const PhotoHide& seen) { return seen.index == card.index; })) {
        memory.push_back({.Name = card.Name, .Show = 1, .index = card.index});
    }
}

std::optional<int> AnyFaceDown(const PairsGame& game, Random& random) {
    const std::vector<int> down = FaceDownCards(game);
    if (down.empty()) return std::nullopt;
    return random.Pick(down);
}

}  // namespace

std::string PictureName(int number) {
    return "1 (" + std::to_string(number) + ")";
}

PairsGame NewGame(const std::vector<std::string>& players, int cards, const std::string& roomId, Random& random) {
    PairsGame game;
    Net_PhotoGame& state = game.State;
    state.RoomId = roomId;
    state.Numdast = cards;
    state.TimerP1 = state.TimerP2 = float(cards) * SecondsPerCard;
    state.GamerList = players;
    if (!players.empty()) state.Nobat = players.front();
    // Each card draws a key; equal keys keep the made order.
    std::vector<std::pair<double, PhotoHide>> deck;
    // Thirty cards give pictures 1 to 15, two copies of each.
    for (int picture = 1; picture <= cards / 2; ++picture) {
        for (int copy = 0; copy < 2; ++copy) deck.push_back({random.NextDouble(), {.Name = PictureName(picture)}});
    }
    // Compares the keys alone, so PhotoHide needs no order of its own.
    std::ranges::stable_sort(deck, {}, &std::pair<double, PhotoHide>::first);
    for (auto& [key, card] : deck) {
        // Numbered after the shuffle, so a card's index equals its place in the vector. CardAt and
        // IsFaceDown use it as a subscript.
        card.index = int(state.PhotoHide.size());
        state.PhotoHide.push_back(card);
    }
    return game;
}

bool IsFirstPlayer(const PairsGame& game, const std::string& userId) {
    return !game.State.GamerList.empty() && game.State.GamerList.front() == userId;
}

bool IsOver(const PairsGame& game) {
    return !game.State.barande.empty();
}

// False for an index outside the table, so a pick's index can be tested before anything reads the
// card.
bool IsFaceDown(const PairsGame& game, int index) {
    const std::vector<PhotoHide>& table = game.State.PhotoHide;
    return index >= 0 && index < int(table.size()) && table[index].Show == 0;
}

std::vector<int> FaceDownCards(const PairsGame& game) {
    std::vector<int> down;
    for (const PhotoHide& card : game.State.PhotoHide) {
        if (card.Show == 0) down.push_back(card.index);
    }
    return down;
}

// Every check comes before the first write, which is what keeps a refused pick from changing the
// game. The pick's picture names are tested only for being empty; what is recorded comes from the
// card itself.
Pick TurnCard(PairsGame& game, const Net_PlayPhotoGame& pick, const std::string& mover) {
    Net_PhotoGame& state = game.State;
    if (IsOver(game) || state.GamerList.size() != 2 || mover != state.Nobat || pick.Player != mover) {
        return Pick::Refused;
    }
    // A filled Select2 means two cards are waiting for Judge, so a third is refused until then.
    if (!IsFaceDown(game, pick.index) || !state.Select2.empty()) return Pick::Refused;
    if (pick.Select1.empty()) return Pick::Refused;
    // IsFaceDown has checked the range, so CardAt cannot return null here.
    PhotoHide& card = *CardAt(game, pick.index);
    const bool first = pick.Select2.empty();
    // The kind of pick must fit the turn. With one card up, Select1 is filled, so a pick with an
    // empty Select2 compares true with false and is refused.
    if (first != state.Select1.empty()) return Pick::Refused;
    card.Show = 1;
    Remember(game, card);
    if (first) {
        state.Select1 = card.Name;
        game.FirstIndex = card.index;
        return Pick::First;
    }
    state.Select2 = card.Name;
    game.SecondIndex = card.index;
    return Pick::Second;
}

// Expects two recorded picks: two empty names would compare equal and score as a pair.
Judgment Judge(PairsGame& game) {
    Net_PhotoGame& state = game.State;
    const bool match = state.Select1 == state.Select2;
    const bool first = IsFirstPlayer(game, state.Nobat);
    if (match) {
        ++(first ? state.NumPlayer1 : state.NumPlayer2);
    } else {
        for (const int index : {game.FirstIndex, game.SecondIndex}) {
            if (PhotoHide* card = CardAt(game, index)) card->Show = 0;
        }
    }
    state.Select1 = state.Select2 = "";
    game.FirstIndex = game.SecondIndex = -1;
    // Tested after a mismatch has turned its cards back, so only a match can complete the table.
    if (std::ranges::all_of(state.PhotoHide, [](const PhotoHide& card) { return card.Show == 1; })) {
        return Judgment::Complete;
    }
    if (!match) state.Nobat = state.GamerList[first ? 1 : 0];
    return match ? Judgment::Match : Judgment::Mismatch;
}

// Stops at zero, so a clock never goes negative. With 18 seconds left, 17.5 leaves 0.5 and gives
// false; another 0.5 gives 0 and true.
bool RunClock(PairsGame& game, float seconds) {
    Net_PhotoGame& state = game.State;
    float& clock = IsFirstPlayer(game, state.Nobat) ? state.TimerP1 : state.TimerP2;
    clock = std::max(0.f, clock - seconds);
    return clock <= 0;
}

// Needs two names in GamerList. At 6 pairs each, 12.4 seconds against 12.3 makes the first player
// the winner.
Outcome WinnerByPairs(const PairsGame& game) {
    const Net_PhotoGame& state = game.State;
    const bool first =
        state.NumPlayer1 > state.NumPlayer2 || (state.NumPlayer1 == state.NumPlayer2 && state.TimerP1 > state.TimerP2);
    return first ? Outcome{state.GamerList[0], state.GamerList[1]} : Outcome{state.GamerList[1], state.GamerList[0]};
}

// Needs two names in GamerList. A clock that ran out stands at exactly 0, so its holder can win
// only as the first player with the other clock at 0 too.
Outcome WinnerByClock(const PairsGame& game) {
    const Net_PhotoGame& state = game.State;
    return state.TimerP1 >= state.TimerP2 ? Outcome{state.GamerList[0], state.GamerList[1]}
                                          : Outcome{state.GamerList[1], state.GamerList[0]};
}

void Finish(PairsGame& game, const Outcome& outcome) {
    game.State.barande = outcome.Winner;
    game.State.Select1 = game.State.Select2 = "";
    game.FirstIndex = game.SecondIndex = -1;
    for (PhotoHide& card : game.State.PhotoHide) card.Show = 1;
}

// The returned card stays in the robot's memory. With no first card up, CardAt gives null for -1
// and only the turn changes.
void PassTurn(PairsGame& game) {
    Net_PhotoGame& state = game.State;
    if (PhotoHide* first = CardAt(game, game.FirstIndex)) first->Show = 0;
    state.Select1 = state.Select2 = "";
    game.FirstIndex = game.SecondIndex = -1;
    if (state.GamerList.size() == 2) state.Nobat = state.GamerList[IsFirstPlayer(game, state.Nobat) ? 1 : 0];
}

// Goes through the memory oldest first and draws no random number when it finds a pair. An entry
// always matches its own name, so the partner must have another index. With picture 1 seen at 0
// and picture 2 at 1 and 4, it returns 1.
std::optional<int> RobotFirstPick(const PairsGame& game, Random& random) {
    const std::vector<PhotoHide>& memory = game.State.PhotoHideForRobot;
    for (const PhotoHide& seen : memory) {
        if (!IsFaceDown(game, seen.index)) continue;
        const bool partnerDown = std::ranges::any_of(memory, [&](const PhotoHide& other) {
            return other.Name == seen.Name && other.index != seen.index && IsFaceDown(game, other.index);
        });
        if (partnerDown) return seen.index;
    }
    return AnyFaceDown(game, random);
}

// The random pick can still hit the partner by luck. The first card is itself in memory under the
// same name, but it is face up, so IsFaceDown rules it out.
std::optional<int> RobotSecondPick(const PairsGame& game, Random& random) {
    if (random.Next(10) < RobotMissesInTen) return AnyFaceDown(game, random);
    for (const PhotoHide& seen : game.State.PhotoHideForRobot) {
        if (seen.Name == game.State.Select1 && IsFaceDown(game, seen.index)) return seen.index;
    }
    return AnyFaceDown(game, random);
}

Net_PlayPhotoGame RobotChoice(const PairsGame& game, Random& random) {
    const bool first = game.State.Select1.empty();
    const std::optional<int> index = first ? RobotFirstPick(game, random) : RobotSecondPick(game, random);
    // Both picture names stay empty; PhotoTicks::Apply takes the negative index as a pass.
    if (!index) return {.RoomId = game.State.RoomId, .index = -1, .Player = game.State.Nobat};
    const std::string name = game.State.PhotoHide[*index].Name;
    return {.RoomId = game.State.RoomId,
            .index = *index,
            .Select1 = first ? name : game.State.Select1,
            .Select2 = first ? "" : name,
            .Player = game.State.Nobat};
}

// A card that was turned and went back down is left out, since the memory keeps its index.
std::vector<int> UnseenCards(const PairsGame& game) {
    std::vector<int> unseen;
    for (const int index : FaceDownCards(game)) {
        if (std::ranges::none_of(game.State.PhotoHideForRobot,
                                 [&](const PhotoHide& card) { return card.index == index; }))
            unseen.push_back(index);
    }
    return unseen;
}

}  // namespace pelmix::photo
