// Writes the seed corpus of every harness into <folder>/<harness>/: small,
// sound files made by the game's own writers (and a few byte by byte), each
// behind the choice bytes its harness reads first.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/attacks.h"
#include "data/bsave.h"
#include "data/doors.h"
#include "data/enemies.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "game/game_state.h"
#include "game/map_states.h"
#include "game/world/map_properties.h"
#include "gfx/layer_tilesets.h"
#include "data/lumps.h"
#include "data/menus.h"
#include "data/npcs.h"
#include "data/reload.h"
#include "data/temp_folder.h"
#include "data/textbox.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "data/vehicles.h"
#include "fuzz/fuzz_support.h"
#include "game/game_state.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "menus/saved_games.h"
#include "menus/shop_stock.h"
#include "script/script_variables.h"
#include "gfx/audio/bam2mid.h"
#include "gfx/bmp.h"
#include "gfx/controls.h"
#include "gfx/frame.h"
#include "tools/script_assembler.h"
#include "slices/grid_menu_slices.h"
#include "slices/slice.h"
#include "slices/slice_save.h"
#include "slices/slice_types.h"

using Bytes = std::vector<uint8_t>;

namespace {

// The corpus folder from the command line. main sets it before the first call of seed, which puts
// it in front of each harness folder.
std::string out_root;
// One counter for all harnesses, so a number is not used twice in a run. Adding or moving a seed
// renumbers those written after it.
int seed_count = 0;

// A file that can't be opened gives an empty result and no error, so a writer that made nothing
// leaves a seed with just its choice bytes.
Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes FuzzReader::range turns back into x.
Bytes choice(int x, int lo, int hi) {
  // x must lie in lo..hi. The offset from lo is what gets stored, so the lowest value becomes 0:
  // choice(4, -1, 9) gives the single byte 5.
  unsigned v = static_cast<unsigned>(x - lo);
  // The width depends on the range and not on x, so lo and hi must be the ones the harness passes
  // to range, or each later field shifts. choice(1, -2, 300) has 303 possible values, more than
  // one byte holds, and gives 3, 0 with the low byte first. A range of exactly 256 values still
  // takes one byte.
  if (static_cast<unsigned>(hi - lo) + 1 > 256) return {static_cast<uint8_t>(v & 255), static_cast<uint8_t>(v >> 8)};
  return {static_cast<uint8_t>(v)};
}

// Low byte first, as FuzzReader::word reads it, and cut to 16 bits: 300 gives 44, 1 and -1 gives
// 255, 255.
Bytes word(int v) { return {static_cast<uint8_t>(v & 255), static_cast<uint8_t>((v >> 8) & 255)}; }

// Joins the parts in the order given. An empty part adds nothing, which lets a caller leave out an
// optional field by passing Bytes{}.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Makes the harness folder when needed and writes the next numbered file. The count goes up before
// it is used, so the first file is seed1. A file of the same name is replaced, but seeds left by
// an earlier, longer run stay.
void seed(const std::string& harness, const Bytes& bytes) {
  std::string dir = out_root + "/" + harness;
  std::filesystem::create_directories(dir);
  fuzz_write(dir + "/seed" + std::to_string(++seed_count), bytes);
}

// Runs a writer in the working folder and gives back the file it wrote.
template <typename Writer>
Bytes written(const std::string& path, Writer write) {
  // The writer starts from an empty folder, so it can't add to a file left by an earlier seed.
  // Whatever the caller had there is lost, so it must be read first. Some writers below ignore the
  // path they are given and use their own; path must then be the place where that writer puts its
  // file.
  fuzz_clear(fuzz_working());
  write(path);
  Bytes b = read_bytes(path);
  fuzz_clear(fuzz_working());
  return b;
}

// Wraps words with the game's block writer, which takes its length in bytes, hence twice the word
// count: four words are saved as 8 bytes.
Bytes bsave_of(const std::vector<int>& words) {
  return written(fuzz_working() + "/b.bin", [&](const std::string& p) { savebsave(p, words, 2 * static_cast<int>(words.size())); });
}

void lump_seeds() {
  Bytes archive = written(fuzz_working() + "/game.rpg", [](const std::string& p) {
    // The source lumps lie in the temp folder, apart from the archive being built in the working
    // folder.
    std::string src = fuzz_folder() + "/temp/";
    // A block file written by hand: a 7-byte header whose last two bytes give the length 4, then
    // the words 1 and 2.
    fuzz_write(src + "game.gen", Bytes{0xFD, 0, 0, 0, 0, 4, 0, 1, 0, 2, 0});
    fuzz_write(src + "archinym.lmp", Bytes{'g', 'a', 'm', 'e', '\r', '\n'});
    // The list names one source lump a line. lumpfiles gets this list, the archive to write and
    // the folder of the sources.
    fuzz_write(src + "list.txt", Bytes{'g', 'a', 'm', 'e', '.', 'g', 'e', 'n', '\n', 'a', 'r', 'c', 'h', 'i', 'n', 'y',
                                       'm', '.', 'l', 'm', 'p', '\n'});
    lumpfiles(src + "list.txt", p, src);
    // Emptied here because written clears just the working folder and would leave these sources
    // behind.
    fuzz_clear(fuzz_folder() + "/temp");
  });
  // The same archive goes behind each filter choice 0 to 4, so that every filter starts from a
  // sound package.
  for (int filter = 0; filter < 5; ++filter) seed("fuzz_lumps", cat({choice(filter, 0, 4), archive}));
}

// A menu of two items saved as menu 0, behind the choices of fuzz_menus.
void menu_seeds() {
  const MenuFiles files = {fuzz_working() + "/menus.bin", fuzz_working() + "/menuitem.bin"};
  MenuDef menu;
  menu.Name = "Main";
  menu.Translucent = -1;
  menu.MinChars = 14;
  // The two items differ on purpose: the first has a caption and subtype 7, the second an empty
  // caption, subtype 8 and HideIfDisabled at -1.
  for (int k = 0; k < 2; ++k) {
    MenuDefItem* item = new MenuDefItem;
    item->Caption = k ? "" : "Items";
    item->Type = 1;
    item->Subtype = 7 + k;
    item->HideIfDisabled = -k;
    listinsertbefore(menu.ItemList, nullptr, item);
  }
  // One save writes two files and written gives back one, so the clearing and reading are done by
  // hand here.
  fuzz_clear(fuzz_working());
  // Holds the number of the last item record, so -1 means there are none yet; 0 would count record
  // 0 as present. It goes back to 0 once the files are read.
  gen[GEN_LAST_MENUITEM] = -1;
  SaveMenuData(files, menu, 0);
  Bytes menus = read_bytes(files.menus_file);
  Bytes items = read_bytes(files.menuitem_file);
  fuzz_clear(fuzz_working());
  gen[GEN_LAST_MENUITEM] = 0;
  // Seven words, 14 bytes, of which the last two hold the record sizes 48 and 64. The first seed
  // below sends no size bytes and the second sends these.
  Bytes sizes = cat({word(0), word(0), word(0), word(0), word(0), word(48), word(64)});
  // The menu file goes behind its length so that the harness can tell where it ends; the item file
  // needs none, being the rest of the input. The length must stay within 4096, the top of its
  // range.
  seed("fuzz_menus", cat({choice(0, -2, 40), word(0), word(1), choice(0, 0, 16),
                          choice(static_cast<int>(menus.size()), 0, 4096), menus, items}));
  seed("fuzz_menus", cat({choice(0, -2, 40), word(0), word(5), choice(static_cast<int>(sizes.size()), 0, 16), sizes,
                          choice(static_cast<int>(menus.size()), 0, 4096), menus, items}));
}

void data_seeds() {
  // GEN_LAST is itself an index, so the vector needs one word more than its value.
  std::vector<int> gen_words(GEN_LAST + 1, 0);
  gen_words[GEN_FORMAT_VERSION] = GEN_CURRENT_FORMAT;
  gen_words[GEN_LAST_MAP] = 3;
  seed("fuzz_general_data", bsave_of(gen_words));
  // A block of just three words, far shorter than the full one above, starts the fuzzer on short
  // files.
  seed("fuzz_general_data", bsave_of({1, 2, 3}));

  seed("fuzz_bsave", cat({choice(4, 0, 4000), bsave_of({1, -1, 300, 7})}));
  // Same layout as a written block, but the first byte is 0xFE where the other hand-made blocks
  // have 0xFD.
  seed("fuzz_bsave", cat({choice(1, 0, 4000), Bytes{0xFE, 0, 0, 0, 0, 2, 0, 5, 0}}));

  Bytes records = cat({word(1), word(2), word(3), word(4), word(5), word(6)});
  // Modes 0 to 2 share the same 12 bytes of records. Mode 2 differs in its first word, 4 instead
  // of 2, and has three more bytes before the records. Mode 3 has a layout of its own and gets the
  // two seeds that follow.
  for (int mode = 0; mode < 3; ++mode) seed("fuzz_records", cat({choice(mode, 0, 3), word(mode == 2 ? 4 : 2), word(1),
                                                                choice(8, 0, 1024), mode == 2 ? Bytes{1, 0, 0} : Bytes{},
                                                                records}));
  seed("fuzz_records", cat({choice(3, 0, 3), word(3), word(20), choice(0, 0, 1024), Bytes{0}, word(80), word(0),
                            word(200), word(600)}));
  seed("fuzz_records", cat({choice(3, 0, 3), word(3), word(20), choice(0, 0, 1024), Bytes{1}, word(0x0009)}));

  std::vector<TileMap> layers;
  InitTilemaps(layers, 4, 3, 2);
  // Fills the 4 by 3 cells of the first layer with distinct values; the largest is 11 * 20 = 220,
  // which still fits a byte. The second layer stays as InitTilemaps leaves it.
  for (int i = 0; i < 12; ++i) layers[0].cells[i] = static_cast<uint8_t>(i * 20);
  Bytes tilemap = written(fuzz_working() + "/t", [&](const std::string& p) { SaveTilemaps(layers, p); });
  // The two words are the x and y that the harness reads before the file: cell 2, 1 lies inside
  // the 4 by 3 map.
  seed("fuzz_tilemap", cat({word(2), word(1), tilemap}));

  // Static, so that the lambda handed to written can use it without a capture. The other static
  // tables of these functions serve their lambdas in the same way.
  static NPCType defs[NPC_DEF_COUNT];
  ClearNPCDefinitions(defs);
  defs[0].picture = 1;
  defs[0].speed = 10;
  defs[1].move_type = 2;
  seed("fuzz_npcs", cat({choice(0, 0, 2), written(fuzz_working() + "/n", [](const std::string& p) {
                           SaveNPCDefinitions(p, defs);
                         })}));
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  npcs[0] = {40, 60, 0, 0, 1, 2, 1, {}};
  npcs[1] = {0, 20, 0, 0, 2, 3, 0, {}};
  seed("fuzz_npcs", cat({choice(1, 0, 2), written(fuzz_working() + "/l", [](const std::string& p) {
                           SaveNPCLocations(p, npcs);
                         })}));
  // Room for three instances of seven words each. The vector must be sized before the call, and
  // the count 3 must agree both with the call and with the word 3 in the seed's header.
  std::vector<int> packed(7 * 3, 0);
  int pos = 0;
  SerNPCLocations(npcs, pos, packed, 3, 0, 0);
  Bytes ser = cat({choice(2, 0, 2), word(0), word(3), word(0), word(0)});
  for (int v : packed) ser = cat({ser, word(v)});
  seed("fuzz_npcs", ser);

  static Door doors[DOOR_COUNT];
  doors[0] = {3, 4, 1};
  doors[99] = {1, 1, 1};
  // The word 1 is the record number given to SaveDoors, so the harness asks for the record that
  // holds these doors. The link seed below does without this and sends 0.
  seed("fuzz_doors", cat({Bytes{0}, word(1), written(fuzz_working() + "/x", [](const std::string& p) {
                            SaveDoors(p, doors, 1);
                          })}));
  static DoorLink links[DOOR_LINK_COUNT];
  ClearDoorLinks(links);
  links[0] = {0, 1, 2, 5, -6};
  links[199] = {99, 99, 0, 0, 0};
  seed("fuzz_doors", cat({Bytes{1}, word(0), written(fuzz_working() + "/d", [](const std::string& p) {
                            SaveDoorLinks(p, links, true);
                          })}));

  int tap[41] = {};
  // Pattern 0: right 1, wait 2, up 1, end; pattern 1: tag 5, down 2.
  const int ops0[] = {3, 5, 1, 0}, vals0[] = {1, 2, 1, 0};
  // A pattern keeps its operations from word 2 and their values from word 11, so step k is the
  // pair tap[2 + k], tap[11 + k]: step 0 is operation 3 with value 1, right 1.
  for (int k = 0; k < 4; ++k) tap[2 + k] = ops0[k], tap[11 + k] = vals0[k];
  tap[0] = 16;
  // Pattern 1 lies 20 words after pattern 0, so its operations start at 22 and its values at 31.
  // Its third operation, tap[24], keeps the 0 from the initializer, and 0 is the end code.
  tap[22] = 6, tap[31] = 5;
  tap[23] = 2, tap[32] = 2;
  Bytes taps = written(game_prefix + ".tap", [&](const std::string&) { savetileanimations(1, tap); });
  // The table was saved as record 1, so this seed loads the patterns, while the next asks the same
  // file for record 0, which was not filled.
  seed("fuzz_tile_anim", cat({choice(1, -1, 3), taps}));
  seed("fuzz_tile_anim", cat({choice(0, -1, 3), taps}));
}

void picture_seeds() {
  // A 16-byte header, then 32 bytes of colour numbers rising in steps of 3, up to 93.
  Bytes pal = {0x5C, 0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 32; ++i) pal.push_back(static_cast<uint8_t>(i * 3));
  seed("fuzz_palettes", cat({choice(2, 0, 3), choice(1, -2, 300), choice(4, -1, 9), choice(0, -1, 300),
                             choice(1, -1, 4), pal}));
  // The low byte of each word is stored first, so these eight words become the bytes 1, 2, 3 up to
  // 16 in order.
  Bytes old_pal = bsave_of({0x0201, 0x0403, 0x0605, 0x0807, 0x0A09, 0x0C0B, 0x0E0D, 0x100F});
  seed("fuzz_palettes", cat({choice(2, 0, 3), choice(0, -2, 300), choice(-1, -1, 9), choice(0, -1, 300),
                             choice(0, -1, 4), old_pal}));
  seed("fuzz_palettes", cat({choice(3, 0, 3), choice(-1, -2, 300), choice(4, -1, 9), choice(1, -1, 300),
                             choice(0, -1, 4), Bytes{0, 0, 1, 0, 0, 0}}));
  // Two header words, then 768 bytes, three for each of 256 colours. The cast wraps at 256, so the
  // values run from 0 to 255 three times.
  Bytes master = cat({word(4), word(768)});
  for (int i = 0; i < 768; ++i) master.push_back(static_cast<uint8_t>(i));
  // The four zero bytes fill the three choices that the seeds above spell out, which take 1, 2 and
  // 1 bytes. Zero is the offset of the lowest value, so each reads as -1.
  seed("fuzz_palettes", cat({choice(0, 0, 3), choice(0, -2, 300), Bytes{0, 0, 0, 0}, master}));
  // 384 words are the 768 bytes of a whole palette. Each word splits into 0x15 and 0x2A, 21 and
  // 42, both below 64 and so within six bits.
  std::vector<int> six_bit(384, 0x2A15);
  seed("fuzz_palettes", cat({choice(1, 0, 3), choice(0, -2, 300), Bytes{0, 0, 0, 0}, bsave_of(six_bit)}));

  // A walkabout set (kind 4, 8 frames of 20x20) and a 16x16 hero-sized one.
  Bytes pt(8 * 200 * 2);
  // A frame of 20 by 20 pixels at two pixels a byte takes 200 bytes, so this is two sets of eight
  // frames. 37 is odd, so 256 bytes in a row are all different and a misplaced read shows.
  for (size_t i = 0; i < pt.size(); ++i) pt[i] = static_cast<uint8_t>(i * 37);
  seed("fuzz_sprites", cat({choice(0, 0, 2), choice(4, -1, 40), choice(0, 0, 3), pt}));
  seed("fuzz_sprites", cat({choice(0, 0, 2), choice(0, -1, 40), choice(0, 0, 3), pt}));
  Bytes page(200);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i);
  seed("fuzz_sprites", cat({choice(1, 0, 2), choice(0, -1, 40), choice(1, 0, 3), page}));
  seed("fuzz_sprites", cat({choice(2, 0, 2), choice(1, -1, 40), choice(2, 0, 3), page}));

