/*
 * Shows the player's emblems and calling cards as two galleries, `_emblems` and `_cards`, with
 * `_kind` telling which of them the cells, the selection and the action button come from. Beside
 * them, `_mine` and `_mineCard` hold the look that the player wears now, refreshed by
 * `FetchLocal`. Actions hand the chosen gallery an account freshly built by `Badges`, and then
 * signal `changed` so that the view reads the getters again.
 */
#include "shooter/view/lobby/emblem_screen.h"

#include <QColor>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/ui/inline_svg.h"
#include "platform/ui/qt_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvEmblemScreen::ZorvEmblemScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                   ZorvLobbyAccount account)
    : Screen(clock, executor, "shooterEmblems", ViewUrl(Module, "EmblemScreen")),
      _content(content),
      _account(std::move(account)),
      _emblems(content.Badges),
      _cards(content.Badges) {
    _mine.AutoFetchLocal = true;
    _mineCard.AutoFetchLocal = true;
    // One handler serves both galleries. It refetches the player's own emblem and card before the
    // signal, so the view does not redraw with the old ones.
    const auto redraw = [this] {
        FetchLocal();
        emit changed();
    };
    _emblems.Changed = redraw;
    _cards.Changed = redraw;
}

// Built anew at each call, so the level, the purchases and the metadata are those of the moment.
// Without a metadata function the pointer is null.
BadgeAccount ZorvEmblemScreen::Badges() const {
    const LoadoutAccess access = _account.Access(_content);
    BadgeAccount badges{.Level = access.Level,
                        .OwnedItems = access.OwnedItems,
                        .Meta = _account.Meta ? _account.Meta() : nullptr,
                        .SaveMeta = _account.SaveMeta};
    if (_account.Buy) {
        // The lambda holds its own copy of the buy function and not `this`, so it does not depend
        // on the screen's `_account` once handed out. Without a buy function `Checkout` stays
        // unset.
        badges.Checkout = [buy = _account.Buy](const ShopProductData& product, std::function<void(bool)> done) {
            buy(product.Type, product.ID, std::move(done));
        };
    }
    return badges;
}

void ZorvEmblemScreen::FetchLocal() {
    const zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    _mine.OnEnable(_content.Badges, meta);
    _mineCard.OnEnable(_content.Badges, meta);
}

void ZorvEmblemScreen::OnShown() {
    const BadgeAccount badges = Badges();
    // The cells' locks depend on the level and the owned items, so a change in either since the
    // last showing makes them stale: built at level 4 and shown again at 5, they are forced. The
    // comparison has to come before the next line overwrites the old pair.
    const bool stale = _builtFor != std::pair{badges.Level, badges.OwnedItems};
    _builtFor = std::pair{badges.Level, badges.OwnedItems};
    // Both galleries are prepared whichever kind is showing, which is why `showKind` needs no more
    // than `OnEnable` when it switches.
    _emblems.Instance(stale, badges);
    _cards.Instance(stale, badges);
    _emblems.OnEnable(badges);
    _cards.OnEnable(badges);
    FetchLocal();
    emit changed();
}

// Leaves `_builtFor` alone, so the next showing still compares against the account of the last
// one.
void ZorvEmblemScreen::InstanceAvatars(bool force) {
    _emblems.InstanceAvatars(force, Badges());
    emit changed();
}

void ZorvEmblemScreen::InstanceCards(bool force) {
    _cards.InstanceCards(force, Badges());
    emit changed();
}

QVariantMap ZorvEmblemScreen::EmblemLook(const zv_EmblemRender& render, const zv_EmblemsDataBase& badges) {
    // The shared vignette in this emblem's colour.
    const QColor vignette(ToQt(render.vignette.color));
    // The texture is an SVG template with two placeholders. The colour's name carries no alpha, so
    // the opacity is filled in separately: "#80ff0000" gives "#ff0000" and "0.502". A hidden
    // vignette or an empty template gives no texture.
    const std::string texture =
        render.vignette.shown && !badges.vignetteTexture.empty()
            ? InlineSvgUrl(ReplaceAll(ReplaceAll(badges.vignetteTexture, "currentColor", ToStd(vignette.name())),
                                      "currentOpacity", fmt::format("{:.3f}", vignette.alphaF())))
            : std::string();
    return {{"icon", ToQt(render.emblem)},
            {"background", ToQt(render.background.color)},
            {"outline", ToQt(render.outline.color)},
            {"outlineShown", render.outline.shown},
            {"vignette", ToQt(render.vignette.color)},
            {"vignetteShown", render.vignette.shown},
            {"vignetteTexture", ToQt(texture)},
            {"size", render.scale}};
}

