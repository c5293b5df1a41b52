// The match's level loads by the levels' one road: the loader that the game data names.
#include <algorithm>

#include "shooter/core/game_data.h"
#include "shooter/core/structures.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {
namespace {

// The plain loader, counting what it loads.
class CountingLoader final : public zv_SimpleSceneLoader {
public:
    using zv_SimpleSceneLoader::LoadScene;
    Level* LoadScene(World& world, const std::string& sceneName, LoadSceneMode mode) override {
        Loaded.push_back(sceneName);
        return zv_SimpleSceneLoader::LoadScene(world, sceneName, mode);
    }
    std::vector<std::string> Loaded;
};

class SceneRoadTest : public RuntimeTest {};

// The dedicated server loads the match's map, and a client that joins the running match loads it too, each through
// the loader of its game data.
TEST_F(SceneRoadTest, TheMatchsLevelLoadsThroughTheGameDatasSceneLoaderOnTheServerAndOnAJoiningClient) {
    // The content names the simple loader.
    EXPECT_NE(dynamic_cast<zv_SimpleSceneLoader*>(GameDataOf(Server.GameWorld).sceneLoader.get()), nullptr);
    const auto server = std::make_shared<CountingLoader>();
    GameDataOf(Server.GameWorld).sceneLoader = server;
    StartMatch();
    EXPECT_NE(std::ranges::find(server->Loaded, "Sangar"), server->Loaded.end());

    Participant& late = AddClient("Late");
    const auto client = std::make_shared<CountingLoader>();
    GameDataOf(late.GameWorld).sceneLoader = client;
    ASSERT_TRUE(Until([&] { return late.Session->Transport.IsClientRegistered(); }));
    late.Session->Lobby.SetPendingClientJoin(true);
    late.Session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return late.Runtime.ActiveSceneName() == "Sangar"; }));
    EXPECT_EQ(client->Loaded, std::vector<std::string>{"Sangar"});
}

}  // namespace
}  // namespace pelmix::shooter
