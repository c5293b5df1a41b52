// A game as a newcomer meets it from its tile: a quick start against the robots on a real server, with Sara at the
// table and her client's sounds noted from then on.
#pragma once

#include <gmock/gmock.h>

#include <set>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"

namespace pelmix {

struct QuickStartGame : testing::Test {
    // The game's key and the object name of its table.
    QuickStartGame(std::string game, const QString& table) : _game(std::move(game)) {
        sara->Click("tile:" + ToQt(_game));
        sara->Click("menu/=شروع بازی");
        app.HurryUntil([&] { return sara->IsShown(table); });
        _listening =
            sara->Client.Events.SoundRequested.Subscribe([this](const std::string& name) { heard.insert(name); });
    }

    QVariant Table(const char* property) { return sara->Client.Games().TableOf(_game)->Panel().property(property); }
    // At the clock's own pace her ten seconds can pass before a busy machine has drawn her turn, so the clock hurries
    // until she may act.
    void AwaitHerTurn(const std::function<bool()>& herTurn) { app.HurryUntil(herTurn); }

    TestApp app;
    TestPlayer* sara = &app.Join("سارا");
    std::set<std::string> heard;

private:
    std::string _game;
    Subscription _listening;
};

}  // namespace pelmix
