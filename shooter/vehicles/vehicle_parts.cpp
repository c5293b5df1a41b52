/*
 * Turns a bare vehicle object and its JSON settings into a working car, helicopter, armoured car
 * or tank by adding components and wiring them together. OnCreate picks an assembler by kind; each
 * assembler starts with AssembleBody for the rigid body and health, adds its own drive, input,
 * effects and any weapons, and calls AssembleManager once drive and input exist. Parts built
 * earlier that need the manager get their pointer after that call. Model parts are found by child
 * name, so those names are a contract between the scene and this code.
 */
#include "shooter/vehicles/vehicle_parts.h"

#include "platform/log/log.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/helicopter_cockpit.h"
#include "shooter/vehicles/helicopter_gun.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_collision.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_sounds.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

namespace {

// A muzzle's flash: a burst of sparks out of the barrel, as large as the gun.
zv_ParticleSystem& MuzzleFlash(GameObject& muzzle, float scale) {
    // The flash hangs under the muzzle and so follows the barrel. All three values grow with the
    // scale: 1 gives a lifetime of 0.15, a size of 0.6 and a speed of 3.5, while 3 gives 0.25, 1.8
    // and 6.5.
    auto& flash = muzzle.GetWorld().CreateObject("MuzzleFlash", &muzzle).AddComponent<zv_ParticleSystem>();
    flash.Template = "MuzzleFlash";
    flash.StartLifetime = 0.1f + 0.05f * scale;
    flash.StartSizeMultiplier = 0.6f * scale;
    flash.StartSpeedMultiplier = 2 + 1.5f * scale;
    return flash;
}

// Many callers pass the component's present value as the fallback, so a setting that is left out
// keeps the component's own default.
float Number(const JsonValue& settings, const char* key, float fallback) {
    return static_cast<float>(settings[key].AsDouble(fallback));
}

// Reads the first four numbers of a list and fixes the fifth value of the curve at 1. Anything
// that is not a list, or has fewer than four entries, gives the whole fallback, never a mixture of
// the two; entries past the fourth are ignored.
WheelFrictionCurve Friction(const JsonValue& settings, WheelFrictionCurve fallback) {
    if (!settings.IsList() || settings.AsList().size() < 4) return fallback;
    const auto& list = settings.AsList();
    return {static_cast<float>(list[0].AsDouble()), static_cast<float>(list[1].AsDouble()),
            static_cast<float>(list[2].AsDouble()), static_cast<float>(list[3].AsDouble()), 1};
}

// The result is null when no such child exists. Callers either skip the part or store the null
// pointer, so a model may lack parts.
GameObject* Child(GameObject& root, std::string_view name) {
    return root.Find(name, true);
}

// Dust thrown up behind the rear wheels: more the faster the vehicle goes and the more it slides, none in the air.
// Fed on every machine from its motion there: the body's own while it simulates, the wire's for a copy.
void AddWheelTrails(GameObject& root, std::initializer_list<const char*> wheels, float topSpeed) {
    World& world = root.GetWorld();
    GameObject& trails = world.CreateObject("TrailParticles", &root);
    for (const char* name : wheels) {
        GameObject* wheel = Child(root, name);
        // A missing wheel costs only its own dust; the other wheels and the feed below are still
        // set up.
        if (!wheel) continue;
        auto& dust = world.CreateObject(std::string(name) + "Trail", &trails).AddComponent<zv_ParticleSystem>();
        dust.Template = "Dust";
        dust.Continuous = true;
        dust.StartSizeMultiplier = 0.6f;
        // The wheel's local position is reused under TrailParticles, which fits wheels that hang
        // directly below the root. The offset moves the dust 0.3 down and 0.4 back from the
        // wheel's centre.
        dust.Object().SetLocalPosition(wheel->LocalPosition() + Vec3{0, -0.3f, -0.4f});
    }
    auto& trail = trails.AddComponent<zv_VehicleTrailParticles>();
    // The feed keeps a reference to the root and looks up body and manager at each call, so it
    // works although the manager may be added later and the body may switch between simulated and
    // kinematic. The trail component sits on a child of that root.
    trail.Feed = [&root, topSpeed] {
        zv_VehicleTrailParticles::Motion motion;
        const auto* body = root.GetComponent<RigidBody>();
        const auto* manager = root.GetComponent<zv_VehicleManager>();
        // A kinematic body is moved from outside, so its own velocity is no guide and the
        // manager's is used; with neither source the velocity is zero.
        const Vec3 velocity = body && !body->IsKinematic() ? body->Velocity() : manager ? manager->Velocity : Vec3{};
        // Height is left out, so falling or bouncing on the spot raises no dust.
        const float speed = Vec3{velocity.x, 0, velocity.z}.Length();
        // The lower bound of 0.1 keeps a top speed of zero from dividing by zero. The result is
        // not capped: a vehicle faster than its top speed gives more than 1.
        motion.Speed01 = speed / std::max(topSpeed, 0.1f);
        // Slip is the sideways share of the speed: on level ground, driving straight ahead gives
        // 0, a slide at 45 degrees about 0.71 and a purely sideways one 1. Below 0.5 it is set to
        // 0, because at a near standstill the ratio would be noise or a division by zero.
        motion.Slip01 = speed > 0.5f ? std::abs(Dot(velocity, root.Right())) / speed : 0;
        RaycastHit ground;
        CastOptions level;
        level.Mask = LayerBit(12) | LayerBit(0);
        // The ray starts inside the vehicle's own space, so the root is ignored lest the vehicle
        // count as its own ground. Starting 0.5 above the origin with a length of 2, it reaches
        // 1.5 below it.
        level.Ignore = &root;
        motion.Grounded =
            root.GetWorld().Physics().Raycast(root.Position() + Vec3::Up() * 0.5f, {0, -1, 0}, 2, ground, level);
        return motion;
    };
}

}  // namespace

