// A client's match world: the dedicated server's assembly, with what a player has on top of it (the HUD, the sound,
// the interface hub, the vehicles' client parts). Above the HUD, so that the server's assembly links none of it.
#pragma once

#include <functional>
#include <memory>

#include "shooter/assembly/match_assembly.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {

class zv_UIReferences;

// A client's match in `world`, on the server's (so a listen host serves its room as the dedicated server does), with
// what a player has: the vehicles' parts, the HUD, the sound (the bank's player with its pool and music, and a
// listener on the local player's camera), the interface hub and the settings; on the local player his recoil, kit
// thrower and pick-ups; at a death the ragdoll and the dropped gun. Each level it loads gets its ladders and the
// pick-up manager with the level's gun, ammunition and medical boxes.
// `drawnWidgets`, when given, puts the view's own kinds of HUD widgets in their slots before the HUD takes the rest.
std::unique_ptr<zv_MatchAssembly> AssembleClientMatch(World& world, Random random, ShooterSessionSettings settings,
                                                      MatchContent content = {},
                                                      const std::function<void(World&)>& drawnWidgets = {});

// The interface hub of a client world, in its first scene, wired to the world's match: the black screen held until
// the match is ready, the live player, the change of team. Part of every client world's assembly.
zv_UIReferences& MakeMatchInterface(World& world);

// The world's sounds heard from `camera`, as from the local player's: for a free camera that no player carries.
void ListenFrom(GameObject& camera);

// `body` (a mannequin) falls as the match's dead do: a ragdoll of its boxes, pushed as `fall` says.
void FallAsRagdoll(GameObject& body, const RagdollInfo& fall);

}  // namespace pelmix::shooter
