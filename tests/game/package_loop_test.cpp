/*
 * Opens small packages and checks the globals they fill, the order of the steps taken and what
 * happens when a lump is missing or broken. The tests built on quest() write it as a file or a
 * folder, or copy it with a lump replaced or left out, and pass it to open(), which leaves the
 * steps in trace. The others set working_folder and game_path by hand and call the functions that
 * read or copy single lumps.
 */
#include "game/package_loop.h"

#include <sys/stat.h>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/temp_folder.h"
#include "game/command_line.h"
#include "game/world/current_map.h"
#include "game/world/working_files.h"
#include "gfx/pages.h"
#include "data/documents.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/game/play_fixture.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/package_builder.h"

namespace {

class PackageLoopTest : public PackageOpenTest {
 protected:
  // A small package: prefix "quest", its font, general data, formation sets and strings.
  PackageBuilder quest() {
    PackageBuilder b;
    b.add_text("ARCHINYM.LMP", "QUEST\r\nlater lines\r\n");
    // The length, 5, is in the first byte and the text starts at the third; it comes back as the
    // window title "Quest".
    std::vector<uint8_t> browse(40, 0);
    browse[0] = 5;
    for (int i = 0; i < 5; ++i) browse[2 + i] = static_cast<uint8_t>("Quest"[i]);
    b.add("BROWSE.TXT", browse);
    b.add_bsave_words("QUEST.FNT", std::vector<int>(1024, 0x0101));
    std::vector<int> g(361, 0);
    g[GEN_START_MAP] = 3;
    // Stored one above the level it sets: 3 gives an error_suppression_level of 2, and the 1 in a
    // later test gives 0.
    g[GEN_ERROR_LEVEL] = 3;
    g[GEN_FORMAT_VERSION] = 10;  // nothing to upgrade
    b.add_gen("QUEST", g);
    // The first words of the three records end up in zone_rate_table[0] to [2] as 7, 0 and 12; the
    // entry after the last record stays 0.
    b.add_records("QUEST.EFS", {{7}, {0}, {12}}, 25);
    // One string of 11 bytes: its length, 2, then room for 10 characters, so global string 0 reads
    // "Hi".
    std::vector<uint8_t> stt(11, 0);
    stt[0] = 2;
    stt[1] = 'H';
    stt[2] = 'i';
    b.add("QUEST.STT", stt);
    return b;
  }
};

// The trace must match as a whole, so a step added, dropped or moved while opening shows here. The
// checks after it follow the values of quest() to the globals they end in.
TEST_F(PackageLoopTest, OpensAPackageInOrder) {
  quest().write_rpg(dir.file("quest.rpg"));
  open(dir.file("quest.rpg"));
  const std::vector<std::string> want = {
      "prepare", "choose package", "loading notice", "unlump_all", "read_archinym", "loadbsave font",
      "load_general_data", "upgrade_package", "warn_package_version", "load_zone_rates", "load_global_strings",
      "killscripts_and_cache", "SetupGameSlices"};
  EXPECT_EQ(trace, want);
  // The lumps are unpacked under the temporary folder, while the save file and the current folder
  // stay with quest.rpg.
  EXPECT_EQ(working_folder, dir.file("tmp/playing.tmp"));
  EXPECT_EQ(game_prefix, dir.file("tmp/playing.tmp/quest"));
  EXPECT_EQ(save_file, dir.file("quest.sav"));
  EXPECT_EQ(plat_current_folder(), dir.path());
  EXPECT_TRUE(package_given);
  EXPECT_EQ(gen[GEN_START_MAP], 3);
  EXPECT_EQ(font_data[0], 0x0101);
  EXPECT_EQ(current_map.zone_rate_table[0], 7);
  EXPECT_EQ(current_map.zone_rate_table[2], 12);
  EXPECT_EQ(current_map.zone_rate_table[3], 0);
  EXPECT_EQ(read_global_string(0, "", 10), "Hi");
  EXPECT_EQ(error_suppression_level, 2) << "gen 86 - 1";
  EXPECT_EQ(window_title(), "Quest");
  EXPECT_EQ(current_script_index, -1);
  // The loading notice was shown before anything was unpacked.
  ASSERT_FALSE(test_backend.pages.empty());
}

// A level set by a package lasts until the next package opens, but one set before the run stays.
// In the first run the level goes from 0 to 2 and then to 0, the second package's own. The next
// open() with first left true starts a new run, which notes the 4 and keeps it through both
// packages.
TEST_F(PackageLoopTest, OnlyTheErrlvlOptionOutlastsAPackage) {
  quest().write_rpg(dir.file("quest.rpg"));
  error_suppression_level = 0;
  open(dir.file("quest.rpg"));
  EXPECT_EQ(error_suppression_level, 2);
  PackageBuilder other = quest();
  std::vector<int> g(361, 0);
  g[GEN_ERROR_LEVEL] = 1;
  g[GEN_FORMAT_VERSION] = 10;
  PackageBuilder second;
  // The old general data is left out so that the new package does not hold two lumps of that name.
  for (const auto& [name, data] : other.lumps())
    if (plat_lower(name) != "quest.gen") second.add(name, data);
  second.add_gen("QUEST", g);
  second.write_rpg(dir.file("second.rpg"));
  open(dir.file("second.rpg"), false);
  EXPECT_EQ(error_suppression_level, 0) << "the first package's level does not stick";

  error_suppression_level = 4;  // as the "errlvl" option leaves it
  open(dir.file("quest.rpg"));
  open(dir.file("second.rpg"), false);
  EXPECT_EQ(error_suppression_level, 4);
}

// The lumps are used where they lie, so the working folder is the package itself and no unpacking
// step may appear in the trace.
TEST_F(PackageLoopTest, FolderPackageIsPlayedInPlace) {
  quest().write_rpgdir(dir.file("quest.rpgdir"));
  open(dir.file("quest.rpgdir"));
  EXPECT_EQ(working_folder, dir.file("quest.rpgdir"));
  EXPECT_TRUE(package_is_folder);
  EXPECT_EQ(game_prefix, dir.file("quest.rpgdir/quest"));
  EXPECT_EQ(gen[GEN_START_MAP], 3) << "mixed-case lump files are found";
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "unlump_all"), 0);
}

