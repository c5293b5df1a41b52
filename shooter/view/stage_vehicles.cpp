#include "shooter/view/stage_vehicles.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "shooter/core/camera_identity.h"
#include "shooter/core/game_input.h"
#include "shooter/match/game_manager.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/helicopter_cockpit.h"
#include "shooter/vehicles/helicopter_gun.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/weapons/explosion.h"

namespace pelmix::shooter {

namespace {

QString Hex(uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// A spark's flight: out along the surface it scraped and off it, at its burst's speed, falling, its own way by its
// number in the burst.
constexpr float SparkSpeed = 5;
constexpr float SparkSize = 0.045f;
constexpr float Gravity = 9.81f;

float Spread(uint32_t seed) {
    seed = seed * 747796405u + 2891336453u;
    seed = ((seed >> ((seed >> 28u) + 4u)) ^ seed) * 277803737u;
    return static_cast<float>((seed >> 22u) ^ seed) / 4294967295.f * 2 - 1;
}

void AddSparks(const zv_ParticleSystem& system, double now, QVariantList& sparks) {
    const float age = static_cast<float>(now - system.BurstAt);
    const float life = std::max(system.StartLifetime, 0.05f);
    if (!system.Playing || age < 0 || age > life) return;
    const GameObject& object = system.Object();
    const Vec3 along = object.Forward(), off = object.Up(), across = object.Right();
    const float speed = SparkSpeed * system.StartSpeedMultiplier;
    const float glow = 1 - age / life;
    for (int i = 0; i < system.BurstCount; ++i) {
        const auto seed = static_cast<uint32_t>(i * 3);
        const Vec3 way = (along + off * (0.6f + 0.4f * Spread(seed)) + across * (0.7f * Spread(seed + 1))).Normalized();
        const float pace = speed * (0.6f + 0.4f * Spread(seed + 2));
        Vec3 at = object.Position() + way * pace * age;
        at.y -= 0.5f * Gravity * age * age;
        QVariantMap spark;
        spark["place"] = ToView(at);
        spark["size"] = SparkSize * system.StartSizeMultiplier * (0.5f + 0.5f * glow);
        spark["glow"] = glow;
        sparks.push_back(spark);
    }
}

void AddPuff(QVariantList& plumes, Vec3 at, float size, const QColor& color, float opacity) {
    QVariantMap puff;
    puff["place"] = ToView(at);
    puff["size"] = size;
    puff["color"] = color;
    puff["opacity"] = opacity;
    plumes.push_back(puff);
}

// A damaged vehicle's smoke, thicker as its health falls; at its end the blast's fireball, and the wreck's fire and
// black smoke until it comes back.
constexpr float BlastSeconds = 0.9f;
constexpr float BlastSize = 7;
constexpr int MostPuffs = 14;
constexpr float PuffRise = 4.5f;

void AddPlumes(const zv_VehicleHealth& health, double now, QVariantList& plumes) {
    const float rate = health.SmokeRate();
    const bool burning = health.Burning();
    if (rate <= 0 && !burning) return;
    const Vec3 centre = health.Object().Position() + Vec3{0, 1.2f, 0};
    const float sinceBlast = static_cast<float>(now - health.BlastAt());
    if (sinceBlast >= 0 && sinceBlast < BlastSeconds) {
        const float t = sinceBlast / BlastSeconds;
        AddPuff(plumes, centre, BlastSize * (0.3f + 0.7f * t), QColor::fromRgbF(1, 0.75f - 0.4f * t, 0.2f), 1 - t);
        AddPuff(plumes, centre, BlastSize * 0.55f * (0.4f + 0.6f * t), QColor::fromRgbF(1, 0.95f, 0.6f), 1 - t);
    }
    const int puffs = burning ? MostPuffs : std::max(2, static_cast<int>(MostPuffs * rate));
    const float grey = burning ? 0.08f : 0.45f - 0.25f * rate;
    for (int i = 0; i < puffs; ++i) {
        const auto seed = static_cast<uint32_t>(i * 5 + 1);
        const double phase = now * 0.45 + static_cast<double>(i) / puffs;
        const float age = static_cast<float>(phase - std::floor(phase));
        const Vec3 drift{0.6f * Spread(seed) + 1.2f * age, PuffRise * age, 0.6f * Spread(seed + 1)};
        AddPuff(plumes, centre + drift, (0.6f + 1.8f * age) * (burning ? 1.3f : 0.6f + 0.6f * rate),
                QColor::fromRgbF(grey, grey, grey), (1 - age) * (burning ? 0.75f : 0.35f + 0.4f * rate));
    }
    if (!burning) return;
    // Flames that flicker on the wreck.
    for (int i = 0; i < 6; ++i) {
        const auto seed = static_cast<uint32_t>(i * 7 + 3);
        const float flicker = 0.5f + 0.5f * static_cast<float>(std::sin(now * 11 + i * 1.7));
        const Vec3 at = centre + Vec3{1.1f * Spread(seed), -0.4f + 0.5f * flicker, 1.4f * Spread(seed + 1)};
        AddPuff(plumes, at, 0.5f + 0.5f * flicker, QColor::fromRgbF(1, 0.35f + 0.4f * flicker, 0.05f), 0.9f);
    }
}

// A grenade's, a shell's or a wreck's burst: a fireball as wide as its reach allows, a white-hot core and the
// smoke that it leaves.
constexpr float MostFireball = 7, LeastFireball = 2.5f;

void AddBlast(const zv_ExplosionDamage& blast, double now, QVariantList& plumes) {
    const float t = blast.FireballShare(now);
    if (t < 0) return;
    const float size = std::clamp(blast.explosionRadius * 0.6f, LeastFireball, MostFireball);
    const Vec3 centre = blast.Object().Position() + Vec3{0, 0.4f + size * 0.25f * t, 0};
    AddPuff(plumes, centre + Vec3{0, size * 0.3f * t, 0}, size * (0.5f + 0.8f * t),
            QColor::fromRgbF(0.2f, 0.19f, 0.18f), 1.2f * t * (1 - t));
    AddPuff(plumes, centre, size * (0.3f + 0.7f * t), QColor::fromRgbF(1, 0.7f - 0.4f * t, 0.15f), 1 - t);
    AddPuff(plumes, centre, size * 0.5f * (0.4f + 0.6f * t), QColor::fromRgbF(1, 0.95f, 0.65f), 1 - t);
}

// The helicopter gun's flash at the barrel that fired: a hot core and a wide glow, both ahead of the muzzle and
// larger than the nose, so that the follow camera behind and above sees it round the body.
constexpr double GunFlashSeconds = 0.07;

void AddGunFlash(const zv_HelicopterGun& gun, double now, QVariantList& plumes) {
    for (const zv_ParticleSystem* flash : gun.muzzleFlashes) {
        if (!flash || !flash->Playing || now - flash->BurstAt < 0 || now - flash->BurstAt > GunFlashSeconds) continue;
        const float glow = 1 - static_cast<float>((now - flash->BurstAt) / GunFlashSeconds);
        const GameObject& muzzle = flash->Object();
        AddPuff(plumes, muzzle.Position() + muzzle.Forward() * 0.5f, 0.9f, QColor::fromRgbF(1, 0.93f, 0.6f), glow);
        AddPuff(plumes, muzzle.Position() + muzzle.Forward() * 2.5f + Vec3{0, 0.3f, 0}, 3.6f,
                QColor::fromRgbF(1, 0.75f, 0.3f), 0.45f * glow);
    }
}

// A stream of dust or exhaust while it plays: puffs that spread from its place, rise, grow and fade over their
// life, as many as its rate.
constexpr int MostStreamPuffs = 16;
constexpr float StreamLife = 1.2f;

void AddStream(const zv_ParticleSystem& system, double now, QVariantList& plumes) {
    if (!system.Continuous || !system.Playing || system.RateShare <= 0) return;
    const int puffs = std::clamp(static_cast<int>(MostStreamPuffs * system.RateShare), 3, MostStreamPuffs);
    const Vec3 centre = system.Object().Position();
    const float scale = std::max(system.StartSizeMultiplier, 0.3f);
    // Exhaust is dark and goes up in a narrow column; dust is the ground's colour and spreads low.
    // A rotor's wash throws a wide, pale cloud that stands out against the ground it lifts.
    const bool exhaust = system.Template == "Exhaust";
    const bool wash = system.Object().Name() == "RotorDust";
    const QColor colour = exhaust ? QColor::fromRgbF(0.22f, 0.22f, 0.24f)
                          : wash  ? QColor::fromRgbF(0.88f, 0.82f, 0.7f)
                                  : QColor::fromRgbF(0.62f, 0.55f, 0.42f);
    const float spread = exhaust ? 0.6f : wash ? 5.f : 2.5f, rise = exhaust ? 1.8f : wash ? 1.4f : 0.9f;
    const float grow = wash ? 2.2f : 1.f, opacity = wash ? 0.75f : 0.55f;
    for (int i = 0; i < puffs; ++i) {
        const auto seed = static_cast<uint32_t>(i * 11 + 7);
        const double phase = now / StreamLife + static_cast<double>(i) / puffs;
        const float age = static_cast<float>(phase - std::floor(phase));
        const Vec3 out{Spread(seed), 0, Spread(seed + 1)};
        // A rotor's wash rolls out from under its disc, past the blades' tips, whatever its strength.
        const Vec3 at = wash ? centre + out.Normalized() * (3 + spread * age) + Vec3{0, 0.2f + rise * age, 0}
                             : centre + out * (0.5f + spread * age) * scale + Vec3{0, 0.2f + rise * age, 0};
        const float size = (0.35f + 0.9f * age) * (wash ? std::max(scale, 0.8f) * grow : scale);
        AddPuff(plumes, at, size, colour, opacity * (1 - age) * (wash ? std::min(1.f, 0.4f + system.RateShare) : 1));
    }
}

// A belt's links over its top and under its bottom, as its texture's scroll moves them: the top runs one way
// and the bottom the other, as a belt round its wheels does.
constexpr int LinksPerRun = 14;

void AddTrackLinks(const zv_TankTrack& track, QVariantList& links) {
    const GameObject* belt = track.caterpillaMotion.Mesh;
    const auto* visual = belt ? belt->GetComponent<Visual>() : nullptr;
    if (!visual || !belt->ActiveInHierarchy()) return;
    const Vec3 size = visual->Size;
    const float scroll = track.caterpillaMotion.offset - std::floor(track.caterpillaMotion.offset);
    for (int run = 0; run < 2; ++run) {
        const float y = (run == 0 ? 0.5f : -0.5f) * size.y + (run == 0 ? 0.01f : -0.01f);
        for (int i = 0; i < LinksPerRun; ++i) {
            float along = static_cast<float>(i) / LinksPerRun + (run == 0 ? scroll : -scroll);
            along -= std::floor(along);
            const Vec3 local = visual->Offset + Vec3{0, y, (along - 0.5f) * size.z};
            QVariantMap link;
            link["place"] = ToView(belt->TransformPoint(local));
            link["turn"] = ToView(belt->Rotation());
            link["size"] = QVector3D(size.x * 1.02f, 0.04f, size.z / LinksPerRun * 0.35f) / 100;
            links.push_back(link);
        }
    }
}

}  // namespace

void StageVehicles::ReadEffects() {
    World* world = _stage.world();
    _skidTrails.clear();
    _sparks.clear();
    _plumes.clear();
    _trackLinks.clear();
    if (!world) return;
    for (zv_CarWheel* wheel : world->FindComponents<zv_CarWheel>()) {
        if (!wheel->skidding || wheel->Trail.size() < 2) continue;
        QList<QVector3D> points;
        points.push_back(ToView(wheel->ContactPoint() + Vec3{0, 0.02f, 0}));
        for (auto point = wheel->Trail.rbegin(); point != wheel->Trail.rend(); ++point)
            points.push_back(ToView(*point));
        _skidTrails.push_back(QVariant::fromValue(points));
    }
    const double now = world->Time().Time;
    for (zv_ParticleSystem* system : world->FindComponents<zv_ParticleSystem>()) AddSparks(*system, now, _sparks);
    for (zv_VehicleHealth* health : world->FindComponents<zv_VehicleHealth>()) AddPlumes(*health, now, _plumes);
    for (zv_ParticleSystem* system : world->FindComponents<zv_ParticleSystem>()) AddStream(*system, now, _plumes);
    for (zv_ExplosionDamage* blast : world->FindComponents<zv_ExplosionDamage>()) AddBlast(*blast, now, _plumes);
    for (zv_HelicopterGun* gun : world->FindComponents<zv_HelicopterGun>()) AddGunFlash(*gun, now, _plumes);
    for (zv_TankTrack* track : world->FindComponents<zv_TankTrack>()) AddTrackLinks(*track, _trackLinks);
}

void StageVehicles::Read() {
    World* world = _stage.world();
    if (!world) return;
    auto* camera = world->FindComponent<zv_VehicleCamera>();
    const auto& ui = world->Service<zv_VehicleUI>();
    const auto& heli = world->Service<zv_HelicopterUI>();
    QVariantMap vehicle;
    // A seat's view is drawn through its camera: the vehicle's, or the seat's own inside it over that.
    if (const Camera* seat = Camera::Current(*world); seat && seat->depth >= CameraDepth::Vehicle) {
        _stage.SetView(seat->Object().Position(), seat->Object().Rotation());
    }
    if (camera && camera->Showing()) vehicle["fov"] = camera->FieldOfView;
    // The look that fingers drive turns at the touch sensitivity.
    if (camera) camera->touch = _stage.touch()->enabled();
    // The pilot in his cockpit looks from his seat's camera, zoomed while he aims.
    GameObject* inside = ui.activeLocalVehicle ? &ui.activeLocalVehicle->Object() : nullptr;
    auto* cockpit = inside ? inside->GetComponent<zv_HelicopterCamera>() : nullptr;
    const bool interior = heli.InteriorShown && cockpit && cockpit->interiorCamera && ui.PanelShown;
    if (interior) vehicle["fov"] = heli.InteriorFieldOfView;
    vehicle["interior"] = interior;
    vehicle["ladderY"] = heli.LadderWindowY;
    vehicle["ladderHeight"] = heli.LadderWindowHeight;
    vehicle["ladderRoll"] = heli.LadderRoll;
    // The crosshair of the weapon that the player in the vehicle aims: the turret's, the barrel's or the gun's; the
    // tank's fixed one stands at the middle, where its driver looks.
    QString crosshair;
    Vec3 aim;
    bool fixedCrosshair = false;
    float smoothness = 14;
    if (inside && ui.PanelShown) {
        if (inside->GetComponent<zv_ArmouredCarTurret>()) {
            crosshair = QStringLiteral("turret");
            aim = world->Service<zv_AMVCrosshair>().AimPoint;
        } else if (auto* turret = inside->GetComponent<zv_TankTurret>()) {
            const auto& marks = world->Service<zv_TankCrosshair>();
            if (marks.DynamicShown) crosshair = QStringLiteral("tank");
            fixedCrosshair = marks.FixedShown;
            aim = marks.BarrelPoint;
            // The gunner looks from his camera along the barrel, zoomed as the vehicle camera is.
            const zv_TankInteriorCamera* gunner = turret->interiorCamera;
            if (gunner && gunner->Active && gunner->cameraReference && camera) {
                vehicle["fov"] = camera->FieldOfView;
            }
            vehicle["hullAngle"] = world->Service<zv_TankStateUI>().HullAngle;
        } else if (inside->GetComponent<zv_Helicopter>()) {
            const auto& mark = world->Service<zv_HelicopterCrosshair>();
            if (mark.Shown) crosshair = QStringLiteral("heli");
            aim = mark.worldPosition;
            smoothness = mark.smoothness;
        }
    }
    vehicle["crosshair"] = crosshair;
    vehicle["aim"] = ToView(aim);
    vehicle["fixedCrosshair"] = fixedCrosshair;
    vehicle["smoothness"] = smoothness;
    // Entering is a body's action: a player who watches, fallen or as a spectator, has none.
    vehicle["prompt"] = ui.PromptShown && _stage.hasLiveBody();
    // The prompt names what enters: a touch on a phone, the interact key on the desktop.
    vehicle["promptInput"] =
        _stage.touch()->enabled()
            ? QString::fromUtf8(zv_VehicleUI::PromptInput.data(), zv_VehicleUI::PromptInput.size())
            : QString::fromStdString(world->Service<zv_Input>().GetButtonName("Interact")).toUpper();
    vehicle["promptText"] = QString::fromUtf8(zv_VehicleUI::PromptText.data(), zv_VehicleUI::PromptText.size());
    vehicle["panel"] = ui.PanelShown;
    // A passenger who shoots from his seat in first person keeps his gun, its rounds and his crosshair on the screen.
    GameObject* body = world->Service<zv_GameManager>().LocalPlayer;
    auto* seated = body ? body->GetComponent<zv_PlayerVehicle>() : nullptr;
    vehicle["shooting"] =
        ui.PanelShown && seated && seated->CurrentVehicle &&
        std::ranges::find(seated->CurrentVehicle->UpdateList, seated) != seated->CurrentVehicle->UpdateList.end();
    vehicle["health"] = ui.HealthFill;
    vehicle["healthColor"] = Hex(ui.HealthColor);
    vehicle["name"] = ui.activeLocalVehicle ? QString::fromStdString(ui.activeLocalVehicle->VehicleName) : QString();
    vehicle["heli"] = heli.Shown && ui.PanelShown;
    vehicle["heat"] = heli.gunOverheatFill;
    if (vehicle != _state) _state = vehicle;
    ReadEffects();
    emit changed();
}

void StageVehicles::showCar(const QString& mode) {
    World* world = _stage.world();
    GameObject* camera = _stage.camera();
    if (!world || !camera) return;
    zv_VehicleManager* car = nullptr;
    // The car, the helicopter for "heli" and "cockpit", the armoured car for "amv", the tank for "tank".
    for (zv_VehicleManager* manager : world->FindComponents<zv_VehicleManager>()) {
        const GameObject& object = manager->Object();
        const bool fits = mode == "heli" || mode == "cockpit" ? object.GetComponent<zv_Helicopter>() != nullptr
                          : mode == "amv"  ? object.GetComponent<zv_ArmouredCarController>() != nullptr
                          : mode == "tank" ? object.GetComponent<zv_TankController>() != nullptr
                                           : object.GetComponent<zv_CarController>() != nullptr;
        if (!car && fits) car = manager;
    }
    if (!car) return;
    // By the yard's wall, at a slant to it, so that the car scrapes along it.
    if (mode == "skid") {
        car->Object().SetPose({-27.2f, 0.6f, 8}, Quat::Euler(0, -8, 0));
        if (RigidBody* body = car->Body()) body->SetVelocity({});
    }
    GameObject& player = *camera->Parent();
    // No server answers the free camera's seat requests: the seats are taken on this machine. The vehicle camera
    // comes at the seat, as the match's client world makes it.
    zv_VehicleNetwork::Of(*world).SetLink(std::make_unique<zv_OfflineVehicleLink>(player));
    // Beside the driver's door, facing the car.
    const Vec3 door = car->Object().TransformPoint({-2.2f, -0.7f, -0.3f});
    player.SetPosition(door);
    if (auto* body = player.GetComponent<PreviewPlayer>())
        body->Face(car->Object().Rotation().EulerAngles().y + 60, 12);
    world->Frame();
    if (!car->triggers.empty()) car->OnPlayerEnterInTrigger(true, *car->triggers.front());
    if (mode != "prompt") {
        car->IntentToEnterInVehicle();
        if (mode == "cockpit") {
            if (auto* view = car->Object().GetComponent<zv_HelicopterCamera>()) view->ToggleInteriorView();
        }
        // Smoking at half its health, or a burning wreck.
        if (mode == "damaged" || mode == "wreck") {
            auto* health = car->VehicleHealth();
            DamageData damage;
            damage.Damage = mode == "wreck" ? health->vehicleHealth : health->vehicleHealth * 3 / 5;
            damage.Cause = DamageCause::Explosion;
            health->OnReceiveDamage(damage.GetAsHashtable());
        }
    }
    world->Frame();
    _stage.Refresh();
}

void StageVehicles::enter() {
    if (World* world = _stage.world()) world->Service<zv_VehicleUI>().OnEnterVehicleClick();
}

void StageVehicles::exit() {
    if (World* world = _stage.world()) world->Service<zv_VehicleUI>().OnExitVehicleClick();
}

}  // namespace pelmix::shooter
