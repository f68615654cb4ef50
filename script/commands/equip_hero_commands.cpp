// Equipment and default weapons, the uses left per spell level, an attack
// used on the party outside battle, and the current map's NPC definitions.
#include "script/commands/command_families.h"

#include <algorithm>
#include <cstdlib>

#include "data/general_data.h"
#include "data/npcs.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "menus/party_attacks.h"
#include "script/script_args.h"
#include "script/script_services.h"

namespace {

constexpr int WALKABOUT_KIND = 4;
constexpr int LAST_PARTY_SLOT = 40;

int arg(int k) { return command_args[k]; }
int& default_weapon(int slot) { return hero_stats[slot][STAT_CUR][STAT_DEFAULT_WEAPON]; }
int equipment_slot(int a) { return std::clamp(a - 1, 0, EQUIP_SLOTS - 1); }

void set_default_weapon(int slot, int item) {
  const int new_default = item + 1, old_default = default_weapon(slot);
  const int held = hero_equipment[slot][0];
  default_weapon(slot) = new_default;
  unequip_slot(slot, 0, old_default, false);
  // A held weapon (not the old default) went back to the inventory just now and
  // comes out of it again, even when it is the new default: the old default is
  // passed so that it is taken, and the hero does not keep both.
  if (held > 0 && held != old_default) equip_item(held, slot, 0, old_default);
  else equip_item(new_default, slot, 0, new_default);
}

bool equipment_command(int id) {
  const int slot = arg(0);
  switch (id) {
    case 23:  // unequip
      if (slot < 0 || slot > LAST_PARTY_SLOT) return true;
      unequip_slot(slot, equipment_slot(arg(1)), default_weapon(slot), true);
      update_item_tags();
      return true;
    case 24:  // forceequip
      if (!valid_hero_party_slot(slot) || !valid_item_id(arg(2))) return true;
      unequip_slot(slot, equipment_slot(arg(1)), default_weapon(slot), false);
      equip_item(arg(2) + 1, slot, equipment_slot(arg(1)), default_weapon(slot));
      update_item_tags();
      return true;
    case 55:  // getdefaultweapon
      if (slot >= 0 && slot <= LAST_PARTY_SLOT) script_result = default_weapon(slot) - 1;
      return true;
    case 56:  // setdefaultweapon
      if (valid_hero_party_slot(slot) && valid_item_id(arg(1))) set_default_weapon(slot, arg(1));
      return true;
    default: return false;
  }
}

bool valid_mp_level(int slot, int level) {
  return valid_hero_party_slot(slot) && check_script_arg(level, 0, SPELL_LEVELS - 1, "mp level", "", true) != 0;
}

int outside_battle_cure() {
  if (!check_script_arg(arg(0), 0, gen[GEN_LAST_ATTACK], "attack ID", "", true) ||
      !check_script_arg(arg(1), 0, LAST_PARTY_SLOT, "hero party slot", "", true) ||
      !check_script_arg(arg(2), -1, LAST_PARTY_SLOT, "hero party slot", "", true))
    return 0;
  int target = arg(1);
  return use_attack_on_party(arg(0), target, arg(2), 0) != 0 ? 1 : 0;
}

void alter_npc() {
  int npc = arg(0);
  const int field = arg(1), value = arg(2);
  if (field < 0 || field > 14) return;
  if (npc >= -300 && npc <= -1) npc = std::abs(npc_instances[-npc - 1].id) - 1;
  if (npc < 0 || npc >= NPC_DEF_COUNT) return;
  NPCType& def = npc_defs[npc];
  if (field == 0) {
    if (value < 0 || value > gen[GEN_LAST_WALKABOUT_SPRITE]) return;
    frame_release(def.sprite);
    def.sprite = sprite_frames_get(WALKABOUT_KIND, value);
  } else if (field == 1) {
    pal16_release(def.pal);
    def.pal = pal16_get(value, WALKABOUT_KIND, def.picture);
  }
  SetNPCDefField(def, field, value);
}

}  // namespace

bool equip_hero_commands(int id) {
  if (equipment_command(id)) return true;
  switch (id) {
    case 287:  // getlevelmp
      if (valid_mp_level(arg(0), arg(1))) script_result = level_mp[arg(0)][arg(1)];
      return true;
    case 288:  // setlevelmp
      if (valid_mp_level(arg(0), arg(1))) level_mp[arg(0)][arg(1)] = arg(2);
      return true;
    case 304: script_result = outside_battle_cure(); return true;
    case 78: alter_npc(); return true;
    default: return false;
  }
}
