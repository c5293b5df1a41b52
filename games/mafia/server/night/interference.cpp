/*
 * Works out how the night's roles disturb each other before the held actions take effect. The
 * game's held actions are copied into a Night, and a fixed row of steps redirects them, marks them
 * as dropped or sets flags on seats. Dropped actions are removed after each step, so a role that
 * one step has blocked can do nothing in the next. The survivors are written back to the game and
 * run one by one through MafiaGameController.
 */
#include "games/mafia/server/night/interference.h"

#include <ranges>

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/abilities/mafia_roles.h"
#include "games/mafia/server/intake.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Action is a copy, so changing its targets leaves the game's list alone until the end. Sender
// points at the real seat, so flags set through it stay, and the steps use it without a null
// check.
struct HeldAction {
    MiniMafiaAction Action;
    Roll* Sender = nullptr;
    // Until its step ends a dropped action is still seen and can still act.
    bool IsDropped = false;

    bool Is(Code code) const { return Action.AdditionalAction == code; }
    bool IsBorrowed() const { return !Action.OwnerActionUserId.empty(); }
    bool HasTarget() const { return !Action.Target.empty(); }
    bool AimsAt(const std::string& userId) const { return IsExist(Action.Target, userId); }
    // A role interferes with whatever it aims at a player, unless it is held hostage.
    bool IsBy(Rolls role) const { return Sender->Name == role && !Sender->IsGetHostage && HasTarget(); }
    // Needs at least one target. Only the first is replaced, and any others stay as they were.
    void TurnOnSender() { Action.Target.front() = Sender->UserID; }
};

struct Night {
    MafiaGame& Game;
    Outbox& Out;
    std::vector<HeldAction> Held;  // the newest first, which is the order of every step and of the replay

    void DropIf(auto test) {
        // The flag is only ever added to, so a later test that fails cannot bring a dropped action
        // back.
        for (HeldAction& held : Held) held.IsDropped |= test(held);
    }
    void ExcludeFirstTarget(const HeldAction& held) {
        held.Sender->Exclude(held.Action.Target.front(), Game.CurrentDay);
    }
    // Stopping the acting member's shot stops the whole team's.
    void DropTeamShotWith(const HeldAction& blocked) {
        // GetMafiaImportancy names the member whose shot counts. When anyone else is blocked, his
        // teammates' shots go on.
        if (!blocked.Is(Code::MafiaShot) || blocked.Sender->UserID != GetMafiaImportancy(Game)) return;
        DropIf([](const HeldAction& held) { return held.Is(Code::MafiaShot); });
    }
};

void MoveToFront(Night& night, std::initializer_list<Code> codes) {
    // The partition is stable, so the order from newest to oldest holds within the moved actions
    // and within the rest.
    std::ranges::stable_partition(night.Held, [&](const HeldAction& held) {
        return std::ranges::count(codes, held.Action.AdditionalAction) > 0;
    });
}

// A borrowed action counts as the lender's from here on, and names the thief where it named the lender.
void HandleThiefAndHezarchehrehActions(Night& night) {
    for (HeldAction& held : night.Held) {
        if (!held.IsBorrowed()) continue;
        std::swap(held.Action.UserId, held.Action.OwnerActionUserId);
        // Sender was found from the thief's id, so it must be looked up again after the swap. From
        // here on, whatever blocks the lender also blocks the borrowed action.
        held.Sender = night.Game.GetRoll(held.Action.UserId);
    }
}

void HandleBusDriverActions(Night& night) {
    for (const HeldAction& driver : night.Held) {
        if (!driver.IsBy(Rolls::BusDriver) || driver.Action.Target.size() != 2) continue;
        // This must be a copy, because the loop rewrites the driver's own targets too. With A and
        // B swapped, an action aimed at A now hits B, one aimed at B hits A, and one aimed at C is
        // unchanged.
        const UserIds swapped = driver.Action.Target;
        for (HeldAction& held : night.Held) {
            for (std::string& target : held.Action.Target) {
                if (IsExist(swapped, target)) target = target == swapped[0] ? swapped[1] : swapped[0];
            }
        }
    }
}