void RegisterVehicleComponents(World& world) {
    auto& factory = world.Service<ComponentFactory>();
    // The factory belongs to the world, so each world registers once and a repeated call returns
    // here without effect.
    if (factory.Knows("zv_VehicleParts")) return;
    // The settings are kept on the component, because OnCreate and the assemblers read everything
    // from there.
    factory.Register("zv_VehicleParts", [](GameObject& object, const JsonValue& settings) {
        object.AddComponent<zv_VehicleParts>().Settings = settings;
    });
}

// Chooses the assembler from the "kind" setting, with a car when none is given. On the server
// nothing is assembled, so the other components must not be expected there. An unknown kind is
// logged and the object stays as it was.
void zv_VehicleParts::OnCreate() {
    const std::string kind = Settings["kind"].AsString("Car");
    // The server keeps the book of vehicles; it moves none of them.
    if (GetWorld().IsServer()) return;
    if (kind == "Car") return AssembleCar();
    if (kind == "Helicopter") return AssembleHelicopter();
    if (kind == "ArmouredCar") return AssembleArmouredCar();
    if (kind == "Tank") return AssembleTank();
    Log::Warning("[Vehicles] No vehicle of the kind {} is built yet.", kind);
}

// Adds what all four kinds share below the drive. The mass passed in is only the default of the
// kind, and "mass" in the settings wins over it. It must run first in an assembler: later steps
// fetch the body or the health from the root and use them without a null check.
zv_VehicleHealth& zv_VehicleParts::AssembleBody(float mass) {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    auto& body = root.AddComponent<RigidBody>();
    body.SetMass(Number(s, "mass", mass));
    body.SetContactsWithStatic(true);
    auto& health = root.AddComponent<zv_VehicleHealth>();
    health.vehicleHealth = static_cast<int>(s["health"].AsInt(100));
    health.maxBulletDamage = static_cast<int>(s["maxBulletDamage"].AsInt(5));
    health.respawnTime = static_cast<int>(s["respawnTime"].AsInt(10));
    health.explosionDamage = static_cast<int>(s["explosionDamage"].AsInt(health.explosionDamage));
    // Both must agree: the world's setting can switch respawning off for all vehicles, and a
    // single vehicle can opt out with "respawn" set to false.
    health.vehicleRespawn = zv_VehicleSettings::Of(GetWorld()).vehicleRespawn && s["respawn"].AsBool(true);
    health.showDamageIndicator = s["showDamageIndicator"].AsBool(health.showDamageIndicator);
    health.vehicleModel = Child(root, "Model");
    health.destroyedModel = Child(root, "Wreck");
    // The wreck is part of the model from the start and stays hidden while the vehicle is whole.
    if (health.destroyedModel) health.destroyedModel->SetActive(false);
    // Has to follow the reading of "health" above, or the vehicle would start with the component's
    // default instead of its configured amount.
    health.CurrentHealth = static_cast<float>(health.vehicleHealth);
    for (const char* hit : {"bullet hit 1", "bullet hit 2", "bullet hit 3"}) {
        health.bulletHitSounds.push_back(VehicleSound(hit));
    }
    return health;
}