QVariantMap ZorvEmblemScreen::CardLook(const zv_CallingCardRender& render) {
    // Without a calling card the look falls back to a dark grey gradient and an empty name, so the
    // view still has two colours to draw.
    const auto [from, to] = render.CallingCard ? render.CallingCard->GetCardAsSprite()
                                               : std::pair<std::string, std::string>{"#202020", "#404040"};
    return {{"name", ToQt(render.CallingCard ? render.CallingCard->Name : std::string())},
            {"from", ToQt(from)},
            {"to", ToQt(to)},
            {"outline", ToQt(render.outline.color)},
            {"outlineShown", render.outline.shown}};
}

QVariantList ZorvEmblemScreen::Cells() const {
    const LoadoutAccess access = _account.Access(_content);
    QVariantList cells;
    // Adds the state common to both kinds to a look of either. The look is taken by value, so each
    // cell fills a map of its own.
    const auto add = [&](const zv_BadgeCellUI& cell, QVariantMap look) {
        const ZORVItemUnlockability& unlock = _content.Badges.UnlockabilityOf(_kind, cell.Id);
        // The lock text is worked out only for a locked cell, and as not purchased, since
        // `Unlocked` has already settled whether the player has it.
        look.insert({{"id", cell.Id},
                     {"unlocked", cell.Unlocked},
                     {"blocked", cell.blockUI},
                     {"showPrice", cell.priceUI.Shown},
                     {"price", cell.priceUI.Price},
                     {"lockText",
                      cell.Unlocked ? QString() : ToQt(LockText(unlock, unlock.GetLockReason(access.Level, false)))},
                     {"equipped", cell.equippedUI},
                     {"selected", cell.selectedUI}});
        cells.push_back(look);
    };
    if (_kind == BadgeKind::Emblem) {
        for (const zv_EmblemUnlockability& cell : _emblems.cells) add(cell, EmblemLook(cell.render, _content.Badges));
    } else {
        for (const zv_CallingCardUnlockability& cell : _cards.cells) {
            QVariantMap look = CardLook(cell.render);
            // Replaces the name that `CardLook` took from the card with the text of the cell.
            look.insert("name", ToQt(cell.nameText));
            add(cell, look);
        }
    }
    return cells;
}

// Gives -1 when nothing is selected in the gallery that is showing; each gallery keeps its own
// selection.
int ZorvEmblemScreen::Selected() const {
    if (_kind == BadgeKind::Emblem) return _emblems.selected ? _emblems.selected->Id : -1;
    return _cards.selected ? _cards.selected->Id : -1;
}

const BadgeAction& ZorvEmblemScreen::Action() const {
    return _kind == BadgeKind::Emblem ? _emblems.actionButton : _cards.actionButton;
}

QVariantMap ZorvEmblemScreen::Emblem() const {
    return EmblemLook(_mine, _content.Badges);
}

QVariantMap ZorvEmblemScreen::Card() const {
    return CardLook(_mineCard);
}

void ZorvEmblemScreen::showKind(int kind) {
    // Only 1 means calling cards; any other number shows the emblems. The kind is set first
    // because the next steps and the getters go by it.
    _kind = kind == 1 ? BadgeKind::CallingCard : BadgeKind::Emblem;
    const BadgeAccount badges = Badges();
    _kind == BadgeKind::Emblem ? _emblems.OnEnable(badges) : _cards.OnEnable(badges);
    emit changed();
}

void ZorvEmblemScreen::select(int id) {
    _kind == BadgeKind::Emblem ? _emblems.Select(id, Badges()) : _cards.Select(id, Badges());
    emit changed();
}

void ZorvEmblemScreen::act() {
    // Passed as a function and not as a ready account, so the gallery can read the account again
    // at a later point of the action instead of working from a snapshot taken before it.
    const auto badges = [this] { return Badges(); };
    _kind == BadgeKind::Emblem ? _emblems.OnAction(_content.Badges, badges) : _cards.OnAction(_content.Badges, badges);
    // The action may have changed what the player wears, so the own emblem and card are read again
    // before the view is told.
    FetchLocal();
    emit changed();
}

}  // namespace pelmix
