/*
 * Turns one typed line into a call on the store and a text to print. RunAdminCommand splits the
 * line into a name and an argument, finds the name in Commands, lets that row's Parameter check
 * the argument and then calls the row's function. A refused argument or an unknown name ends
 * before any command runs. The help text is built from the same table, so a new row shows up there
 * by itself.
 */
#include "server/store/admin_console.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "server/store/documents.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

using Db = PostgresManager;
using Argument = const std::string&;

constexpr char Done[] = "Done.";

/// What a command takes, which is checked before it runs so that a mistyped id is not answered with "Done."
struct Parameter {
    std::string_view Name;
    bool (*Accepts)(Db&, Argument);
    std::string_view Refusal;
};

// Text after such a command is refused rather than ignored: "save now" does not save.
constexpr Parameter Nothing{"", [](Db&, Argument text) { return text.empty(); }, "This command takes nothing."};
constexpr Parameter UserId{"USER", [](Db& db, Argument id) { return db.GetUserById(id).has_value(); }, "No such user."};
constexpr Parameter ClanId{"CLAN", [](Db& db, Argument id) { return db.GetClan(id).has_value(); }, "No such clan."};
constexpr Parameter GroupId{"GROUP", [](Db& db, Argument id) { return db.GetGroupInRam(id).has_value(); },
                            "No such group."};
constexpr Parameter Address{"ADDRESS", [](Db&, Argument text) { return !text.empty(); }, "An address is needed."};
constexpr Parameter Phone{
    "PHONE",
    [](Db& db, Argument number) { return db.getuserInformationByMobile({.MobileNumber = number}).has_value(); },
    "No account has that number."};
constexpr Parameter Confirmation{"yes", [](Db&, Argument text) { return text == "yes"; },
                                 "This cannot be undone: add \"yes\"."};

// Makes a plain function that fits Command::Run out of a store method named at compile time. It
// takes methods that return void; those whose result goes into the answer have functions of their
// own below.
template <void (Db::*Operation)(Argument)>
std::string Call(Db& db, Argument argument) {
    (db.*Operation)(argument);
    return Done;
}

// The same for methods without a parameter; the type of the method pointer picks between the two
// templates.
template <void (Db::*Operation)()>
std::string Call(Db& db, Argument) {
    (db.*Operation)();
    return Done;
}

// Phone has already found the account once. Should this second lookup fail, value_or supplies a
// blank record instead of an exception.
std::string FindUser(Db& db, Argument number) {
    return db.getuserInformationByMobile({.MobileNumber = number}).value_or(Net_userinformation()).userid;
}

std::string Renumber(Db& db, Argument userId) {
    return "New user id: " + db.UsserBlocker(userId);
}

std::string Purge(Db& db, Argument) {
    return fmt::format("Accounts deleted: {}", db.DellAllUserZeroLevel());
}

std::string UnblockGroup(Db& db, Argument groupId) {
    db.RemoveAllBlockList({.GroupId = groupId, .IsGroupMessage = true});
    return Done;
}

std::string Save(Db& db, Argument) {
    return db.SaveAllDirtyToDB() ? "Saved." : "Not everything could be saved; see the log.";
}

struct Command {
    std::string_view Name;
    // Refers to one of the constants above, which last as long as the program and so may be bound
    // in a constexpr table.
    const Parameter& Takes;
    std::string (*Run)(Db&, Argument);
    std::string_view Help;
};

// A name is matched whole and must not contain a space, since the typed line is split at its first
// one.
constexpr Command Commands[] = {
    {"find", Phone, FindUser, "the user id of a phone number"},
    {"admin", UserId, Call<&Db::AddToAdminList>, "make the user an administrator"},
    {"block", UserId, Call<&Db::SetBlock>, "block the account and ban its last address"},
    {"ban", Address, Call<&Db::AddToIpBanList>, "refuse every login from the address"},
    {"unverify", UserId, Call<&Db::RemoveVerification>, "ask for the phone number again at the next login"},
    {"renumber", UserId, Renumber, "give the account a new id, cutting it off from its friends"},
    {"clear-chats", UserId, Call<&Db::delallc>, "delete the user's conversations and all but his top friends"},
    {"clear-friends", UserId, Call<&Db::DeleteAllFriend>, "empty the user's friend list"},
    {"test-notice", UserId, Call<&Db::SendServerMsgToUser>, "tell the user that this is a test version"},
    {"unblock-group", GroupId, UnblockGroup, "lift every block in the group chat"},
    {"halve-clan", ClanId, Call<&Db::SetHalfClanScore>, "take back half of the clan's recent points"},
    {"purge", Confirmation, Purge, "delete every account whose levels add up to 100 or less"},
    {"reload-bans", Nothing, Call<&Db::ReloadIpBanList>, "read the banned addresses from the database again"},
    {"reload-users", Nothing, Call<&Db::ReloadFlaggedUsersFromDB>, "take over the stored users marked ReloadFromDB"},
    {"save", Nothing, Save, "write every change to the database now"},
};

std::string Help() {
    std::string text = "Commands:";
    for (const Command& command : Commands) {
        // The longest entry, "unblock-group GROUP", has 19 characters, so a width of 22 leaves at
        // least 3 spaces before the description.
        text += fmt::format("\n  {:<22}{}", fmt::format("{} {}", command.Name, command.Takes.Name), command.Help);
    }
    return text;
}

}  // namespace

std::string RunAdminCommand(PostgresManager& db, std::string_view line) {
    // The name below is a view into this string, which therefore has to stay alive and unchanged
    // while the name is in use.
    const std::string text = Trim(line);
    // Without a space, find gives npos, the name is the whole line and the argument is empty.
    // "block  u1" gives "block" and "u1".
    const std::string_view name = std::string_view(text).substr(0, text.find(' '));
    const std::string argument = Trim(text.substr(name.size()));
    const Command* command = std::ranges::find(Commands, name, &Command::Name);
    if (command == std::end(Commands)) {
        return name.empty() || name == "help" ? Help() : "Unknown command; \"help\" lists them.";
    }
    return command->Takes.Accepts(db, argument) ? command->Run(db, argument) : std::string(command->Takes.Refusal);
}

}  // namespace pelmix
