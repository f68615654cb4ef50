// The general data of the game package: one array of 361 words, filled from
// the package's ".gen" lump, read by every subsystem and partly changed in play
// (camera, play time, backdrops, suspend bits). Bit words are read and written
// with readbit/setbit: bit b of word w.
#pragma once

#include <string>

constexpr int GEN_LAST = 360;  // highest word index
extern int gen[GEN_LAST + 1];
// Leaving a package, tests: every word 0.
void general_data_reset();

// Words holding "the number of the last record" are bounds: records 0..value.
// Sound-effect and song words hold the number + 1; 0 means none.
enum GenWord {
  GEN_LAST_MAP = 0,
  GEN_TITLE_BACKDROP = 1,
  GEN_TITLE_SONG = 2,           // song + 1
  GEN_VICTORY_SONG = 3,         // song + 1
  GEN_OLD_PASSWORD_A = 5,       // older stored form of the edit password (with 6)
  GEN_OLD_PASSWORD_B = 6,
  GEN_LAST_SPRITE_SET = 26,     // 26..32: last set of sprite kinds 0..6
  GEN_LAST_HERO_SPRITE = 26,
  GEN_LAST_SMALL_ENEMY_SPRITE = 27,
  GEN_LAST_MEDIUM_ENEMY_SPRITE = 28,
  GEN_LAST_LARGE_ENEMY_SPRITE = 29,
  GEN_LAST_WALKABOUT_SPRITE = 30,
  GEN_LAST_WEAPON_SPRITE = 31,
  GEN_LAST_ATTACK_SPRITE = 32,
  GEN_LAST_TILESET = 33,
  GEN_LAST_ATTACK = 34,
  GEN_LAST_HERO = 35,
  GEN_LAST_ENEMY = 36,
  GEN_LAST_FORMATION = 37,
  GEN_LAST_PAL16 = 38,
  GEN_LAST_TEXTBOX = 39,
  GEN_NEWGAME_SCRIPT = 41,      // script id, 0 none
  GEN_DEATH_SCRIPT = 42,
  GEN_SUSPEND_BITS = 44,        // SuspendBit
  GEN_CAMERA_MODE = 45,         // CameraMode
  GEN_CAMERA_ARG1 = 46,
  GEN_CAMERA_ARG2 = 47,
  GEN_CAMERA_ARG3 = 48,
  GEN_CAMERA_ARG4 = 49,
  GEN_SCRIPT_BACKDROP = 50,     // backdrop + 1 shown by a script; non-zero shows page 3
  GEN_PLAY_DAYS = 51,           // at most 32767
  GEN_PLAY_HOURS = 52,
  GEN_PLAY_MINUTES = 53,
  GEN_PLAY_SECONDS = 54,
  GEN_LAST_VEHICLE = 55,
  GEN_LAST_NAMED_TAG = 56,
  GEN_LOADGAME_SCRIPT = 57,
  GEN_TEXTBOX_BACKDROP = 58,    // backdrop + 1 shown by a text box
  GEN_ENEMY_DEATH_ANIM = 59,
  GEN_JOY_CALIBRATED = 60,      // 0 no, 1 yes
  GEN_STATUS_MARK_1 = 61,       // character codes; 0 or less: the battle uses 161, 159, 163
  GEN_STATUS_MARK_2 = 62,
  GEN_DAMAGE_CAP = 63,          // above 0: no damage exceeds it
  GEN_STATUS_MARK_3 = 64,
  GEN_STAT_CAP = 65,            // 65..76: caps of stats 0..11, 0 no cap
  GEN_LAST_SFX = 77,
  GEN_MASTER_PALETTE = 78,
  GEN_LAST_MASTER_PALETTE = 79,
  GEN_LAST_MENU = 80,
  GEN_LAST_MENUITEM = 81,
  GEN_LAST_ITEM = 82,
  GEN_LAST_BOX_BORDER_SPRITE = 83,
  GEN_LAST_PORTRAIT_SPRITE = 84,
  GEN_INVENTORY_SIZE = 85,      // 0 for the default 599 last slot
  GEN_ERROR_LEVEL = 86,         // default script error level + 1
  GEN_PASSWORD_A = 93,          // newer stored form of the edit password: 93, 94, 98, 99, 199
  GEN_PASSWORD_B = 94,
  GEN_FORMAT_VERSION = 95,
  GEN_START_MONEY = 96,
  GEN_LAST_SHOP = 97,
  GEN_PASSWORD_C = 98,
  GEN_PASSWORD_D = 99,
  GEN_BACKDROP_COUNT = 100,     // a count, not a last number
  GEN_OPTION_BITS = 101,        // OptionBit
  GEN_START_X = 102,
  GEN_START_Y = 103,
  GEN_START_MAP = 104,
  GEN_SFX_DEATH = 171,          // sound effect + 1 when a combatant dies
  GEN_LAST_SONG = 172,
  GEN_SFX_ACCEPT = 173,
  GEN_SFX_CANCEL = 174,
  GEN_SFX_CURSOR = 175,
  GEN_SFX_TEXTBOX_LINE = 176,
  GEN_MORE_OPTION_BITS = 177,   // MoreOptionBit
  GEN_SFX_LEARN_SPELL = 179,
  GEN_SFX_CANT_LEARN = 180,
  GEN_SFX_BUY = 181,
  GEN_SFX_HIRE = 182,
  GEN_SFX_SELL = 183,
  GEN_SFX_CANT_BUY = 184,
  GEN_SFX_CANT_SELL = 185,
  GEN_DAMAGE_DISPLAY_TICKS = 186,
  GEN_DAMAGE_DISPLAY_RISE = 187,
  GEN_PASSWORD_E = 199,
};

