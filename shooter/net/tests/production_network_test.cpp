/*
 * Checks how the production settings are put together and how a master server's room list turns
 * into rooms a player can join. Settings come from command-line arguments, an environment value, a
 * JSON config and a runtime override, and the tests fix which of them wins. The directory session
 * keeps state between lists: it compares each new list with the one before, and looks up there the
 * address that a bare room entry lacks.
 */
#include "shooter/net/production_network.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"

#include "shooter/net/keys.h"
#include "shooter/net/master_directory.h"

namespace pelmix::shooter {
namespace {

TEST(ProductionNetworkTest, OptionsAndTheMastersAddress) {
    EXPECT_EQ(zv_ProductionServerArgs::Load({}, nullptr).Region, "default");
    // Arguments are read as a key followed by its value, so a trailing -region has no value to
    // take and the default stays.
    EXPECT_EQ(zv_ProductionServerArgs::Load({"-port", "1", "-region"}, nullptr).Region, "default")
        << "the last argument is never a key";
    // The environment's key fills in only where -masterKey is absent; the next Load shows the
    // argument winning over it.
    const auto args = zv_ProductionServerArgs::Load({"-masterUrl", "http://m:3100/", "-region", "eu"}, "from-env");
    EXPECT_EQ(args.MasterKey, "from-env");
    EXPECT_EQ(zv_ProductionServerArgs::Load({"-masterKey", "given"}, "from-env").MasterKey, "given");

    zv_ProductionNetwork production;
    EXPECT_EQ(production.MasterUrl(), "http://127.0.0.1:3100");
    EXPECT_EQ(production.ApiKey(), "") << "no key ships";
    production.EnsureRuntime(args.MasterUrl, args.MasterKey, args.Region, "");
    // The slash at the end is cut off, so that paths can be appended without doubling it. The
    // override below loses both of its slashes in the same way.
    EXPECT_EQ(production.MasterUrl(), "http://m:3100");
    EXPECT_EQ(production.Region(), "eu");
    production.RuntimeMasterUrlOverride = "http://other:1//";
    EXPECT_EQ(production.MasterUrl(), "http://other:1");

    production.EnsureRuntime("https://master.example:3100/api/", "", "", "");
    EXPECT_EQ(production.BuildMasterUrlFor("10.0.0.2", 3100), "https://10.0.0.2:3100/api");
    // A port of 0 or an empty host yields no address at all, so callers must test the result
    // before using it.
    EXPECT_FALSE(production.BuildMasterUrlFor("10.0.0.2", 0));
    EXPECT_FALSE(production.BuildMasterUrlFor("", 3100));
    production.EnsureRuntime("not a url", "", "", "");
    // With no usable master address to copy from, the result falls back to plain http and no path.
    EXPECT_EQ(production.BuildMasterUrlFor("h", 5), "http://h:5");
}

TEST(ProductionNetworkTest, LocalOnlyUnlessProductionGoesToAMasterElsewhere) {
    EXPECT_TRUE(zv_ProductionNetwork().IsLocalOnly());
    zv_ProductionNetworkConfig config{
        .useProductionMaster = true, .masterServerUrl = "http://LOCALHOST:3100", .localOnlyMode = false};
    // The host is compared without regard to case, and a master on this machine is still local,
    // even with production on and localOnlyMode off.
    EXPECT_TRUE(zv_ProductionNetwork(config).IsLocalOnly());
    config.masterServerUrl = "http://master.example:3100";
    EXPECT_FALSE(zv_ProductionNetwork(config).IsLocalOnly());
    EXPECT_FALSE(zv_ProductionNetwork().IsLocalOnly(false)) << "the hosted back end is never local";

    const auto parsed =
        zv_ProductionNetworkConfig::FromJson(R"({"useProductionMaster":true,"localFallbackPort":9051})");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->useProductionMaster);
    // Keys that the JSON leaves out keep their defaults, as the master's address does here. A
    // document that is not an object, such as the array below, is refused as a whole.
    EXPECT_EQ(parsed->masterServerUrl, "http://127.0.0.1:3100");
    EXPECT_FALSE(zv_ProductionNetworkConfig::FromJson("[1]"));

    // What ships: production on, to the master beside it, with no key; the fallback on the local fleet's port.
    const auto shipped = zv_ProductionNetworkConfig::FromJson(
        ReadFile(std::filesystem::path(PELMIX_SHOOTER_CONTENT) / "ProductionNetworkConfig.json").value_or(""));
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(zv_ProductionNetwork(shipped).IsActive());
    EXPECT_EQ(shipped->apiKey, "");
    EXPECT_EQ(shipped->localFallbackPort, 9051);
}

TEST(MasterDirectoryTest, MasterEntriesBecomeRoomsAndGoneOnesAreClosedOnce) {
    // A room is known by its name, so an entry without one gives no room.
    EXPECT_FALSE(zv_MasterServerRoomAdapter::ToRoomInfo({.roomName = ""}));
    const auto room = zv_MasterServerRoomAdapter::ToRoomInfo(
        {.host = "h", .port = 9051, .roomName = "A", .sceneName = "Sangar", .status = "waiting", .isOpen = true});
    ASSERT_TRUE(room);
    // The entry sets no player limit, goal, ping limit or mode, so these four values are the
    // adapter's defaults. Only the scene comes from the entry.
    EXPECT_EQ(room->MaxPlayers, 16);
    EXPECT_EQ(room->Properties->ReadInt32(Keys::RoomGoal, 0), 100);
    EXPECT_EQ(room->Properties->ReadInt32(Keys::MaxPing, 0), 500);
    EXPECT_EQ(room->Properties->ReadString(Keys::CustomSceneName), "Sangar");
    EXPECT_EQ(room->Properties->ReadString(Keys::GameModeKey), "TDM");

    zv_MasterServerSession session;
    const MasterRoomEntry a{.host = "h", .port = 1, .roomName = "A", .status = "waiting", .isOpen = true};
    const MasterRoomEntry idle{.host = "h", .port = 2, .roomName = "Idle", .status = "idle", .isOpen = true};
    EXPECT_EQ(session.AcceptRoomList({a, idle}).size(), 1u) << "an idle empty server is no room to show";
    // Room A was in the last list and is missing from this one. It is handed out once more as
    // closed, so that a listener can remove it, and the next empty list no longer mentions it.
    const auto next = session.AcceptRoomList({});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Name, "A");
    EXPECT_FALSE(next[0].IsOpen);
    EXPECT_TRUE(session.AcceptRoomList({}).empty());

    // A row without the server's address still finds it in the directory.
    session.AcceptRoomList({a});
    RoomListEntry bare{.Name = "A"};
    // The bare entry carries only a name. Host and port come from the list accepted just before,
    // which is why the pending port is 1.
    session.SetJoinTargetFromRoom(bare);
    EXPECT_TRUE(session.HasValidJoinTarget());
    EXPECT_EQ(session.PendingJoinPort, 1);
}

}  // namespace
}  // namespace pelmix::shooter
