/*
 * Packs a damage record into a property table under short keys and rebuilds the record from such a
 * table. The two methods must agree on key names and value kinds, so a change to one needs the
 * same change in the other.
 */
#include "shooter/core/records.h"

namespace pelmix::shooter {

PropertyTable DamageData::GetAsHashtable() const {
    PropertyTable table;
    table.Set("d", Damage);
    table.Set("gi", GunID);
    table.Set("vi", ActorViewID);
    table.Set("c", EnumValue{"ZORV.DamageCause", static_cast<int32_t>(Cause)});
    table.Set("f", From);
    if (Direction.x != 0 || Direction.y != 0 || Direction.z != 0) {
        table.Set("dr", Vector3{Direction.x, Direction.y, Direction.z});
    }
    return table;
}

std::optional<DamageData> DamageData::FromHashtable(const PropertyTable& table,
                                                    const std::function<ZORVPlayer(int viewId)>& findActor) {
    for (const char* key : {"d", "gi", "vi", "c", "f"}) {
        if (!table.Has(key)) return std::nullopt;
    }
    // The head shot flag is not in the table, so it stays false in the rebuilt record.
    DamageData data;
    data.Damage = table.ReadInt32("d", data.Damage);
    data.GunID = table.ReadInt32("gi", data.GunID);
    data.ActorViewID = table.ReadInt32("vi", data.ActorViewID);
    // The cause is written as a named enum, but a plain number is read too: 4 gives FallDamage.
    const auto* cause = table.Find("c");
    const auto* named = std::get_if<EnumValue>(cause);
    data.Cause = static_cast<DamageCause>(named ? named->Value : ReadInt32(cause, 0));
    if (const auto* from = TextOf(table.Find("f"))) data.From = *from;
    if (const auto* direction = std::get_if<Vector3>(table.Find("dr"))) {
        data.Direction = {direction->x, direction->y, direction->z};
    }
    if (findActor) data.ZORVActor = findActor(data.ActorViewID);
    return data;
}

}  // namespace pelmix::shooter