  std::vector<int> font(1024);
  getdefaultfont(font);
  seed("fuzz_font", bsave_of(font));

  std::vector<int> ui(UI_COLOR_COUNT);
  DefaultUIColors(ui.data());
  Bytes uifile = written(fuzz_working() + "/uicolors.bin", [&](const std::string&) { SaveUIColors(ui.data(), 0); });
  // A count of 0 leaves "binsize.bin" empty, and the whole rest becomes the colour file.
  seed("fuzz_uicolors", cat({choice(0, -2, 300), choice(0, 0, 20), uifile}));
  // The count 16 must match the eight words after it; the last one sets the record size to 126.
  // The colour file is put in twice so that record 1 has bytes to read.
  seed("fuzz_uicolors", cat({choice(1, -2, 300), choice(16, 0, 20), word(0), word(0), word(0), word(0), word(0),
                             word(0), word(0), word(126), uifile, uifile}));

  Frame* f = frame_create(5, 3, 1, true, false);
  // Rows are pitch bytes apart, which need not be the width: pixel 7 is row 1, column 2, at pitch
  // + 2. The values stay at 14 or below, so the same frame can also be saved with 4 bits a pixel.
  for (int i = 0; i < 15; ++i) f->image[(i / 5) * f->pitch + i % 5] = static_cast<uint8_t>(i);
  RGBcolor palette[256] = {};
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<unsigned char>(i), 0, static_cast<unsigned char>(255 - i), 0};
  int indices[16];
  for (int i = 0; i < 16; ++i) indices[i] = i * 2;
  Bytes bmp8 = written(fuzz_working() + "/a.bmp", [&](const std::string& p) { bmp_save8(p, f, palette); });
  Bytes bmp4 = written(fuzz_working() + "/b.bmp", [&](const std::string& p) { bmp_save4(p, f, palette, indices); });
  // Both saves read the frame through their lambdas, so it can be released only after the second
  // one.
  frame_release(f);
  for (int mode = 0; mode < 4; ++mode) {
    seed("fuzz_bmp", cat({choice(mode, 0, 3), choice(3, 0, 299), bmp8}));
    seed("fuzz_bmp", cat({choice(mode, 0, 3), choice(250, 0, 299), bmp4}));
  }
  // A 2x2 24-bit file, byte by byte: rows of 6 bytes padded to 8.
  Bytes bmp24 = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  // The sizes in the header agree with the data: 54 bytes of header and two rows of 8 make the 70
  // given as the file size. Modes 1 and 2 get the same file.
  seed("fuzz_bmp", cat({choice(1, 0, 3), choice(0, 0, 299), bmp24}));
  seed("fuzz_bmp", cat({choice(2, 0, 3), choice(0, 0, 299), bmp24}));
}

