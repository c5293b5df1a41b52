#include "shooter/hud/hud_driver.h"

#include <tuple>
#include <utility>

#include "shooter/core/audio.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/properties.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/minimap.h"
#include "shooter/hud/operators.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/team_voice.h"
#include "shooter/hud/touch.h"
#include "shooter/hud/touch_canvas.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/pick_ups.h"

namespace pelmix::shooter {
namespace {

// The stance icon the controller shows while crouched.
constexpr std::string_view CrouchIcon = "crouch";

// The kill feed's own icons, by the names of what kills: the vehicles and the kill streaks.
constexpr std::pair<std::string_view, std::string_view> FeedIcons[] = {{"Car", "car"},
                                                                       {"ArmouredCar", "car"},
                                                                       {"Tank", "tank"},
                                                                       {"Helicopter", "helicopter"},
                                                                       {"Sentry Gun", "sentry-gun"},
                                                                       {"Cruise Missile", "cruise-missile"}};

class zv_HudDriver {
public:
    explicit zv_HudDriver(World& world) : _world(world) {}

    void Install() {
        InstallOperators(_world);
        auto& feed = _world.Service<zv_KillFeed>();
        if (feed.customIcons.empty()) {
            for (const auto& [name, icon] : FeedIcons) feed.AddCustomIcon(std::string(name), std::string(icon));
        }
        InstallHudWidget<zv_KillFeedUI>(_world);
        InstallHudWidget<zv_PickUpUI>(_world);
        InstallHudWidget<zv_Crosshair>(_world);
        InstallHudWidget<zv_DamageIndicator>(_world);
        InstallHudWidget<zv_KillCamUI>(_world);
        InstallHudWidget<zv_EquippedWeaponUI>(_world);
        InstallHudWidget<zv_RoundFinishScreen>(_world);
        InstallHudWidget<zv_PauseMenu>(_world);
        // A remote body, player or bot, gets its plate when its own code first names it; the HUD only draws them.
        _world.Service<zv_NamePlateFactory>().Make = [](GameObject& body) -> zv_NamePlateBase* {
            auto& plate = body.AddComponent<zv_NamePlateDrawer>();
            plate.positionReference = body.Find("Head", true);
            return &plate;
        };
        // The minimap shows from each local spawn to the death.
        _world.Service<zv_MiniMapZORV>().OnEnable();
        _feedSeen = feed.LinesShown;
        auto& hub = _world.Service<zv_EventHandler>();
        auto& touch = _world.Service<zv_TouchHelper>();
        _tokens.push_back(hub.onLocalPlayerSpawn.Add([this, &touch] {
            // The match's banner at the first spawn only: the manager counts it done once this news is out.
            if (!_world.Service<zv_GameManager>().FirstSpawnDone) {
                _world.Service<zv_MatchInformationDisplay>().DisplayInfo(_world);
            }
            touch.OnLocalSpawn();
            _world.Service<zv_WeaponMobileSwitcher>().OnLocalSpawn(_world.Time().Time);
            if (auto* arrow = HudWidgetOf<zv_DamageIndicator>(_world)) arrow->OnLocalSpawn();
            if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world)) crosshair->Show(true);
            if (auto* panel = HudInstanceOf<zv_KillCamUIBase>(_world)) panel->Hide();
            _world.Service<zv_KillCamInfo>().Active = false;
            // A new body: the camera views bind to it at the next frame, never to what was left of the last.
            _world.Service<zv_PlayerCameraSwitcher>().Unbind();
            _world.Service<zv_ZorvTeamVoice>().OnLocalSpawn(_world.Service<zv_GameManager>().LocalTeam(), OneTeamMode(),
                                                            _world.Time().RealTime);
        }));
        auto& canvas = _world.Service<zv_TouchCanvas>();
        canvas.OnSwitchWeapon = [this, &touch](bool forward) {
            if (zv_GunManager* guns = Guns())
                _world.Service<zv_WeaponMobileSwitcher>().ChangeWeapon(guns, forward, touch);
        };
        _tokens.push_back(hub.onLocalPlayerDeath.Add([this, &touch, &canvas] {
            touch.OnLocalDeath();
            if (auto* prompt = HudInstanceOf<zv_PickUpUIBase>(_world)) prompt->Hide();
            if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world)) crosshair->Show(false);
            canvas.LetGo();
        }));
        _tokens.push_back(hub.onRoundEnd.Add([this, &touch] {
            touch.OnRoundEnd();
            _world.Service<zv_ZorvTeamVoice>().OnRoundEnd();
        }));
        // The team voice's speaker shows on the player's HUD.
        _world.Service<zv_ZorvTeamVoice>().PlayerUI = &_world.Service<zv_PlayerHud>();
        // The settings applied: the view their entry chose.
        _tokens.push_back(
            hub.onGameSettingsChange.Add([this] { _world.Service<zv_PlayerCameraSwitcher>().OnGameSettingsChange(); }));
        // A seat may force first person while the player sits in it.
        auto& vehicles = _world.Service<zv_VehicleEvents>();
        _seatTokens.push_back(vehicles.onLocalEnterInVehicle.Add([this](zv_VehicleManager&) {
            _world.Service<zv_PlayerCameraSwitcher>().EnterSeat(
                zv_VehicleSettings::Of(_world).forceFPModeForPassengers);
        }));
        _seatTokens.push_back(vehicles.onLocalExitInVehicle.Add(
            [this](zv_VehicleManager&) { _world.Service<zv_PlayerCameraSwitcher>().LeaveSeat(); }));
        // The plates go with the match's end and come back with the next one.
        _tokens.push_back(hub.onMatchFinish.Add([this] {
            _world.Service<zv_NamePlates>().isFinish = true;
            // After the match the voice is the app room's again.
            _world.Service<zv_ZorvTeamVoice>().OnMatchLeft();
        }));
        // The game data's switches: the crosshair, the damage arrow.
        const auto& data = GameDataOf(_world);
        auto& crosshair = *HudWidgetOf<zv_Crosshair>(_world);
        crosshair.Allowed = data.showCrosshair;
        crosshair.Show(true);
        HudWidgetOf<zv_DamageIndicator>(_world)->Enabled = data.showDamageIndicator;
        // The team-mates' plates carry their health bars where the game shows them.
        _world.Service<zv_NamePlates>().ShowHealthBar = GameDataOf(_world).ShowTeamMateHealthBar;
        _tokens.push_back(hub.onMatchStart.Add([this] {
            // Each new match starts in the game's default view.
            _world.Service<zv_CameraViewSettings>().ResetForNewMatch();
            _world.Service<zv_NamePlates>().isFinish = false;
            _world.Service<zv_LevelChecker>().Enable(_world.Service<zv_LevelManager>());
        }));
        _world.Service<zv_LevelChecker>().Enable(_world.Service<zv_LevelManager>());
        // A kill's points reach the player's "Score" apart from its news: the notice asks for a second after it.
        _kill = hub.onLocalKill.Add([this](const KillInfo& kill) {
            _killAt = _world.Time().Time;
            NoticeKill(kill);
        });
        _notice = hub.onLocalNotification.Add([this](const ZORVLocalNotification& notice) {
            _world.Service<zv_RoomNotificationsUI>().OnLocalNotification(notice.Message, _world.Time().Time);
        });
        // The HUD's layers as the match sets them: the bank's groups, the kill feed and the scoreboard follow.
        _mask = hub.onUIMaskChanged.Add([this](RoomUILayers layers) {
            _world.Service<zv_HudLayers>().Mask = static_cast<uint32_t>(layers);
            _world.Service<zv_PlayerUIBank>().UpdateUIDisplay(static_cast<uint32_t>(layers));
        });
        _world.Service<zv_PlayerUIBank>().UpdateUIDisplay(_world.Service<zv_HudLayers>().Mask);
        _pause = hub.onGamePause.Add([&touch](bool paused) { touch.OnGamePause(paused); });
        _change = hub.onChangeWeapon.Add([this](int) {
            _world.Service<zv_WeaponMobileSwitcher>().OnChangeWeapon(Guns());
            _world.Service<zv_PlayerCameraSwitcher>().OnChangeWeapon();
        });
        _aim = hub.onLocalAimChanged.Add([this](bool aiming) {
            if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world)) crosshair->OnAim(aiming);
            zv_Gun* gun = Guns() ? Guns()->GetCurrentWeapon() : nullptr;
            _world.Service<zv_PlayerCameraSwitcher>().OnAim(aiming, gun && gun->Info().Type == GunType::Sniper);
        });
        _fire = hub.onLocalPlayerFire.Add([this](int) {
            if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world)) crosshair->OnFire();
        });
        _hit = hub.onLocalPlayerHitEnemy.Add([this](const ZORVHitData&) {
            if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world)) crosshair->OnHit();
        });
        _world.AddStepHook(this, [this](float) { Frame(); });
    }

