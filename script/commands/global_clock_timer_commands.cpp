// Script globals and their copies in the save slots, starting a script by its
// id, the random seed, the play time and the computer's clock, and the script
// timers.
#include "script/commands/command_families.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "data/general_data.h"
#include "data/packed_strings.h"
#include "data/util.h"
#include "game/world/timers.h"
#include "menus/saved_games.h"
#include "platform/platform.h"
#include "script/script_args.h"
#include "script/script_services.h"
#include "script/script_stepper.h"

namespace {

constexpr int SAVE_SLOTS = 32;   // scripts number them 1..32
constexpr int DEFAULT_TIMER_SPEED = 18;
constexpr int SAVED_GAME_WORD = 3;

int arg(int k) { return command_args[k]; }
bool valid_global(int n) { return n >= 0 && n < SCRIPT_GLOBALS; }

// Id 114 reads and 115 writes. The index is checked before either, and a refused read reports the
// error and leaves script_result as it was.
void global_command(int id) {
  const int n = arg(0);
  if (!valid_global(n)) {
    Scripterr(id == 114 ? "readglobal: Cannot read global " + std::to_string(n) + ". Out of range"
                        : "writeglobal: Cannot write global " + std::to_string(n) + ". Out of range",
              5);
    return;
  }
  if (id == 114) script_result = script_globals[n];
  else script_globals[n] = arg(1);
}

// importglobals with last -1 reads one saved value without keeping it.
void import_globals(int slot, int first, int last) {
  // A first of -1 stands for the whole range and overrides last, so -1 with -1 imports everything
  // instead of taking the single-value branch below.
  if (first == -1) first = 0, last = SCRIPT_GLOBALS - 1;
  if (!valid_global(first)) return;
  if (last == -1) {
    // read_sav_globals writes straight into script_globals, so the live value is set aside and put
    // back; only script_result ends up changed.
    const int live = script_globals[first];
    read_sav_globals(slot, first, first);
    script_result = script_globals[first];
    script_globals[first] = live;
  } else if (last < SCRIPT_GLOBALS && first <= last) {
    read_sav_globals(slot, first, last);
  }
}

void save_slot_command(int id) {
  // Slot 1 becomes index 0; a script's 0 becomes -1 and is refused.
  const int slot = arg(0) - 1;
  if (slot < 0 || slot >= SAVE_SLOTS) return;
  const int first = arg(1), last = arg(2);
  switch (id) {
    case 171: script_result = save_slot_word(slot) == SAVED_GAME_WORD ? 1 : 0; break;  // saveslotused
    case 175: erase_save_slot(slot); break;                                          // deletesave
    case 172: import_globals(slot, first, last); break;                              // importglobals
    case 173:                                                                        // exportglobals
      // There is no -1 shorthand here: a first of -1 fails the first test, and a last of -1 fails
      // the order test.
      if (first >= 0 && last < SCRIPT_GLOBALS && first <= last) write_sav_globals(slot, first, last);
      break;
  }
}

// The new script runs on top like a called one; its value becomes the command's when it ends.
void run_script_by_id() {
  const int id = arg(0);
  if (start_script(id, current_script_index + 1, false, "indirect", 1) != 1) {
    Scripterr("run script by id failed loading " + std::to_string(id), 6);
    script_result = -1;
    // The failed start may have evicted the caller's code.
    if (current_script_index >= 0) point_current_node(script_instances[current_script_index]);
    return;
  }
  // After a successful start the new script sits at current_script_index, so the caller, whose
  // argument count is needed, is one below it.
  const int argc = script_instances[current_script_index - 1].saved_argc;
  // Argument 0 was the script id, so the others move down by one: a call with (7, 10, 20) has a
  // count of 3 and hands the new script 10 as argument 0 and 20 as argument 1.
  for (int k = 1; k < argc; ++k) set_script_arg(k - 1, command_args[k]);
}

// Wraps within the signed 32-bit range, as a millisecond counter of any origin may.
int milliseconds_now() {
  const double ms = plat_monotonic_seconds() * 1000.0;
  if (!std::isfinite(ms)) return 0;
  // The remainder stays within 32 bits, so rounding cannot overflow; the unsigned cast then wraps
  // the upper half to negative numbers. A reading of 3000000000 ms comes out as -1294967296.
  const auto rounded = static_cast<int64_t>(std::llround(std::fmod(ms, 4294967296.0)));
  return static_cast<int>(static_cast<uint32_t>(rounded));
}

// The C library counts months from 0 and years from 1900, hence the added amounts. The default
// case is id 228, the year. A failed conversion gives 0.
int local_clock(int id) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  if (!localtime_r(&now, &t)) return 0;
  switch (id) {
    case 200: return t.tm_hour;
    case 201: return t.tm_min;
    case 202: return t.tm_sec;
    case 226: return t.tm_mday;
    case 227: return t.tm_mon + 1;
    default: return t.tm_year + 1900;
  }
}

