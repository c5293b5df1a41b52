// The account client's bed: the account server on the loopback with a content of the test's choosing, the client's
// session over a worker's HTTP on a virtual clock, and raw requests with a token as any program could send them.
// Only tests include it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/async/scope.h"
#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/account_session.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {

// Counts the requests that go out: all of them, and the ban checks.
class CountingHttp final : public IMasterHttp {
public:
    explicit CountingHttp(IMasterHttp& inner) : _inner(inner) {}
    Task<HttpResponse> Send(HttpRequest request, Duration timeout) override {
        ++Sent;
        if (request.Url.find("/zv_BanList") != std::string::npos && request.Body == "typ=3") ++BanChecks;
        co_return co_await _inner.Send(std::move(request), timeout);
    }
    HttpResponse SendBlocking(HttpRequest request, Duration timeout) override {
        return _inner.SendBlocking(std::move(request), timeout);
    }
    std::atomic<int> Sent = 0;
    std::atomic<int> BanChecks = 0;

private:
    IMasterHttp& _inner;
};

struct AccountsBedOptions {
    AccountsContent Content;
    std::string Outbox;
    // The server keeps a clock of its own, which the client's waits leave still.
    bool OwnServerClock = false;
};

class AccountsBed : public ::testing::Test {
public:
    static constexpr std::string_view Secret = "ticket-secret";
    static constexpr std::string_view ServerKey = "server-key";

protected:
    explicit AccountsBed(AccountsBedOptions options)
        : serverClock(options.OwnServerClock ? ownServerClock.emplace() : loop),
          content(std::move(options.Content)),
          server(std::make_unique<ShooterAccountsServer>(
              ShooterAccountsSettings{.Database = PostgresCluster::Shared().FreshDatabase(),
                                      .Content = content,
                                      .Staff = {{"staff", "admin"}},
                                      .TicketSecret = std::string(Secret),
                                      .ServerKey = std::string(ServerKey),
                                      .Outbox = std::move(options.Outbox)},
              serverClock)) {
        settings.PhpHostPath = server->Address();
        database = std::make_unique<zv_DataBase>(loop, loop, counting, settings);
    }

    // The client's clock runs on while a request is on its way or until the condition holds.
    bool Until(const std::function<bool()>& condition, Duration limit = 20s) {
        return UntilServed(loop, requests, condition, limit);
    }

    // A raw form POST under the token, as any program could send it.
    HttpResponse Raw(const std::string& path, const HttpPairs& form, const std::string& token) {
        return SendHttpRequest(
            {.Method = "POST",
             .Url = settings.PhpHostPath + path,
             .Headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/x-www-form-urlencoded"}},
             .Body = BuildQuery(form)});
    }

    // The seat that a game server is given as it takes the app user into its match, which its report credits him by.
    std::string SeatOf(const std::string& userId) {
        const HttpResponse reply = SendHttpRequest({.Method = "POST",
                                                    .Url = settings.PhpHostPath + "/server/account",
                                                    .Headers = {{"X-API-Key", std::string(ServerKey)}},
                                                    .Body = JsonValue::Object({{"userId", userId}}).ToString()});
        return reply.Status == 200 ? JsonValue::Parse(reply.Body)["seat"].AsString() : std::string();
    }

    // Runs the task to its end on the client's loop.
    template <class T>
    T Run(Task<T> task) {
        std::optional<T> result;
        scope.Spawn([](Task<T> inner, std::optional<T>* out) -> Task<> { out->emplace(co_await std::move(inner)); }(
                                                                 std::move(task), &result));
        EXPECT_TRUE(Until([&] { return result.has_value(); }));
        return result.value_or(T{});
    }

    VirtualLoop loop;
    std::optional<VirtualLoop> ownServerClock;
    VirtualLoop& serverClock;
    const AccountsContent content;
    std::unique_ptr<ShooterAccountsServer> server;
    ThreadPool requests{2, "accounts"};
    zv_WorkerMasterHttp http{requests};
    CountingHttp counting{http};
    zv_SeltraDataBase settings;
    std::unique_ptr<zv_DataBase> database;
    Scope scope{loop, loop};
};

}  // namespace pelmix::shooter
