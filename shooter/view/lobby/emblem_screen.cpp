#include "shooter/view/lobby/emblem_screen.h"

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvEmblemScreen::ZorvEmblemScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content,
                                   ZorvLobbyAccount account)
    : Screen(clock, executor, "zorvEmblems", ViewUrl(Module, "EmblemScreen")),
      _content(content),
      _account(std::move(account)) {}

void ZorvEmblemScreen::OnShown() {
    const LoadoutAccess access = _account.Access(_content);
    const bool stale = _builtFor != std::pair{access.Level, access.OwnedItems};
    InstanceAvatars(stale);
    InstanceCards(stale);
    _selected = -1;
    emit changed();
}

void ZorvEmblemScreen::InstanceAvatars(bool force) {
    Instance(BadgeKind::Emblem, force);
}

void ZorvEmblemScreen::InstanceCards(bool force) {
    Instance(BadgeKind::CallingCard, force);
}

void ZorvEmblemScreen::Instance(BadgeKind kind, bool force) {
    std::vector<BadgeCell>& cells = CellsOf(kind);
    if (force) cells.clear();
    if (!cells.empty()) return;
    const LoadoutAccess access = _account.Access(_content);
    cells = kind == BadgeKind::Emblem ? _content.Badges.InstanceAvatars(access.Level, access.OwnedItems)
                                      : _content.Badges.InstanceCards(access.Level, access.OwnedItems);
    _builtFor = std::pair{access.Level, access.OwnedItems};
    zv_EmblemsDataBase::MarkEquipped(kind, cells, Equipped(kind));
    emit changed();
}

int ZorvEmblemScreen::Equipped(BadgeKind kind) const {
    const zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
    return kind == BadgeKind::Emblem ? _content.Badges.GetUserEmblem(meta) : _content.Badges.GetUserCallingCard(meta);
}

QVariantMap ZorvEmblemScreen::EmblemLook(const EmblemData& emblem) {
    return {{"icon", ToQt(emblem.Emblem)},
            {"background", ToQt(emblem.BackgroundColor)},
            {"outline", ToQt(emblem.OutlineColor)},
            {"vignette", ToQt(emblem.VignetteColor)},
            {"size", emblem.Size}};
}

QVariantMap ZorvEmblemScreen::CardLook(const CallingCardData& card) {
    const auto colours = QString::fromStdString(card.Card).split(',');
    return {{"name", ToQt(card.Name)},
            {"from", colours.value(0)},
            {"to", colours.value(1, colours.value(0))},
            {"outline", ToQt(card.OutlineColor)}};
}

QVariantList ZorvEmblemScreen::Cells() const {
    const LoadoutAccess access = _account.Access(_content);
    const int equipped = Equipped(_kind);
    QVariantList cells;
    for (const BadgeCell& cell : _cells[static_cast<size_t>(_kind)]) {
        QVariantMap look = _kind == BadgeKind::Emblem ? EmblemLook(_content.Badges.GetEmblem(cell.Id))
                                                      : CardLook(_content.Badges.GetCallingCard(cell.Id));
        const ZORVItemUnlockability& unlock = _content.Badges.UnlockabilityOf(_kind, cell.Id);
        look.insert({{"id", cell.Id},
                     {"unlocked", cell.Unlocked},
                     {"showPrice", cell.ShowPrice},
                     {"price", cell.Price},
                     {"lockText",
                      cell.Unlocked ? QString() : ToQt(LockText(unlock, unlock.GetLockReason(access.Level, false)))},
                     {"equipped", cell.Id == equipped},
                     {"selected", cell.Id == _selected}});
        cells.push_back(look);
    }
    return cells;
}

BadgeAction ZorvEmblemScreen::Action() const {
    if (_selected < 0) return {};
    const LoadoutAccess access = _account.Access(_content);
    const bool unlocked = _content.Badges.IsOpen(_kind, _selected, access.Level, access.OwnedItems);
    return zv_EmblemsDataBase::ActionFor(_selected == Equipped(_kind), unlocked,
                                         _content.Badges.UnlockabilityOf(_kind, _selected).CanBePurchased());
}

QVariantMap ZorvEmblemScreen::Emblem() const {
    return EmblemLook(_content.Badges.GetEmblem(Equipped(BadgeKind::Emblem)));
}

QVariantMap ZorvEmblemScreen::Card() const {
    return CardLook(_content.Badges.GetCallingCard(Equipped(BadgeKind::CallingCard)));
}

void ZorvEmblemScreen::showKind(int kind) {
    _kind = kind == 1 ? BadgeKind::CallingCard : BadgeKind::Emblem;
    _selected = -1;
    emit changed();
}

void ZorvEmblemScreen::select(int id) {
    _selected = id;
    emit changed();
}

void ZorvEmblemScreen::act() {
    if (_selected < 0 || _busy) return;
    const LoadoutAccess access = _account.Access(_content);
    const int id = _selected;
    const BadgeKind kind = _kind;
    if (_content.Badges.IsOpen(kind, id, access.Level, access.OwnedItems)) {
        zv_UserMetaData* meta = _account.Meta ? _account.Meta() : nullptr;
        _busy = meta != nullptr;
        emit changed();
        auto equipped = [this, kind] {
            _busy = false;
            zv_EmblemsDataBase::MarkEquipped(kind, CellsOf(kind), Equipped(kind));
            emit changed();
        };
        if (kind == BadgeKind::Emblem) {
            _content.Badges.EquipEmblem(id, meta, _account.SaveMeta, std::move(equipped));
        } else {
            _content.Badges.EquipCallingCard(id, meta, _account.SaveMeta, std::move(equipped));
        }
        return;
    }
    if (!_content.Badges.UnlockabilityOf(kind, id).CanBePurchased() || !_account.Buy) return;
    _busy = true;
    emit changed();
    _account.Buy(kind == BadgeKind::Emblem ? ShopItemType::Emblem : ShopItemType::CallingCard, id,
                 [this, kind](bool bought) {
                     _busy = false;
                     if (bought) Instance(kind, true);
                     emit changed();
                 });
}

}  // namespace pelmix