private:
    void Frame() {
        const float deltaTime = static_cast<float>(_world.Time().DeltaTime);
        ReadGun();
        FollowCamera(deltaTime);
        // The talk key, unless the player types in the chat, toggles the microphone once a press: by its own edge, as
        // a frame may run no fixed step or several, and each sees the frame's press. The talk button's tap waits for
        // the next step, as a frame that runs none would lose it.
        auto& input = _world.Service<zv_GameInput>();
        const bool playing = input.InputFocus == ZORVInputFocus::Player && !_world.Service<InputGate>().Blocked();
        const bool held = playing && input.Talk(GameInputType::Hold);
        const bool tapped = _world.Service<zv_TouchCanvas>().TakeTalkTap() && playing;
        const bool talk = (!std::exchange(_talkHeld, held) && held) || tapped;
        _world.Service<zv_ZorvTeamVoice>().Update(_world.Time().RealTime, _world.Service<zv_GameManager>().LocalTeam(),
                                                  talk);
        _world.Service<zv_TouchCanvas>().Frame();
        auto& selector = _world.Service<zv_PlayerSelector>();
        selector.Update();
        // The operators' list opened from the pause menu stands alone under the menu's title: the menu's buttons and
        // levels come back when it closes.
        if (auto* pause = HudWidgetOf<zv_PauseMenu>(_world); pause && pause->isMenuOpen) {
            pause->SetActiveLayouts(selector.IsOpen() ? zv_PauseMenu::TitleLayout : zv_PauseMenu::AllLayouts);
        }
        // Crouched, the crosshair draws in.
        const bool crouching = _world.Service<zv_PlayerHud>().PlayerStateIcon == CrouchIcon;
        if (auto* crosshair = HudWidgetOf<zv_Crosshair>(_world)) {
            crosshair->Update(_world.Time().Time, static_cast<float>(_world.Time().UnscaledDeltaTime), deltaTime,
                              crouching);
        }
        if (auto* panel = HudWidgetOf<zv_KillCamUI>(_world)) panel->Update(deltaTime);
        ReadFeed();
        ReadPickUp();
        // The scope's overlay, which a scoped gun looks for in the scene: made again after a scene took it.
        if (!_world.FindComponent<zv_ScopeUIBase>()) _world.CreateObject("ScopeUI").AddComponent<zv_ScopeUI>();
        const double now = _world.Time().Time;
        _world.Service<zv_RoomNotificationsUI>().Update(now);
        _world.Service<zv_LocalKillNotifier>().Update(now);
        ReadDamage(deltaTime);
        auto& context = MatchContextOf(_world);
        if (context.HasNetwork()) {
            if (const PlayerPtr local = context.Network().LocalPlayer()) {
                auto& levels = _world.Service<zv_LevelManager>();
                levels.MatchScore = local->CustomProperties->ReadInt32("Score", 0);
                // The account's saved score, as the server writes it on the player.
                const int32_t saved = local->CustomProperties->ReadInt32(PropertiesKeys::PlayerTotalScore, 0);
                if (saved != levels.SavedScore) levels.OnDataUpdate(saved);
                if (now - _killAt < 1 && _world.Service<zv_LevelChecker>().OnLocalKill(levels, now)) {
                    if (auto* audio = zv_AudioController::Instance(_world)) {
                        audio->PlayClip(zv_LevelChecker::newLevelSound);
                    }
                }
            }
        }
    }

    // The camera views follow the local player's body: a new one binds the switcher anew, none lets it go.
    void FollowCamera(float deltaTime) {
        auto& switcher = _world.Service<zv_PlayerCameraSwitcher>();
        GameObject* body = _world.Service<zv_GameManager>().LocalPlayer;
        if (body != switcher.Body()) {
            switcher.Unbind();
            auto* references = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
            if (references && references->playerCamera) {
                auto* settings = body->GetComponent<zv_PlayerSettings>();
                switcher.Bind(body, *references->playerCamera, references->weaponCamera,
                              settings ? settings->RemoteObjects : std::vector<GameObject*>{},
                              settings ? settings->LocalObjects : nullptr, references->cameraRay);
            }
        }
        switcher.Frame(deltaTime);
        _world.Service<zv_TouchHelper>().ThirdPerson = switcher.IsThirdPerson();
    }

    bool OneTeamMode() const {
        auto& context = MatchContextOf(_world);
        return context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network());
    }

    zv_GunManager* Guns() const {
        auto* player = _world.Service<zv_GameManager>().LocalPlayer;
        return player ? player->GetComponentInChildren<zv_GunManager>(true) : _world.Service<zv_HudGuns>().Practice;
    }

    void ReadGun() {
        zv_GunManager* guns = Guns();
        _world.Service<zv_WeaponMobileSwitcher>().Update(_world.Time().Time, guns);
        zv_Gun* gun = guns ? guns->CurrentGun : nullptr;
        auto& touch = _world.Service<zv_TouchHelper>();
        if (!gun) {
            touch.CurrentWeaponType = GunType::None;
            if (std::exchange(_hadGun, false)) _world.Service<zv_AmmoIndicatorUI>().Refresh(std::nullopt, 0, 0);
            return;
        }
        _hadGun = true;
        const GunType type = gun->OriginalWeaponType();
        touch.CurrentWeaponType = type;
        const auto state = std::make_tuple(gun->GunID, gun->bulletsLeft(), gun->RemainingClips(),
                                           static_cast<int>(gun->GetFireType()));
        if (state == _gunState) return;
        // The widgets change with the gun or its rounds, not every frame.
        auto* crosshair = HudInstanceOf<zv_CrosshairBase>(_world);
        if (crosshair && std::get<0>(state) != std::get<0>(_gunState)) crosshair->SetupCrosshairForWeapon(*gun);
        _gunState = state;
        if (auto* shown = HudInstanceOf<zv_EquippedWeaponUIBase>(_world)) {
            shown->SetAmmoOf(*gun);
            shown->SetFireType(static_cast<int>(gun->GetFireType()));
        }
        _world.Service<zv_AmmoIndicatorUI>().Refresh(type, gun->BulletsPerMagazine(), gun->bulletsLeft());
    }

    // The arrow toward the last hit's source turns with the local player's view.
    void ReadDamage(float deltaTime) {
        auto* arrow = HudWidgetOf<zv_DamageIndicator>(_world);
        if (!arrow) return;
        auto* player = _world.Service<zv_GameManager>().LocalPlayer;
        auto* references = player ? player->GetComponent<zv_PlayerReferences>() : nullptr;
        // The view that shows the match turns it: a vehicle's camera while he sits under it, else his own eyes.
        const Camera* shown = zv_CameraIdentity::CurrentCamera(_world);
        const GameObject* camera = shown ? &shown->Object() : references ? references->playerCamera : nullptr;
        // Without a camera it only fades.
        arrow->Update(deltaTime, camera ? camera->Position() : Vec3{}, camera ? camera->Forward() : Vec3{});
    }

    // The kill feed's news since the last frame, each into its pooled row, while the HUD's kill-feed layer is on.
    void ReadFeed() {
        auto& feed = _world.Service<zv_KillFeed>();
        auto* rows = dynamic_cast<zv_KillFeedUI*>(HudInstanceOf<zv_KillFeedUIBase>(_world));
        const double now = _world.Time().Time;
        if (rows) {
            rows->LayerOn = _world.Service<zv_HudLayers>().Has(RoomUILayers::KillFeed);
            const auto& data = GameDataOf(_world);
            rows->Team1Color = data.Team1Color.substr(0, 7);
            rows->Team2Color = data.Team2Color.substr(0, 7);
        }
        const uint64_t fresh = std::min<uint64_t>(feed.LinesShown - _feedSeen, feed.Lines.size());
        _feedSeen = feed.LinesShown;
        if (auto* ui = HudInstanceOf<zv_KillFeedUIBase>(_world)) {
            const std::string local = LocalName();
            for (size_t each = feed.Lines.size() - fresh; each < feed.Lines.size(); ++each) {
                ui->SetKillFeed(ReadFeedRow(_world, feed.Lines[each]), local, now);
            }
        }
        if (rows) rows->Update(now);
    }

    std::string LocalName() const {
        auto& context = MatchContextOf(_world);
        if (!context.HasNetwork()) return {};
        const PlayerPtr local = context.Network().LocalPlayer();
        return local ? local->NickName : std::string();
    }

    // A local kill's notice, as the game data shows them: the kill's points and a head shot's bonus.
    void NoticeKill(const KillInfo& kill) {
        const auto& data = GameDataOf(_world);
        auto& notifier = _world.Service<zv_LocalKillNotifier>();
        notifier.mode = static_cast<zv_LocalKillNotifier::Mode>(data.localKillsShowMode);
        notifier.OnLocalKill(std::string(zv_GameTexts::KilledEnemy), data.ScoreReward.ScorePerKill,
                             kill.byHeadShot ? std::string(zv_GameTexts::HeatShotBonus) : std::string(),
                             data.ScoreReward.ScorePerHeadShot, _world.Time().Time);
    }

    // The gun lying in the local player's reach: the one his trigger last entered, or the one his view rests on.
    zv_GunPickUp* PickUpInReach() const {
        const auto* manager = zv_GunPickUpManager::Instance(_world);
        // The one its interact key takes: the last whose reach he walked into, else one his view rests on.
        const zv_GunPickUpBase* last = manager ? manager->LastTrigger : nullptr;
        zv_GunPickUp* found = nullptr;
        for (zv_GunPickUp* pickUp : _world.FindComponents<zv_GunPickUp>()) {
            if (!pickUp->InReach()) continue;
            if (pickUp == last) return pickUp;
            if (!found) found = pickUp;
        }
        return found;
    }

    void ReadPickUp() {
        auto* prompt = HudInstanceOf<zv_PickUpUIBase>(_world);
        if (!prompt) return;
        zv_GunPickUp* pickUp = _world.Service<zv_GameManager>().LocalPlayer ? PickUpInReach() : nullptr;
        // The prompt is the pick-ups' while one is in reach; out of reach, the one it showed goes.
        if (!pickUp) {
            if (std::exchange(_pickUp, nullptr)) prompt->Hide();
            return;
        }
        auto* shown = dynamic_cast<zv_PickUpUI*>(prompt);
        if (std::exchange(_pickUp, pickUp) == pickUp && shown && shown->content) return;
        const auto& data = GameDataOf(_world);
        const bool known = pickUp->GunID >= 0 && pickUp->GunID < static_cast<int>(data.AllWeapons.size());
        const std::string name = known ? data.GetWeapon(pickUp->GunID).Name : std::string();
        const std::string icon =
            known ? std::string(WeaponIconName(data.GetWeapon(pickUp->GunID).Type)) : std::string();
        if (shown) shown->TouchDevice = _world.Service<zv_TouchHelper>().ControlsOn;
        prompt->OnOverWeapon(pickUp->GunID, name, icon, _world.Service<zv_Input>().GetButtonName("Interact"));
    }