void HandleWizardActions(Night& night) {
    for (const HeldAction& wizard : night.Held) {
        if (!wizard.IsBy(Rolls::Wizard)) continue;
        night.ExcludeFirstTarget(wizard);
        const auto turned = std::ranges::find_if(night.Held, [&](const HeldAction& held) {
            // Only actions with exactly one target qualify. As the newest come first, the wizard
            // turns the latest such action of his target against its sender.
            return held.Action.Target.size() == 1 && held.Sender->UserID == wizard.Action.Target.front();
        });
        if (turned != night.Held.end()) turned->TurnOnSender();
    }
}

// The living player whom a living holder of the role chose in the given field, if any.
Roll* ChosenBy(MafiaGame& game, const Roll& seat, Rolls role, std::string Roll::* choice) {
    // A choice by a dead holder of the role does not count, and neither does one that falls on a
    // dead player.
    Roll* chosen = seat.Name == role && seat.IsAlive() ? game.GetRoll(seat.*choice) : nullptr;
    return chosen && chosen->IsAlive() ? chosen : nullptr;
}

void HandleHannibalHeroProtection(Night& night) {
    // This step and the shadow's read choices stored on the seats, not held actions, so the bus
    // driver's swap does not change whom they chose.
    for (const Roll& seat : night.Game.RollList) {
        if (Roll* ward = ChosenBy(night.Game, seat, Rolls::HannibalHero, &Roll::HannibalHeroTonightTarget))
            ward->IamProtectedByHannibalHero = true;
    }
}

void HandleShadowActions(Night& night) {
    for (const Roll& seat : night.Game.RollList) {
        Roll* victim = ChosenBy(night.Game, seat, Rolls::Shadow, &Roll::ShadowTonightTarget);
        // Protection wins over the shadow, which is why the protecting step has to run first.
        if (!victim || victim->IamProtectedByHannibalHero) continue;
        victim->IamTargetOfShadow = true;
        for (HeldAction& held : night.Held) {
            // Every action of the victim that has a target is turned on himself, not just the
            // latest one.
            if (held.Sender == victim && held.HasTarget()) held.TurnOnSender();
        }
    }
}

void HandlePrisonerActions(Night& night) {
    for (const HeldAction& jailer : night.Held) {
        if (!jailer.IsBy(Rolls::Prisoner)) continue;
        night.DropIf([&](const HeldAction& held) {
            const bool isGun = held.Is(Code::Rifleman2_Real) || held.Is(Code::Rifleman2_Fake);
            // Besides what the jailed players do themselves, a gun handed to one of them is
            // dropped, whether real or fake.
            return jailer.AimsAt(held.Sender->UserID) || (isGun && jailer.AimsAt(held.Action.Target.front()));
        });
    }
}

void HandleEscortActions(Night& night) {
    for (const HeldAction& escort : night.Held) {
        if (!escort.IsBy(Rolls::Escort)) continue;
        night.ExcludeFirstTarget(escort);
        for (HeldAction& held : night.Held) {
            // Only Mafia members lose their action to the escort. For other targets, being
            // excluded is the only effect.
            if (!escort.AimsAt(held.Sender->UserID) || !held.Sender->IsMafia()) continue;
            night.Out.Notice(*held.Sender, "قابلیت شما توسط مامور بدرقه غیرفعال شده است.");
            night.DropTeamShotWith(held);
            held.IsDropped = true;
        }
    }
}