void map_seeds() {
  // Mode, map 0..3, the "from 100 on" flag, then the lump (properties: binsize bytes first).
  std::vector<int> props(GMAP_RECORD_WORDS, 0);
  props[0] = 1, props[1] = 2, props[5] = 2, props[6] = 7, props[31] = 3;
  Bytes record;
  for (int v : props) record = cat({record, word(v)});
  // A count of 0 means no binsize bytes. The record is there twice so that map 1, the second
  // record, can be read in full.
  seed("fuzz_map_properties", cat({choice(0, 0, 5), choice(1, 0, 3), Bytes{0}, choice(0, 0, 12), record, record}));
  // Ten bytes are five words, the last of which sets the record size to 20. The record after them
  // has its full length all the same.
  seed("fuzz_map_properties", cat({choice(0, 0, 5), choice(0, 0, 3), Bytes{0}, choice(10, 0, 12), word(0), word(0),
                                    word(0), word(0), word(20), record}));
  std::vector<TileMap> layers;
  InitTilemaps(layers, 5, 4, 3);
  layers[1].cells[3] = 170;
  Bytes tiles = written(fuzz_working() + "/t", [&](const std::string& p) { SaveTilemaps(layers, p); });
  seed("fuzz_map_properties", cat({choice(3, 0, 5), choice(0, 0, 3), Bytes{1}, tiles}));
  seed("fuzz_map_properties", cat({choice(4, 0, 5), choice(2, 0, 3), Bytes{0}, tiles}));
  static NPCType defs[NPC_DEF_COUNT];
  ClearNPCDefinitions(defs);
  defs[0].picture = 2;
  defs[0].palette = 1;
  seed("fuzz_map_properties", cat({choice(2, 0, 5), choice(0, 0, 3), Bytes{0},
                                    written(fuzz_working() + "/n", [](const std::string& p) {
                                      SaveNPCDefinitions(p, defs);
                                    })}));
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  npcs[0] = {20, 40, 0, 0, 1, 1, 0, {}};
  seed("fuzz_map_properties", cat({choice(1, 0, 5), choice(0, 0, 3), Bytes{0},
                                    written(fuzz_working() + "/l", [](const std::string& p) {
                                      SaveNPCLocations(p, npcs);
                                    })}));
  // The first byte is the number of letters that follow; the rest is padded with zeros.
  Bytes mn = cat({Bytes{4, 'T', 'o', 'w', 'n'}});
  mn.resize(160, 0);
  seed("fuzz_map_properties", cat({choice(5, 0, 5), choice(1, 0, 3), Bytes{0}, mn}));

  seed("fuzz_archinym", Bytes{'g', 'a', 'm', 'e', '\r', '\n', 'x'});
  // A name that leads out of its folder, without the line end the first seed has.
  seed("fuzz_archinym", Bytes{'.', '.', '/', 'x'});

  TextBox box;
  ClearTextBox(box);
  box.Lines[0] = "Hello there";
  box.ChoicesEnabled = 1;
  box.ChoiceText[0] = "Yes";
  box.BoxStyle = 3;
  box.Shrink = 2;
  // Set before the save so that box 1 counts as existing. The harness keeps this number in its
  // input, as the word after the box choice, and it is set back to 0 below.
  gen[GEN_LAST_TEXTBOX] = 2;
  Bytes say = written(game_prefix + ".say", [&](const std::string&) { SaveTextBox(box, 1); });
  seed("fuzz_textbox", cat({choice(1, -2, 300), word(2), choice(0, 0, 20), say}));
  // 18 bytes are nine words, the last of which sets the record size to 200. Adding or dropping a
  // word means changing the count too.
  seed("fuzz_textbox", cat({choice(0, -2, 300), word(0), choice(18, 0, 20), word(0), word(0), word(0), word(0),
                            word(0), word(0), word(0), word(0), word(200), say}));
  gen[GEN_LAST_TEXTBOX] = 0;

  VehicleData vehicle;
  vehicle.Name = "Boat";
  vehicle.Speed = 3;
  vehicle.MountFrom = 1;
  vehicle.DismountTo = 7;
  vehicle.NoShadow = -1;
  Bytes veh = written(game_prefix + ".veh", [&](const std::string& p) { SaveVehicle(p, vehicle, 1); });
  // The vehicle was saved as record 1; the second seed reads record 0 from the same bytes.
  seed("fuzz_vehicles", cat({choice(1, -2, 300), veh}));
  seed("fuzz_vehicles", cat({choice(0, -2, 300), veh}));

  menu_seeds();
}

