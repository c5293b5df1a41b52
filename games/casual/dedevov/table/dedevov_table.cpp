/*
 * Turns each state from the server into rows for the board, and a touch into a marking. Draw hands
 * the state to ReciveFromServer, which replaces the kept game and rebuilds the four lists. Mark
 * checks a touch against that kept game, sends it and locks the card until another state arrives.
 */
#include "games/casual/dedevov/table/dedevov_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/ui/qt_text.h"

namespace pelmix::dedevov {
namespace {

constexpr float EndSeconds = 3;

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

QString BallColour(int number) {
    if (number == 0) return "#2f7fd8";
    if (number < 1 || number > HighestNumber) return "";
    static const char* const colours[] = {"#d94141", "#8e4fc9", "#2f7fd8", "#2fa55a", "#e0b21d"};
    // Fifteen numbers share a colour: 15 gives 14 / 15 = 0 and 16 gives 15 / 15 = 1. The range
    // check above keeps the index within 0 to 4.
    return colours[(number - 1) / 15];
}

DedevovTable::DedevovTable(ClientCode& client)
    : GameTable(client, "dedevovTable", ViewUrl("Pelmix.Dedevov", "DedevovBoard")),
      _houses{{"house", &HouseRow::House},
              {"number", &HouseRow::Number},
              {"colour", &HouseRow::Colour},
              {"marked", &HouseRow::Marked},
              {"touchable", &HouseRow::Touchable}},
      _called{{"key", &BallRow::Key}, {"number", &BallRow::Number}, {"colour", &BallRow::Colour}},
      _papers{
          {"userId", &PaperRow::Id}, {"name", &PaperRow::Name}, {"marks", &PaperRow::Marks}, {"mine", &PaperRow::Mine}},
      _profiles{{"userId", &ProfileRow::Id}, {"name", &ProfileRow::Name}, {"won", &ProfileRow::Won}} {}

void DedevovTable::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<DedevovGame>()) ReciveFromServer(*state);
}

// Nothing of the last game survives into the next: the calls start again from none.
void DedevovTable::Reset() {
    _game = {};
    _pieceNumber = 0;
    _lastNumber = 0;
    _sent = false;
    winText.clear();
    _houses.Clear();
    _called.Clear();
    _papers.Clear();
    _profiles.Clear();
}

void DedevovTable::ReciveFromServer(const DedevovGame& info) {
    // Counted before _game is replaced, since the sound below depends on how the card has grown.
    const std::size_t markedBefore = _game.Main.GetedHouse.size();
    const bool newCall = info.PieceNumber != 0 && info.PieceNumber != _pieceNumber;
    _game = info;
    // Any state unlocks the card, also the one that answers a refused marking, so a refusal can't
    // leave it locked.
    _sent = false;
    // This is the number of the state before, not of the call before: it is 0 at the first call
    // after Reset, and equals _pieceNumber when a state brings no new call.
    _lastNumber = _pieceNumber;
    _pieceNumber = info.PieceNumber;
    if (newCall) _client.PlaySound("dice");
    // After Reset the count before is 0, so the free house on a newly dealt card makes no sound.
    if (info.Main.GetedHouse.size() > markedBefore && markedBefore > 0) _client.PlaySound("pop");
    const Paper& mine = info.Main;
    const bool over = !info.WinPlayer.IsNull();

    std::vector<HouseRow> houses;
    for (int house = 0; house < int(mine.Numbers.size()); ++house) {
        const int number = mine.Numbers[house];
        const bool marked = Contains(mine.GetedHouse, house);
        houses.push_back({.House = house,
                          .Number = number,
                          .Colour = BallColour(number),
                          .Marked = marked,
                          .Touchable = !IsSpectator() && !over && !marked && Contains(info.SendedNumbers, number)});
    }
    _houses.Assign(std::move(houses));

    // The earlier calls, the most recent first.
    std::vector<BallRow> called;
    // Starting at size - 2 leaves out the newest call. The cast to int matters: an empty list
    // starts at -2 and skips the loop, where an unsigned size would wrap round.
    for (int i = int(info.SendedNumbers.size()) - 2; i >= 0; --i) {
        const int number = info.SendedNumbers[i];
        called.push_back({QString::number(number), number, BallColour(number)});
    }
    _called.Assign(std::move(called));

    std::vector<PaperRow> papers;
    for (const Paper& paper : info.Papers) {
        // The qualifier is needed because the member function Houses() hides the constant of the
        // same name.
        QString marks(dedevov::Houses, '0');
        for (int house : paper.GetedHouse) {
            // An index outside the card is skipped, as it would write beyond the 25 characters.
            if (house >= 0 && house < dedevov::Houses) marks[house] = '1';
        }
        papers.push_back({ToQt(paper.UserId), ToQt(NameOf(paper.UserId)), marks, paper.UserId == MyId()});
    }
    _papers.Assign(std::move(papers));

    SeatPlayers(info.Players);
    std::vector<ProfileRow> profiles;
    for (const std::string& id : Places()) {
        profiles.push_back({ToQt(id), ToQt(NameOf(id)), over && id == info.WinPlayer});
    }
    _profiles.Assign(std::move(profiles));

    if (over) {
        winText = ToQt("بازیکن " + NameOf(info.WinPlayer) + " برنده شد");
        // The table says it below the card; a notice at the top would cover the calls.
        AnnounceEnd(info.WinPlayer == MyId(), "", EndSeconds);
    }
}

void DedevovTable::Mark(int house) {
    const Paper& mine = _game.Main;
    // The bounds are tested before the house is used as an index below. A second touch is dropped
    // while _sent is set.
    if (IsSpectator() || _sent || !_game.WinPlayer.IsNull() || house < 0 || house >= int(mine.Numbers.size())) return;
    const int number = mine.Numbers[house];
    if (Contains(mine.GetedHouse, house) || !Contains(_game.SendedNumbers, number)) return;
    // Every house waits for the next state.
    _sent = true;
    std::vector<HouseRow> houses = _houses.Rows();
    for (HouseRow& row : houses) row.Touchable = false;
    _houses.Assign(std::move(houses));
    _client.SendDataToServer(Net_DebarnaMove{DedevovMove{MyId(), _game.RoomID, number, house}});
    emit changed();
}

}  // namespace pelmix::dedevov
