// The upgrade of a version-0 package folder, as start-up runs it: the steps it
// reports in order, the lumps and general data it leaves, and a folder played
// in place that gets only its changed lumps, each replaced whole; a second
// opening reports and writes nothing.
#include "package/upgrade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/temp_folder.h"
#include "package/format_steps.h"
#include "package/new_lumps.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/old_package.h"
#include "tests/support/test_support.h"

namespace {

int word_at(const std::vector<uint8_t>& bytes, size_t byte) {
  return static_cast<int16_t>(bytes.at(byte) | (bytes.at(byte + 1) << 8));
}

std::vector<std::string> rpgfix_lines(const LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines())
    if (line.rfind("rpgfix:", 0) == 0) out.push_back(line.substr(7));
  return out;
}

struct FileState {
  PlatFileId id;
  long long mtime_ns = 0;
  std::vector<uint8_t> bytes;
  // The same file, not written since.
  bool operator==(const FileState& o) const { return id == o.id && mtime_ns == o.mtime_ns; }
};

long long mtime_ns(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return -1;
  return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

class UpgradeTest : public TempDirTest {
 protected:
  // A package folder played in place, opened as start-up does up to the upgrade.
  void open_folder(const std::string& folder, const std::string& prefix) {
    working_folder = folder;
    game_prefix = plat_path_join(folder, prefix);
    package_is_folder = true;
    temp_folder = dir.file("tmp") + "/";
    plat_makedir(dir.file("tmp"));
    for (int& g : gen) g = 0;
    ASSERT_TRUE(gen_read_file(game_lump(".gen")));
  }
  // The folder's files, each first dated back a day so that a write shows.
  std::map<std::string, FileState> snapshot(const std::string& folder) {
    std::map<std::string, FileState> files;
    for (const std::string& name : names_in_folder(folder)) {
      std::string path = plat_path_join(folder, name);
      const struct timespec day_ago[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
      utimensat(AT_FDCWD, path.c_str(), day_ago, 0);
      files[name] = {plat_file_id(path), mtime_ns(path), read_file(path)};
    }
    return files;
  }
  std::string folder() { return dir.file("old.rpgdir"); }
  std::vector<uint8_t> lump(const std::string& name) { return read_file(plat_path_join(folder(), name)); }
  int font[1024] = {};
  TestGraphics graphics;
};

TEST_F(UpgradeTest, VersionZeroFolderIsUpgradedStepByStepAndOnlyOnce) {
  old_package_builder("old", 1, true).write_rpgdir(folder());
  open_folder(folder(), "old");
  auto before = snapshot(folder());
  LogCapture log;
  upgrade_package(font);
  const std::vector<std::string> want = {
      "Auto-Updating obsolete RPG file",
      "Ancient Pre-1999 format (1)",
      "Flushing New Text Data...",
      "June 18 1999 format (2)",
      "Updating Door Format...",
      "Enforcing default font",
      "rpgfix:Making AniMaptiles Backward Compatible",
      " map 0",
      "July 8 1999 format (3)",
      "Put record count defaults in GEN...",
      "Sept 15 2000 format (4)",
      "Clearing New Attack Bitsets...",
      "March 31 2001 format (5)",
      "Upgrading 16-color Palette Format...",
      "Last used palette is 2",
      "Thistlewood format (6)",
      "Bumping RPG format version number from 6 to 10",
      "add vehicle data",
      "Init extended attack data...",
      "Re-init recycled enemy data...",
      "Upgrading Song Name format...",
      "Upgrading Master Palette format...",
      "old.stf record size = 84",
      "sfxdata.bin record size = 34",
      "old.map record size = 64",
      "menus.bin record size = 48",
      "menuitem.bin record size = 64",
      "Creating default menu file...",
      "uicolors.bin record size = 126",
      "old.say record size = 412",
      "Adding default UI colors...",
      "Zero new ammunition data...",
      "Reset hero hand points...",
      "Target disabling old stun attacks...",
      "Initializing default enemy fade...",
      "Initializing default enemy fade (per enemy)...",
      "Enabling Simulate pushable NPC bug bitset...",
      "Store max item number in GEN...",
      "Disable redundant blank door links...",
      "Set default soundeffects...",
      "Initialize extended NPC data...",
      "Initialize hero portrait data...",
      "Initialize text box portrait data...",
      "Initialize damage display time/distance data...",
      "Adjusting record count for Tilesets lump, 15 -> 1 (-14)",
      "Adjusting record count for Battle Formations lump, 1001 -> 2 (-999)",
      "Adjusting record count for 16-color Palettes lump, 100 -> 3 (-97)",
      "Adjusting record count for Text Boxes lump, 1000 -> 2 (-998)",
  };
  EXPECT_EQ(rpgfix_lines(log), want);

  // The general data, in memory and in the lump, with the word it does not know kept.
  std::vector<uint8_t> g = lump("old.gen");
  ASSERT_GE(g.size(), 7u + 1000u);
  auto gen_word = [&](int w) { return word_at(g, 7 + 2 * w); };
  const std::pair<int, int> words[] = {
      {95, 10}, {33, 0}, {37, 1}, {38, 2}, {39, 1}, {55, 2}, {172, 1}, {78, 0}, {86, 5}, {82, 254},
      {101, 1 << 11 | 1 << 12}, {177, 1}, {179, 3}, {180, 4}, {185, 4}, {186, 7}, {187, 14}, {5, 256},
      {26, 40}, {400, 1234}};
  for (auto [w, v] : words) {
    EXPECT_EQ(gen_word(w), v) << "word " << w;
    if (w <= GEN_LAST) {
      EXPECT_EQ(gen[w], v) << "gen[" << w << "]";
    }
  }

  // Text boxes: 412 bytes each, the fields of format 0's lack cleared, the rest kept.
  std::vector<uint8_t> say = lump("old.say");
  ASSERT_EQ(say.size(), 2u * 412);
  for (int n = 0; n < 2; ++n) {
    size_t r = 412u * n;
    EXPECT_EQ(say[r + 2], '0' + n);
    EXPECT_EQ(say[r + 305], 9) << "condition 0 kept";
    for (int k = 13; k <= 18; ++k) EXPECT_EQ(word_at(say, r + 305 + 2 * k), 0) << "condition " << k;
    EXPECT_EQ(say[r + 348], 0xF0);
    EXPECT_EQ(say[r + 349], 0);
    EXPECT_EQ(say[r + 381], 0);
    for (int w : {182, 191, 192, 199}) EXPECT_EQ(word_at(say, r + 2 * w), 0) << "word " << w;
    EXPECT_EQ(word_at(say, r + 2 * 202), -1) << "portrait palette";
    EXPECT_EQ(say[r + 400], 0);
  }

  // Doors: one 600-byte record per map of the old lump.
  std::vector<uint8_t> dox = lump("old.dox");
  ASSERT_EQ(dox.size(), 20u * 600);
  EXPECT_EQ(word_at(dox, 0), 3);
  EXPECT_EQ(word_at(dox, 200), 5);
  EXPECT_EQ(word_at(dox, 400), 1);
  EXPECT_EQ(word_at(dox, 600), 7);

  // The first layer's tile 158 is 206, the second layer keeps its 158s.
  std::vector<uint8_t> t = lump("old.t00");
  const int cells = old_package::MAP_W * old_package::MAP_H;
  ASSERT_EQ(t.size(), 11u + 2 * cells);
  EXPECT_EQ(t[11 + old_package::TILE_158_COLUMN], 206);
  EXPECT_EQ(t[11 + 1], 1);
  EXPECT_EQ(t[11 + cells + (old_package::MAP_H - 1) * old_package::MAP_W], 158);

  // 16-colour palettes: the header, then palettes 0 to 2.
  std::vector<uint8_t> pal = lump("old.pal");
  ASSERT_EQ(pal.size(), 16u + 3 * 16);
  EXPECT_EQ(word_at(pal, 0), 4444);
  EXPECT_EQ(word_at(pal, 2), 2);
  EXPECT_EQ(word_at(pal, 16), 1);
  EXPECT_EQ(word_at(pal, 16 + 2 * 17), 16 * 2 + 1 + 1);

  std::vector<uint8_t> stf = lump("old.stf");
  ASSERT_EQ(stf.size(), 3u * 84);
  EXPECT_EQ(stf[84 + 63], 128);
  EXPECT_EQ(stf[84 + 64], 0);

  std::vector<uint8_t> forms = lump("old.for");
  EXPECT_EQ(word_at(forms, 80), 2);
  EXPECT_EQ(word_at(forms, 80 + 68), 0);

  std::vector<uint8_t> dt6 = lump("old.dt6");
  EXPECT_EQ(word_at(dt6, 36), 1) << "attack 0: bit 60 was set";
  EXPECT_EQ(word_at(dt6, 46), 0) << "and is cleared";
  EXPECT_EQ(word_at(dt6, 80 + 36), 0);
  EXPECT_EQ(word_at(dt6, 80 + 40), 1 << 5) << "bit 2 cleared, bit 5 kept";
  EXPECT_EQ(word_at(dt6, 80 + 42), 0);
  EXPECT_EQ(lump("attack.bin"), std::vector<uint8_t>(2 * 162, 0));

  // Door links: link 4, a blank second link from door 0, is disabled.
  std::vector<uint8_t> links = lump("old.d00");
  EXPECT_EQ(word_at(links, 7 + 0), 0);
  EXPECT_EQ(word_at(links, 7 + 8), -1);
  EXPECT_EQ(word_at(links, 7 + 14), 0);

  std::vector<uint8_t> songs = lump("songdata.bin");
  ASSERT_EQ(songs.size(), 64u);
  EXPECT_EQ(word_at(songs, 32), 6);
  EXPECT_EQ(songs[34], 'B');
  EXPECT_EQ(lump("old.veh").size(), 240u) << "three vehicles from the default data";
  EXPECT_EQ(lump("uicolors.bin").size(), 126u);
  std::vector<uint8_t> sizes = lump("binsize.bin");
  ASSERT_EQ(sizes.size(), 18u);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(word_at(sizes, 2 * k), (std::vector<int>{162, 84, 32, 34, 64, 48, 64, 126, 412})[k]);

  // Played in place: a changed lump is a new file under its name (written whole,
  // renamed into place), an unchanged one is the same file; nothing is left beside them.
  std::map<std::string, FileState> after;
  for (const std::string& name : names_in_folder(folder())) {
    std::string path = plat_path_join(folder(), name);
    after[name] = {plat_file_id(path), mtime_ns(path), read_file(path)};
  }
  for (const auto& [name, was] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    if (after[name].bytes == was.bytes)
      EXPECT_TRUE(after[name] == was) << name << " was written though it did not change";
    else
      EXPECT_NE(after[name].id, was.id) << name << " was changed in place";
  }
  EXPECT_EQ(after["old.til"].id, before["old.til"].id);
  EXPECT_NE(after["old.gen"].id, before["old.gen"].id);
  for (const auto& [name, state] : after) EXPECT_EQ(name.find("upgrade"), std::string::npos) << name;
  EXPECT_TRUE(names_in_folder(dir.file("tmp")).empty());

  // The second opening: nothing to report and nothing written.
  after = snapshot(folder());
  open_folder(folder(), "old");
  log.clear();
  upgrade_package(font);
  EXPECT_EQ(rpgfix_lines(log), std::vector<std::string>{});
  std::vector<std::string> names = names_in_folder(folder());
  ASSERT_EQ(names.size(), after.size());
  for (const auto& [name, was] : after) {
    std::string path = plat_path_join(folder(), name);
    EXPECT_TRUE((FileState{plat_file_id(path), mtime_ns(path), {}} == was)) << name << " was written";
  }
}

// The ".gen" lump keeps the words past those this player knows, whatever the version.
TEST_F(UpgradeTest, GeneralDataKeepsWordsItDoesNotKnow) {
  for (int version : {6, 10, 11}) {
    SCOPED_TRACE(version);
    std::string f = dir.file("v" + std::to_string(version));
    plat_makedir(f);
    std::vector<int> words(600, 0);
    words[95] = version;
    words[361] = -7;
    words[400] = 1234;
    words[599] = 5;
    write_file(plat_path_join(f, "new.gen"), bsave_words(words));
    open_folder(f, "new");
    upgrade_package(font);
    std::vector<uint8_t> g = read_file(plat_path_join(f, "new.gen"));
    ASSERT_EQ(g.size(), 7u + 1200u);
    EXPECT_EQ(word_at(g, 7 + 2 * 95), version < 10 ? 10 : version);
    EXPECT_EQ(word_at(g, 7 + 2 * 361), -7);
    EXPECT_EQ(word_at(g, 7 + 2 * 400), 1234);
    EXPECT_EQ(word_at(g, 7 + 2 * 599), 5);
  }
}

// Without an old door lump the new door records are zero, whatever the shared
// record buffer held before.
TEST_F(UpgradeTest, DoorStepWithoutOldDoorsWritesZeroRecords) {
  working_folder = dir.path();
  game_prefix = dir.file("game");
  for (int& v : record_buffer) v = 0x5555;
  gen[GEN_FORMAT_VERSION] = 1;
  format_step_1_to_2(font);
  EXPECT_EQ(read_file(dir.file("game.dox")), std::vector<uint8_t>(20 * 600, 0));
  EXPECT_EQ(gen[GEN_FORMAT_VERSION], 2);
}

// Text-box records smaller than the fields the format-0 step clears: only what
// the records hold is touched (the sanitized build sees any write past them).
TEST_F(UpgradeTest, TextBoxStepKeepsToTheRecordSizeThePackageGives) {
  working_folder = dir.path();
  game_prefix = dir.file("game");
  setbinsize(BINSIZE_SAY, 10);
  write_file(dir.file("game.say"), std::vector<uint8_t>(30, 0xFF));
  format_step_0_to_1();
  EXPECT_EQ(read_file(dir.file("game.say")), std::vector<uint8_t>(30, 0xFF));
}

// A package folder that cannot be written is reported and left as it is.
// The last song: a name, the old song lump "<prefix>.<n>" (its exact name) or
// "song<n>.mid" (in any case); folders and lumps of other names do not count.
TEST_F(UpgradeTest, LastNamedSongFromNamesAndFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in the package folder
    int named;                       // a song with a name, or 0
    int last;
  };
  const Case cases[] = {
      {"nothing", {"old.gen"}, 0, -1},
      {"a MIDI file in another case", {"SONG7.MID", "old.gen"}, 0, 7},
      {"the old lump", {"song7.mid", "old.12"}, 0, 12},
      {"the old lump in another case is not it", {"song7.mid", "OLD.30"}, 0, 7},
      {"a name above the files", {"old.12"}, 40, 40},
      {"a folder is no file", {"song50.mid/", "old.3"}, 0, 3},
      {"song 0 and other lumps never count", {"song0.mid", "old.100", "other.9", "song99.midi"}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir package;
    for (const std::string& f : c.files) {
      if (f.back() == '/')
        plat_makedir(package.file(f.substr(0, f.size() - 1)));
      else
        write_file(package.file(f), {1});
    }
    working_folder = package.path();
    game_prefix = package.file("old");
    std::string names[100];
    if (c.named) names[c.named] = "Tune";
    EXPECT_EQ(last_named_song(names), c.last);
  }
  std::string names[100];
  // A prefix in capitals, and one outside the working folder (its old lumps are looked up there).
  TempDir other;
  write_file(other.file("Game.5"), {1});
  working_folder = other.path();
  game_prefix = other.file("Game");
  EXPECT_EQ(last_named_song(names), 5);
  working_folder = dir.path();
  EXPECT_EQ(last_named_song(names), 5);
}

// The listings the upgrade keeps end with it: a file made by anyone after it is found.
TEST_F(UpgradeTest, LookupsAfterTheUpgradeSeeFilesMadeSince) {
  old_package_builder("old", 1, true).write_rpgdir(folder());
  open_folder(folder(), "old");
  upgrade_package(font);
  EXPECT_EQ(plat_find_case_insensitive(folder(), "late.hsp"), plat_path_join(folder(), "late.hsp"));
  write_text_file(plat_path_join(folder(), "LATE.HSP"), "x");
  EXPECT_EQ(plat_find_case_insensitive(folder(), "late.hsp"), plat_path_join(folder(), "LATE.HSP"));
}

TEST_F(UpgradeTest, UnwritableFolderIsLeftAlone) {
  old_package_builder("old", 1, true).write_rpgdir(folder());
  open_folder(folder(), "old");
  auto before = snapshot(folder());
  chmod(dir.path().c_str(), 0755);
  chmod(folder().c_str(), 0555);
  pid_t pid = fork();
  if (pid == 0) {
    // Permissions bind root only once it is somebody else.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    LogCapture log;
    upgrade_package(font);
    bool said = rpgfix_lines(log) == std::vector<std::string>{"Auto-Updating obsolete RPG file",
                                                             folder() + " not writable",
                                                             "Making no attempt to upgrade"};
    _exit(said && gen[GEN_FORMAT_VERSION] == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  chmod(folder().c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  auto after = snapshot(folder());
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, was] : before) EXPECT_EQ(after[name].bytes, was.bytes) << name;
}

}  // namespace
