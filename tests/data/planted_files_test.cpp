// Entries a package folder can carry in place of its files: a FIFO or a device
// where a lump, the archive or a working file is looked for, and links that
// point out of the folder where something is written.
#include <sys/stat.h>
#include <unistd.h>

#include "data/binsize.h"
#include "data/bsave.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/general_data.h"
#include "data/lumps.h"
#include "data/map_file_io.h"
#include "data/records.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "data/game_paths.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Works in three folders: "pkg" gets the planted entries, "out" receives results, and "src" holds
// regular input files such as lists. The folder settings and the debug log outlive a test, so the
// destructor resets them for the next one.
class PlantedFiles : public TempDirTest {
 protected:
  PlantedFiles() {
    plat_makedir("pkg");
    plat_makedir("out");
    plat_makedir("src");
    lump_types_init();
  }
  ~PlantedFiles() override {
    working_folder.clear();
    log_folder.clear();
    end_debug_log();
  }
  LogCapture log;
};

struct PlantedCase {
  const char* what;
  const char* name;               // the entry in "pkg"
  std::function<bool()> refused;  // true when the entry was treated as no file
};

// How the entry is planted: a FIFO nobody writes to, or a link to a device.
struct Planting {
  const char* what;
  bool (*plant)(const std::string& path);
};

}  // namespace