// Adds the seats, manager, entry triggers, camera rig and hit boxes. The manager stores the
// addresses of drive and input, so both must already be components of the vehicle. The reference
// returned lets the caller pass the manager to the parts that were built before it.
zv_VehicleManager& zv_VehicleParts::AssembleManager(zv_Vehicle& drive, zv_KilnBehaviour& input,
                                                    const std::vector<const char*>& hitBoxes) {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    auto& seats = root.AddComponent<zv_VehicleSeats>();
    auto& manager = root.AddComponent<zv_VehicleManager>();
    manager.VehicleName = s["identity"].AsString("Car");
    manager.Category = s["category"].AsString("Car");
    manager.MobileButtonLayer = static_cast<int>(s["MobileButtonLayer"].AsInt(manager.MobileButtonLayer));
    manager.vehicle = &drive;
    manager.vehicleScripts = {&input};
    // Comes after drive and scripts are set, so that the manager already knows them when it is
    // told to start inactive.
    manager.SetActiveVehicleObjects(false);
    manager.steerWheel.SteerWheel = Child(root, "SteeringWheel");
    if (GameObject* seat = Child(root, "DriverSeat")) {
        auto& driver = seat->AddComponent<zv_VehicleSeat>();
        driver.IsDriver = true;
        driver.PlayerCanShoot = false;
        // The default exits mirror each other: the driver leaves at x -1.6, the passenger at x
        // 1.6.
        driver.ExitPoint = ReadVec3(s["driverExit"], {-1.6f, -0.3f, 0});
        manager.driverSeat = &driver;
    }
    if (GameObject* seat = Child(root, "PassengerSeat")) {
        auto& passenger = seat->AddComponent<zv_VehicleSeat>();
        // A passenger may keep his gun and shoot out over the side, within the seat's range of view.
        passenger.PlayerCanShoot = s["passengerShoots"].AsBool(false);
        passenger.viewAngle = Number(s, "passengerViewAngle", passenger.viewAngle);
        passenger.viewDirectionAngle = Number(s, "passengerViewDirection", passenger.viewDirectionAngle);
        passenger.ExitPoint = ReadVec3(s["passengerExit"], {1.6f, -0.3f, 0});
        // The first passenger seat gets index 0 in this list, the number that PassengerTrigger
        // carries below. Seats added before it would shift that index.
        seats.seats.push_back(&passenger);
        // The passenger's own camera, over his shoulder, while he sits there.
        if (const JsonValue& view = s["passengerCamera"]; view.IsObject()) {
            auto& holder = seat->AddComponent<zv_VehicleCameraHolder>();
            // The holder starts switched off, and the two settings below replace its defaults only
            // where they are given.
            holder.SetEnabled(false);
            holder.cameraSettings.Distance = Number(view, "distance", holder.cameraSettings.Distance);
            holder.cameraSettings.YawLimit = Number(view, "yawLimit", holder.cameraSettings.YawLimit);
            passenger.cameraHolder = &holder;
        }
    }
    struct TriggerName {
        const char* Name;
        VehicleEnterTriggerType Type;
        int32_t Seat;
    };
    // Links each trigger's child name to its type and seat. Seat 0 is the index into the passenger
    // list; -1 stands with the driver and the area trigger, which refer to no entry there.
    for (const TriggerName& entry : {TriggerName{"DriverTrigger", VehicleEnterTriggerType::Driver, -1},
                                     TriggerName{"PassengerTrigger", VehicleEnterTriggerType::Passenger, 0},
                                     TriggerName{"AreaTrigger", VehicleEnterTriggerType::Area, -1}}) {
        GameObject* place = Child(root, entry.Name);
        if (!place) continue;
        auto& trigger = place->AddComponent<zv_VehicleSeatTrigger>();
        trigger.seatTarget = entry.Type;
        trigger.seatID = entry.Seat;
        // The area trigger is kept apart from the list, so code that walks manager.triggers meets
        // only the driver's and the passenger's.
        if (entry.Type == VehicleEnterTriggerType::Area) {
            manager.areaTrigger = &trigger;
        } else {
            manager.triggers.push_back(&trigger);
        }
    }
    if (GameObject* rig = Child(root, "CameraRig")) {
        auto& cameraRig = rig->AddComponent<zv_VehicleCameraRig>();
        cameraRig.LookAtTarget = rig->Find("LookAt", true);
        cameraRig.CameraPosition = rig->Find("CameraPoint", true);
        // A large vehicle's camera stands further back than a car's; the wheel steps its zoom, each step that many
        // degrees off the camera's field of view.
        const auto& zoomSteps = s["cameraZoomSteps"].AsList();
        // The rig is pointed at its own settings only when a distance or at least one zoom step is
        // given. With steps alone the distance keeps its default; with neither,
        // customCameraSettings is left untouched.
        if (!s["cameraDistance"].IsNull() || !zoomSteps.empty()) {
            cameraRig.OwnSettings.Distance = Number(s, "cameraDistance", cameraRig.OwnSettings.Distance);
            for (const JsonValue& step : zoomSteps) {
                cameraRig.OwnSettings.ZoomSteps.push_back(static_cast<float>(step.AsDouble(0)));
            }
            // The pointer leads into the rig itself, so the settings live exactly as long as the
            // rig that uses them.
            cameraRig.customCameraSettings = &cameraRig.OwnSettings;
        }
    }
    for (const char* name : hitBoxes) {
        if (GameObject* box = Child(root, name)) box->AddComponent<zv_VehicleHitBox>();
    }
    return manager;
}

