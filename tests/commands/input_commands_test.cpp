// Keys, joysticks and the map size as scripts read them, run by assembled
// scripts over the game's key table and a scripted joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/world/map_properties.h"
#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "tests/commands/world_command_fixture.h"

namespace {

int joystick_buttons = 0, joystick_x = 0, joystick_y = 0;
bool joystick_present = false;
int joystick_asked = -1;

int scripted_joystick(int n, int* buttons, int* x, int* y) {
  joystick_asked = n;
  if (!joystick_present) return 0;
  *buttons = joystick_buttons;
  *x = joystick_x;
  *y = joystick_y;
  return 1;
}

class InputCommands : public WorldCommandTest {
 protected:
  InputCommands() : saved_(io_readjoysane) {
    io_readjoysane = scripted_joystick;
    joystick_present = false;
    std::fill(key_table.keys(), key_table.keys() + 128, 0);
  }
  ~InputCommands() override {
    io_readjoysane = saved_;
    std::fill(key_table.keys(), key_table.keys() + 128, 0);
    map_width = map_height = 0;
  }
  struct Case {
    const char* args;  // the command and its arguments
    int result;
    const char* error;  // "" none
  };
  void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      script_globals[1] = -99;
      run_statement(next_script_++, std::string("(set g1 (cmd ") + c.args + "))");
      EXPECT_EQ(script_globals[1], c.result) << c.args;
      std::vector<std::string> want;
      if (*c.error) want.push_back(c.error);
      EXPECT_EQ(script_errors(), want) << c.args;
    }
  }

 private:
  decltype(io_readjoysane) saved_;
  int next_script_ = 100;  // the cache keeps a script once loaded: each case its own
};

TEST_F(InputCommands, KeysReadTheKeyTableKeyvalRefusesPast126) {
  key_table[30] = 3;   // held and newly pressed
  key_table[31] = 5;   // held, with a bit keyval does not give
  key_table[127] = 1;
  run_cases({
      {"30 30", 3, ""},
      {"30 31", 1, ""},
      {"30 32", 0, ""},
      {"30 127", 0, "Scripterr(4): invalid scancode keyval(127)"},
      {"30 -1", 0, "Scripterr(4): invalid scancode keyval(-1)"},
      {"235 127 0", 1, ""},  // keyispressed reads the key keyval refuses
      {"235 31 0", 1, ""},
      {"235 32 0", 0, ""},
      {"235 0 0", 0, ""},
      {"235 -1 0", 0, ""},
      {"235 148 0", 0, ""},
      {"235 144 0", 0, ""},  // no joystick
      {"242 1 0", 0, ""},
      {"243 0 3 0", 0, ""},
  });
}

TEST_F(InputCommands, JoystickButtonsAndAxesWithThresholdsAndScaling) {
  joystick_present = true;
  joystick_buttons = 0b100;
  joystick_x = -50;
  joystick_y = 50;
  run_cases({
      {"235 130 0", 1, ""},  // bit 2
      {"235 129 0", 0, ""},
      {"235 144 0", 1, ""},  // x <= -50
      {"235 145 0", 0, ""},
      {"235 146 0", 0, ""},
      {"235 147 0", 1, ""},  // y >= 50
      {"242 3 0", 1, ""},    // button 3 is bit 2
      {"242 0 0", 0, ""},    // held to bit 0
      {"243 0 3 0", -2, ""},  // -1.5 rounded down
      {"243 1 3 0", 1, ""},
      {"243 7 3 0", 1, ""},   // axis held to y
      {"243 0 2147483647 0", -1073741824, ""},  // the product needs 64 bits
  });
  joystick_x = -49;
  run_cases({{"235 144 0", 0, ""}});
}

TEST_F(InputCommands, TheJoystickNumberIsHeldTo0To3) {
  joystick_present = true;
  for (auto [given, asked] : {std::pair{9, 3}, std::pair{-4, 0}, std::pair{2, 2}}) {
    joystick_asked = -1;
    run_statement(given + 10, "(set g1 (cmd 242 1 " + std::to_string(given) + "))");
    EXPECT_EQ(joystick_asked, asked) << given;
  }
}

TEST_F(InputCommands, MapSizeInTiles) {
  map_width = 64;
  map_height = 17;
  run_cases({{"180", 64, ""}, {"181", 17, ""}});
}

}  // namespace
