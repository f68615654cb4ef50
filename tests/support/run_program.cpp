/*
 * Starts programs in two ways. run_program forks, collects both output streams through pipes and
 * returns once the program has ended or its time is up. spawn_program returns at once with a
 * process id, sends the output to a file and leaves the waiting to wait_exit.
 */
#include "tests/support/run_program.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Moves what a pipe holds now into the texts.
static void drain(int fd, std::string& all, std::string* own) {
  char buf[4096];
  ssize_t n;
  // Ends at 0, when no writer is left, or at -1, which an empty pipe gives at once only because
  // run_program made it non-blocking.
  while ((n = read(fd, buf, sizeof buf)) > 0) {
    all.append(buf, static_cast<size_t>(n));
    if (own) own->append(buf, static_cast<size_t>(n));
  }
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::string& folder, const std::vector<std::string>& env, int timeout_s) {
  ProgramResult res;
  int out[2], err[2];
  if (pipe(out) != 0) return res;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return res;
  }
  pid_t pid = fork();
  if (pid < 0) return res;
  if (pid == 0) {
    // Status 127 stands for a program that could not be started, as in a shell. _exit leaves the
    // test process's exit handlers and its copied stdio buffers alone.
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    // The program sees no display but one the test names: never the screen of whoever runs the tests.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // putenv keeps the pointer rather than a copy; env lives until execv. Coming after the
    // unsetenv calls, an entry can still supply a display.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent gives up its write ends, or its reads would never meet the end of the output.
  close(out[1]);
  close(err[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  time_t start = time(nullptr);
  int status = 0;
  bool done = false;
  while (!done) {
    // Emptied in every round, since a program that fills a pipe would block and never exit. Within
    // a round standard output comes first, so the joined text need not keep the true order of the
    // two streams.
    drain(out[0], res.output, nullptr);
    drain(err[0], res.output, &res.error_output);
    pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) {
      done = true;
    } else if (time(nullptr) - start > timeout_s) {
      // On a timeout the result keeps the output read so far and exit_status stays -1. Whole
      // seconds are compared with >, so a limit of 60 acts when the difference reaches 61.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(out[0]);
      close(err[0]);
      return res;
    } else {
      usleep(10000);
    }
  }
  // The program may have written more between the last round's reads and its exit.
  drain(out[0], res.output, nullptr);
  drain(err[0], res.output, &res.error_output);
  close(out[0]);
  close(err[0]);
  if (WIFEXITED(status)) res.exit_status = WEXITSTATUS(status);
  return res;
}

std::string shell_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

pid_t spawn_program(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env, const std::string& output_file,
                    const std::string& input_file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Standard error shares the opened file's offset with standard output, so neither overwrites the
  // other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  // Ignored signals and the signal mask both pass through an exec, so both are set explicitly.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // The child gets these entries as its whole environment; nothing is inherited from the test
  // process.
  std::vector<std::string> env_text = env;
  std::vector<char*> argv = c_string_array(argv_text), envp = c_string_array(env_text);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int wait_exit(pid_t pid, int timeout_ms, bool kill_when_late) {
  // Polls every 50 ms: a timeout of 120 looks at 0, 50 and 100 ms and gives up at 150.
  for (int waited = 0; waited < timeout_ms; waited += 50) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(50000);
  }
  // The process is left running and not reaped, so a later call can wait for it again.
  if (!kill_when_late) return -2;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -2;
}

std::vector<char*> c_string_array(std::vector<std::string>& texts) {
  std::vector<char*> out;
  // The pointers lead into the caller's strings, which must outlive the vector and stay unchanged.
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}