// Opening a FIFO for reading or for writing alone blocks until someone opens the other end, so a
// plain open would hang the whole run. A device opens at once and has to be told apart by its
// type. Each case therefore runs once with each planting.
TEST_F(PlantedFiles, FifosAndDevicesAreRefusedWithoutWaiting) {
  std::vector<PlantedCase> cases = {
      {"read open", "f.bin", [] { FileHandle f("pkg/f.bin", FILE_READ); return f.result() == FILE_CANNOT_OPEN; }},
      {"write open", "f.bin", [] { return !FileHandle("pkg/f.bin", FILE_WRITE).is_open(); }},
      {"read-write open", "f.bin", [] { return !FileHandle("pkg/f.bin", FILE_READWRITE).is_open(); }},
      {"file_readable", "f.bin", [] { return file_readable("pkg/f.bin") == 0; }},
      {"the archive", "game.rpg", [] { return unlump_all("pkg/game.rpg", "out") == UNLUMP_UNREADABLE; }},
      {"a lump of a package folder", "a.gen",
       [this] {
         // Indexing still finds the entry; it is the open that yields nothing, so the read gets 0
         // bytes and logs that the lump is not open. The lump is closed before its index is
         // destroyed, and lumpindex_destroy leaves the index object itself to delete.
         LumpIndex* index = indexlumpfolder("pkg");
         Lump* lump = lumpindex_find(*index, "a.gen");
         char buf[4];
         lump_open(lump);
         int64_t got = lump_read(lump, 0, buf, 4);
         lump_close(lump);
         lumpindex_destroy(*index);
         delete index;
         return got == 0 && log.contains("open FileLump before read");
       }},
      {"a lump copied out of a package folder", "a.gen",
       [] { return extract_package_lump("pkg", "a.gen", "out", false) == UNLUMP_OK && !file_present("out/a.gen"); }},
      {"general data", "game.gen", [] { return !gen_read_file("pkg/game.gen"); }},
      {"the record sizes", "binsize.bin",
       [] {
         // getbinsize looks for binsize.bin in working_folder, which the loop below clears again
         // after the case.
         working_folder = "pkg";
         return getbinsize(1) == binsize_default(1);
       }},
      {"a list to lump", "list.txt", [] { return !lumpfiles("pkg/list.txt", "out/new.rpg", "pkg"); }},
      {"a file to lump", "a.gen",
       [] {
         // The list is a regular file and only the file it names is planted. lumpfiles still
         // succeeds but leaves that file out, so the archive comes out empty.
         write_text_file("src/list.txt", "a.gen\r\n");
         return lumpfiles("src/list.txt", "out/new.rpg", "pkg") && read_file("out/new.rpg").empty();
       }},
      {"the debug log", "g_debug.txt",
       [] {
         log_folder = "pkg";
         debug_minor("a line");
         log_folder.clear();
         // There is no result to look at: the case passes when debug_minor returns at all.
         return true;
       }},
      {"the log archive", "g_debug_archive.txt",
       [] {
         write_text_file("pkg/g_debug.txt", "last run\r\n");
         log_folder = "pkg";
         archive_debug_log();
         log_folder.clear();
         // An archive that cannot be written must not cost the old log, so its text has to be
         // unchanged.
         bool log_kept = read_text_file("pkg/g_debug.txt") == "last run\r\n";
         // The loop removes only the planted entry. A g_debug.txt left here would make the next
         // planting under that name fail, since neither mkfifo nor symlink replaces an existing
         // file.
         plat_remove_file("pkg/g_debug.txt");
         return log_kept;
       }},
  };
  const Planting plantings[] = {
      {"FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
      {"device", [](const std::string& p) { return symlink("/dev/null", p.c_str()) == 0; }},
  };
  for (const Planting& planting : plantings) {
    for (const PlantedCase& c : cases) {
      SCOPED_TRACE(std::string(planting.what) + " as " + c.what);
      std::string path = std::string("pkg/") + c.name;
      ASSERT_TRUE(planting.plant(path));
      // The log is shared by all the rounds, so a message from an earlier one could otherwise
      // satisfy this case.
      log.clear();
      bool refused = false;
      EXPECT_TRUE(ends_without_waiting_on(path, [&] { refused = c.refused(); })) << "waited on it";
      EXPECT_TRUE(refused);
      plat_remove_file(path);
      // Results go too, because some cases judge by whether an output file exists or is empty.
      plat_remove_file("out/a.gen");
      plat_remove_file("out/new.rpg");
      working_folder.clear();
    }
  }
}

// Each writer meets a link to an existing file, whose text must stay, and a dangling link, whose
// target must not appear, since creating a file through such a link creates the target. Whether
// the writer refuses the link or puts its own file in its place is left open.
TEST_F(PlantedFiles, WritesNeverFollowALinkOutOfTheFolder) {
  struct WriteCase {
    const char* what;
    const char* name;  // the link in "pkg"
    std::function<void(const std::string& path)> write;
  };
  const int words[4] = {0x4241, 0x4443, 0x4645, 0x4847};
  std::vector<WriteCase> cases = {
      {"write open", "f.bin", [](const std::string& p) { FileHandle(p, FILE_WRITE).write("x", 1); }},
      {"read-write open", "f.bin", [](const std::string& p) {
         FileHandle f(p, FILE_READWRITE);
         writebyte(f, 'x', 1);
       }},
      {"file_writable", "f.bin", [](const std::string& p) { file_writable(p); }},
      {"writewordtofile", "f.bin", [](const std::string& p) { writewordtofile(p, 1, 0x4142); }},
      {"touchfile", "f.bin", [](const std::string& p) { touchfile(p); }},
      {"savebsave", "f.bin", [&](const std::string& p) { savebsave(p, words, 8); }},
      {"storerecord_file", "f.rec", [&](const std::string& p) { storerecord_file(words, p, 4, 0); }},
      {"record_buffer_store", "f.rec",
       [](const std::string& p) {
         int buf[4] = {1, 2, 3, 4};
         // The setup keeps hold of buf for later calls, so the store has to follow while buf is
         // still alive.
         record_buffer_setup(buf, 8, -1);
         record_buffer_store(p, 0, 0);
       }},
      {"map_file_rewrite", "f.t", [](const std::string& p) { map_file_rewrite(p, 0, {1, 2, 3}); }},
      {"map_file_write_at", "f.t", [](const std::string& p) { map_file_write_at(p, 0, {1, 2, 3}); }},
      {"list_files", "list.txt", [](const std::string& p) { list_files("pkg/*", 0, p); }},
      {"setbinsize", "binsize.bin",
       [](const std::string&) {
         // The path comes from working_folder here, so the lambda ignores its argument; the case
         // name must match the file setbinsize writes.
         working_folder = "pkg";
         setbinsize(1, 99);
       }},
      {"the debug log", "g_debug.txt",
       [](const std::string&) {
         log_folder = "pkg";
         debug_minor("a line");
         log_folder.clear();
       }},
      {"lumpfiles", "new.rpg",
       [](const std::string& p) {
         // An empty list is enough, as it is the opening of the archive that could go through the
         // link.
         write_text_file("src/list.txt", "");
         lumpfiles("src/list.txt", p, "src");
       }},
  };
  const std::string outside = dir.file("outside.txt");
  const std::string fresh = dir.file("fresh.txt");
  for (const WriteCase& c : cases) {
    for (const std::string& target : {outside, fresh}) {
      SCOPED_TRACE(std::string(c.what) + (target == outside ? " through a link" : " through a dangling link"));
      // Both targets are reset for each round, so that one failing writer does not make the later
      // ones fail as well.
      write_text_file(outside, "keep");
      plat_remove_file(fresh);
      std::string path = std::string("pkg/") + c.name;
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
      c.write(path);
      EXPECT_EQ(read_text_file(outside), "keep");
      EXPECT_FALSE(file_present(fresh));
      plat_remove_file(path);
      working_folder.clear();
    }
  }
}