// Hero, attack, item and enemy records, each record 1 of its lump.
void map_state_seeds() {
  // Part bits, flags, map 0..3, then per part its kind (1 exact size, 2 a length
  // word) and the bytes the game's own writers give.
  InitTilemaps(tile_layers, 6, 4, 2);
  tile_layers[1].cells[5] = 9;
  InitTilemap(pass_map, 6, 4, 0);
  pass_map.cells[2] = 15;
  gmap[0] = 1;
  npc_instances[0] = {20, 40, 0, 0, 1, 2, 0, {}};
  npc_defs[0].picture = 1;
  // 31 has its five lowest bits set, one for each of the five files read back below. The state
  // must be filled in before this call, since the writer takes it from the shared game variables.
  save_map_state(1, 31, "map");
  Bytes parts;
  for (const char* suffix : {"_map.tmp", "_l.tmp", "_n.tmp", "_t.tmp", "_p.tmp"}) {
    Bytes b = read_bytes(map_state_filename(1, "map") + suffix);
    // The second letter of the suffix picks out the two tile files. Their size follows from the
    // map's, so they go in as kind 2 with a length; the other three are sent as kind 1.
    bool tiles = suffix[1] == 't' || suffix[1] == 'p';
    parts = cat({parts, tiles ? cat({Bytes{2}, word(static_cast<int>(b.size()))}) : Bytes{1}, b});
  }
  seed("fuzz_map_states", cat({Bytes{31, 0}, choice(1, 0, 3), parts}));
  seed("fuzz_map_states", cat({Bytes{31, 1}, choice(1, 0, 3), parts}));
  // 24 is 8 + 16, so just two of the five part bits are set here, with other flags.
  seed("fuzz_map_states", cat({Bytes{24, 6}, choice(1, 0, 3), parts}));
  // Puts back the shared game state filled above, so that it does not turn up in the game that
  // save_seeds saves later.
  game_state_reset_all();
  fuzz_clear(fuzz_working());
  fuzz_clear(fuzz_folder() + "/temp");

  // Formation sets: set number, random seed, then records of 25 words (word 0
  // the rate, slots 1..20 formation + 1).
  Bytes sets;
  // Word 0 is 10 and word 3 is 3 in both sets; the last filled slot moves with the set, word 7
  // holding 7 in set 0 and word 8 holding 8 in set 1. Since slots store formation + 1, set 0 has
  // formations 2 and 6, and set 1 has 2 and 7.
  for (int n = 0; n < 2; ++n)
    for (int w = 0; w < 25; ++w) sets = cat({sets, word(w == 0 ? 10 : (w == 3 || w == 7 + n) ? w : 0)});
  seed("fuzz_formation_sets", cat({choice(1, -2, 300), word(7), sets}));
  seed("fuzz_formation_sets", cat({choice(0, -2, 300), word(0), sets}));
}