void HandleSaqiActions(Night& night) {
    for (const HeldAction& saqi : night.Held) {
        if (!saqi.IsBy(Rolls::Saqi)) continue;
        night.ExcludeFirstTarget(saqi);
        Roll& drunk = *night.Game.GetRoll(saqi.Action.Target.front());
        drunk.IsTargetOfSaqi = true;
        for (HeldAction& held : night.Held) {
            if (held.Sender != &drunk) continue;
            // This comes before the choice by role, so the team's shot is lost whenever the acting
            // shooter is drunk, whatever his role.
            night.DropTeamShotWith(held);
            // These three roles hit themselves instead of losing their action. A detective's
            // action stays as it is, with only the flag on his seat set, and any other role's
            // action is dropped.
            if (drunk.IsOneOf({Rolls::Sniper, Rolls::ProfessionalLeon, Rolls::Natasha})) {
                if (held.HasTarget()) held.TurnOnSender();
            } else if (drunk.Name != Rolls::Detective) {
                held.IsDropped = true;
            }
        }
    }
}

void DropActionsOfTargets(Night& night, const HeldAction& blocker) {
    night.DropIf([&](const HeldAction& held) { return blocker.AimsAt(held.Sender->UserID); });
}

void HandleMatadorActions(Night& night) {
    for (const HeldAction& matador : night.Held) {
        // Matador and magician are recognised by the code of the action and not by the sender's
        // role, so being a hostage does not stop them at this point.
        if (!matador.Is(Code::MatadorTarget)) continue;
        night.ExcludeFirstTarget(matador);
        // Every target is blocked and told, though only the first is excluded. The magician's
        // targets are blocked without a notice.
        DropActionsOfTargets(night, matador);
        night.Out.Notice(matador.Action.Target, " ماتادور دیشب قابلیت شما رو غیر فعال کرد ", TextIn::UserId);
    }
}

void HandleMagicianActions(Night& night) {
    for (const HeldAction& magician : night.Held) {
        if (magician.Is(Code::MagicianTarget)) DropActionsOfTargets(night, magician);
    }
}

// An action of one hacked player fails when it aims at a hacked player.
void Hack(Night& night, const HeldAction& hacker) {
    UserIds involved;
    const auto involve = [&](const std::string& id) {
        if (!IsExist(involved, id)) involved.push_back(id);
    };
    for (HeldAction& held : night.Held) {
        if (!hacker.AimsAt(held.Sender->UserID)) continue;
        involve(held.Sender->UserID);
        // If the hacker aims at A and B, and A's action aims at B and C, only B is left in this
        // list. A and B are then told and A's action is dropped. Had A aimed at C alone, the list
        // would be empty and his action would go ahead.
        UserIds hit = held.Action.Target;
        std::erase_if(hit, [&](const std::string& id) { return !hacker.AimsAt(id); });
        if (hit.empty()) continue;
        std::ranges::for_each(hit, involve);
        night.Out.Notice(involved, " شما دیشب هک شدی ", TextIn::UserId);
        held.IsDropped = true;
    }
}

void HandleHackerAndNatashaActions(Night& night) {
    const auto isBlessed = [&](const std::string& id) {
        return std::ranges::any_of(
            night.Held, [&](const HeldAction& priest) { return priest.Is(Code::PriestTarget) && priest.AimsAt(id); });
    };
    for (HeldAction& held : night.Held) {
        // Natasha's action fails when a priest's action, still held at this step, aims at her
        // first target.
        if (held.Sender->Name == Rolls::Natasha && held.HasTarget() && isBlessed(held.Action.Target.front()))
            held.IsDropped = true;
        if (held.IsBy(Rolls::Hacker)) Hack(night, held);
    }
}

void HandleVarkelActions(Night& night) {
    for (HeldAction& varkel : night.Held) {
        if (!varkel.Is(Code::VarkelTarget)) continue;
        // The whole effect happens in this step, so the action is never replayed, even when its
        // sender is dead or a hostage and nothing comes of it.
        varkel.IsDropped = true;
        if (!varkel.Sender->IsAlive() || varkel.Sender->IsGetHostage) continue;
        // The ability counts as used even if no blacksmith's action is found on the target.
        varkel.Sender->VarkelIsUsedAbility = true;
        Roll& target = *night.Game.GetRoll(varkel.Action.Target.front());
        for (HeldAction& held : night.Held) {
            if (!held.Is(Code::BlacksmithShot) || !held.AimsAt(target.UserID)) continue;
            // The blacksmith's action is dropped and the armour flag cleared, so the target
            // neither gets the armour nor keeps it.
            held.IsDropped = true;
            target.HaveBlacksmithArmor = false;
        }
    }
}

