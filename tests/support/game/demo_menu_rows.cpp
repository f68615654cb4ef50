/*
 * Copies the package lump by lump, letting the callback edit matching menu records on the way.
 * Lump order and the other lumps' bytes pass through as they were read.
 */
#include "tests/support/game/demo_menu_rows.h"

#include "menus/menu_defs.h"
#include "platform/platform.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"

void write_demo_changing_volume_row(const std::string& demo, const std::string& path,
                                    const std::function<void(uint8_t* record)>& change) {
  PackageBuilder in = PackageBuilder::from_archive(read_file(demo)), out;
  // Taken by value, so the callback edits a copy that is then added to the output.
  for (auto [name, bytes] : in.lumps()) {
    if (plat_lower(name) == "menuitem.bin")
      for (size_t r = 0; r + 64 <= bytes.size(); r += 64) {
        const bool main_menu = bytes[r] == 1 && bytes[r + 1] == 0;  // member word: menu 0 + 1
        if (main_menu && bytes[r + 44] == MI_SPECIAL && bytes[r + 46] == SPECIAL_VOLUME) change(&bytes[r]);
      }
    out.add(name, bytes);
  }
  out.write_rpg(path);
}