// Builds the flying vehicle in dependency order: drive and gun first, then the input that steers
// both, then the manager that needs the input, and last the parts that need manager or health.
void zv_VehicleParts::AssembleHelicopter() {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    AssembleBody(2500);
    auto& heli = root.AddComponent<zv_Helicopter>();
    heli.centerOfMass = ReadVec3(s["centreOfMass"], {});
    // The ground, the aim and the dust see the level alone: every layer would see the helicopter itself.
    heli.groundMask = LayerBit(12);
    for (const char* name : {"MainRotor", "TailRotor"}) {
        if (GameObject* mast = Child(root, name)) heli.rotors.push_back(&mast->AddComponent<zv_HelicopterRotor>());
    }
    // Rotors are stored in the order of the names above, so with both masts present the second is
    // the tail rotor, which turns about X instead of the default axis.
    if (heli.rotors.size() > 1) heli.rotors[1]->RotateAxis = zv_HelicopterRotor::Axis::X;
    auto& gun = root.AddComponent<zv_HelicopterGun>();
    gun.helicopter = &heli;
    // Aiming uses the shot layers without layer 11, the one for vehicles, so the aim does not
    // catch on the helicopter's own hull if that lies on it.
    gun.aimMask = ShotLayers & ~LayerBit(11);
    if (GameObject* point = Child(root, "FirePoint")) {
        gun.firePoints.push_back(point);
        gun.muzzleFlashes.push_back(&MuzzleFlash(*point, 0.7f));
    }
    // The gun's firing loop, on its own source at the gun, pitched up as it heats.
    auto& gunLoop = GetWorld().CreateObject("GunLoop", &root).AddComponent<SoundSource>();
    gunLoop.SpatialBlend = 1;
    gunLoop.MaxDistance = 200;
    gunLoop.SetClip(VehicleSound("heli gun"));
    gun.turretLoopSource = &gunLoop;
    gun.overheatClip = VehicleSound("gun overheat");
    gun.centerReference = Child(root, "AimReference");
    auto& view = root.AddComponent<zv_VehicleTransformView>();
    view.moveUsingRigidbody = view.controlKinematic = true;
    auto& input = root.AddComponent<zv_HelicopterInput>();
    input.heli = &heli;
    input.gun = &gun;
    root.AddComponent<zv_VehicleCollisionSparks>();
    auto& manager = AssembleManager(heli, input, {"HitBoxBody", "HitBoxTail"});
    // Drive and gun were built before the manager existed, so their pointers are filled in only
    // now.
    heli.vehicleManager = gun.vehicleManager = &manager;
    // The pilot's cockpit view with its ladder, his alone; the rotor's sound and dust for every machine.
    auto& cockpit = root.AddComponent<zv_HelicopterCamera>();
    cockpit.interiorCamera = Child(root, "CockpitCamera");
    // The cockpit view and the gun share one reference point, so both measure from the same place;
    // it must be set on the gun before this line.
    cockpit.centerReference = gun.centerReference;
    cockpit.pitchLadder = &root.AddComponent<zv_HelicopterPitchLadderUI>();
    manager.vehicleScripts.push_back(&cockpit);
    // AssembleManager made its SetActiveVehicleObjects(false) call before the cockpit joined the
    // scripts, so the cockpit has to be switched off by hand here.
    cockpit.SetEnabled(false);
    auto& audio = root.AddComponent<zv_HelicopterAudio>();
    audio.helicopter = &heli;
    audio.rotorSound = VehicleSound("rotor");
    auto& rotorSound = GetWorld().CreateObject("RotorSound", &root).AddComponent<SoundSource>();
    rotorSound.SpatialBlend = 1;
    rotorSound.MaxDistance = 300;
    audio.audioSource = &rotorSound;
    auto& dust = root.AddComponent<zv_HelicopterBladeDust>();
    dust.helicopter = &heli;
    dust.mask = LayerBit(12);
    dust.dustEffect = &GetWorld().CreateObject("RotorDust", &root).AddComponent<zv_ParticleSystem>();
    dust.dustEffect->Template = "Dust";
    dust.dustEffect->Continuous = true;
    auto& health = *root.GetComponent<zv_VehicleHealth>();
    // Shot down, it falls as a wreck; back at its spawn, it flies again.
    auto& fall = root.AddComponent<zv_HelicopterDeadFall>();
    fall.vehicleManager = &manager;
    // Both callbacks hold a reference to the fall component. It and the health that keeps the
    // callbacks are components of the same root.
    health.onDestroyed.Add([&fall] { fall.Kill(); });
    health.onRespawn.Add([&fall] { fall.Revive(); });
    // The blades strike the level, vehicles and players; they see the level only when asked.
    if (GameObject* disc = Child(root, "BladeTrigger")) {
        auto& blade = disc->AddComponent<zv_HelicopterBladeCollision>();
        blade.helicopter = &heli;
        blade.health = &health;
        // Layer 12 is the level, 11 the vehicles and 10 the players.
        blade.layerMask = LayerBit(12) | LayerBit(11) | LayerBit(10);
        blade.sparkEffectPrefab = "Sparks";
        blade.bladeImpactSound = VehicleSound("blade strike");
        blade.audioSource = &disc->AddComponent<SoundSource>();
        blade.audioSource->SpatialBlend = 1;
        if (auto* trigger = disc->GetComponent<Collider>()) trigger->SetTriggerSeesStatic(true);
    }
}