// Arguments of -1 mostly leave their field alone, so a script can change one property of a running
// timer. An id outside the timer array changes nothing.
void set_timer() {
  const int id = arg(0), count = arg(1), speed = arg(2), trigger = arg(3), plotstring = arg(4), flags = arg(5);
  if (id < 0 || id >= SCRIPT_TIMER_COUNT) return;
  ScriptTimer& t = script_timers[id];
  // A new count also clears the ticks, so the first unit of the new count is a full one.
  if (count > -1) t.count = count, t.ticks = 0;
  if (speed > -1) t.speed = speed;
  else if (speed == -1 && t.speed == 0) t.speed = DEFAULT_TIMER_SPEED;
  if (trigger != -1) t.trigger = trigger;
  if (plotstring != -1 && valid_plotstring_id(plotstring)) {
    // The id is kept plus one. The text is written at once, which has to follow the count update
    // above so that it shows the new count.
    t.plotstring = plotstring + 1;
    plotstrings[plotstring].text = format_duration(t.count, " %m: %S");
  }
  if (flags != -1) t.flags = flags;
  // A speed of -19 turns back into 18. The negation is done in 64 bits because the lowest int has
  // no positive counterpart.
  if (t.speed < -1) t.speed = static_cast<int>(-int64_t{t.speed} - 1);  // ran out: its speed back
}

// Ids 415 and 416 pause and resume the whole timer array, so they are handled before argument 0 is
// read as a timer number.
void timer_command(int id) {
  if (id == 415 || id == 416) {
    for (ScriptTimer& t : script_timers) t.paused = id == 415 ? -1 : 0;
    return;
  }
  if (id == 260) return set_timer();
  const int n = arg(0);
  if (n < 0 || n >= SCRIPT_TIMER_COUNT) return;
  // Stopping zeroes only the speed; the count stays readable through id 262.
  if (id == 261) script_timers[n].speed = 0;
  else script_result = script_timers[n].count;
}

}  // namespace

bool global_clock_timer_commands(int id) {
  switch (id) {
    case 114: case 115: global_command(id); return true;
    case 171: case 172: case 173: case 175: save_slot_command(id); return true;
    case 176: run_script_by_id(); return true;
    case 74: gen[GEN_DEATH_SCRIPT] = std::max(arg(0), 0); return true;  // setdeathscript
    case 108:                                                            // seedrandom
      // Seed 0 means the clock, so a script cannot ask for 0 as a fixed, repeatable seed.
      if (arg(0) == 0) random_seed_from_clock();
      else random_seed(arg(0));
      return true;
    case 92: script_result = gen[GEN_PLAY_DAYS]; return true;
    case 93: script_result = gen[GEN_PLAY_HOURS]; return true;
    case 94: script_result = gen[GEN_PLAY_MINUTES]; return true;
    case 200: case 201: case 202: case 226: case 227: case 228: script_result = local_clock(id); return true;
    case 273: script_result = milliseconds_now(); return true;
    case 260: case 261: case 262: case 415: case 416: timer_command(id); return true;
    default: return false;
  }
}
