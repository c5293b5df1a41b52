// The social screens on an offline client, with the test in the place of the server, the chat's hub and the files.
#pragma once

#include <gmock/gmock.h>

#include <QImage>

#include "client/social/social.h"
#include "platform/files/file_picker.h"
#include "testing/client/offline_client.h"
#include "testing/client/stub_game.h"
#include "testing/protocol/placed_type.h"

namespace pelmix {

struct OneClanCache final : IClanCache {
    void SetClanDetail(IClanDetail*) override {}
    Clan* GetCachedClan(const std::string& clanId) override { return Cached.ID == clanId ? &Cached : nullptr; }
    void RefreshClan(const std::string& clanId) override { Refreshed.push_back(clanId); }
    void UpdateClanUserCount(const std::string&) override {}
    void UpdateClanNameCache(const std::string&, const std::string&) override {}
    void UpdateClanInfoCache(const std::string&, const std::string&) override {}
    void RemoveInClan(const std::string&, const std::string&) override {}
    void ClanItemRemover(const std::string&) override { Cached = {}; }

    Clan Cached;
    std::vector<std::string> Refreshed;
};

/// Answers at once, with a picture of the size that is set.
struct PictureOnFile final : IFilePicker {
    void PickFile(const std::string&, const std::vector<std::string>&, Answer answer) override {
        ++Requests;
        QImage picture(Size, QImage::Format_Mono);
        picture.fill(0);
        picture.save(ToQt((Folder / "picture.png").string()));
        answer(Folder / "picture.png");
    }
    void PickSavePath(const std::string&, Answer) override {}

    TemporaryFolder Folder;
    QSize Size;
    int Requests = 0;
};

struct SocialTest : testing::Test {
    static constexpr char Me[] = "1001";
    // The place in a profile of the levels that a clan's card and the best players show.
    static inline const int StandingIndex = PlacedType().Index;

    SocialTest() { App.LogIn(); }

    static Net_Profile Player(std::string id, std::string name, int level) {
        Net_Profile profile = OfflineClient::Person(std::move(id), std::move(name));
        profile.Sath.assign(static_cast<std::size_t>(StandingIndex) + 1, level);
        return profile;
    }

    // The game of a player's standing level, under a key with a place of its own in a profile, which the stand-ins'
    // keys have not.
    static GameClientEntry StandingGame() {
        GameClientEntry game = StubGame(std::string(PlacedType().Key), "شبانه");
        game.Game.StandingLevel = true;
        return game;
    }

    OfflineClient App{{StandingGame()}};
    OneClanCache Hub;
    PictureOnFile Files;
    std::vector<QSize> Edited;
    Social Screens{App.Client, Hub, Files, [this](const QImage& photo) { Edited.push_back(photo.size()); }};
    ClientWindow Ui{App.Client};
};

}  // namespace pelmix
