// The outside converters: where they are found, and that file names reach
// them whole, whatever characters they hold (no shell reads them).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "data/temp_folder.h"
#include "gfx/audio/audio.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Writes a shell script and makes it executable for its owner. An empty script is enough where a
// tool only has to be found.
void write_program(const std::string& path, const std::string& script) {
  write_text_file(path, "#!/bin/sh\n" + script);
  chmod(path.c_str(), 0700);
}

// PATH is narrowed to a "bin" folder inside the test's own folder, so converters installed on the
// machine cannot affect a result. Search results are remembered between calls, hence
// audio_tools_forget() after each change of PATH, and again once the old value is back.
class Converters : public TempDirTest {
 protected:
  Converters() : old_path_(plat_getenv("PATH")) {
    plat_makedir(dir.file("bin"));
    setenv("PATH", dir.file("bin").c_str(), 1);
    audio_tools_forget();
  }
  ~Converters() override {
    setenv("PATH", old_path_.c_str(), 1);
    audio_tools_forget();
  }
  std::string old_path_;
};

// The program folder's "support" folder, then the program folder, then PATH.
TEST_F(Converters, ToolsAreFoundInOrder) {
  const std::string prog = dir.file("prog");
  plat_makedir(prog);
  plat_makedir(prog + "/support");
  write_program(prog + "/support/oggenc2", "");
  write_program(prog + "/madplay", "");
  write_program(dir.file("bin/madplay"), "");
  write_program(dir.file("bin/oggenc"), "");
  // Without the execute bit this file must be passed over, although the program folder comes
  // before PATH; the search goes on to bin/oggenc.
  write_text_file(prog + "/oggenc", "not executable");
  EXPECT_EQ(find_outside_tool(prog, "oggenc2"), prog + "/support/oggenc2");
  EXPECT_EQ(find_outside_tool(prog, "madplay"), prog + "/madplay");
  EXPECT_EQ(find_outside_tool(prog, "oggenc"), dir.file("bin/oggenc"));
  EXPECT_EQ(find_outside_tool(prog, "lame"), "");
  // With no program folder only PATH is left, so the madplay in prog is not seen.
  EXPECT_EQ(find_outside_tool("", "madplay"), dir.file("bin/madplay"));
}

TEST_F(Converters, CanConvertNeedsBothTools) {
  EXPECT_FALSE(can_convert_mp3());
  write_program(dir.file("bin/oggenc2"), "");
  // The check above has already searched and found nothing; the new tool is looked for only after
  // that result is dropped.
  audio_tools_forget();
  EXPECT_TRUE(can_encode_ogg());
  EXPECT_EQ(find_oggenc(), dir.file("bin/oggenc2"));
  EXPECT_FALSE(can_convert_mp3());
  write_program(dir.file("bin/madplay"), "");
  audio_tools_forget();
  EXPECT_TRUE(can_convert_mp3());
}

// Each tool writes its arguments, one per line, and the file it was asked for.
// A "touch" on PATH marks any shell that read the names.
TEST_F(Converters, FileNamesReachTheToolsWhole) {
  // Called as "-o wave:OUT IN": ${2#wave:} strips the prefix to get the output path, and $3 is the
  // input. cp needs its full path because PATH holds only the test's folder.
  write_program(dir.file("bin/madplay"),
                "printf '%s\\n' \"$@\" > '" + dir.file("madplay.args") + "'\n/bin/cp \"$3\" \"${2#wave:}\"\n");
  // Called as "-q QUALITY -o OUT IN", so $4 is the output and $5 the input.
  write_program(dir.file("bin/oggenc"),
                "printf '%s\\n' \"$@\" > '" + dir.file("oggenc.args") + "'\n/bin/cp \"$5\" \"$4\"\n");
  write_program(dir.file("bin/touch"), "echo > '" + dir.file("hacked") + "'\n");
  plat_makedir(dir.file("tmp"), 0700);
  // The slash is needed because file names are appended directly to temp_folder.
  temp_folder = dir.file("tmp") + "/";
  const std::string mp3 = dir.file("my \"song\"; touch hacked $(touch hacked) `touch hacked`.mp3");
  const std::string ogg = dir.file("out 'one'.ogg");
  write_text_file(mp3, "sound");
  LogCapture log;
  mp3_to_ogg(mp3, ogg, 4);
  temp_folder.clear();
  // The text passed through both fake tools, so the second one read what the first one wrote.
  EXPECT_EQ(read_text_file(ogg), "sound");
  std::vector<std::string> args;
  std::string line;
  // Each argument ends in a newline, so the last one is pushed too and nothing is left over in
  // line.
  for (char c : read_text_file(dir.file("madplay.args"))) {
    if (c != '\n') {
      line += c;
      continue;
    }
    args.push_back(line);
    line.clear();
  }
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], "-o");
  EXPECT_EQ(args[1].rfind("wave:" + dir.file("tmp/temp."), 0), 0u) << args[1];
  EXPECT_EQ(args[2], mp3);
  // Drops the five characters of "wave:" to leave the path of the WAV file.
  std::string wav = args[1].substr(5);
  EXPECT_EQ(read_text_file(dir.file("oggenc.args")), "-q\n4\n-o\n" + ogg + "\n" + wav + "\n");
  EXPECT_FALSE(file_present(wav)) << "the WAV in between is removed";
  EXPECT_FALSE(file_present(dir.file("hacked")));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(Converters, MissingToolIsLoggedOnce) {
  write_text_file(dir.file("a.mp3"), "sound");
  write_text_file(dir.file("a.wav"), "sound");
  LogCapture log;
  // Three rounds give two lines in all, one per missing tool.
  for (int i = 0; i < 3; ++i) {
    mp3_to_wav(dir.file("a.mp3"), dir.file("b.wav"));
    wav_to_ogg(dir.file("a.wav"), dir.file("b.ogg"), 5);
  }
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"mp3_to_wav: failed to find madplay", "wav_to_ogg: failed to find oggenc"}));
  log.clear();
  // The input is checked before the tool: a missing file is still reported after the tool's own
  // message has been used up.
  mp3_to_wav(dir.file("none.mp3"), dir.file("b.wav"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"mp3_to_wav: " + dir.file("none.mp3") + " does not exist"});
}

// A tool that makes nothing is reported by the file it did not make.
TEST_F(Converters, ToolThatFailsIsReported) {
  // Both scripts are in place before the first search, so no audio_tools_forget() is needed here.
  write_program(dir.file("bin/madplay"), "exit 1\n");
  write_program(dir.file("bin/oggenc"), "exit 1\n");
  write_text_file(dir.file("a.mp3"), "sound");
  write_text_file(dir.file("a.wav"), "sound");
  LogCapture log;
  mp3_to_wav(dir.file("a.mp3"), dir.file("b.wav"));
  wav_to_ogg(dir.file("a.wav"), dir.file("b.ogg"), 5);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"mp3_to_wav: failed to create " + dir.file("b.wav"),
                                                   "wav_to_ogg: " + dir.file("b.ogg") + " does not exist"}));
}

}  // namespace
