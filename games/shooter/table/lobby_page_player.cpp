// The lobby page's player: his name, his level and its window, his class, loadouts and fitted guns, his card, and the
// account that the lobby's screens read.
#include "games/shooter/table/lobby_page.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/preferences.h"
#include "platform/ui/qt_text.h"
#include "shooter/accounts/checkout.h"
#include "shooter/core/game_data.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/net/keys.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {

namespace {

// Where the name that a guest typed is kept.
constexpr std::string_view GuestNameKey = "playername";

}  // namespace

void ShooterLobbyPage::TakeMatchScore(int scoreGained) {
    // The account server credited the match: reading the account brings its total and the level, which the session's
    // own check may have read already; adding the match's score to it here counted the match twice.
    if (MatchCredited) return MatchCredited();
    // A guest, a lost score or an empty gain leaves before the signal, so the badge is not redrawn
    // for nothing.
    if (scoreGained <= 0 || !_account || !_account->IsUserLogged()) return;
    // The total is raised before the level check, which reads it back through Account(): 900 with
    // 120 gained is checked as 1020.
    _account->LocalUser().Score += scoreGained;
    CheckNewLevel();
    emit changed();
}

void ShooterLobbyPage::AccountRead() {
    CheckNewLevel();
    emit changed();
}

// Guests go through this too, with an empty owner and a score of 0. While an offline match is
// active only the wait is noted and the stored level is not consulted, so a later call has to
// repeat the check.
void ShooterLobbyPage::CheckNewLevel() {
    // The account is read again as the match server credits the match, while its end still shows its board.
    _levelWaits = _offline && _offline->IsActive();
    if (_levelWaits) return;
    const ZorvLobbyAccount account = Account();
    const std::optional<int> level =
        shooter::NewLevelToShow(*this, account.Owner(), _content->LevelOf(account.Score()));
    const auto& levels = _content->Catalogue.Levels;
    // Level numbers start at 1 and the list at 0: of 20 levels, level 20 reads index 19, while 0
    // or 21 opens no window.
    if (!level || *level < 1 || *level > static_cast<int>(levels.size())) return;
    _levelUp.ShowLevel(*level, levels[static_cast<size_t>(*level - 1)].Name);
}

// A guest's score counts as 0, so he gets the badge of whatever level that score gives. A level
// outside the catalogue gives an empty map.
QVariantMap ShooterLobbyPage::LevelIcon() {
    const ZorvLobbyAccount account = Account();
    const int level = _content->LevelOf(account.Score ? account.Score() : 0);
    const auto& levels = _content->Catalogue.Levels;
    if (level < 1 || level > static_cast<int>(levels.size())) return {};
    return {{"id", level}, {"name", ToQt(levels[static_cast<size_t>(level - 1)].Name)}};
}

// An account's nick takes precedence over a typed name and closes the name window. An account
// without a nick closes it as well, but leaves the lobby's and the chat's present name alone. For
// a guest the window opens on each call until EnterName has accepted a name.
void ShooterLobbyPage::TakePlayerName() {
    if (_account && _account->IsUserLogged()) {
        _nameWanted = false;
        if (const std::string& nick = _account->LocalUser().NickName; !nick.empty()) {
            _lobby->SetNickName(nick);
            PlayerNameText = ToQt(nick);
            if (_chat) _chat->NickName = nick;
        }
        return emit changed();
    }
    if (_guestNamed) return;
    _nameWanted = true;
    const std::string typed = GetString(std::string(GuestNameKey));
    // This only fills the field, from the name saved on the device or else the app profile's; the
    // lobby takes no name from it until EnterName runs.
    PlayerNameField = typed.empty() ? ToQt(_client.MyProfile.Name.Str()) : ToQt(typed);
    emit changed();
}

