/*
 * Gives a unit the derived type of its kind, so that it can be put in a `Subclass` without losing
 * that kind, and adds the game's records to the registry.
 */
#include "games/action/divoruzi/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::divoruzi {
namespace {

template <class Kind>
Subclass<DivOruziCharacter> Make(const DivOruziCharacter& unit) {
    // The kinds add no fields of their own, so copying the base part copies the whole unit. A
    // field added to one kind would keep its default here.
    Kind kind;
    static_cast<DivOruziCharacter&>(kind) = unit;
    return kind;
}

}  // namespace

Subclass<DivOruziCharacter> AsItsKind(const DivOruziCharacter& unit) {
    switch (unit.Type) {
        case CharacterType::SwordMan: return Make<SwordMan>(unit);
        case CharacterType::Giant: return Make<Giant>(unit);
        case CharacterType::Skeleton: return Make<Skeleton>(unit);
        case CharacterType::Archer: return Make<Archer>(unit);
        case CharacterType::Bear: return Make<Bear>(unit);
        case CharacterType::Barbar: return Make<Barbar>(unit);
        case CharacterType::OrcWolfrider: return Make<OrcWolfrider>(unit);
        case CharacterType::Dragon1: return Make<Dragon1>(unit);
        case CharacterType::Dragon2: return Make<Dragon2>(unit);
        case CharacterType::Cannon: return Make<Cannon>(unit);
        case CharacterType::Assasin: return Make<Assasin>(unit);
        case CharacterType::none: break;
    }
    // Reached for `none` and for a number that names no kind; the result holds no unit.
    return {};
}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<DivOruziGame, Net_VurOvurData, SwordMan, Giant, Skeleton, Archer, Bear, Barbar, OrcWolfrider, Dragon1,
                 Dragon2, Cannon, Assasin>();
}

}  // namespace pelmix::divoruzi