// Each case writes its own broken.rpg from quest(); a lump is left out by copying the others to a
// new builder. open() comes back from the fatal-error screen because the fixture's key hook
// answers it at once.
TEST_F(PackageLoopTest, MissingOrBrokenPartsGoToTheFatalErrorScreen) {
  struct Case {
    const char* name;
    void (*make)(PackageBuilder& b, const std::string& path);
    const char* message;
  } cases[] = {
      {"no general data",
       [](PackageBuilder& b, const std::string& path) {
         PackageBuilder c;
         for (const auto& [n, d] : b.lumps())
           if (plat_lower(n) != "quest.gen") c.add(n, d);
         c.write_rpg(path);
       },
       "fatal error:general data missing from "},
      {"no font",
       [](PackageBuilder& b, const std::string& path) {
         PackageBuilder c;
         for (const auto& [n, d] : b.lumps())
           if (n != "QUEST.FNT") c.add(n, d);
         c.write_rpg(path);
       },
       "fatal error:font missing from "},
      {"cut short",
       [](PackageBuilder& b, const std::string& path) {
         std::vector<uint8_t> bytes = b.archive_bytes();
         // All before these bytes is a whole package, so the error comes from them alone: good
         // lumps at the start do not save an archive whose end cannot be unpacked.
         bytes.insert(bytes.end(), {'B', 'A', 'D', '/', 'N', 0, 0, 0, 0, 1, 'x'});
         write_file(path, bytes);
       },
       "fatal error:could not unpack "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackageBuilder b = quest();
    c.make(b, dir.file("broken.rpg"));
    LogCapture log;
    open(dir.file("broken.rpg"));
    EXPECT_TRUE(log.contains(c.message));
  }
}

// A first line that is a plain name becomes the prefix in lower case. Otherwise the package's file
// name serves, also in lower case and without its last extension only: My.Game.RPG gives
// "my.game". The limit on characters is for the line, so the dot in that name may stay.
TEST_F(PlayTest, ArchinymGivesAPlainPrefixOrThePackageName) {
  plat_makedir(dir.file("work"));
  working_folder = dir.file("work");
  game_path = dir.file("My.Game.RPG");
  struct Case {
    const char* first_line;
    const char* prefix;
  } cases[] = {
      {"abcdefgh\r\n", "abcdefgh"},      // 8 characters are used
      {"abcdefghi\r\n", "my.game"},      // 9 are not
      {"\r\nsecond\r\n", "my.game"},     // an empty line names no file
      {"../x\r\n", "my.game"},           // nor a way out of the working folder
      {"a/b\n", "my.game"},
      {"a.b\r\n", "my.game"},          // letters, digits, "_" and "-" only
      {"a_b-9\r\n", "a_b-9"},
      {"DEMO", "demo"},
  };
  for (const Case& c : cases) {
    write_text_file(dir.file("work/archinym.lmp"), c.first_line);
    EXPECT_EQ(read_archinym(), c.prefix) << c.first_line;
    EXPECT_EQ(game_prefix, dir.file(std::string("work/") + c.prefix));
  }
  // With no archinym.lmp at all, the package's name serves too.
  plat_remove_file(dir.file("work/archinym.lmp"));
  EXPECT_EQ(read_archinym(), "my.game");
}

// Bytes this process has read from files so far.
long long bytes_read_so_far() {
  // On Linux "rchar:" counts the bytes that read calls returned, even when they came from the
  // cache. The number starts 6 characters on, after the label; -1 means that there is no such
  // count.
  std::string io = read_text_file("/proc/self/io");
  size_t at = io.find("rchar:");
  return at == std::string::npos ? -1 : std::stoll(io.substr(at + 6));
}

// A prefix has at most 8 characters, so the first few bytes settle the answer: a ninth before the
// line's end already means "quest". Reading the 16 MB file whole would go far past the 64 KB
// allowed, which leaves room for buffers and for reading the counter itself.
TEST_F(PlayTest, ArchinymIsReadOnlyAsFarAsThePrefixCanReach) {
  plat_makedir(dir.file("work"));
  working_folder = dir.file("work");
  game_path = dir.file("quest.rpgdir");
  const std::string huge(16 << 20, 'a');  // no line feed anywhere
  struct Case {
    std::string bytes;
    const char* prefix;
  } cases[] = {
      {huge, "quest"},
      {"abcdefgh" + huge, "quest"},
      {"abcdefgh\r\n" + huge, "abcdefgh"},
      {"abcdefgh", "abcdefgh"},  // the whole file is the line
      {"abcdefgh\r", "abcdefgh"},
      {"abcdefghi", "quest"},
  };
  for (const Case& c : cases) {
    write_text_file(dir.file("work/archinym.lmp"), c.bytes);
    long long before = bytes_read_so_far();
    EXPECT_EQ(read_archinym(), c.prefix) << c.bytes.substr(0, 12);
    // Without the counter only the prefix is checked.
    if (before >= 0) {
      EXPECT_LT(bytes_read_so_far() - before, 64 * 1024) << c.bytes.substr(0, 12);
    }
  }
}

// Opening a FIFO for reading normally blocks until something opens it for writing, so a plain open
// here could hang the game. Both must count as missing: the prefix falls back to the package's
// name, and no dt1.tmp is made.
TEST_F(PlayTest, FifosInTheWorkingFolderAreNoFiles) {
  plat_makedir(dir.file("work"));
  plat_makedir(dir.file("tmp"));
  working_folder = dir.file("work");
  temp_folder = dir.file("tmp") + "/";
  game_path = dir.file("quest.rpgdir");
  ASSERT_EQ(mkfifo(dir.file("work/archinym.lmp").c_str(), 0600), 0);
  std::string prefix;
  EXPECT_TRUE(ends_without_waiting_on(dir.file("work/archinym.lmp"), [&] { prefix = read_archinym(); }));
  EXPECT_EQ(prefix, "quest");
  ASSERT_EQ(mkfifo(dir.file("work/quest.dt1").c_str(), 0600), 0);
  EXPECT_TRUE(ends_without_waiting_on(dir.file("work/quest.dt1"), [] { copy_enemy_formation_tmp(); }));
  EXPECT_FALSE(file_present(dir.file("tmp/dt1.tmp")));
  temp_folder.clear();
}

}  // namespace
