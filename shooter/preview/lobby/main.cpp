// Draws the lobby's 3D screens where a real renderer runs: `shooter_lobby_preview --out FOLDER` under a display
// saves the weapon customiser (its gun turned, a part picked on the stand) and the loadout's soldier.
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <map>

#include "platform/async/system_clock.h"
#include "platform/ui/main_thread.h"
#include "platform/ui/phone_window.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/lobby/lobby_screens.h"

namespace {

using namespace pelmix;

// Keeps preferences in memory for one run. A key that was never set reads as an empty string.
struct Store : shooter::ILobbyPreferences {
    std::map<std::string, std::string> Values;
    std::string GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
};

// Waits inside an event loop rather than sleeping, so that timers, input and drawing go on
// meanwhile; a sleep would leave the window as it was.
void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Searches depth first through the visual children, the item itself included, and returns the
// first match. A null item or no match gives null, which the caller tests before using the stage.
QQuickItem* Named(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = Named(child, name)) return found;
    }
    return nullptr;
}

// The window as a phone held sideways shows it, large and small, then back upright.
void SaveSideways(PhoneWindow& window, const QString& path) {
    const QSize upright = window.Window().size();
    // Each size gets its own file: a path ending in "customiser-3d" yields
    // "customiser-3d-960x540.png" and "customiser-3d-640x360.png". The wait lets the layout and
    // the 3D view settle at the new size before the grab.
    for (const QSize size : {QSize(960, 540), QSize(640, 360)}) {
        window.Window().resize(size);
        Wait(800);
        window.Window().grabWindow().save(QString("%1-%2x%3.png").arg(path).arg(size.width()).arg(size.height()));
    }
    window.Window().resize(upright);
    Wait(300);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"out", "The folder for the pictures.", "folder", "."});
    parser.process(application);
    const QString out = parser.value("out");
    QDir().mkpath(out);

    SystemClock clock;
    MainThread main;
    auto content = ZorvLobbyContent::Load(PELMIX_SHOOTER_CONTENT);
    Store store;
    shooter::zv_UserMetaData meta;
    // The callbacks answer from local values, and SaveMeta reports success at once, so no server
    // is needed. Meta hands out the address of the local above, which therefore has to outlive
    // both screens that use the account.
    ZorvLobbyAccount account{.Owner = [] { return std::string("17"); },
                             .Meta = [&] { return &meta; },
                             .Score = [] { return 1200; },
                             .OwnedItems = [] { return std::string("1,1-0,3-"); },
                             .SaveMeta = [](std::function<void(bool)> done) { done(true); },
                             .Buy = {}};
    // Put in before either screen is built, under the id that Owner returns. Both screens are
    // given this same store.
    store.Values["17.Zorv.cmz.att.Rifle"] = "1,1,1,2,1";

    ShooterCustomizerScreen customizer(clock, main, *content, store, account, "Zorv", Random(1));
    PhoneWindow window("Customiser");
    window.Load(customizer.View(), &customizer);
    customizer.Show();
    Wait(1500);
    window.Window().grabWindow().save(out + "/shooter-lobby-customiser-3d.png");
    SaveSideways(window, out + "/shooter-lobby-customiser-3d");

    // A drag turns the gun, and a tap on its magazine opens the magazines.
    if (QQuickItem* stage = Named(window.Window().contentItem(), "gunStage")) {
        // Mouse events take window coordinates, so the stage's own centre is mapped to the scene
        // first.
        const QPointF centre = stage->mapToScene(QPointF(stage->width() / 2, stage->height() / 2));
        QTest::mousePress(&window.Window(), Qt::LeftButton, {}, centre.toPoint());
        // Ten moves of 8 pixels, 80 in all, with a pause after each so that the window handles
        // them one by one as a drag. The release below lands on the last point, 80 pixels right of
        // the centre, and so adds no further movement.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&window.Window(), (centre + QPointF(step * 8, 0)).toPoint());
            Wait(16);
        }
        QTest::mouseRelease(&window.Window(), Qt::LeftButton, {}, (centre + QPointF(80, 0)).toPoint());
        Wait(500);
        window.Window().grabWindow().save(out + "/shooter-lobby-customiser-3d-turned.png");
        // Taps a grid around the centre, because where a part lies on screen depends on how the
        // turned gun is drawn. Rows run from -40 to 40 by 4 and columns from -60 to 60 by 6, 21
        // each, so at most 441 taps or about 13 seconds of waiting. Both loops test OpenSlot, so
        // the first tap that opens a slot ends the whole search.
        for (int y = -40; y <= 40 && customizer.OpenSlot() < 0; y += 4) {
            for (int x = -60; x <= 60 && customizer.OpenSlot() < 0; x += 6) {
                QTest::mouseClick(&window.Window(), Qt::LeftButton, {}, (centre + QPointF(x, y)).toPoint());
                // The tap has to be handled before OpenSlot is asked again, or the search would
                // run on past the hit.
                Wait(30);
            }
        }
        Wait(400);
        // A negative number here means that no tap opened a slot; the picture is saved either way.
        std::printf("picked slot %d\n", customizer.OpenSlot());
        window.Window().grabWindow().save(out + "/shooter-lobby-customiser-3d-picked.png");
    }

    ShooterLoadoutScreen loadouts(clock, main, *content, store, account, "Zorv");
    PhoneWindow soldier("Loadouts");
    soldier.Load(loadouts.View(), &loadouts);
    loadouts.Show();
    // The soldier holds the rifle as the customiser fitted it.
    Wait(1500);
    soldier.Window().grabWindow().save(out + "/shooter-lobby-loadouts-3d-fitted.png");
    // The screen's methods are called directly instead of through taps, in the order a player
    // would go: class, slot, category, item. The knife and the grenade below likewise open their
    // slot before choosing.
    loadouts.changeClass(1);
    loadouts.openSlot(0);
    loadouts.showCategory(1);
    loadouts.choose(3);
    Wait(1500);
    soldier.Window().grabWindow().save(out + "/shooter-lobby-loadouts-3d.png");
    SaveSideways(soldier, out + "/shooter-lobby-loadouts-3d");
    // The knife in his hand, and the grenade.
    loadouts.openSlot(2);
    loadouts.choose(5);
    Wait(1000);
    soldier.Window().grabWindow().save(out + "/shooter-lobby-loadouts-3d-knife.png");
    loadouts.openSlot(3);
    loadouts.choose(4);
    Wait(1000);
    soldier.Window().grabWindow().save(out + "/shooter-lobby-loadouts-3d-grenade.png");

    // The summary at a match's end, sideways as the match leaves the phone, once the bar has awarded the score.
    zv_TessivarUI summary(clock, main, *content);
    PhoneWindow end("Summary");
    end.SetLandscape(true);
    end.Load(summary.View(), &summary);
    // Plays a made-up match into the collector, event by event: first the spawn, then kills, shots
    // and hits, and CollectData once they are all in.
    shooter::zv_Tessivar collector;
    collector.returnToLobbyIn = 15;
    collector.OnLocalSpawn(4, 250);
    // Kills 0 to 6 are with the rifle and 7 to 9 with the shotgun; 0 to 3 fall on the bot and the
    // other six on Dara. The last argument is true for 0, 3, 6 and 9. The totals given to Present,
    // 10 kills with 4 of bots, must agree with this loop.
    for (int kill = 0; kill < 10; ++kill) {
        collector.OnLocalKill("Ali", "Ali", kill < 7 ? "Rifle" : "Shotgun", kill < 4 ? "BOT Elham" : "Dara",
                              kill % 3 == 0);
    }
    for (int shot = 0; shot < 40; ++shot) collector.OnLocalFire();
    // 22 hits out of 40 shots make an accuracy of 55 percent.
    for (int hit = 0; hit < 22; ++hit) collector.OnLocalHit();
    collector.CollectData(185);
    // The collector is moved into the summary, so nothing may be recorded on it after this call.
    summary.Present(
        std::move(collector),
        {.Kills = 10, .BotKills = 4, .Deaths = 3, .Score = 250, .Won = true, .SavedTotalScore = 250},
        "TDM | Sangar Depot",
        {.Tables = {{.Team = "RED TEAM",
                     .Color = "#e8697d",
                     .Rows = {{.Name = "Ali", .Kills = 10, .Deaths = 3, .Score = 250, .Local = true, .Level = 3},
                              {.Name = "BOT Elham", .Kills = 2, .Deaths = 6, .Score = 50, .Bot = true}}},
                    {.Team = "BLUE TEAM",
                     .Color = "#4f8ff0",
                     .Rows = {{.Name = "Dara", .Kills = 5, .Deaths = 7, .Score = 125, .Level = 2}}}}});
    // Five levels take the bar longer than the count; a tap puts it at its end.
    Wait(6000);
    summary.skip();
    Wait(1000);
    end.Window().grabWindow().save(out + "/shooter-summary-3d.png");
    return 0;
}
