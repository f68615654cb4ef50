// The command line as a table of argument lists: the options taken, the
// backend options passed on, and the arguments left for the package choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/debug_log.h"
#include "game/command_line.h"
#include "gfx/backends/backend.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/support/test_support.h"

namespace {

std::vector<std::string> calls;  // what reached the backend, in order
// Text and status of each exit asked for. record_exit returns instead of ending the process, so
// the tests can look at the request afterwards.
std::vector<std::pair<std::string, int>> exits;

// The result is the number of arguments used up: 0 for an unknown name, 1 for the name alone, 2
// for the name and its value.
int fake_setoption(const char* name, const char* value) {
  std::string n = name;
  if (n != "zoom" && n != "z" && n != "s") return 0;
  calls.push_back(n + "=" + value);
  // "zoom" before "3" gives 2, so the 3 is gone from the files. "s" before "4" records "s=4" but
  // gives 1, so the 4 stays as a file. "z" before "-w" gets no value and gives 1.
  return n != "s" && value[0] ? 2 : 1;
}
void fake_setwindowed(int w) { calls.push_back(w ? "windowed" : "fullscreen"); }
// The lines are parted by CR LF here so that the help tests can prove that no CR reaches the shown
// text.
const char* fake_options() { return "-z -zoom [1|2|3|4]  zoom\r\n-s -smooth  smooth"; }
// Stands in for the SDL backend's own filler, so options can be parsed without that backend.
// Clearing first leaves no slot from an earlier backend beside these three.
int fake_filler() {
  backend_clear_slots();
  gfx_setoption = fake_setoption;
  gfx_setwindowed = fake_setwindowed;
  gfx_describe_options = fake_options;
  return 1;
}
void record_exit(const std::string& text, int status) { exits.push_back({text, status}); }

class CommandLineTest : public TempDirTest {
 protected:
  // The filler, the log folder and the error level are globals that outlive a test, so their
  // values are kept before parsing can change them.
  void SetUp() override {
    saved_filler = backend_sdl.slot_filler;
    backend_sdl.slot_filler = fake_filler;
    set_show_text_exit_hook(record_exit);
    saved_log = log_folder;
    saved_level = error_suppression_level;
  }
  // Puts the globals back for the tests that follow. The library folder is among them because the
  // help test points it at its temporary folder.
  void TearDown() override {
    backend_set_library_folder("");
    backend_table_init();
    backend_clear_slots();
    backend_sdl.slot_filler = saved_filler;
    set_show_text_exit_hook(nullptr);
    log_folder = saved_log;
    error_suppression_level = saved_level;
    cmdline_files.assign(1, "");
  }
  // Each call starts from the same state, so one test can parse many lists without options, exits
  // or files left over from the list before. The start folder is the test's own, which makes
  // relative paths such as "logs" predictable.
  void parse(std::vector<std::string> args) {
    backend_table_init();
    calls.clear();
    exits.clear();
    cmdline_files.assign(1, "");
    log_folder = saved_log;
    error_suppression_level = 0;
    start_folder = dir.path();
    // The first entry is the program name, which never shows up among the files. The others point
    // into the strings of args, which is this call's own copy, so args must not change or go away
    // before parsing is done.
    std::vector<char*> argv{const_cast<char*>("game")};
    for (std::string& a : args) argv.push_back(a.data());
    parse_command_line(static_cast<int>(argv.size()), argv.data());
  }
  int (*saved_filler)() = nullptr;
  std::string saved_log;
  int saved_level = 0;
};

// One argument list and all it should leave behind: the files in order, the backend calls in order
// and the error level.
struct ArgCase {
  std::vector<std::string> args;
  std::vector<std::string> files;  // after the placeholder
  std::vector<std::string> backend_calls;
  int level;
};

// An option takes the next argument only if it can use it: "-errlvl" before "game.rpg" leaves the
// level at 0 and the name as a file. Unknown options stay in the list with their dashes, and case
// counts, so "-HELP" is not the help. Empty arguments are dropped.
TEST_F(CommandLineTest, ArgumentLists) {
  const ArgCase cases[] = {
      {{"-errlvl", "3", "game.rpg"}, {"game.rpg"}, {}, 3},
      {{"-errlvl", "game.rpg"}, {"game.rpg"}, {}, 0},
      {{"--errlvl", "-2"}, {"-2"}, {}, 0},  // "-2" is an option, so errlvl has no value
      {{"-x", "-V", "-HELP"}, {"-x", "-V", "-HELP"}, {}, 0},
      {{"-"}, {"-"}, {}, 0},
      {{"/some/path.rpg", "/help"}, {"/some/path.rpg", "/help"}, {}, 0},
      {{"--zoom", "3", "a.rpg"}, {"a.rpg"}, {"zoom=3"}, 0},
      {{"-z", "-w", "b.rpg"}, {"b.rpg"}, {"z=", "windowed"}, 0},
      {{"-s", "4", "-f"}, {"4"}, {"s=4", "fullscreen"}, 0},
      {{"a.rpg", "", "b.rpg"}, {"a.rpg", "b.rpg"}, {}, 0},
      {{"-zoom", "2"}, {}, {"zoom=2"}, 0},
  };
  for (const ArgCase& c : cases) {
    // Gives a failing row its whole list as a name, such as [--zoom][3][a.rpg].
    std::string label;
    for (auto& a : c.args) label += "[" + a + "]";
    SCOPED_TRACE(label);
    parse(c.args);
    // Entry 0 is the placeholder, which parsing must leave alone; the real arguments start at
    // entry 1.
    std::vector<std::string> files(cmdline_files.begin() + 1, cmdline_files.end());
    EXPECT_EQ(cmdline_files[0], "");
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(calls, c.backend_calls);
    EXPECT_EQ(error_suppression_level, c.level);
    EXPECT_TRUE(exits.empty());
  }
}

// A relative folder is taken from the start folder, which parse sets to the test's own, and the
// stored path ends with a slash. The folder is made first because one that does not exist ends the
// program with status 1.
TEST_F(CommandLineTest, LogFolder) {
  plat_makedir(dir.file("logs"));
  parse({"-log", "logs", "x.rpg"});
  EXPECT_EQ(log_folder, dir.file("logs") + "/");
  EXPECT_EQ(cmdline_files, (std::vector<std::string>{"", "x.rpg"}));
  // An empty value is the start folder; the option after it is still read.
  parse({"-log", "-w"});
  EXPECT_EQ(log_folder, dir.path() + "/");
  EXPECT_EQ(calls, (std::vector<std::string>{"windowed"}));
  parse({"-log"});
  EXPECT_EQ(log_folder, dir.path() + "/");
}

// Each of these options asks for an exit. The expected part may stand anywhere in the text, so the
// rest of the help or version text can change freely.
TEST_F(CommandLineTest, EndingOptions) {
  struct Case {
    std::vector<std::string> args;
    const char* text_part;
    int status;
  } cases[] = {
      {{"-log", "/no/such/folder"},
       "log dir \"/no/such/folder/\" is not valid.\na valid argument to -log must be a writable folder that exists.", 1},
      {{"--help"}, "-? -help            Display this help screen\n", 0},
      // The backend's own lines end with LF here even when it gave CR LF.
      {{"-?"}, " Backend-specific options for gfx_sdl: (use -gfx to see others)\n-z -zoom [1|2|3|4]  zoom\n-s", 0},
      {{"-version"}, "version", 0},
      {{"-v"}, "The copyright and licence of game data vary", 0},
      {{"-gfx", "nope"}, "\"nope\" is not a valid graphics backend", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    parse(c.args);
    // Guards the reads of exits[0] below; without an exit the whole test stops here.
    ASSERT_FALSE(exits.empty());
    EXPECT_NE(exits[0].first.find(c.text_part), std::string::npos) << exits[0].first;
    EXPECT_EQ(exits[0].second, c.status);
  }
}

// The help names only the backends this run could load, in the order of trying:
// the built-in ones, and a library backend only when its file is in the folder.
TEST_F(CommandLineTest, HelpListsTheBackendsThatCanLoad) {
  backend_set_library_folder(dir.path());
  struct Case {
    std::vector<std::string> args;
    bool library;
    const char* line;
  } cases[] = {
      {{"-help"}, false, "\n                      sdl px  (tried in that order)\n"},
      {{"-help"}, true, "\n                      sdl directx px  (tried in that order)\n"},
      {{"-gfx", "px", "-help"}, false, "\n                      px sdl  (tried in that order)\n"},
  };
  // In the last row "-gfx px" moves px to the front and keeps sdl behind it as the next one to
  // try.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    // The row before may have left the file there; the last row would then list directx too.
    plat_remove_file(dir.file("gfx_directx.so"));
    // The file's presence is what counts for the help: with no content at all it still puts
    // directx between sdl and px.
    if (c.library) write_text_file(dir.file("gfx_directx.so"), "");
    parse(c.args);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(exits[0].first.find(c.line), std::string::npos) << exits[0].first;
    EXPECT_EQ(exits[0].first.find('\r'), std::string::npos);
  }
  parse({"-version"});
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].first.find('\r'), std::string::npos);
}