// Trimming comes first, so a name of spaces alone counts as empty and "  Ann " is checked, saved
// and shown as "Ann". A refused name leaves _nameWanted as it was, which keeps the window open for
// another try.
void ShooterLobbyPage::EnterName(const QString& name) {
    const std::string typed = Trim(ToStd(name));
    if (typed.empty()) return;
    if (!shooter::AcceptsPlayerName(_content->Data, typed)) {
        PlayerNameField.clear();
        emit changed();
        return;
    }
    _lobby->SetNickName(typed);
    SetString(std::string(GuestNameKey), typed);
    // From here TakePlayerName stops asking this guest, for as long as the page lives.
    _guestNamed = true;
    _nameWanted = false;
    PlayerNameField = PlayerNameText = ToQt(typed);
    if (_chat) _chat->NickName = typed;
    emit changed();
}

// The others' kill cameras draw the emblem and card that this player's account has equipped.
void ShooterLobbyPage::PublishCard() {
    _quorlen->OnJoinedRoomOutsideSceneFlow();
    // Without a session or a local player there is nobody to carry the property, and no card is
    // sent.
    if (const shooter::PlayerPtr me = _session ? _session->RoomState.LocalPlayer() : nullptr) {
        shooter::PropertyTable card;
        card.Set(std::string(shooter::Keys::CardIdKey), CardID());
        _session->Network.SetPlayerProperties(me, card);
    }
}

std::string ShooterLobbyPage::CardID() {
    // The pointer stays valid after the temporary account object is gone, because it points into
    // the user held by _account. For a guest it is null, and both lookups below receive that null.
    const shooter::zv_UserMetaData* meta = Account().Meta();
    return shooter::zv_EmblemsDataBase::CardID(_content->Badges.GetUserEmblem(meta),
                                               _content->Badges.GetUserCallingCard(meta));
}

void ShooterLobbyPage::changePlayerClass(int value) {
    // The range is checked before the cast, so only 0 to 3 become a class; choosing the current
    // class again does nothing.
    if (value < 0 || value > 3 || value == CurrentClass()) return;
    _classDropdown->Change(static_cast<shooter::PlayerClass>(value));
}

// Classes is set up again on each call, so the loadout follows the account signed in now. Init has
// to come before EquipOrder, and it changes the content object that the lobby's screens share.
std::array<int, 4> ShooterLobbyPage::SpawnEquip() {
    const ZorvLobbyAccount account = Account();
    _content->Classes.Init(*this, account.Meta(), "Zorv", _content->Data, account.Access(*_content));
    return _content->Classes.EquipOrder(_content->Classes.playerClass);
}

std::map<int, shooter::AttachmentIds> ShooterLobbyPage::FittedGuns() {
    const ZorvLobbyAccount account = Account();
    std::map<int, shooter::AttachmentIds> lines;
    for (const shooter::CustomizerInfo& weapon : _content->Customizer.Weapons) {
        // Keyed by gun id: if two weapons had the same id, the later one's attachments would
        // replace the earlier one's.
        lines[weapon.GunID] =
            _content->Customizer.LoadAttachmentsForWeapon(*this, account.Owner(), "Zorv", weapon.WeaponName);
    }
    return lines;
}