// Builds the four-wheeled car. The manager comes late because it needs drive and input, and the
// wheel trails come last because they need the top speed in metres per second.
void zv_VehicleParts::AssembleCar() {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    AssembleBody(1400);
    auto& body = *root.GetComponent<RigidBody>();

    auto& car = root.AddComponent<zv_CarController>();
    // Only the exact text "MPH" selects miles; anything else, including no setting, means
    // kilometres per hour. "topSpeed" is read in the same unit.
    car.m_SpeedType = s["speedType"].AsString("KPH") == "MPH" ? SpeedType::MPH : SpeedType::KPH;
    car.m_Topspeed = Number(s, "topSpeed", 120);
    car.m_FullTorqueOverAllWheels = Number(s, "torque", 2500);
    car.m_CentreOfMassOffset = ReadVec3(s["centreOfMass"], {0, -0.3f, 0});
    car.m_Rigidbody = &body;
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // The slot is the wheel's fixed place in carWheels: 0 front left, 1 front right, 2 rear left,
    // 3 rear right. A missing mount leaves its slot untouched instead of moving later wheels up,
    // so an index keeps its meaning.
    for (int slot = 0; slot < 4; ++slot) {
        GameObject* mount = Child(root, names[slot]);
        if (!mount) continue;
        auto& wheel = mount->AddComponent<WheelCollider>();
        wheel.Radius = Number(s, "wheelRadius", 0.34f);
        wheel.SuspensionDistance = Number(s, "travel", 0.2f);
        wheel.Suspension = {Number(s, "spring", 35000), Number(s, "damper", 4500), 0};
        wheel.ForwardFriction = Friction(s["forwardFriction"], {0.2f, 1, 0.5f, 0.75f, 1});
        wheel.SidewaysFriction = Friction(s["sidewaysFriction"], {0.2f, 1, 0.5f, 0.75f, 1});
        auto& carWheel = mount->AddComponent<zv_CarWheel>();
        carWheel.wheelCollider = &wheel;
        // The mount carries the physics and its "Tyre" child is the visible wheel; without that
        // child the pointer is null.
        carWheel.wheelModel = mount->Find("Tyre", true);
        car.carWheels[static_cast<size_t>(slot)] = &carWheel;
    }

    auto& view = root.AddComponent<zv_VehicleTransformView>();
    view.moveUsingRigidbody = view.controlKinematic = true;
    auto& flip = root.AddComponent<zv_VehicleAntiFlip>();
    auto& input = root.AddComponent<zv_CarInput>();
    input.car = &car;
    root.AddComponent<zv_VehicleCollision>().CollisionAudio = VehicleSound("crash");
    // Sparks fly off the level and other vehicles, not off a body the car strikes.
    auto& sparks = root.AddComponent<zv_VehicleCollisionSparks>();
    sparks.useLayerFilter = true;
    sparks.allowedLayers = LayerBit(11) | LayerBit(12);
    car.breakingLights = &root.AddComponent<zv_VehicleBreakingLights>();
    // The lamp counts only if it has a Visual to light. The brake light component is there either
    // way, so the controller's pointer is set even without a lamp.
    if (GameObject* lamp = Child(root, "BrakeLights"); lamp && lamp->GetComponent<Visual>()) {
        car.breakingLights->SetLamp(*lamp->GetComponent<Visual>());
    }
    // The engine's two loops, placed on the car and pitched by its revs.
    auto& audio = root.AddComponent<zv_CarAudio>();
    // Each pair joins the address of a pointer in the audio component with a clip name, so one
    // loop body builds a source and stores it in the right member. The clip name also names the
    // object.
    for (auto [source, clip] : {std::pair{&audio.lowAccel, "engine idle"}, {&audio.highAccel, "engine moving"}}) {
        auto& loop = GetWorld().CreateObject(clip, &root).AddComponent<SoundSource>();
        loop.SetClip(VehicleSound(clip));
        loop.Loop = loop.PlayOnStart = true;
        loop.SpatialBlend = 1;
        loop.MinDistance = 5;
        loop.MaxDistance = audio.maxRolloffDistance;
        *source = &loop;
    }
    // The anti-flip part was added before the manager and receives it here.
    flip.vehicleManager = &AssembleManager(car, input, {"HitBoxFront", "HitBoxRear", "HitBoxCabin"});
    // The trails compare against body velocity, so the top speed is converted to metres per
    // second: 120 KPH / 3.6 is about 33.3, and 120 MPH / 2.237 about 53.6.
    AddWheelTrails(root, {"WheelRL", "WheelRR"}, car.m_Topspeed / (car.m_SpeedType == SpeedType::MPH ? 2.237f : 3.6f));
}

