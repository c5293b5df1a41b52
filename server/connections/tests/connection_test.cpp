/*
 * Checks that a connection returns the profile it was built from, keeps the changes made through
 * its callbacks and hands rooms a reduced copy. Profiles are compared as the JSON text of the app
 * dialect, so one comparison covers many fields at once, while null against empty is also asserted
 * directly.
 */
#include "server/connections/connection.h"

#include <gtest/gtest.h>

#include "platform/json/json.h"

namespace pelmix {
namespace {

// Every field set, with an empty text beside the nulls, which must stay apart.
Net_Profile FullProfile() {
    // `ClanID` is left at its default, and the first test expects it to read back as null, beside
    // an `Email` that is empty but set.
    return {.accountType = AccountType::Admin,
            .OpenCommentAndLike = true,
            .Email = "",
            .MyInviteID = "123456789",
            .Type = "my",
            .Name = "سارا",
            .UserId = "987654321",
            .Status = PelmixPlayerStatus::Online,
            .AvatarUrl = "https://pictures/a.png",
            .LastJoin = DateTime::Parse("2026-03-04T05:06:07.089").value(),
            .ServerCurrentTime = DateTime::Parse("2026-12-30T22:01:02.345").value(),
            .Sath = {0, 30, 0, 7},
            .Medal = {1},
            .ExsitGame = 2,
            .GameCount = 41,
            .NumberADDok = -100'000,
            .FavoritesGame = {"foursome", "plain", "drawn"},
            .AdderList = {"1"},
            .Myinvite = {"2", "3"},
            .BlockedList = {"4"}};
}

std::string Sent(const Net_Profile& profile) {
    return WriteJson(profile, Dialect::App);
}

ConnectionPtr ConnectionWith(const Net_Profile& profile) {
    return std::make_shared<conection>(nullptr, profile, std::vector<std::string>(), "1", DateTime(), DateTime());
}

TEST(Connection, GivesBackTheProfileItWasMadeWith) {
    // The second profile sets nothing but its id, so defaults have to survive the round trip too.
    for (const Net_Profile& profile : {FullProfile(), Net_Profile{.UserId = "1"}}) {
        const ConnectionPtr connection = ConnectionWith(profile);
        EXPECT_EQ(Sent(*connection->Profile()), Sent(profile));
        EXPECT_TRUE(connection->Profile()->ClanID.IsNull());
        EXPECT_EQ(connection->Profile()->Email.IsNull(), profile.Email.IsNull());
    }
}

// The profile is packed field by field: a field that the record gains must be packed too.
TEST(Connection, PacksEveryFieldOfTheProfile) {
    // When this count changes, extend the packing and `FullProfile` first and the number last;
    // raising it alone would hide a field that gets lost.
    EXPECT_EQ(TypeOf<Net_Profile>().Fields.size(), 22u);
}

TEST(Connection, KeepsEachChangeOfItsProfile) {
    const ConnectionPtr connection = ConnectionWith(FullProfile());
    connection->ChangeNameAndLevels([](Text& name, std::vector<int>& levels) {
        name = "نو";
        levels.at(1) = 31;
    });
    // The second change has to build on the first: losing the earlier name or level would show in
    // the comparison below.
    connection->ChangeProfile([](Net_Profile& profile) { profile.Myinvite.push_back("5"); });

    Net_Profile expected = FullProfile();
    expected.Name = "نو";
    expected.Sath.at(1) = 31;
    expected.Myinvite.push_back("5");
    EXPECT_EQ(Sent(*connection->Profile()), Sent(expected));
    EXPECT_EQ(connection->Name(), "نو");
    EXPECT_EQ(connection->Account(), AccountType::Admin);
}

TEST(Connection, ShowsRoomsItsNameLevelsMedalsAndAccountTypeAlone) {
    const Net_Profile room = ConnectionWith(FullProfile())->RoomProfile();
    // The other fields are expected at their defaults, so a `GameCount` or `BlockedList` that
    // slipped into the room's copy would make the texts differ.
    EXPECT_EQ(Sent(room), Sent({.accountType = AccountType::Admin,
                                .Name = "سارا",
                                .UserId = "987654321",
                                .Sath = {0, 30, 0, 7},
                                .Medal = {1}}));
}

}  // namespace
}  // namespace pelmix