// No hook is set here, so the process really ends. EXPECT_EXIT runs the call in a child process
// and matches the pattern against its standard error, so the second message must be written there.
TEST(ShowTextAndExit, PrintsAndExitsWithTheStatus) {
  EXPECT_EXIT(show_text_and_exit("all is well", 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(show_text_and_exit("No working graphic backend!", 1), ::testing::ExitedWithCode(1),
              "No working graphic backend!");
}

// The result is -1 when the text starts with a dash and 0 otherwise. At most two dashes are cut,
// so "---x" becomes "-x", and a slash is no prefix. A lone "-" gives -1 with an empty name.
TEST(OptionPrefix, Cases) {
  struct Case {
    const char* in;
    int result;
    const char* name;
  } cases[] = {{"-gfx", -1, "gfx"}, {"--gfx", -1, "gfx"}, {"/gfx", 0, "/gfx"}, {"-", -1, ""},
               {"---x", -1, "-x"},  {"gfx", 0, "gfx"},    {"", 0, ""}};
  for (const Case& c : cases) {
    // The function cuts the prefix from its argument in place, so it needs a string of its own to
    // change.
    std::string t = c.in;
    EXPECT_EQ(option_prefix_test(t), c.result) << c.in;
    EXPECT_EQ(t, c.name) << c.in;
  }
}

}  // namespace
