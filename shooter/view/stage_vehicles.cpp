// The stage's part of the vehicles: the view from the vehicle camera while it follows a car, the HUD's prompt and
// panel, and the preview's car scenes.
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {

namespace {

QString Hex(uint32_t rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

}  // namespace

void ShooterStage::ReadVehicles() {
    World* world = _active;
    if (!world) return;
    auto* camera = world->FindComponent<zv_VehicleCamera>();
    if (camera && camera->Showing()) {
        _cameraPosition = ToView(camera->Object().Position());
        _cameraRotation = ToView(camera->Object().Rotation());
    }
    const auto& ui = world->Service<zv_VehicleUI>();
    QVariantMap vehicle;
    vehicle["prompt"] = ui.PromptShown;
    vehicle["promptInput"] = QString::fromUtf8(zv_VehicleUI::PromptInput.data(), zv_VehicleUI::PromptInput.size());
    vehicle["promptText"] = QString::fromUtf8(zv_VehicleUI::PromptText.data(), zv_VehicleUI::PromptText.size());
    vehicle["panel"] = ui.PanelShown;
    vehicle["health"] = ui.HealthFill;
    vehicle["healthColor"] = Hex(ui.HealthColor);
    vehicle["name"] = ui.activeLocalVehicle ? QString::fromStdString(ui.activeLocalVehicle->VehicleName) : QString();
    if (vehicle != _vehicle) _vehicle = vehicle;
}

void ShooterStage::showCar(const QString& mode) {
    if (!_world || !_camera) return;
    zv_VehicleManager* car = nullptr;
    for (auto [id, manager] : zv_VehicleNetwork::Of(*_world).Vehicles()) car = car ? car : manager;
    if (!car) car = _world->FindComponent<zv_VehicleManager>();
    if (!car) return;
    GameObject& player = *_camera->Parent();
    zv_VehicleNetwork::Of(*_world).SetLink(std::make_unique<zv_OfflineVehicleLink>(player));
    if (!_world->FindComponent<zv_VehicleCamera>()) {
        auto& camera = _world->CreateObject("VehicleCamera").AddComponent<zv_VehicleCamera>();
        camera.collisionMask = LayerBit(12);
    }
    // Beside the driver's door, facing the car.
    const Vec3 door = car->Object().TransformPoint({-2.2f, -0.7f, -0.3f});
    player.SetPosition(door);
    if (auto* body = player.GetComponent<PreviewPlayer>())
        body->Face(car->Object().Rotation().EulerAngles().y + 60, 12);
    _world->Frame();
    if (!car->triggers.empty()) car->OnPlayerEnterInTrigger(true, *car->triggers.front());
    if (mode == "drive" || mode == "damaged") {
        car->IntentToEnterInVehicle();
        if (mode == "damaged") {
            auto* health = car->VehicleHealth();
            DamageData damage;
            damage.Damage = health->vehicleHealth / 2;
            damage.Cause = DamageCause::Explosion;
            health->OnReceiveDamage(damage.GetAsHashtable());
        }
    }
    _world->Frame();
    Read();
}

void ShooterStage::enterVehicle() {
    if (_world) _world->Service<zv_VehicleUI>().OnEnterVehicleClick();
}

void ShooterStage::exitVehicle() {
    if (_world) _world->Service<zv_VehicleUI>().OnExitVehicleClick();
}

}  // namespace pelmix::shooter