void game_record_seeds() {
  HeroDef hero;
  hero.Name = "Kaela";
  hero.BattlePal = -1;
  hero.Lev99Stats[0] = 900;
  hero.SpellLists[0][0] = {5, 1};
  hero.ListNames[0] = "Magic";
  hero.HandPos[1].y = 7;
  Bytes dt0 = written(game_prefix + ".dt0", [&](const std::string&) { saveherodata(hero, 1); });
  seed("fuzz_heroes", cat({choice(1, -2, 300), word(2), choice(23 * 2, 0, 700), dt0}));
  // Asks for hero 3 although the file was saved with record 1, and so starts beyond its end.
  seed("fuzz_heroes", cat({choice(3, -2, 300), word(1), choice(0, 0, 700), dt0}));

  gen[GEN_LAST_ATTACK] = 1;
  std::vector<int> attack(attack_array_size(), 0);
  attack[0] = 2;
  attack[24] = 4;
  // Here a word holds one letter, with the count 4 set at word 24. Word 38 below packs two letters
  // instead, 'Z' in the low byte so that it comes first in the file.
  for (int i = 0; i < 4; ++i) attack[26 + i] = "Bolt"[i];
  attack[37] = 6;
  attack[38] = 'Z' | 'a' << 8;
  attack[20] = 1;
  attack[65] = 8;
  attack[105] = 2;
  fuzz_clear(fuzz_working());
  // An attack is saved into two files, ".dt6" and "attack.bin", and both must be read before the
  // folder is cleared.
  saveattackdata(attack, 1);
  Bytes dt6 = read_bytes(game_prefix + ".dt6"), bin = read_bytes(fuzz_working() + "/attack.bin");
  fuzz_clear(fuzz_working());
  gen[GEN_LAST_ATTACK] = 0;
  // The count 2 covers the two bytes of word(162). The ".dt6" bytes carry a length because
  // "attack.bin" follows them; the second seed has neither sizes nor "attack.bin".
  seed("fuzz_attacks", cat({choice(1, -2, 300), word(1), choice(122, 0, 300), choice(2, 0, 4), word(162),
                            choice(static_cast<int>(dt6.size()), 0, 2000), dt6, bin}));
  seed("fuzz_attacks", cat({choice(1, -2, 300), word(1), choice(50, 0, 300), choice(0, 0, 4),
                            choice(static_cast<int>(dt6.size()), 0, 2000), dt6}));

  std::vector<int> item(ITEM_WORDS, 0);
  item[ITEM_NAME_LENGTH] = 1;
  item[1] = 'S';
  item[ITEM_EQUIP_SLOT] = 1;
  item[ITEM_WEAPON_PICTURE] = 7;
  Bytes itm = written(game_prefix + ".itm", [&](const std::string&) { saveitemdata(item, 1); });
  seed("fuzz_items", cat({choice(1, -2, 300), word(2), choice(ITEM_WORDS, 0, 120), itm}));

  std::vector<int> enemy(ENEMY_WORDS, 0);
  enemy[ENEMY_PICTURE_SIZE] = 2;
  enemy[ENEMY_STATS] = 50;
  enemy[ENEMY_ATTACKS] = 1;
  Bytes dt1 = written(game_prefix + ".dt1", [&](const std::string&) { saveenemydata(enemy, 1, false); });
  // The same enemy file goes in once with the flag byte 0 and once with 1.
  for (int copy = 0; copy < 2; ++copy)
    seed("fuzz_enemies",
         cat({choice(1, -2, 300), word(2), choice(ENEMY_WORDS, 0, 200), Bytes{static_cast<uint8_t>(copy)}, dt1}));
}