constexpr int GEN_CURRENT_FORMAT = 10;  // format version this player writes

// Camera modes of GEN_CAMERA_MODE; any other value (-1) means stopped.
enum CameraMode {
  CAMERA_FOLLOW_HERO = 0,   // arg1: trail index (5 x party rank)
  CAMERA_FOLLOW_NPC = 1,    // arg1: NPC instance
  CAMERA_PAN = 2,           // arg1 direction, arg2 steps left, arg3 pixels per step
  CAMERA_FOCUS = 3,         // arg1 x, arg2 y, arg3 x speed, arg4 y speed
  CAMERA_STOPPED = -1,
};

// Bits of GEN_SUSPEND_BITS.
enum SuspendBit {
  SUSPEND_NPCS = 0,
  SUSPEND_PLAYER = 1,
  SUSPEND_OBSTRUCTION = 2,
  SUSPEND_HERO_WALLS = 3,
  SUSPEND_NPC_WALLS = 4,
  SUSPEND_CATERPILLAR = 5,
  SUSPEND_RANDOM_ENEMIES = 6,
  SUSPEND_BOX_ADVANCE = 7,
  SUSPEND_OVERLAY = 8,
  SUSPEND_MAP_MUSIC = 9,
};

// Bits of GEN_OPTION_BITS.
enum OptionBit {
  OPT_CATERPILLAR = 1,
  OPT_LEVELUP_NO_HP_REFILL = 2,
  OPT_LEVELUP_NO_MP_REFILL = 3,
  OPT_HEAL_SKIPS_DEAD = 4,
  OPT_TEAM_NOT_ORDER = 5,
  OPT_UPGRADE_CLEARED_6 = 6,
  OPT_UPGRADE_CLEARED_7 = 7,
  OPT_NO_DEBUG_KEYS = 8,
  OPT_EQUIP_BONUS_GROWS = 9,
  OPT_SCRIPT_RECALL = 10,
  OPT_SKIP_TITLE = 11,
  OPT_SKIP_LOAD_MENU = 12,
};

// Bits of GEN_MORE_OPTION_BITS.
enum MoreOptionBit {
  OPT2_PUSH_IGNORES_NPCS = 0,
  OPT2_CANCEL_NO_RUN = 1,
  OPT2_KEEP_PACKAGE_SCRIPTS = 2,
  OPT2_EXP_TO_ALL = 3,
};

// Reads a ".gen" file: words from byte 7 on, sign-extended into gen[0], gen[1]
// ... until the file ends or gen[360] is filled; words past the file's end keep
// their values. False (and gen unchanged) when the file cannot be opened.
bool gen_read_file(const std::string& path);
// A new game and a load: gen from the package's ".gen" lump again, undoing what
// play changed. A missing lump goes to the fatal-error screen ("General data is
// missing from " and the lump's path) and gives false, gen as it was.
bool reload_general_data();