// The result holds callbacks, not a copy of the account: each looks at _account when it is called,
// so a sign-in or sign-out shows at once in an object made earlier. They capture this page and
// must not be called after it is gone. A guest reads as an empty owner, null meta data, score 0
// and no purchases.
ZorvLobbyAccount ShooterLobbyPage::Account() {
    const auto signedIn = [this] { return _account && _account->IsUserLogged(); };
    return {
        .Owner = [this, signedIn] { return signedIn() ? std::to_string(_account->LocalUser().ID) : std::string(); },
        .Meta = [this, signedIn] { return signedIn() ? &_account->LocalUser().metaData : nullptr; },
        .Score = [this, signedIn] { return signedIn() ? _account->LocalUser().Score : 0; },
        .OwnedItems = [this, signedIn] { return signedIn() ? _account->LocalUser().Purchases : std::string(); },
        .SaveMeta =
            [this](std::function<void(bool)> done) {
                // The coroutine takes the account and the callback as parameters, which are kept
                // in its frame. Captures would live in the lambda object, which is destroyed at
                // the end of this statement while the save may still be waiting.
                ShownScope().Spawn([](shooter::zv_DataBase* account, std::function<void(bool)> done) -> Task<> {
                    done(co_await account->SaveUserMetaData());
                }(_account, std::move(done)));
            },
        .Buy =
            [this](shooter::ShopItemType type, int id, std::function<void(bool)> done) {
                if (!_account) return done(false);
                const auto* item = _content->Catalogue.Find(type, id);
                if (!item) return done(false);
                // Each purchase gets a new checkout, which destroys the one before it.
                _checkout = std::make_unique<shooter::zv_CheckoutWindow>(_client.GetClock(), _client.GetExecutor(),
                                                                         *_account, _content->Catalogue);
                // Several paths can end a purchase, yet done must run once. All copies of answer
                // share this flag: after answer(true) has reported a purchase, an answer(false)
                // from a later change finds it set and does nothing.
                auto answered = std::make_shared<bool>(false);
                const auto answer = [done, answered](bool bought) {
                    if (!std::exchange(*answered, true)) done(bought);
                };
                // Checkout runs before the panel is read below, since the panel tells whether the
                // purchase can go on, lacks an account or lacks coins.
                _checkout->Checkout(
                    {.Name = item->Name, .Type = type, .ID = id, .UnlockabilityInfo = item->Unlockability},
                    [answer] { answer(true); });
                const std::string name = ToUpper(item->Name);
                // Every purchase names its price and asks; too few coins are told with how many are missing.
                if (_checkout->CurrentPanel() == shooter::zv_CheckoutWindow::Panel::AccountRequired) {
                    // With no OnYes there is nothing to accept; the caller gets its false right
                    // away instead of when the message is closed.
                    Ask({.Text = "You need an account to buy.", .CancelText = "Close"});
                    return answer(false);
                }
                if (_checkout->CurrentPanel() == shooter::zv_CheckoutWindow::Panel::NotEnoughCoins) {
                    Ask({.Text = ToQt("You don't have enough coins for " + name + ". " + _checkout->ShortfallText()),
                         .CancelText = "Close"});
                    return answer(false);
                }
                // A refusal of the server ends the wait too.
                _checkout->Changed = [this, answer] {
                    // Not busy but still open means that the request ended without completing the
                    // purchase. The handler is set only after Checkout and the panel checks, so
                    // changes during those cannot end the wait early.
                    if (!_checkout->isBusy() && _checkout->IsOpen()) answer(false);
                };
                Ask({.Text = ToQt("Buy " + name + " for " + _checkout->PriceText() + "?"),
                     .OnYes =
                         [this, answer] {
                             for (const auto& button : _checkout->Buttons()) {
                                 // The first button that can be pressed decides the coin: if the
                                 // first is disabled and the second enabled, the second's coin
                                 // pays. The answer then comes from Checkout's callback or from
                                 // Changed.
                                 if (button.Interactable) return _checkout->ConfimrPurchase(button.CoinID);
                             }
                             // No coin can pay, so the caller is told now; nothing else would end
                             // its wait.
                             answer(false);
                         },
                     .OnNo = [answer] { answer(false); },
                     .AcceptText = "Buy",
                     .CancelText = "Cancel"});
            },
    };
}

// The store is handed over through a shared pointer that owns nothing, so the world never deletes
// this page's member. Owned items are passed as they stand at this call, empty for a guest; a
// later purchase needs another call to reach the stage. A stage without a world is left untouched.
void ShooterLobbyPage::KeepOperators(shooter::ShooterStage& stage) {
    shooter::World* world = stage.world();
    if (!world) return;
    // The page outlives its matches' worlds.
    shooter::SetPreferences(*world, std::shared_ptr<shooter::Preferences>(std::shared_ptr<void>(), &_operatorStore));
    stage.menus()->setOwnedItems(ToQt(Account().OwnedItems()));
}

}  // namespace pelmix
