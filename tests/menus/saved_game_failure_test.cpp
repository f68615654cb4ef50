// A save that cannot be written whole is reported and leaves the file as it
// was: a missing or unwritable folder, and a disk that fills up mid-write (a
// file-size limit, in a child process so that the limit ends with it).
#include "menus/saved_games.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/game_paths.h"
#include "tests/menus/saved_game_fixture.h"
#include "tests/support/data/log_capture.h"
#include "game/world/money.h"

namespace {

// The exit status of work run in a child process: 0 when it returned true.
int in_child(const std::function<bool()>& work) {
  pid_t pid = fork();
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FailedSaveTest : public SavedGameTest {
 protected:
  // An earlier game in slot 0 of the file at path.
  std::vector<uint8_t> earlier_save(const std::string& path) {
    save_file = path;
    SaveBuilder().game(0).text(0, SaveBuilder::A, 9, "77").write(path);
    gold = 999;
    return read_file(path);
  }
};

TEST_F(FailedSaveTest, MissingFolderIsReported) {
  save_file = dir.file("none/game.sav");
  LogCapture log;
  EXPECT_FALSE(save_sav_slot(0));
  EXPECT_FALSE(write_sav_globals(0, 0, 0));
  EXPECT_TRUE(log.contains("save_sav_slot: slot 0 not saved"));
}

TEST_F(FailedSaveTest, UnwritableFolderKeepsTheEarlierFile) {
  ASSERT_EQ(mkdir(dir.file("ro").c_str(), 0755), 0);
  const std::vector<uint8_t> before = earlier_save(dir.file("ro/game.sav"));
  chmod(dir.path().c_str(), 0755);
  chmod(dir.file("ro").c_str(), 0555);
  // Permissions bind root only once it is somebody else.
  int status = in_child([] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return true;
    return save_sav_slot(0) || write_sav_globals(0, 0, 0);
  });
  chmod(dir.file("ro").c_str(), 0755);
  EXPECT_EQ(status, 1) << "the save was not reported as failed";
  EXPECT_EQ(read_file(dir.file("ro/game.sav")), before);
  EXPECT_EQ(names_in_folder(dir.file("ro")), std::vector<std::string>{"game.sav"});
}

TEST_F(FailedSaveTest, FileThatCannotGrowKeepsTheEarlierFile) {
  const std::vector<uint8_t> before = earlier_save(dir.file("game.sav"));
  int status = in_child([] {
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit{100000, 100000};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return true;
    return save_sav_slot(1);  // the file would be 120000 bytes
  });
  EXPECT_EQ(status, 1) << "the save was not reported as failed";
  EXPECT_EQ(read_file(dir.file("game.sav")), before);
  EXPECT_FALSE(file_present(dir.file("game.sav.new")));
}

}  // namespace