void HandleAdvanceNatoDisableActions(Night& night) {
    night.DropIf([](const HeldAction& held) { return !held.Sender->DisableAbbilityWhithAdvanceNato.empty(); });
}

// The robbed player loses his own action; the one that the thief chose in his place goes ahead.
void HandleDozdedRollActions(Night& night) {
    for (HeldAction& held : night.Held) {
        // After the first step, a borrowed action also has the robbed player as its sender. The
        // thief's id that it still carries is what tells it from the player's own.
        if (!held.Sender->MyRollIsDozded || held.IsBorrowed()) continue;
        held.IsDropped = true;
        night.Out.Notice(*held.Sender, AbilityDisabledNotice);
    }
}

void HandleHostageActions(Night& night) {
    // This runs last, so until now a hostage's actions are still in the list and other steps can
    // see or change them.
    night.DropIf([](const HeldAction& held) { return held.Sender->IsGetHostage; });
}

// The order matters. Borrowed actions get their final sender first, and the bus driver swaps
// targets before any step looks at whom an action hits. The prisoner comes before the escort, so a
// jailed escort blocks nobody, and a matador stopped by an earlier step blocks nobody either.
constexpr void (*Steps[])(Night&) = {
    HandleThiefAndHezarchehrehActions,
    HandleBusDriverActions,
    HandleWizardActions,
    HandleHannibalHeroProtection,
    HandleShadowActions,
    HandlePrisonerActions,
    HandleEscortActions,
    HandleSaqiActions,
    HandleMatadorActions,
    HandleMagicianActions,
    HandleHackerAndNatashaActions,
    HandleVarkelActions,
    HandleAdvanceNatoDisableActions,
    HandleDozdedRollActions,
    HandleHostageActions,
};

void ProcessFinalActions(MafiaContext& ctx, Night& night) {
    // Some handlers and later steps look at what else has survived.
    ctx.Game.TargetHolders.clear();
    // Reversing the list again stores the survivors from oldest to newest, as the game keeps them.
    // The move to the front below comes after this, so it affects only the order of the replay.
    for (const HeldAction& held : std::views::reverse(night.Held)) ctx.Game.TargetHolders.push_back(held.Action);

    // These two nights are declared by held actions, and their targets count only once they are declared.
    MoveToFront(night, {Code::PlayActiveYakuzai, Code::PlayActiveMardeGhaviShot});
    for (const HeldAction& held : night.Held) MafiaGameController(ctx, held.Action);
}

}  // namespace

void ApplyNightTargetInTargetHolder(MafiaContext& ctx) {
    Night night{ctx.Game, ctx.Out, {}};
    // The game's list runs from oldest to newest and is turned round here. Each action's UserId
    // must belong to a seat, as the steps rely on the sender being there.
    for (const MiniMafiaAction& action : std::views::reverse(ctx.Game.TargetHolders)) {
        night.Held.push_back({action, ctx.Game.GetRoll(action.UserId)});
    }
    // Reporter actions go ahead of newer ones in every step and in the replay, where only the two
    // declaring codes pass them.
    MoveToFront(night, {Code::Reporter});
    for (const auto step : Steps) {
        step(night);
        // Removal waits until the step is over, because erasing earlier would break the loops that
        // are still going through the list.
        std::erase_if(night.Held, [](const HeldAction& held) { return held.IsDropped; });
    }
    ProcessFinalActions(ctx, night);
}

}  // namespace pelmix::mafia