// A battle of fuzz_battle: a hero against two enemies of one record, hit with
// a plain attack and a cure, then fought with keys; the formation written byte
// by byte.
void battle_seeds() {
  // One byte, then 54 for each of four heroes: 12 stats written twice as words make 48, and six
  // attack bytes follow. That is 217 bytes without a length, so this layout must match what the
  // harness reads.
  Bytes party = {1};
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < 12; ++k) {
      Bytes stat = word(s == 0 ? 20 + k : 0);
      party.insert(party.end(), stat.begin(), stat.end());
      party.insert(party.end(), stat.begin(), stat.end());
    }
    // Attack numbers are shifted so that empty fits a byte: 13 stands for attack 0 and 12, one
    // less, for an empty slot.
    for (int j = 0; j < 6; ++j) party.push_back(static_cast<uint8_t>(j == 0 ? 13 : 12));  // attack 0, then empty
  }
  Bytes formation(80, 0);
  // Each enemy takes four words, 8 bytes, so the second one starts at byte 8. The values are small
  // enough to set just the low byte of each word.
  formation[0] = 1, formation[2] = 30, formation[4] = 60;  // enemy 0 (+ 1) at 30, 60
  formation[8] = 1, formation[10] = 80, formation[12] = 90;
  std::vector<int> enemy(ENEMY_WORDS, 0);
  enemy[ENEMY_STATS] = 25;
  enemy[ENEMY_STATS + 4] = 3;
  enemy[ENEMY_ATTACKS] = 1;
  enemy[56] = 7;  // gold
  Bytes dt1 = written(game_prefix + ".dt1", [&](const std::string&) { saveenemydata(enemy, 0, false); });
  gen[GEN_LAST_ATTACK] = 1;
  std::vector<int> attack(attack_array_size(), 0);
  attack[18] = 0;
  fuzz_clear(fuzz_working());
  saveattackdata(attack, 0);
  // The array used for attack 0 is changed and saved again as attack 1. The folder must not be
  // cleared between the two saves, since both records end up in the same files.
  attack[20] = 1;  // bit 0: cures
  attack[5] = 3;
  saveattackdata(attack, 1);
  Bytes dt6 = read_bytes(game_prefix + ".dt6"), bin = read_bytes(fuzz_working() + "/attack.bin");
  fuzz_clear(fuzz_working());
  gen[GEN_LAST_ATTACK] = 0;
  // A key a tick (Enter 1, Esc 2, Up 3, Down 4, Left 5, Right 6; 0 none):
  // striking, running away, and through the spell and item lists.
  const uint8_t menu_keys[] = {0, 0, 4, 1, 6, 1, 2, 4, 4, 1, 3, 1, 2};
  // The round brackets matter: flee is 60 ticks of key 2, Esc, while braces would make it the two
  // bytes 60 and 2.
  Bytes strike, flee(60, 2), menus;
  // Enter comes on ticks 3, 7, 11 and so on, 100 times in all, with three ticks without a key
  // before each.
  for (int t = 0; t < 400; ++t) strike.push_back(t % 4 == 3 ? 1 : 0);
  for (int t = 0; t < 300; ++t) menus.push_back(menu_keys[t % std::size(menu_keys)]);
  // Holds a reference to the keys, so the key lists must outlive the loop below, as these locals
  // do.
  struct Battle {
    int cap;
    const Bytes& keys;
  };
  // Four battles from the same party, enemies and attacks, differing in the cap and the keys. The
  // pieces of changing size carry a length each, and "attack.bin" comes last as the rest.
  for (const Battle& b : {Battle{0, strike}, Battle{999, strike}, Battle{0, flee}, Battle{0, menus}})
    seed("fuzz_battle", cat({word(5), choice(0, -1, 8), choice(1, -1, 7), word(b.cap), choice(0, -1, 2), party,
                             choice(80, 0, 240), formation, choice(static_cast<int>(dt1.size()), 0, 2560), dt1,
                             choice(static_cast<int>(dt6.size()), 0, 640), dt6,
                             choice(static_cast<int>(b.keys.size()), 0, 2000), b.keys, bin}));
}

// A game saved by our own writer (riding, with money, items and a hero), as
// version 3 and 2 in slots 0 and 1 of fuzz_saved_game; two shops of
// fuzz_shops, records written word by word.
void save_seeds() {
  party_slots[0] = 1;
  hero_names[0] = "Kaela";
  gold = 1234;
  add_items(2, 5);
  npc_instances[0].id = 1;
  vehicle_state.active = -1;
  vehicle_state.npc = 0;
  // 70000 does not fit 16 bits, so the saved global is right only if its upper half is kept as
  // well.
  script_globals[1500] = 70000;
  // save_sav_slot takes no path, so the target is set through this shared variable and cleared
  // again after the save.
  save_file = fuzz_working() + "/s.sav";
  Bytes sav = written(save_file, [](const std::string&) { save_sav_slot(0); });
  save_file.clear();
  game_state_reset_all();
  seed("fuzz_saved_game", cat({choice(0, 0, 1), word(0), sav}));
  // The first byte of the save is its version, so changing it turns the same game into the version
  // 2 seed without a second save.
  sav[0] = 2;
  seed("fuzz_saved_game", cat({choice(1, 0, 1), word(1 << 2), sav}));

  // Plain words without the header bsave_of puts in front, low byte first as in word.
  auto words_of = [](const std::vector<int>& words) {
    Bytes b;
    for (int w : words) b.insert(b.end(), {static_cast<uint8_t>(w & 255), static_cast<uint8_t>((w >> 8) & 255)});
    return b;
  };
  std::vector<int> sho(2 * SHOP_DEF_WORDS, 0);
  // Shop 0 stays all zeros and shop 1 is filled, so its words start one record in. The 4 is the
  // length of the name written after it.
  sho[SHOP_DEF_WORDS + 0] = 4;
  for (int k = 0; k < 4; ++k) sho[SHOP_DEF_WORDS + 1 + k] = "Shop"[k];
  sho[SHOP_DEF_WORDS + 16] = 2;
  sho[SHOP_DEF_WORDS + 17] = 0x0F;
  std::vector<int> stf(2 * SHOP_THINGS * SHOP_THING_WORDS, 0);
  for (int t = 0; t < 3; ++t) {
    // Things are stored shop by shop, so those of shop 1 start after the SHOP_THINGS records of
    // shop 0.
    int at = (SHOP_THINGS + t) * SHOP_THING_WORDS;
    stf[at + ShopThing::name_len] = 1;
    stf[at + ShopThing::name_chars] = 'A' + t;
    // Gives the three things the stocks -1, 0 and 1, so that a negative, an empty and a positive
    // stock are all there.
    stf[at + ShopThing::start_stock] = t - 1;
    stf[at + ShopThing::trade1_item] = t;
    stf[at + ShopThing::trade2_item] = 2;
  }
  // Sizes are in bytes, hence twice the word count. The two words are the 4 bytes that the seed
  // announces before them.
  Bytes binsize = words_of({162, 2 * SHOP_THING_WORDS});
  seed("fuzz_shops", cat({choice(1, -2, 101), choice(4, 0, 12), binsize, choice(2 * 2 * SHOP_DEF_WORDS, 0, 2047),
                          words_of(sho), words_of(stf)}));
}

