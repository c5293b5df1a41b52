/*
 * Runs the Qt client against a master server in the same process, over real local connections. The
 * awaited requests progress while the test pumps Qt's events by hand; the blocking ones run their
 * own loop.
 */
#include "shooter/master_qt/qt_master_http.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/async/scope.h"
#include "platform/async/system_clock.h"
#include "platform/async/virtual_loop.h"
#include "platform/ui/main_thread.h"
#include "services/shooter-master/master_server.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

TEST(QtMasterHttpTest, TheClientsRequestsReachTheMasterAndItsRefusalsKeepTheirBodies) {
    // `QCoreApplication` keeps a reference to this count, so it must outlive the application.
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    VirtualLoop masterClock;
    MasterRegistry registry(masterClock);
    MasterServer master({}, registry, "key");
    registry.Register("127.0.0.1", 7777, "default", 10);

    zv_ProductionNetwork production;
    production.EnsureRuntime(master.Address(), "", "", "");
    zv_QtMasterHttp http;
    zv_MasterServerClient client(http, production);
    SystemClock clock;
    MainThread mainThread;
    Scope scope(clock, mainThread);

    std::optional<MasterAllocateResult> created;
    std::optional<MasterAllocateResult> joined;
    // The lambda takes references as parameters instead of capturing them: the closure dies after
    // this statement, while parameters live on in the coroutine's frame.
    scope.Spawn([](zv_MasterServerClient& client, std::optional<MasterAllocateResult>& created,
                   std::optional<MasterAllocateResult>& joined) -> Task<> {
        created = co_await client.AllocateCreate();
        joined = co_await client.AllocateJoin("Nowhere");
    }(client, created, joined));
    // `joined` is set last, so it ends the wait for both. Ten seconds bound a master that does not
    // answer.
    for (const auto end = std::chrono::steady_clock::now() + 10s; !joined && std::chrono::steady_clock::now() < end;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(created && joined);
    EXPECT_FALSE(created->Failed);
    EXPECT_EQ(created->Record->port, 7777);
    EXPECT_TRUE(joined->Failed);
    EXPECT_EQ(joined->Record->code, "NO_ROOM");

    const HttpResponse blocking = http.SendBlocking({.Url = master.Address() + "/api/v1/rooms"}, 3s);
    EXPECT_EQ(blocking.Status, 200);
    // Nothing is expected to listen on port 1, so the refusal must come out as status 0.
    EXPECT_EQ(http.SendBlocking({.Url = "http://127.0.0.1:1/"}, 3s).Status, 0);
}

}  // namespace
}  // namespace pelmix::shooter
