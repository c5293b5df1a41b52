/*
 * Checks which sets of games GameCatalog accepts and how a game gets its content. LoadContent
 * reads line.txt from the folder named after the game's key, Create hands the shared result to a
 * ContentGame, and StateOf reads it back as the label of the game's state. A text written to disk
 * can thus be followed into the game that was made from it.
 */
#include "server/rooms/game_catalog.h"

#include <gmock/gmock.h>

#include "platform/files/files.h"
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

// The server keeps one queue, so a second game that asks for one would never be served.
TEST(GameCatalogue, RefusesASecondGameThatAsksForTheQuickMatch) {
    // The same list is tried twice and only the second game's flag changes between the tries, so
    // the refusal can come from nothing else.
    std::vector<GameServerEntry> games = {{.Game = {.Key = "foursome", .QuickMatch = true}},
                                          {.Game = {.Key = "plain", .QuickMatch = false}}};
    EXPECT_NO_THROW(GameCatalog{games});
    games[1].Game.QuickMatch = true;
    EXPECT_THROW(GameCatalog{games}, std::logic_error);
}

// A game that hands its content back as its state, the first line of its folder's file.
struct ContentGame final : IGameServer {
    explicit ContentGame(std::shared_ptr<const std::string> line) : Line(std::move(line)) {}
    void OnStartGame(GameHost&) override {}
    void OnReceiveData(const AnyRecord&, const std::string&) override {}
    void OnPlayerExited(const std::string&) override {}
    void OnPlayerCancelRequest(const Net_UpdateRoom&) override {}
    void OnSpectatorJoined(const std::string&) override {}
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override {}
    AnyRecord GetDataForSpectator(const std::string&) override { return {}; }
    // A null Line means that no content was loaded, and "none" makes that visible in the state.
    AnyRecord GetCurrentGameData() override { return ProbeState{Line ? *Line : "none"}; }

    std::shared_ptr<const std::string> Line;
};

GameServerEntry ContentEntry() {
    return {
        .Game = {.Key = "lines"},
        .LoadContent = [](const std::filesystem::path& folder, Random&) -> GameContent {
            // A missing file is no error here: the content is then null, and the game must cope
            // with it. Create has to ask for the type that is stored here, std::string.
            const std::optional<std::string> text = ReadFile(folder / "line.txt");
            return text ? std::make_shared<const std::string>(*text) : nullptr;
        },
        .Create =
            [](const GameContent& content) { return std::make_unique<ContentGame>(ContentAs<std::string>(content)); }};
}

std::string StateOf(const GameCatalog& games) {
    // The game is a temporary that dies at the end of this statement, so the label leaves as a
    // string of its own.
    return games.GetGameServer("lines")->GetCurrentGameData().As<ProbeState>()->Label.Str();
}

// Each catalogue reads the content of its own folder, once, and its games share it.
TEST(GameCatalogue, HandsEachGameTheContentOfItsKeysFolder) {
    const TemporaryFolder first, second;
    // The subfolder must bear the entry's key, "lines". The two texts differ so that a catalogue
    // reading the other's folder would be noticed.
    WriteFileAtomically(first / "lines" / "line.txt", "first");
    WriteFileAtomically(second / "lines" / "line.txt", "second");
    Random chance(1);
    const GameCatalog one({ContentEntry()}, first.Path(), chance);
    const GameCatalog other({ContentEntry()}, second.Path(), chance);
    EXPECT_EQ(StateOf(one), "first");
    EXPECT_EQ(StateOf(other), "second");
    EXPECT_EQ(StateOf(GameCatalog({ContentEntry()})), "none") << "without a content folder";

    const auto a = one.GetGameServer("lines"), b = one.GetGameServer("lines");
    // The pointers are compared, not the texts: two separate reads would give equal strings at
    // different addresses. The casts hold because this entry's Create makes nothing but
    // ContentGame.
    EXPECT_EQ(static_cast<ContentGame&>(*a).Line, static_cast<ContentGame&>(*b).Line) << "read once";
}

}  // namespace
}  // namespace pelmix
