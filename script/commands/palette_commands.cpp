// Master-palette and fade commands. Scripts see components either on the old
// 0..63 scale (readcolor, writecolor, tweakpalette, fadescreenout) or as bytes
// (getcolor, setcolor, rgb, extractcolor). Bad indexes and component numbers
// make a command do nothing, silently; values are clamped.
#include <algorithm>
#include <cstdint>

#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/palette.h"
#include "gfx/screen_fades.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_stepper.h"

static bool palette_index(int i) { return i >= 0 && i <= 255; }

// Component 0 red, 1 green, 2 blue of an entry; nullptr for any other number.
static unsigned char* component_of(RGBcolor& c, int component) {
  switch (component) {
    case 0: return &c.r;
    case 1: return &c.g;
    case 2: return &c.b;
    default: return nullptr;
  }
}

// num / den (both at least 0, den above 0) to the nearest integer, halves to even.
static int64_t divide_round_even(int64_t num, int64_t den) {
  // Comparing twice the rest with den avoids fractions: 6 / 4 is 1 rest 2, a tie on an odd
  // quotient, so 2; 10 / 4 is 2 rest 2, a tie on an even one, so it stays 2.
  int64_t q = num / den, twice_rest = 2 * (num % den);
  if (twice_rest > den || (twice_rest == den && q % 2 != 0)) ++q;
  return q;
}

// A 0..63 value as a byte, as the old palettes stored it: 0 stays 0, else 4v + 3.
// Wide arithmetic: the value comes from a script.
static int byte_of_6bit(int value) {
  // Without this case 0 would become 3 and black would turn slightly grey. At the other end 63
  // gives 255, and the clamp catches anything beyond.
  if (value == 0) return 0;
  return static_cast<int>(std::clamp(int64_t{value} * 4 + 3, int64_t{0}, int64_t{255}));
}

static void load_game_palette(int n) {
  loadpalette(master_palette, n);
  LoadUIColors(uicolors, n);
}

static void read_color() {
  if (!palette_index(command_args[0])) return;
  const unsigned char* c = component_of(master_palette[command_args[0]], command_args[1]);
  if (c) script_result = static_cast<int>(divide_round_even(*c, 4));
}

static void write_color() {
  if (!palette_index(command_args[0])) return;
  unsigned char* c = component_of(master_palette[command_args[0]], command_args[1]);
  // The component goes through a pointer into master_palette, so the entry's other components keep
  // their values.
  if (c) *c = static_cast<unsigned char>(byte_of_6bit(std::clamp(command_args[2], 0, 63)));
}

// Alpha ends in the top byte, so an opaque colour comes out as a negative int: opaque pure red is
// 0xFFFF0000, or -65536. The shifts are done unsigned because 255 << 24 does not fit a signed int.
static int packed_color(const RGBcolor& c) {
  return static_cast<int>(uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b});
}

static void set_color() {
  if (!palette_index(command_args[0])) return;
  const auto v = static_cast<uint32_t>(command_args[1]);
  // RGBcolor is filled by position here and in rgb(), lowest byte first, so the order of its
  // members matters. The argument's top byte is dropped and alpha is always 255.
  master_palette[command_args[0]] = RGBcolor{static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                             static_cast<unsigned char>(v >> 16), 255};
}

static void rgb() {
  RGBcolor c{static_cast<unsigned char>(std::clamp(command_args[2], 0, 255)),
             static_cast<unsigned char>(std::clamp(command_args[1], 0, 255)),
             static_cast<unsigned char>(std::clamp(command_args[0], 0, 255)), 255};
  script_result = packed_color(c);
}

static void extract_color() {
  const auto v = static_cast<uint32_t>(command_args[0]);
  const int shift[] = {16, 8, 0};
  // The shift binds tighter than the mask: component 1 of 0x102030 is 0x1020 & 255, or 32. Any
  // other component number leaves script_result as it was.
  if (command_args[1] >= 0 && command_args[1] <= 2) script_result = static_cast<int>(v >> shift[command_args[1]] & 255);
}

static void fade_screen_out() {
  // The arguments need no clamp of their own, since byte_of_6bit holds negative and oversized
  // values to 0 and 255.
  fade_out(byte_of_6bit(command_args[0]), byte_of_6bit(command_args[1]), byte_of_6bit(command_args[2]));
}

static unsigned char tinted(unsigned char v, int delta) {
  // The delta is in 0..63 steps, hence the times 4: 250 with delta 2 would be 258 and stops at
  // 255. The 64-bit sum keeps a huge delta from overflowing before the clamp.
  return static_cast<unsigned char>(std::clamp(int64_t{v} + int64_t{delta} * 4, int64_t{0}, int64_t{255}));
}

void tint_palette_range() {
  // The ends are clamped rather than refused, so 300 to 400 becomes 255 to 255 and still tints the
  // last entry. A first above last changes nothing.
  const int first = std::clamp(command_args[3], 0, 255), last = std::clamp(command_args[4], 0, 255);
  for (int i = first; i <= last; ++i) {
    RGBcolor& c = master_palette[i];
    c.r = tinted(c.r, command_args[0]);
    c.g = tinted(c.g, command_args[1]);
    c.b = tinted(c.b, command_args[2]);
  }
}

void greyscale_palette_range() {
  const int first = std::clamp(command_args[0], 0, 255), last = std::clamp(command_args[1], 0, 255);
  for (int i = first; i <= last; ++i) {
    RGBcolor& c = master_palette[i];
    // The average is taken before any component is overwritten, as all three go into it: 10, 20
    // and 31 sum to 61 and give 20.
    const auto v = static_cast<unsigned char>(divide_round_even(int64_t{c.r} + c.g + c.b, 3));
    c.r = c.g = c.b = v;
  }
}

// The return value only tells whether the id belongs here; a command that refuses its arguments
// still gives true.
bool palette_commands(int id) {
  switch (id) {
    case 103: load_game_palette(gen[GEN_MASTER_PALETTE]); break;
    case 268:
      if (command_args[0] >= 0 && command_args[0] <= gen[GEN_LAST_MASTER_PALETTE]) load_game_palette(command_args[0]);
      break;
    // The commands that write entries or tint and grey ranges only change the array; this one
    // hands it to master_palette_set.
    case 107: master_palette_set(master_palette); break;
    case 104: tint_palette_range(); break;
    case 109: greyscale_palette_range(); break;
    case 105: read_color(); break;
    case 106: write_color(); break;
    case 263:
      if (palette_index(command_args[0])) script_result = packed_color(master_palette[command_args[0]]);
      break;
    case 264: set_color(); break;
    case 265: rgb(); break;
    case 266: extract_color(); break;
    case 75: fade_screen_out(); break;
    case 76: fade_in(); break;
    default: return false;
  }
  return true;
}
