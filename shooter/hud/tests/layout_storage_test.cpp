// The saved layout of the HUD's controls: a moved stick lasts past a restart in its file, a file of an unknown schema
// gives way to the preferences' copy, and a failed write leaves the old file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include <fmt/format.h>

#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "shooter/hud/layout_storage.h"

namespace pelmix::shooter::testing {
namespace {

LayoutSetupData MovedStick(float x) {
    LayoutSetupData setup;
    LayoutRectData stick;
    stick.AnchorPosition = {x, 140};
    stick.SizeDelta = {200, 200};
    stick.Opacity = 0.6f;
    setup.SetData("movement", stick);
    setup.SetData("fire", {});
    return setup;
}

TEST(LayoutStorage, AMovedStickLastsInItsFileAfterARestart) {
    TemporaryFolder folder;
    MemoryPreferences preferences;
    LayoutStorage({folder.Path()}, preferences).Save("", MovedStick(120));
    const auto file = folder.Path() / "LayoutSetups" / "default.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(ReadFile(file)->starts_with("{\"schemaVersion\":1,\"Layouts\":[{\"Key\":\"movement\""));
    // After a restart, by a storage of its own.
    MemoryPreferences fresh;
    const auto loaded = LayoutStorage({folder.Path()}, fresh).Load("");
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->GetDataFor("movement"), nullptr);
    EXPECT_EQ(*loaded->GetDataFor("movement"), MovedStick(120).Layouts[0].Data);
    EXPECT_EQ(loaded->Layouts[1].Key, "fire") << "first saved first";
    EXPECT_EQ(LayoutStorage::Sanitize("a/b:c"), "a_b_c");
}

TEST(LayoutStorage, AnUnknownSchemaGivesWayToThePreferencesCopy) {
    TemporaryFolder folder;
    MemoryPreferences preferences;
    LayoutStorage storage({folder.Path()}, preferences);
    storage.Save("default", MovedStick(80));
    std::filesystem::create_directories(folder.Path() / "LayoutSetups");
    std::ofstream(storage.PathFor("default")) << "{\"schemaVersion\":2,\"Layouts\":[]}";
    LogCapture log;
    const auto loaded = storage.Load("default");
    EXPECT_TRUE(log.Contains("[LayoutCustomizer] Saved layout has unknown schema 2, using defaults."));
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->GetDataFor("movement")->AnchorPosition.x, 80) << "the preferences' copy";
    EXPECT_TRUE(ReadFile(storage.PathFor("default"))->starts_with("{\"schemaVersion\":1")) << "written back";
    // Neither file nor copy: nothing.
    MemoryPreferences none;
    EXPECT_FALSE(LayoutStorage({folder.Path()}, none).Load("other"));
    EXPECT_FALSE(LayoutSetupData::LoadSetupFromJson("{oops"));
    EXPECT_TRUE(log.Contains("[LayoutCustomizer] Couldn't parse the saved layout: "));
}

TEST(LayoutStorage, AFailedWriteLeavesTheOldFile) {
    TemporaryFolder folder;
    MemoryPreferences preferences;
    LayoutStorage storage({folder.Path()}, preferences);
    storage.Save("default", MovedStick(80));
    const std::string before = *ReadFile(storage.PathFor("default"));
    // The temporary file beside it cannot be made: a folder stands in its place.
    std::filesystem::create_directory(fmt::format("{}.{}.tmp", storage.PathFor("default").string(), gettid()));
    LogCapture log;
    storage.Save("default", MovedStick(300));
    EXPECT_TRUE(log.Contains("[LayoutCustomizer] Couldn't write the layout to '"));
    EXPECT_EQ(*ReadFile(storage.PathFor("default")), before);
}

}  // namespace
}  // namespace pelmix::shooter::testing
