// A bot's body as a process that draws shows it. The hit boxes stay fixed on the body on every peer, so a shot
// lands alike everywhere; what walks, crouches and nods toward the look point is a copy of their looks (the
// "Skin"), posed as a player's copy is. At death the skin goes and the boxes themselves fall as the ragdoll.
#include <algorithm>
#include <cmath>

#include "shooter/bots/bot.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/player/player_settings.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view SkinName = "Skin";
constexpr float RunningSpeed = 5;
constexpr float HitReactionSeconds = 0.3f, HitReactionDegrees = 12;

// The looks of `source` and of its children under `parent`, at the same local poses; the originals are hidden.
void CopyLooks(GameObject& source, GameObject& parent) {
    World& world = source.GetWorld();
    GameObject& copy = world.CreateObject(source.Name(), &parent);
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    if (auto* visual = source.GetComponent<Visual>()) {
        auto& look = copy.AddComponent<Visual>();
        look.Kind = visual->Kind;
        look.Size = visual->Size;
        look.Offset = visual->Offset;
        look.Color = visual->Color;
        look.Texture = visual->Texture;
        look.CastsShadows = visual->CastsShadows;
        visual->SetEnabled(false);
    }
    const std::vector<GameObject*> children = source.Children();
    for (GameObject* child : children) CopyLooks(*child, copy);
}

}  // namespace

void DressBot(GameObject& body) {
    if (body.GetWorld().IsServer() || body.Find(SkinName, true)) return;
    const std::vector<GameObject*> parts = body.Children();
    GameObject& skin = body.GetWorld().CreateObject(std::string(SkinName), &body);
    for (GameObject* part : parts) CopyLooks(*part, skin);
    skin.AddComponent<zv_BodyPose>();
}

GameObject* zv_AIShooterAgent::Skin() const {
    return Object().Find(SkinName, true);
}

void zv_AIShooterAgent::ShowSkin(bool alive) {
    GameObject* skin = Skin();
    if (!skin) return;
    skin->SetActive(alive);
    // The boxes show only as the fallen body.
    for (GameObject* part : Object().Children()) {
        if (part == skin) continue;
        for (Visual* visual : part->GetComponentsInChildren<Visual>(true)) visual->SetEnabled(!alive);
    }
}

void zv_AIShooterAgent::PoseSkin(Vec3 velocity) {
    GameObject* skin = Skin();
    auto* pose = skin ? skin->GetComponent<zv_BodyPose>() : nullptr;
    if (!pose) return;
    const float flat = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    pose->Velocity = velocity;
    pose->BodyState = IsCrouch              ? PlayerState::Crouching
                      : flat > RunningSpeed ? PlayerState::Running
                      : flat > 0.1f         ? PlayerState::Walking
                                            : PlayerState::Idle;
    pose->HeadLookAt = LookAtPosition;
    pose->HasLookPoint = true;
    const float flinch =
        std::max(0.f, 1 - static_cast<float>(GetWorld().Time().Time - _hitReactionAt) / HitReactionSeconds);
    skin->SetLocalRotation(Quat::Euler(0, 0, _hitSide * HitReactionDegrees * flinch));
}

void zv_AIShooterAgent::PlayHitReaction() {
    if (!Skin()) return;
    _hitReactionAt = GetWorld().Time().Time;
    _hitSide = -_hitSide;
}

void zv_AIShooterAgent::TintForTeam() {
    World& world = GetWorld();
    if (world.IsServer() || (AITeam != Team::Team1 && AITeam != Team::Team2)) return;
    const std::string colour = zv_Extensions::GetTeamColor(GameDataOf(world), AITeam).substr(0, 7);
    GameObject* skin = Skin();
    for (GameObject* root : {&Object(), skin}) {
        if (!root) continue;
        for (const char* part : {"Torso", "UpperArmLeft", "UpperArmRight"}) {
            GameObject* piece = root->Find(part, true);
            if (auto* visual = piece ? piece->GetComponent<Visual>() : nullptr) visual->Color = colour;
        }
    }
}

}  // namespace pelmix::shooter
