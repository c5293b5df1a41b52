// The shop and clan screens' bed: the real account server with the shooter's own content on a virtual clock, app
// users signed in by ticket, and client sessions of them over the loopback. Only tests include it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/http/http_client.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/account_session.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {

class ScreensBed : public ::testing::Test {
protected:
    static constexpr std::string_view Secret = "ticket-secret";
    static constexpr std::string_view ServerKey = "key";

    explicit ScreensBed(std::map<std::string, std::string> staff = {})
        : server({.Database = PostgresCluster::Shared().FreshDatabase(),
                  .Content = content,
                  .Staff = std::move(staff),
                  .TicketSecret = std::string(Secret),
                  .ServerKey = std::string(ServerKey)},
                 loop) {}

    HttpResponse Post(const std::string& path, const HttpPairs& form, const std::string& token = {}) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        if (!token.empty()) request.Headers.emplace_back("Authorization", "Bearer " + token);
        request.PeerAddress = "10.0.0.7";
        return server.Serve(request);
    }
    // The app user's account, made the first time; his record and token as a sign-in gives them.
    std::pair<LoginUserInfo, std::string> SignIn(const std::string& user, const std::string& nick) {
        Post("/zv_Register", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}, {"nick", nick}});
        const auto login =
            ParseLoginData(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}}).Body);
        LoginUserInfo info;
        EXPECT_TRUE(login && info.ParseFullData(*login)) << user;
        return {info, login ? login->at("token") : ""};
    }
    // A match that gives the user that score, and a tenth of it in pass experience.
    // A match of the user, as a game server that took him in reports it by the seat it was given.
    void Credit(const std::string& user, int score, const std::string& match) {
        const HttpResponse taken = server.Serve({"POST",
                                                 "/server/account",
                                                 {{"X-API-Key", std::string(ServerKey)}},
                                                 fmt::format(R"({{"userId": "{}"}})", user)});
        ASSERT_EQ(taken.Status, 200);
        const std::string seat = JsonValue::Parse(taken.Body)["seat"].AsString();
        HttpRequest report{
            "POST",
            "/server/match",
            {{"X-API-Key", std::string(ServerKey)}},
            fmt::format(R"({{"matchId": "{}", "players": [{{"userId": "{}", "seat": "{}", "score": {}}}]}})", match,
                        user, seat, score)};
        ASSERT_EQ(JsonValue::Parse(server.Serve(report).Body)["taken"].AsInt(), 1);
    }
    // A client session of the user, signed in.
    zv_DataBase& Session(const std::string& user, const std::string& nick) {
        auto [info, token] = SignIn(user, nick);
        // The content's settings, whose roles the screens name.
        std::ifstream file(std::string(PELMIX_SHOOTER_CONTENT) + "/SeltraDataBase.json");
        std::stringstream text;
        text << file.rdbuf();
        zv_SeltraDataBase settings = zv_SeltraDataBase::FromJson(JsonValue::Parse(text.str()));
        settings.PhpHostPath = server.Address();
        sessions.push_back(std::make_unique<zv_DataBase>(loop, loop, http, settings));
        sessions.back()->OnLogin(info, token);
        return *sessions.back();
    }
    bool Until(const std::function<bool()>& condition) {
        return UntilInRealTime(condition, std::chrono::seconds(20), [this] {
            loop.RunUntilIdle();
            QCoreApplication::processEvents();
        });
    }

    VirtualLoop loop;
    const AccountsContent content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT);
    ShooterAccountsServer server;
    const TicketSigner tickets{loop, std::string(Secret)};
    ThreadPool requests{2, "screens"};
    zv_WorkerMasterHttp http{requests};
    std::vector<std::unique_ptr<zv_DataBase>> sessions;
};

}  // namespace pelmix::shooter