void text_seeds() {
  Bytes stt(11 * 40, 0);
  const char* texts[] = {"Health", "Magic", "Strength"};
  for (int n = 0; n < 3; ++n) {
    // A record is 11 bytes: a length and up to 10 letters. A longer text would run into the next
    // record; "Strength" takes 8.
    stt[11 * n] = static_cast<uint8_t>(std::string(texts[n]).size());
    for (size_t i = 0; texts[n][i]; ++i) stt[11 * n + 1 + i] = static_cast<uint8_t>(texts[n][i]);
  }
  seed("fuzz_names", cat({choice(0, 0, 6), choice(1, -2, 600), choice(10, -1, 80), stt}));
  // In this file the length and each letter take a whole word, while the song name below has a
  // length word and then letters of one byte.
  Bytes tmn = cat({word(4), word('D'), word('o'), word('o'), word('r')});
  tmn.resize(42 * 3, 0);
  seed("fuzz_names", cat({choice(1, 0, 6), choice(2, -2, 600), choice(0, -1, 80), tmn}));
  Bytes names = cat({word(5), word('S'), word('l'), word('i'), word('m'), word('e')});
  names.resize(640, 0);
  seed("fuzz_names", cat({choice(2, 0, 6), choice(0, -2, 600), choice(0, -1, 80), choice(1, 0, 3), names}));
  Bytes song = cat({word(4), Bytes{'T', 'u', 'n', 'e'}});
  song.resize(64, 0);
  seed("fuzz_names", cat({choice(3, 0, 6), choice(0, -2, 600), choice(0, -1, 80), song}));
  Bytes lst = cat({word(7), word(4), Bytes{'m', 'a', 'i', 'n'}});
  lst.resize(40, 0);
  seed("fuzz_names", cat({choice(4, 0, 6), choice(7, -2, 600), choice(0, -1, 80), lst}));
  seed("fuzz_names", cat({choice(5, 0, 6), choice(0, -2, 600), choice(0, -1, 80), choice(1, -1, 3), lst}));
  Bytes title = cat({word(4), Bytes{'D', 'e', 'm', 'o'}});
  title.resize(40, 0);
  seed("fuzz_names", cat({choice(6, 0, 6), choice(0, -2, 600), choice(0, -1, 80), title}));

  // Must come before joyset_path is asked for below, so that the settings file lands in the folder
  // that written reads and clears.
  joyset_set_folder(fuzz_working());
  joystick_config[UPTHRESH] = -20;
  joystick_config[DOWNTHRESH] = 20;
  joystick_config[LEFTTHRESH] = -20;
  joystick_config[RIGHTTHRESH] = 20;
  joystick_config[USEBUTTON] = 2;
  joystick_config[MENUBUTTON] = 3;
  seed("fuzz_joyset", written(joyset_path(), [](const std::string&) { write_joyset(); }));

  auto args = [](std::initializer_list<const char*> list) {
    Bytes b;
    for (const char* a : list) {
      // A zero byte goes between arguments and not after the last, so the empty argument in the
      // last seed shows as two zeros in a row.
      if (!b.empty()) b.push_back(0);
      for (const char* c = a; *c; ++c) b.push_back(static_cast<uint8_t>(*c));
    }
    return b;
  };
  seed("fuzz_command_line", args({"-log", ".", "game.rpg"}));
  seed("fuzz_command_line", args({"--gfx", "px", "-z", "2", "-f", "errlvl", "3"}));
  seed("fuzz_command_line", args({"-w", "-s", "-b", "1", "-d", "32", "-help"}));
  // Ends with "-log" and no value after it, where the first seed gives it one.
  seed("fuzz_command_line", args({"-version", "", "/tmp/x.rpgdir", "-log"}));
}

void song_seeds() {
  // Songs written byte by byte: instruments, notes and delays, a counted jump,
  // a call with its return, and labels on several channels.
  Bytes magic = {'C', 'B', 'M', 'F'};
  Bytes organ(fm_program_patches[16], fm_program_patches[16] + FM_PATCH_BYTES);
  Bytes extra(fm_extra_patches[10], fm_extra_patches[10] + FM_PATCH_BYTES);
  seed("fuzz_bam", cat({magic, Bytes{48}, organ, Bytes{49}, extra, Bytes{16, 60, 17, 64, 140, 32, 33, 0, 0}}));
  seed("fuzz_bam", cat({magic, Bytes{80, 128, 16, 60, 131, 32, 96, 3, 0, 0}}));
  seed("fuzz_bam", cat({magic, Bytes{82, 128, 18, 64, 130, 34, 112, 81, 64, 98, 255, 128, 17, 50, 255, 33, 97, 1, 0, 0}}));
  // The shortest of the songs: the four letters and a single zero byte.
  seed("fuzz_bam", cat({magic, Bytes{0}}));
}

