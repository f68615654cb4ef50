// The fixture of the interpreter's tests: a fresh folder that is the temporary
// and the working folder (where compiled scripts, "plotscr.lst" and the lookup
// tables are looked for), the general data all 0, a capture of the log, and
// ways to run scripts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_services.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

class ScriptTest : public TempDirTest {
 protected:
  ScriptTest();
  ~ScriptTest() override;

  // Writes the compiled scripts of an assembler source into the folder.
  void scripts(const std::string& source) { write_scripts(source, dir.path()); }
  // Writes bytes as the file of script id ("id.hsz").
  void script_bytes(int id, const std::vector<uint8_t>& bytes);
  // Starts script id as a trigger would and steps until it waits or no script
  // is left; false when it did not start.
  bool run(int id = 1);
  // The script errors logged ("Scripterr(level): message" lines).
  std::vector<std::string> script_errors() const;

  LogCapture log;

 private:
  std::string saved_temp_folder_;
};

// Little-endian 32-bit words as bytes.
std::vector<uint8_t> words32(const std::vector<int>& words);
