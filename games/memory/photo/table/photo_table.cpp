/*
 * Turns the states from the server into what the board shows. Draw copies a state and updates
 * `_shown`, the faces on view, which may lag behind the cards while `_turnBack` runs; Redraw then
 * builds the rows from both. Tap sends a pick and sets `_sent`, which blocks further taps until
 * the next Draw.
 */
#include "games/memory/photo/table/photo_table.h"

#include <algorithm>

#include "client/core/client_code.h"

namespace pelmix::photo {
namespace {

// After a mismatch the two cards stay up a moment: a little longer for the one whose turn begins.
constexpr Duration TurnBackTime = 500ms;
constexpr Duration TurnBackForMover = 600ms;
constexpr float EndSeconds = 5;
constexpr char PickMark[] = "?";  // The server reads the picture off its own table.

}  // namespace

// Compares with each known name instead of parsing, so "1 (16)" gives an empty string.
QString PictureFile(const std::string& name) {
    for (int number = 1; number <= Pictures; ++number) {
        if (name == PictureName(number)) return "picture-" + QString::number(number);
    }
    return "";
}

PhotoTable::PhotoTable(ClientCode& client)
    : GameTable(client, "photoTable", ViewUrl("Pelmix.Photo", "PhotoBoard")),
      _turnBack(client.GetClock(), client.GetExecutor()),
      _cards{{"key", &CardRow::Key},
             {"cardIndex", &CardRow::Index},
             {"picture", &CardRow::Picture},
             {"found", &CardRow::Found}} {}

// `_states` is not set back, so the first state of a new game still changes the count.
void PhotoTable::Reset() {
    _game = {};
    _near.clear();
    _far.clear();
    _shown.clear();
    _sent = false;
    _feedback.clear();
    _turnBack.Stop();
    _nearPairs = _farPairs = 0;
    _nearClock = _farClock = _wholeClock = 0;
    Redraw();
}

void PhotoTable::Draw(const AnyRecord& gameData) {
    const auto* state = gameData.As<Net_PhotoGame>();
    if (!state || state->GamerList.size() < 2) return;
    // The seats and the whole clock are set by the first state after Reset and then kept. A player
    // sits near; a spectator sees the first player there.
    if (_near.empty()) {
        const bool second = !IsSpectator() && state->GamerList[1] == MyId();
        _near = state->GamerList[second ? 1 : 0];
        _far = state->GamerList[second ? 0 : 1];
        _wholeClock = std::max(state->TimerP1, state->TimerP2);
    }
    _game = *state;
    _sent = false;
    ++_states;
    bool turned = false, goingBack = false;
    for (const PhotoHide& card : _game.PhotoHide) {
        if (card.Show == 1 && !card.Name.empty()) {
            // True only for a face not yet on view, so a repeated state makes no sound.
            turned |= !_shown.contains(card.index);
            _shown[card.index] = card.Name;
        } else if (_shown.contains(card.index)) {
            // The face stays in `_shown` for now; the timer below removes it.
            goingBack = true;
        }
    }
    if (turned) _client.PlaySound("card");
    if (!_game.Select2.empty()) {
        const bool match = _game.Select1 == _game.Select2;
        _feedback = match ? "match" : "mismatch";
        if (match) _client.PlaySound("turn");
    } else if (!goingBack && !_turnBack.IsRunning()) {
        _feedback.clear();
    }
    // A state that comes while the timer runs does not start it again. MyTurn already reads the
    // new state, so the longer time goes to the player whose turn begins.
    if (goingBack && !_turnBack.IsRunning()) {
        _turnBack.Start(MyTurn() ? TurnBackForMover : TurnBackTime, [this] {
            // Reads `_game` as it is when the timer fires, so a card turned up again in the
            // meantime keeps its face.
            std::erase_if(_shown, [&](const auto& entry) {
                const int index = entry.first;
                return index < int(_game.PhotoHide.size()) && _game.PhotoHide[index].Show == 0;
            });
            _feedback.clear();
            Redraw();
        });
    }
    // NumPlayer1 and TimerP1 belong to GamerList[0], so the values swap sides when the second
    // player sits near.
    const bool firstNear = _near == _game.GamerList[0];
    _nearPairs = firstNear ? _game.NumPlayer1 : _game.NumPlayer2;
    _farPairs = firstNear ? _game.NumPlayer2 : _game.NumPlayer1;
    _nearClock = firstNear ? _game.TimerP1 : _game.TimerP2;
    _farClock = firstNear ? _game.TimerP2 : _game.TimerP1;
    if (!_game.barande.empty()) {
        if (IsSpectator()) {
            AnnounceEnd(false, "Winner: " + NameOf(_game.barande), EndSeconds);
        } else {
            const bool won = _game.barande == MyId();
            // A clock that ran out decided it: he is told so before he goes back to the room.
            const double clock = won ? _farClock : _nearClock;
            // The loser's clock decides the added line: the far one for a winner, the near one for
            // a loser.
            const char* why = clock > 0 ? "" : won ? "\nوقت حریف تمام شد" : "\nوقت شما تمام شد";
            AnnounceEnd(won, std::string(won ? "You Win" : "You Lost") + why, EndSeconds);
        }
    }
    Redraw();
}

// `_shown` also blocks a card that is about to turn back, although the server already has it face
// down.
void PhotoTable::Tap(int index) {
    if (!MyTurn() || _sent || _shown.contains(index) || index < 0 || index >= int(_game.PhotoHide.size())) return;
    if (!_game.Select2.empty()) return;
    const bool first = _game.Select1.empty();
    _client.SendDataToServer(Net_PlayPhotoGame{.RoomId = _game.RoomId,
                                               .index = index,
                                               .Select1 = first ? PickMark : _game.Select1.Str(),
                                               .Select2 = first ? "" : PickMark,
                                               .Player = MyId()});
    _sent = true;
}

void PhotoTable::Redraw() {
    std::vector<CardRow> rows;
    for (const PhotoHide& card : _game.PhotoHide) {
        const auto shown = _shown.find(card.index);
        const std::string name = shown == _shown.end() ? "" : shown->second;
        // Asks the state, not `_shown`: two mismatched cards waiting to turn back have Show 0 and
        // do not count. While Select2 is filled the pair is not judged yet, so it is not marked
        // found.
        const bool found = !name.empty() && std::ranges::count_if(_game.PhotoHide, [&](const PhotoHide& other) {
                                                return other.Show == 1 && other.Name == name;
                                            }) == 2;
        rows.push_back({.Key = QString::number(card.index),
                        .Index = card.index,
                        .Picture = PictureFile(name),
                        .Found = found && _game.Select2.empty()});
    }
    _cards.Assign(std::move(rows));
    emit changed();
}

}  // namespace pelmix::photo
