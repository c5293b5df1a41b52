/*
 * Turns a body's bone colliders into hit boxes and carries damage from them to the player's
 * health. SetupHitboxes must run first: it finds the bones by name, and CreateHitBox gives each
 * one its layer, tag, multiplier and link to the manager. From then on a hit goes from the box,
 * which scales it and marks head shots, through OnHit to the health manager.
 */
#include "shooter/weapons/hit_boxes.h"

#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

namespace {
constexpr float HeadMultiplier = 5;
// The hit boxes' layer, found by its name.
constexpr const char* PlayerLayerName = "Player";
// Used when the scene has no layer of that name.
constexpr int DefaultPlayerLayer = 10;
}  // namespace

// The names must match the body's bone objects exactly, or that bone gets no hit box.
const std::vector<std::pair<HumanBone, std::string>>& MannequinBones() {
    static const std::vector<std::pair<HumanBone, std::string>> bones{{HumanBone::LeftUpperLeg, "UpperLegLeft"},
                                                                      {HumanBone::LeftLowerLeg, "LowerLegLeft"},
                                                                      {HumanBone::RightUpperLeg, "UpperLegRight"},
                                                                      {HumanBone::RightLowerLeg, "LowerLegRight"},
                                                                      {HumanBone::Spine, "Torso"},
                                                                      {HumanBone::LeftUpperArm, "UpperArmLeft"},
                                                                      {HumanBone::LeftLowerArm, "LowerArmLeft"},
                                                                      {HumanBone::Head, "Head"},
                                                                      {HumanBone::RightUpperArm, "UpperArmRight"},
                                                                      {HumanBone::RightLowerArm, "LowerArmRight"}};
    return bones;
}

void zv_HitBox::ReceiveDamage(DamageData damageData) {
    damageData.Damage =
        static_cast<int>(std::floor(static_cast<float>(damageData.Damage) * hitBoxInfo.DamageMultiplier));
    damageData.isHeadShot = hitBoxInfo.Bone == HumanBone::Head;
    // A box without a manager swallows the hit, as OnHit does without a health manager.
    if (hitBoxManager) hitBoxManager->OnHit(damageData, *this);
}

void zv_HitBoxManager::OnHit(DamageData damageData, zv_HitBox&) {
    if (healthManager) healthManager->DoDamage(std::move(damageData));
}

// Can be run again: the list is emptied first and CreateHitBox reuses the components already
// there. A bone that is missing or has no collider is logged and skipped, and the others are still
// set up.
void zv_HitBoxManager::SetupHitboxes() {
    hitBoxes.clear();
    if (Object().GetComponentsInChildren<Collider>(true).empty()) {
        Log::Warning("This player has not been ragdolled yet.");
        return;
    }
    for (const auto& [bone, name] : MannequinBones()) {
        if (zv_HitBox* box = CreateHitBox(bone, Object().Find(name, true))) hitBoxes.push_back(box);
    }
}

zv_HitBox* zv_HitBoxManager::CreateHitBox(HumanBone bone, GameObject* boneObject) {
    Collider* collider = boneObject ? boneObject->GetComponent<Collider>() : nullptr;
    if (!collider) {
        Log::Warning("The bone: {} doesn't have a collider.", boneObject ? boneObject->Name() : "none");
        return nullptr;
    }
    int layer = LayerByName(GetWorld(), PlayerLayerName);
    boneObject->SetLayer(layer >= 0 ? layer : DefaultPlayerLayer);
    // The knife's stab looks for this tag to decide whether to draw blood.
    boneObject->SetTag(zv_ZORV::BodyPartTag);
    auto* box = boneObject->GetComponent<zv_HitBox>();
    // Reusing the box keeps a second setup from putting two on one bone.
    if (!box) box = &boneObject->AddComponent<zv_HitBox>();
    box->hitBoxInfo = {bone, bone == HumanBone::Head ? HeadMultiplier : 1.f, collider};
    box->hitBoxManager = this;
    return box;
}

}  // namespace pelmix::shooter
