/*
 * Covers the named checks, which let other parts of the game add their own decisions to the
 * relay's rules. A rule's row lists names, and a RelayCheckBook holds the functions installed
 * under them. When an event is run, the book goes through the row's names in order and combines
 * the verdicts. Keys of a player's properties can name a check too, which is installed and called
 * separately and has its say when a property change is filtered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "shooter/net/frames.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

// A row may have unused places, which hold empty names. They are skipped so that rows can be
// compared with plain lists.
std::vector<std::string_view> NamesOf(const EventRule& rule) {
    std::vector<std::string_view> names;
    for (std::string_view name : rule.Named) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// Holds the twelve names that the rows use between them, each once. The tests compare its size
// with what a book reports missing, so a new named check has to be added here as well.
const std::vector<std::string_view>& EveryNamedCheck() {
    static const std::vector<std::string_view> names = {
        NamedCheck::SpawnOperator,  NamedCheck::SpawnPlace,  NamedCheck::SnapshotMotion,
        NamedCheck::HealthBounds,   NamedCheck::GunCommand,  NamedCheck::GunDamage,
        NamedCheck::GunPickUp,      NamedCheck::AccountCard, NamedCheck::KillStreakDamage,
        NamedCheck::VehicleRunOver, NamedCheck::VehicleBook, NamedCheck::VehicleNewcomer};
    return names;
}

TEST(RelayChecks, EachEventsRowListsTheMatchsChecksInTheOrderTheyRun) {
    const struct {
        uint8_t Code;
        std::vector<std::string_view> Named;
    } rows[] = {
        {EventCode::SpawnEvent, {NamedCheck::SpawnOperator, NamedCheck::SpawnPlace}},
        {EventCode::PlayerSnapshotEvent, {NamedCheck::SnapshotMotion}},
        {EventCode::PlayerRpcEvent, {NamedCheck::GunCommand}},
        {EventCode::HealthEvent,
         {NamedCheck::KillStreakDamage, NamedCheck::VehicleRunOver, NamedCheck::GunDamage, NamedCheck::HealthBounds}},
        {113, {NamedCheck::GunPickUp}},
        {EventCode::ResyncSpawnsRequestEvent, {NamedCheck::VehicleNewcomer}},
        {EventCode::VehicleRpcEvent, {NamedCheck::VehicleBook}},
        {EventCode::VehicleSnapshotEvent, {NamedCheck::VehicleBook}},
    };
    // The comparison includes the order. HealthEvent, for example, must list the kill streak's
    // check before the gun's, because an earlier check can settle the event and keep the later
    // ones from running.
    for (const auto& row : rows) {
        EXPECT_EQ(NamesOf(RuleForEvent(row.Code)), row.Named) << "code " << int{row.Code};
    }
    // No other code gets one, and the card is its key's.
    for (const auto& [code, rule] : EventRuleRows()) {
        const bool listed = std::ranges::any_of(rows, [code](const auto& row) { return row.Code == code; });
        if (!listed) EXPECT_TRUE(NamesOf(rule).empty()) << "code " << int{code};
    }
    EXPECT_EQ(PlayerKeyRule("cardID").Named, NamedCheck::AccountCard);

    // A fresh book misses every check that the rows name, and each of them is one of the names.
    const std::vector<std::string_view> missing = RelayCheckBook().Missing();
    // VehicleBook stands in two rows but is counted once: eleven different names in the rows and
    // the card's key make twelve.
    EXPECT_EQ(missing.size(), EveryNamedCheck().size());
    for (std::string_view name : EveryNamedCheck()) {
        EXPECT_NE(std::ranges::find(missing, name), missing.end()) << name;
    }
}

// Installing under a name that no row lists would leave a check that nothing ever calls. The book
// throws at once, so the mistake shows when the check is installed and not as events slipping
// through in play.
TEST(RelayChecks, ACheckWhoseRowForgotItIsRefusedWhenInstalled) {
    RelayCheckBook book;
    const auto pass = [](const RelayContext&, uint8_t, PropertyTable&) { return Verdict::Pass; };
    EXPECT_THROW(book.Install("weapons.grenades", pass), std::logic_error);
    EXPECT_THROW(book.Install("", pass), std::logic_error);
    // An event's name is no key's, and a key's no event's.
    EXPECT_THROW(book.Install(NamedCheck::AccountCard, pass), std::logic_error);
    // Event checks and key checks take different arguments, so each kind of name is accepted only
    // by its own install method.
    EXPECT_THROW(
        book.InstallKeyCheck(NamedCheck::GunDamage, [](const RelayContext&, const PropertyValue&) { return true; }),
        std::logic_error);
    // A refused install must leave nothing behind.
    EXPECT_FALSE(book.Has("weapons.grenades"));

    book.Install(NamedCheck::GunDamage, pass);
    const auto missing = book.Missing();
    EXPECT_EQ(std::ranges::find(missing, NamedCheck::GunDamage), missing.end());
    // One of the twelve is installed now, so eleven are left. Missing thus tells at any time which
    // checks a server still lacks.
    EXPECT_EQ(missing.size(), EveryNamedCheck().size() - 1);
}

// Pass goes on to the next check. Drop ends the run and is the result, while Settled ends it with
// Pass. Amended goes on but is remembered, so a later Pass doesn't hide that the table was
// changed. In the kill streak case the gun's check would drop the event, yet it is not reached.
TEST(RelayChecks, ARowsChecksRunInOrderUntilOneDropsOrSettlesAndARewriteIsKept) {
    const EventRule& health = RuleForEvent(EventCode::HealthEvent);
    struct Case {
        const char* Name;
        Verdict KillStreak, Guns;
        Verdict Result;
        std::vector<std::string_view> Ran;
    } cases[] = {
        {"all pass",
         Verdict::Pass,
         Verdict::Pass,
         Verdict::Pass,
         {NamedCheck::KillStreakDamage, NamedCheck::GunDamage, NamedCheck::HealthBounds}},
        {"a kill streak's damage", Verdict::Settled, Verdict::Drop, Verdict::Pass, {NamedCheck::KillStreakDamage}},
        {"a gun's bound",
         Verdict::Pass,
         Verdict::Drop,
         Verdict::Drop,
         {NamedCheck::KillStreakDamage, NamedCheck::GunDamage}},
        {"a rewrite",
         Verdict::Pass,
         Verdict::Amended,
         Verdict::Amended,
         {NamedCheck::KillStreakDamage, NamedCheck::GunDamage, NamedCheck::HealthBounds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RelayCheckBook book;
        std::vector<std::string_view> ran;
        // Makes a check that notes its name and gives a fixed verdict. It holds ran by reference,
        // so the checks may only be run while this iteration's list exists.
        const auto returning = [&ran](std::string_view name, Verdict verdict) {
            return [&ran, name, verdict](const RelayContext&, uint8_t code, PropertyTable&) {
                EXPECT_EQ(code, EventCode::HealthEvent);
                ran.push_back(name);
                return verdict;
            };
        };
        book.Install(NamedCheck::KillStreakDamage, returning(NamedCheck::KillStreakDamage, c.KillStreak));
        book.Install(NamedCheck::GunDamage, returning(NamedCheck::GunDamage, c.Guns));
        book.Install(NamedCheck::HealthBounds, returning(NamedCheck::HealthBounds, Verdict::Pass));
        // The run-over's check is not installed here (no vehicles): it passes.
        PropertyTable table;
        EXPECT_EQ(book.Run(health, {.Sender = 2}, EventCode::HealthEvent, table), c.Result);
        // At most three names are expected although the row lists four, because a check that isn't
        // installed leaves no trace.
        EXPECT_EQ(ran, c.Ran);
    }
}

TEST(RelayChecks, AKeysNamedCheckDecidesItsValueAfterTheRowsOwn) {
    RelayCheckBook book;
    std::vector<std::string> refused;
    PropertyTable change;
    change.Set("cardID", std::string("3&4"));
    // The context points at the book rather than copying it, so the check installed further down
    // applies to the same context. The book must outlive it.
    const RelayContext context{.Sender = 2, .SenderAdmitted = true, .Checks = &book};
    // Returns the part of the change that may go on. Without an installed check the row's own test
    // of the form is enough, and 3&4 has the right form.
    EXPECT_TRUE(FilterPlayerChange(context, change, refused).Has("cardID")) << "no check installed";
    book.InstallKeyCheck(NamedCheck::AccountCard, [](const RelayContext& asked, const PropertyValue& value) {
        // Reading the value as a text relies on the order of the tests: the key's own rule has
        // already judged the value's form.
        return asked.Sender == 2 && std::get<std::string>(value) == "1&1";
    });
    EXPECT_FALSE(FilterPlayerChange(context, change, refused).Has("cardID"));
    // Exactly one name shows two things: the first call, which let the card through, added
    // nothing, and the second reported the key that it took out.
    EXPECT_EQ(refused, std::vector<std::string>{"cardID"});
    change.Set("cardID", std::string("1&1"));
    EXPECT_TRUE(FilterPlayerChange(context, change, refused).Has("cardID"));
    // The row's own form comes first: a card of no form never reaches the account's check.
    change.Set("cardID", std::string("1&x"));
    EXPECT_FALSE(FilterPlayerChange(context, change, refused).Has("cardID"));
}

}  // namespace
}  // namespace pelmix::shooter
