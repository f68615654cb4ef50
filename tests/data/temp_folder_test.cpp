/*
 * Tests the making of a uniquely named temporary folder and the copying of lumps out of a package.
 * The folder tests steer find_temp_folder() through environment variables and a replaceable clock,
 * then inspect the returned path and the disk. Variables and clock are process-wide, so the
 * fixture puts them back. The extraction tests build one package as a folder and as an archive and
 * read back what was written.
 */
#include <cctype>
#include <cstdlib>
#include <set>
#include <sys/stat.h>

#include "data/temp_folder.h"
#include "platform/platform.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

namespace {

// Sets the temporary-folder variables for one test and puts them back after.
class TempEnv : public TempDirTest {
 protected:
  void SetUp() override {
    // saved[i] belongs to vars[i]; TearDown relies on this order.
    for (const char* v : vars) saved.push_back(plat_getenv(v));
    for (const char* v : vars) unsetenv(v);
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(vars); ++i) {
      // An empty saved value counts as unset, so a variable that was set to nothing comes back
      // unset.
      if (saved[i].empty())
        unsetenv(vars[i]);
      else
        setenv(vars[i], saved[i].c_str(), 1);
    }
    // Otherwise a clock fixed by one test would stay fixed for those after it.
    temp_folder_set_clock(nullptr);
  }
  std::vector<std::string> entries(const std::string& folder) {
    std::vector<PlatDirEntry> list;
    plat_list_dir(folder, list);
    std::vector<std::string> names;
    for (const PlatDirEntry& e : list) names.push_back(e.name);
    return names;
  }
  static constexpr const char* vars[] = {"TEMP", "TMP", "TMPDIR"};
  std::vector<std::string> saved;
};

// prefix, 14 digits of date and time, ".", 0 to 999 without leading zeros, ".tmp/".
bool is_temp_folder_name(const std::string& f, const std::string& prefix) {
  if (f.rfind(prefix, 0) != 0) return false;
  std::string rest = f.substr(prefix.size());
  // The shortest valid rest has 21 characters, such as 20240102093005.7.tmp/, so the fixed indexes
  // below stay in range.
  if (rest.size() < 14 + 1 + 1 + 5) return false;
  for (int i = 0; i < 14; ++i)
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  if (rest[14] != '.') return false;
  size_t end = rest.find(".tmp/", 15);
  if (end == std::string::npos || end + 5 != rest.size()) return false;
  std::string n = rest.substr(15, end - 15);
  // 0 and 10 pass; 07 and 1000 do not.
  if (n.empty() || n.size() > 3 || (n.size() > 1 && n[0] == '0')) return false;
  for (char c : n)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::time_t fixed_clock() { return 1704187805; }  // 2024-01-02 09:30:05 UTC

TEST_F(TempEnv, FolderIsMadeInTempWithThePatternAndMode0700) {
  plat_makedir(dir.file("t"));
  setenv("TEMP", (dir.file("t") + "/").c_str(), 1);  // a trailing separator is not doubled
  std::string f = find_temp_folder();
  EXPECT_TRUE(is_temp_folder_name(f, dir.file("t") + "/veldaris")) << f;
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(entries(dir.file("t")).size(), 1u);  // no probe file is left behind
}

TEST_F(TempEnv, FallsBackToTmpAndThenTmpdir) {
  plat_makedir(dir.file("tmp"));
  plat_makedir(dir.file("tmpdir"));
  // TEMP is set but its folder does not exist, so being set is not enough to be chosen.
  setenv("TEMP", dir.file("missing").c_str(), 1);
  setenv("TMP", dir.file("tmp").c_str(), 1);
  EXPECT_EQ(find_temp_folder().rfind(dir.file("tmp") + "/veldaris", 0), 0u);
  unsetenv("TMP");
  setenv("TMPDIR", dir.file("tmpdir").c_str(), 1);
  EXPECT_EQ(find_temp_folder().rfind(dir.file("tmpdir") + "/veldaris", 0), 0u);
}

TEST_F(TempEnv, DateStampAndNeverAnExistingFolder) {
  setenv("TEMP", dir.path().c_str(), 1);
  std::string tz = plat_getenv("TZ");
  // The expected stamp is the UTC reading of the fixed clock, so the zone is pinned while the
  // names are made.
  setenv("TZ", "UTC", 1);
  tzset();
  temp_folder_set_clock(fixed_clock);
  // All but ten of the possible names of this second are taken already.
  std::set<std::string> taken;
  for (int n = 0; n < 990; ++n) {
    std::string name = dir.file("veldaris20240102093005." + std::to_string(n) + ".tmp");
    plat_makedir(name);
    // The slash matches the form find_temp_folder() returns; without it the count() checks below
    // would find nothing.
    taken.insert(name + "/");
  }
  std::string a = find_temp_folder();
  // The clock stands still, so the folder just made is one more taken name for this call.
  std::string b = find_temp_folder();
  if (tz.empty()) unsetenv("TZ"); else setenv("TZ", tz.c_str(), 1);
  tzset();
  EXPECT_EQ(a.rfind(dir.file("veldaris20240102093005."), 0), 0u) << a;
  EXPECT_EQ(taken.count(a), 0u);
  EXPECT_EQ(taken.count(b), 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(plat_is_dir(a) && plat_is_dir(b));
}

class ExtractPackageLump : public TempDirTest {};

TEST_F(ExtractPackageLump, FromAFolderOrAnArchive) {
  PackageBuilder pkg;
  pkg.add_text("browse.txt", "about").add_text("Mixed.TXT", "m").add_text("other.gen", "g");
  pkg.write_rpgdir(dir.file("game.rpgdir"));
  pkg.write_rpg(dir.file("game.rpg"));
  plat_makedir(dir.file("out"));
  write_file(dir.file("out/browse.txt"), {'o', 'l', 'd'});

  EXPECT_EQ(extract_package_lump(dir.file("game.rpgdir"), "browse.txt", dir.file("out"), true), UNLUMP_OK);
  EXPECT_EQ(read_text_file(dir.file("out/browse.txt")), "about");
  // The lump was added as Mixed.TXT: the lookup ignores case, and the output file takes the
  // requested spelling.
  extract_package_lump(dir.file("game.rpgdir"), "mixed.txt", dir.file("out"), true);
  EXPECT_EQ(read_text_file(dir.file("out/mixed.txt")), "m");
  // An absent lump is no error whichever way the flag is set, and no empty file is made for it.
  for (bool only_if_present : {true, false}) {
    EXPECT_EQ(extract_package_lump(dir.file("game.rpgdir"), "absent.bin", dir.file("out"), only_if_present),
              UNLUMP_OK);
    EXPECT_FALSE(file_present(dir.file("out/absent.bin")));
  }
  EXPECT_EQ(extract_package_lump(dir.file("game.rpg"), "*.gen", dir.file("out"), false), UNLUMP_OK);
  EXPECT_EQ(read_text_file(dir.file("out/other.gen")), "g");
  // A name that leads out of the package gets an error code, unlike the absent lump above.
  EXPECT_EQ(extract_package_lump(dir.file("game.rpgdir"), "../game.rpg", dir.file("out"), false), UNLUMP_CORRUPT);
}

}  // namespace