void zv_VehicleParts::AssembleArmouredCar() {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    AssembleBody(8000);
    auto& amv = root.AddComponent<zv_ArmouredCarController>();
    amv.centerOfMass = ReadVec3(s["centreOfMass"], {0, -1, 0});
    // The number of wheels is open: the settings list their names, and a name without a child is
    // skipped. The order of the list becomes the order in amv.wheels.
    for (const JsonValue& name : s["wheels"].AsList()) {
        GameObject* mount = Child(root, name.AsString());
        if (!mount) continue;
        // The engine's default wheel; the controller sets its suspension.
        auto& collider = mount->AddComponent<WheelCollider>();
        auto& wheel = mount->AddComponent<zv_VehicleWheel>();
        wheel.wheelCollider = &collider;
        wheel.wheelTransform = mount->Find("Tyre", true);
        amv.wheels.push_back(&wheel);
    }
    amv.breakingLights = &root.AddComponent<zv_VehicleBreakingLights>();
    if (GameObject* lamp = Child(root, "BrakeLights"); lamp && lamp->GetComponent<Visual>()) {
        amv.breakingLights->SetLamp(*lamp->GetComponent<Visual>());
    }
    auto& turret = root.AddComponent<zv_ArmouredCarTurret>();
    turret.turretYawPivot = Child(root, "TurretYaw");
    turret.turretPitchPivot = Child(root, "TurretPitch");
    turret.firePoint = Child(root, "FirePoint");
    turret.aimPositionRef = Child(root, "AimPoint");
    turret.fireRate = Number(s, "fireRate", turret.fireRate);
    turret.damage = Number(s, "damage", turret.damage);
    turret.fireSound = VehicleSound("turret shot");
    // Without a fire point there is nothing to hang the flash on, and fireFX is left as it was.
    if (turret.firePoint) turret.fireFX = &MuzzleFlash(*turret.firePoint, 1);
    auto& view = root.AddComponent<zv_VehicleTransformView>();
    view.moveUsingRigidbody = view.controlKinematic = true;
    root.AddComponent<zv_VehicleAntiFlip>();
    auto& input = root.AddComponent<zv_ArmouredCarInput>();
    input.controller = &amv;
    input.turret = &turret;
    root.AddComponent<zv_VehicleCollision>().CollisionAudio = VehicleSound("crash");
    auto& sparks = root.AddComponent<zv_VehicleCollisionSparks>();
    sparks.useLayerFilter = true;
    sparks.allowedLayers = LayerBit(11) | LayerBit(12);
    auto& manager = AssembleManager(amv, input, {"HitBoxHull", "HitBoxNose"});
    turret.vehicleManager = &manager;
    root.GetComponent<zv_VehicleAntiFlip>()->vehicleManager = &manager;
    // The names are copied into strings that outlive the call below, because AddWheelTrails
    // receives bare character pointers.
    std::vector<std::string> wheels;
    for (const JsonValue& name : s["wheels"].AsList()) wheels.push_back(name.AsString());
    // The rearmost pair throws the dust.
    if (wheels.size() >= 2) {
        // The last two names are taken as the rear pair, so the list has to run from front to
        // back. Names without a child count here too; AddWheelTrails passes over them.
        const std::string& left = wheels[wheels.size() - 2];
        const std::string& right = wheels.back();
        // Dividing by 3.6 turns kilometres per hour into metres per second: 72 becomes 20.
        AddWheelTrails(root, {left.c_str(), right.c_str()}, amv.maxSpeed / 3.6f);
    }
}