public:
    // The prompt pressed: the gun in reach is taken.
    void PickUpPressed() {
        if (_pickUp && PickUpInReach() == _pickUp) _pickUp->PickUp();
    }

private:
    World& _world;
    std::vector<HubEvent<>::Token> _tokens;
    HubEvent<bool>::Token _pause, _aim;
    HubEvent<int>::Token _fire, _change;
    HubEvent<const ZORVHitData&>::Token _hit;
    HubEvent<const KillInfo&>::Token _kill;
    HubEvent<const ZORVLocalNotification&>::Token _notice;
    HubEvent<RoomUILayers>::Token _mask;
    uint64_t _feedSeen = 0;
    zv_GunPickUp* _pickUp = nullptr;
    std::vector<HubEvent<zv_VehicleManager&>::Token> _seatTokens;
    bool _hadGun = false, _talkHeld = false;
    double _killAt = -1e9;
    std::tuple<int, int, int, int> _gunState{-1, -1, -1, -1};
};

}  // namespace

void InstallHud(World& world) {
    if (world.IsServer()) return;
    world.Service<zv_HudDriver>().Install();
}

void PickUpFromPrompt(World& world) {
    if (!world.IsServer()) world.Service<zv_HudDriver>().PickUpPressed();
}

}  // namespace pelmix::shooter
