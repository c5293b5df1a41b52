/*
 * Runs the picture cache against a local HTTP server. The fixture points the client's media
 * address at it; the server notes the requested paths and answers with a small PNG, or with HTML
 * for ids containing "junk". Tests move the client's clock by whole polls and wait for the
 * answers. Paths is shared with the server's handler, hence the mutex.
 */
#include <gmock/gmock.h>

#include <QBuffer>
#include <mutex>

#include "client/core/profile_image_manager.h"
#include "platform/http/http_server.h"
#include "platform/text/strings.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

struct Target final : IAvatarTarget {
    void ShowPicture(const QImage& picture) override { Picture = picture; }
    bool IsTargetVisible() const override { return Visible; }

    // Null until a picture is shown, which is how a test sees that a target was left alone.
    QImage Picture;
    bool Visible = true;
};

std::string Png() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer bytes;
    picture.save(&bytes, "PNG");
    return bytes.data().toStdString();
}

class Avatars : public testing::Test {
protected:
    // The setting holds a bare host and port, so the scheme is cut off the server's address.
    Avatars() { App.Client.Config.serverData.server_Media_IP = ReplaceAll(Server.Address(), "http://", ""); }

    HttpResponse Serve(const HttpRequest& request) {
        const std::lock_guard lock(Mutex);
        Paths.push_back(ReplaceAll(request.Url, "/imageUpload/", ""));
        return {.Status = 200, .Body = Contains(request.Url, "junk") ? "<html>" : Picture};
    }

    std::vector<std::string> Requested() {
        const std::lock_guard lock(Mutex);
        return Paths;
    }

    void Poll() { App.Loop.Advance(ProfileImageManager::checkInterval); }

    // Each try moves the clock one poll further. A failed ASSERT leaves just this helper, and the
    // calling test runs on.
    void PollUntilCached(const std::string& id) {
        ASSERT_TRUE(WaitUntil([&] {
            Poll();
            return Cache.IsInCache(id);
        }));
    }

    // The picture, mutex and paths stand before Server because its handler uses them: they are
    // built earlier and destroyed later.
    const std::string Picture = Png();
    std::mutex Mutex;
    std::vector<std::string> Paths;
    HttpServer Server{{}, {.OnRequest = [this](const HttpRequest& request) { return Serve(request); }}};
    OfflineClient App;
    ProfileImageManager& Cache = App.Client.Avatars();
};

TEST_F(Avatars, OneDownloadFillsEveryTargetThatStillWantsIt) {
    Target first, second, cleared, reused, hidden;
    // An unseen target causes no request; otherwise "8" or "9" would appear beside "7.jpg" below.
    hidden.Visible = reused.Visible = false;
    for (Target* target : {&first, &second, &cleared, &reused}) Cache.SetProfileImage(*target, "7");
    Cache.SetProfileImage(hidden, "8");
    Poll();
    // The poll has already taken up "7"; these two targets change their minds before it is shown.
    Cache.ResetToDefault(cleared);
    Cache.SetProfileImage(reused, "9");
    PollUntilCached("7");

    EXPECT_FALSE(first.Picture.isNull());
    EXPECT_FALSE(second.Picture.isNull());
    EXPECT_TRUE(cleared.Picture.isNull());
    EXPECT_TRUE(reused.Picture.isNull());
    EXPECT_THAT(Requested(), ElementsAre("7.jpg"));
    hidden.Visible = true;
    PollUntilCached("8");
}

TEST_F(Avatars, APollStartsThreeDownloadsTheNewestFirst) {
    Target targets[5];
    for (int n = 0; n < 5; ++n) Cache.SetProfileImage(targets[n], std::to_string(n));
    Poll();
    // Waits without polling, since another poll could start "1" and "0" as well.
    ASSERT_TRUE(WaitUntil([&] { return Cache.IsInCache("2") && Cache.IsInCache("3") && Cache.IsInCache("4"); }));
    EXPECT_THAT(Requested(), UnorderedElementsAre("2.jpg", "3.jpg", "4.jpg"));
}

TEST_F(Avatars, AnIdStaysOnePathSegmentAndARobotsIsNotAskedFor) {
    Target target, robot;
    Cache.SetProfileImage(robot, "robot7");
    Cache.SetProfileImage(target, "../a?x#");
    PollUntilCached("../a?x#");
    EXPECT_THAT(Requested(), ElementsAre("..%2Fa%3Fx%23.jpg"));
}

TEST_F(Avatars, AnAnswerThatIsNoPictureIsGivenUpUntilThePictureChanges) {
    Target target;
    Cache.SetProfileImage(target, "junk");
    ASSERT_TRUE(WaitUntil([&] {
        Poll();
        return App.Loop.WaitingTimers() == 0;
    }));
    // Three tries end in giving up, and then no timer is left waiting.
    EXPECT_EQ(Requested().size(), 3u);

    App.LogIn();
    App.Receive(Net_ProfileUpdate{.Type = "avatar", .UserID = "junk"});
    EXPECT_TRUE(WaitUntil([&] { return Requested().size() == 4; }));
}

TEST_F(Avatars, TheLeastRecentlyUsedPictureMakesRoom) {
    Target target;
    const auto fetch = [&](size_t id) {
        Cache.SetProfileImage(target, std::to_string(id));
        PollUntilCached(std::to_string(id));
    };
    for (size_t id = 0; id < ProfileImageManager::maxCacheSize; ++id) fetch(id);
    // Using "0" again makes "1" the oldest, so the picture beyond the limit pushes out "1".
    fetch(0);
    fetch(ProfileImageManager::maxCacheSize);
    EXPECT_TRUE(Cache.IsInCache("0"));
    EXPECT_FALSE(Cache.IsInCache("1"));
}

}  // namespace
}  // namespace pelmix