// Builds tracks, turret, gunner's view, cannon and effects, then the manager, which the turret,
// cannon, syncer and anti-flip receive at the end.
void zv_VehicleParts::AssembleTank() {
    GameObject& root = Object();
    const JsonValue& s = Settings;
    AssembleBody(10000);
    auto& tank = root.AddComponent<zv_TankController>();
    tank.centerOfMass = ReadVec3(s["centreOfMass"], {0, -1, 0});
    tank.realWheels = s["realWheels"].AsBool(false);
    tank.maxAcceleration = Number(s, "maxAcceleration", tank.maxAcceleration);
    tank.accelerationStep = Number(s, "accelerationStep", tank.accelerationStep);
    tank.angularTorque = Number(s, "angularTorque", tank.angularTorque);
    // The left track is built first, then the right. Each gets its own component, mesh and wheel
    // list, and the flag chooses every name that differs between the sides.
    for (bool right : {false, true}) {
        auto& track = root.AddComponent<zv_TankTrack>();
        track.isRightTrack = right;
        track.caterpillaMotion.Mesh = Child(root, right ? "TrackRight" : "TrackLeft");
        // The flag is derived from the lookup just above, so it has to be set after the mesh.
        track.caterpillaMotion.HasMesh = track.caterpillaMotion.Mesh != nullptr;
        for (const JsonValue& name : s[right ? "rightWheels" : "leftWheels"].AsList()) {
            GameObject* mount = Child(root, name.AsString());
            if (!mount) continue;
            auto& collider = mount->AddComponent<WheelCollider>();
            collider.Radius = Number(s, "wheelRadius", 0.4f);
            collider.SuspensionDistance = Number(s, "travel", 0.3f);
            collider.Suspension = {Number(s, "spring", 90000), Number(s, "damper", 9000), 0};
            track.Wheels.push_back({.wheelCollider = &collider, .WheelModel = mount->Find("Tyre", true)});
        }
        (right ? tank.rightTrack : tank.leftTrack) = &track;
    }
    auto& turret = root.AddComponent<zv_TankTurret>();
    turret.turretPivot = Child(root, "Turret");
    turret.cannonPivot = Child(root, "CannonPivot");
    turret.firePoint = Child(root, "FirePoint");
    turret.barrelLookAt = Child(root, "BarrelLookAt");
    turret.limitHorizontalRotation = s["limitHorizontalRotation"].AsBool(false);
    turret.smoothMovement = s["smoothMovement"].AsBool(true);
    turret.invertOrientation = s["invertOrientation"].AsBool(false);
    // Only "ZIsUp" changes the axis; any other text keeps the turret's default.
    if (s["upAxis"].AsString() == "ZIsUp") turret.upAxis = zv_TankTurret::UpAxis::ZIsUp;
    // The limits are taken over as a pair or not at all: a list of any length but two leaves the
    // default angles.
    if (const auto& range = s["horizontalAngles"].AsList(); range.size() == 2) {
        turret.horizontalAngles = {static_cast<float>(range[0].AsDouble()), static_cast<float>(range[1].AsDouble())};
    }
    auto& gunner = root.AddComponent<zv_TankInteriorCamera>();
    gunner.tankTurret = &turret;
    gunner.cameraReference = Child(root, "GunnerCamera");
    // Turret and gunner's camera point at each other, so both have to exist before the second link
    // is made.
    turret.interiorCamera = &gunner;
    auto& cannon = root.AddComponent<zv_TankCannon>();
    cannon.turret = &turret;
    cannon.fireRate = Number(s, "fireRate", cannon.fireRate);
    cannon.ammunition = static_cast<int>(s["ammunition"].AsInt(cannon.ammunition));
    cannon.maxDamage = Number(s, "maxDamage", cannon.maxDamage);
    cannon.explosionRadius = Number(s, "explosionRadius", cannon.explosionRadius);
    cannon.shellVelocity = Number(s, "shellVelocity", cannon.shellVelocity);
    cannon.recoilForce = Number(s, "recoilForce", cannon.recoilForce);
    if (s["fireTargetMode"].AsString() == "CameraTarget") {
        cannon.fireTargetMode = zv_TankCannon::FireTargetMode::CameraTarget;
    }
    if (turret.cannonPivot) {
        // The recoil target is the pivot's rest position plus an offset, so it must be read while
        // the pivot is still at rest. With the default offset, a pivot at (0, 0.2, 1) kicks back
        // to (0, 0.2, 0.65).
        cannon.barrelKickbackPosition =
            turret.cannonPivot->LocalPosition() + ReadVec3(s["barrelKickback"], {0, 0, -0.35f});
        auto& barrel = turret.cannonPivot->AddComponent<SoundSource>();
        barrel.SpatialBlend = 1;
        barrel.MaxDistance = 300;
        cannon.barrelSource = &barrel;
    }
    cannon.shotSound = VehicleSound("cannon");
    cannon.reloadSound = VehicleSound("cannon reload");
    if (turret.firePoint) cannon.fireFx = &MuzzleFlash(*turret.firePoint, 3);
    auto& view = root.AddComponent<zv_VehicleTransformView>();
    view.moveUsingRigidbody = view.controlKinematic = true;
    root.AddComponent<zv_VehicleAntiFlip>();
    auto& input = root.AddComponent<zv_TankInput>();
    input.tankController = &tank;
    input.tankTurret = &turret;
    input.tankCannon = &cannon;
    auto& syncer = root.AddComponent<zv_TankSyncer>();
    syncer.tankController = &tank;
    syncer.tankTurret = &turret;
    auto& audio = root.AddComponent<zv_TankAudio>();
    audio.tank = &tank;
    audio.lowAccelClip = VehicleSound("tank low accel");
    audio.lowDecelClip = VehicleSound("tank low decel");
    audio.highAccelClip = VehicleSound("tank high accel");
    audio.highDecelClip = VehicleSound("tank high decel");
    // Two texts choose a style; any other value, or none, keeps the default of the audio
    // component.
    if (s["engineSound"].AsString() == "simple") audio.engineSoundStyle = EngineAudioOptions::Simple;
    if (s["engineSound"].AsString() == "curve") audio.engineSoundStyle = EngineAudioOptions::Curve;
    auto& effects = root.AddComponent<zv_TankFX>();
    effects.tank = &tank;
    auto& dust = GetWorld().CreateObject("TrackDust", &root).AddComponent<zv_ParticleSystem>();
    dust.Template = "Dust";
    dust.Continuous = true;
    dust.Object().SetLocalPosition({0, -0.8f, -3});
    // The engine's smoke out of the exhaust at the back of the hull.
    auto& exhaust = GetWorld().CreateObject("Exhaust", &root).AddComponent<zv_ParticleSystem>();
    exhaust.Template = "Exhaust";
    exhaust.Continuous = true;
    exhaust.StartSizeMultiplier = 0.5f;
    exhaust.Object().SetLocalPosition({0.8f, 0.6f, -3.2f});
    // Dust and exhaust go into one list, so the effects component drives them both from the tank's
    // movement.
    effects.onMoveParticles = {&dust, &exhaust};
    root.AddComponent<zv_VehicleCollision>().CollisionAudio = VehicleSound("crash");
    auto& sparks = root.AddComponent<zv_VehicleCollisionSparks>();
    sparks.useLayerFilter = true;
    sparks.allowedLayers = LayerBit(11) | LayerBit(12);
    auto& manager = AssembleManager(tank, input, {"HitBoxHull"});
    // Last of all, the parts built before the manager get their pointer to it; a new part that
    // needs the manager has to be added here as well.
    turret.vehicleManager = cannon.vehicleManager = syncer.vehicleManager = &manager;
    root.GetComponent<zv_VehicleAntiFlip>()->vehicleManager = &manager;
}

}  // namespace pelmix::shooter
