/*
 * Free functions that keep no state and work on the ClientCode they are given: they open addresses
 * through its device, queue requests to the server and raise its events. GetPackageName builds on
 * StorePackage and gives the comment page a package for any app.
 */
#include "client/core/app_actions.h"

#include "client/core/client_code.h"
#include "client/core/device.h"
#include "platform/text/strings.h"
#include "protocol/game_descriptor.h"
#include "protocol/profile_records.h"

namespace pelmix {
namespace {

constexpr char PelmixApp[] = "pelmix";
constexpr char PelmixPackage[] = "com.PelmixGame.Pelmix";

}  // namespace

std::string StorePackage(const ClientCode& client) {
    const std::string& app = client.Config.AppName;
    if (app == PelmixApp) return PelmixPackage;
    const GameDescriptor* game = client.DescribeGame(app);
    return game ? game->OwnAppPackage : std::string();
}

std::string GetPackageName(const ClientCode& client) {
    const std::string package = StorePackage(client);
    return package.empty() ? PelmixPackage : package;
}

void OpenMyketComments(ClientCode& client) {
    client.Device().OpenUrl(client.Config.StoreCommentUrl + "?id=" + GetPackageName(client));
}

void SendEmail(ClientCode& client) {
    client.Device().OpenUrl("mailto:" + client.Config.SupportMail);
}

void OpenInviteCodeSender(ClientCode& client) {
    // Runs when the user answers, long after this function has returned, so the client must
    // outlive the question.
    const auto send = [&client](const std::string& code) {
        if (code == client.MyId()) return;
        client.SendDataToServer(Net_AddToDavatList{.DavatId = code, .MyUserID = client.MyId()});
    };
    client.AskText({.TextInfo = " لطفاً کد دعوت شخصی که شما را به پلمیکس دعوت کرده است را وارد نمایید. این کد در بخش "
                                "تنظیمات شخص دعوتکننده قابل مشاهده میباشد.",
                    .Ok = send,
                    .DigitsOnly = true});
}

std::string SplitStringIntoGroups(const std::string& input, size_t groupSize) {
    constexpr size_t CodeLength = 9;
    // Counts bytes, not letters. Nine digits in groups of 3 give "123 456 789"; in groups of 4
    // they give "1234 5678". A group size of 0 would never move the loop on.
    if (input.size() != CodeLength || groupSize == 0) return input;
    std::vector<std::string> groups;
    for (size_t at = 0; at + groupSize <= CodeLength; at += groupSize) groups.push_back(input.substr(at, groupSize));
    return Join(groups, " ");
}

void ReturnToHubFreshBoot(ClientCode& client) {
    client.QuitAndRestartApp();
}

void AskSavedGames(ClientCode& client, const std::string& gameType, const std::string& playerId) {
    client.SendDataToServer(Net_GetSavedGame{.UserID = client.MyId(), .GameType = gameType, .TargeUserID = playerId});
    client.Events.SavedGamesAsked(gameType);
}

void OnApplicationPause(ClientCode& client) {
    const GameDescriptor* game = client.DescribeGame(client.MyRoom.room.roomType);
    // The user leaves by joining a voice room named by a fresh random number.
    if (client.IsInGame() && game && game->OwnVoice) client.Voice().JoinRoom(client.NewRequestId());
}

}  // namespace pelmix