// Scripts of every kind of node, made by our assembler, behind the choices and
// length frames of fuzz_scripts: script 1 calls scripts 2 and 3 (by a trigger).
void script_seeds() {
  std::vector<AssembledFile> files;
  std::string error;
  // The values are picked for their edges: the for loop adds 1 to 5 into g0, and its continue sits
  // after the sum, so 3 still counts and g0 reaches 15. 2 to the power 31 is one more than a
  // signed 32-bit number holds, and -7 / 2 does not divide evenly.
  const char* source = R"((trigger 16384 first) (trigger 16385 unknown)
    (script 1 first :vars 2 (do
      (for l0 1 5 1 (do (inc g0 l0) (if (eq l0 3) (then (continue 1)) (else (set g1 (call second l0 2))))))
      (while (lt g2 4) (do (inc g2 1) (switch g2 1 (do (continue 1)) 2 (do (break 1)) (do))))
      (set g3 (land (power 2 31) (lor 0 (div -7 2))))
      (set g4 (call third "text"))
      (cmd 13 11 1)
      (exitreturn (random 1 6))))
    (script 2 second :args 2 :version 0 :header 8 (do (return (mod (mul l0 l1) (sub l1 1)))))
    (script 3 third :args 1 :ext hsx (do (exit)))
  )";
  // When the source does not assemble, the message is printed and no script seeds are made; main
  // goes on with the other kinds.
  if (!assemble_scripts(source, files, error)) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return;
  }
  // A name the assembler did not produce gives empty bytes, which then go into the seed as a file
  // of length 0.
  auto file = [&](const std::string& name) {
    for (const AssembledFile& f : files)
      if (f.name == name) return f.bytes;
    return Bytes{};
  };
  // The length takes two bytes, since 0..4095 has more than 256 values, and a file must not be
  // longer than that. "3.hsx" goes in without a length because it ends the input.
  auto framed = [](const Bytes& b) { return cat({choice(static_cast<int>(b.size()), 0, 4095), b}); };
  Bytes lookup = file("lookup1.bin");
  for (int id : {0, 1, 2}) {
    seed("fuzz_scripts", cat({choice(2, 1, 3), choice(id, 0, 3), word(0), framed(file("1.hsz")),
                              framed(file("2.hsz")), framed(lookup), file("3.hsx")}));
  }
}

// A document of every value kind with a shared name and 70 names (name
// indexes past 63), and a slice tree of every type with its properties.
void tree_seeds() {
  seed("fuzz_reload", written(fuzz_working() + "/d.reld", [](const std::string& p) {
    Document* doc = CreateDocument();
    Node* root = CreateNode(doc, "root");
    SetRootNode(doc, root);
    // Three nodes are named x, with a whole number, a fraction and a text, so one entry in the
    // name table serves all three. -40000 is too large for 16 bits.
    SetContentInt(AddChild(root, CreateNode(doc, "x")), -40000);
    SetContentFloat(AddChild(root, CreateNode(doc, "x")), 0.25);
    Node* kids = AddChild(root, CreateNode(doc, "children"));
    SetContentStr(AddChild(kids, CreateNode(doc, "x")), std::string(70, 't'));
    // The shift stays at 62 or below, so the sign bit is not touched: item 62 holds 2 to the power
    // 62 and item 63 starts again at 1.
    for (int i = 0; i < 70; ++i)
      SetContentInt(AddChild(kids, CreateNode(doc, "n" + std::to_string(i))), int64_t{1} << i % 63);
    SerializeBinFile(p, doc);
    FreeDocument(doc);
  }));
  seed("fuzz_slice_tree", written(fuzz_working() + "/t.reld", [](const std::string& p) {
    Slice* top = NewSliceByType(SL_CONTAINER, nullptr, 0);
    for (int type = SL_ROOT; type <= SL_GRID; ++type) {
      // A menu item is not made on its own: its turn makes a menu instead and puts the item inside
      // it. X and Clip are then set on that menu.
      Slice* s = NewSliceByType(type == SL_MENUITEM ? SL_MENU : type, top, 0);
      if (type == SL_MENUITEM) NewMenuItemSlice(s, nullptr);
      s->X = type;
      s->Clip = type % 2 ? -1 : 0;
    }
    // Relies on SL_GRID being the last type of the loop, which makes the last child the grid that
    // is resized to 2 by 3.
    Slice* g = LastChildSlice(top);
    ChangeGridSlice(g, 2, 3);
    NewSliceByType(SL_TEXT, g, 0);
    SliceSaveToFile(top, p);
    DeleteSlice(top);
  }));
}

// A version-0 package folder for the upgrade: general data, a text box, doors,
// a tile map and a formation, each lump its name's index and its bytes, 0xA5 between.
void upgrade_seeds() {
  // This local hides the shared gen array. The last two header bytes give the length 1000, low
  // byte first, which is why 1000 bytes are added after the 7 of the header.
  Bytes gen = {0xFD, 0x99, 0x99, 0, 0, 0xE8, 0x03};
  gen.resize(7 + 1000, 0);
  Bytes say(400, 1), dor = {0xFD, 0x99, 0x99, 0, 0, 0x10, 0}, tiles = {0xFD, 0x99, 0x99, 0, 0, 0, 0};
  dor.resize(7 + 16, 3);
  Bytes size = cat({word(4), word(2)});
  tiles.insert(tiles.end(), size.begin(), size.end());
  // Eight cells for the 4 by 2 size just written; the two must change together.
  tiles.insert(tiles.end(), 8, 158);
  // The first byte of a piece is its place in lump_names of the upgrade harness: 0 is "game.gen",
  // 1 "game.say", 2 "game.dor", 4 "game.t00" and 7 "game.for". Reordering that list means changing
  // these. No piece may hold the byte 0xA5, or it would be split there.
  Bytes pieces[] = {cat({Bytes{0}, gen}), cat({Bytes{1}, say}), cat({Bytes{2}, dor}), cat({Bytes{4}, tiles}),
                    cat({Bytes{7}, Bytes(80, 9)})};
  for (int folder = 0; folder < 2; ++folder) {
    Bytes input = {static_cast<uint8_t>(folder)};
    for (const Bytes& piece : pieces) {
      input.insert(input.end(), piece.begin(), piece.end());
      // Also put after the last piece; the harness skips an empty piece, so this does no harm.
      input.push_back(0xA5);
    }
    seed("fuzz_upgrade", input);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  out_root = argv[1];
  // Must come before the seed functions, which build their paths from the folders it sets. The
  // current folder stays as it was, so a relative corpus path still works.
  fuzz_setup();
  fuzz_graphics_start();
  lump_types_init();
  // The order of these calls decides the seed numbers. The functions share the game's global state
  // and the working folder, so each has to put back what a later one could pick up.
  lump_seeds();
  data_seeds();
  picture_seeds();
  map_seeds();
  map_state_seeds();
  text_seeds();
  game_record_seeds();
  song_seeds();
  script_seeds();
  tree_seeds();
  save_seeds();
  battle_seeds();
  upgrade_seeds();
  std::printf("%d seeds written to %s\n", seed_count, out_root.c_str());
  return 0;
}
