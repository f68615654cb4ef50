#include "tools/make_demo.h"

bool make_demo_maps(Demo& d);
bool make_demo_sprites(Demo& d);
bool make_demo_backdrops(Demo& d);
bool make_demo_textboxes(Demo& d);
bool make_demo_party(Demo& d);
bool make_demo_battle(Demo& d);
bool make_demo_menus(Demo& d);
bool make_demo_sounds(Demo& d);
bool make_demo_scripts(Demo& d);
bool make_demo_vehicles(Demo& d);
bool make_demo_shops(Demo& d);

// Later parts of the demo add their lumps here, each from its own file.
bool make_demo_extras(Demo& d) {
  if (!make_demo_sprites(d)) return false;
  if (!make_demo_backdrops(d)) return false;  // after the title: its record is 0
  if (!make_demo_maps(d)) return false;
  if (!make_demo_textboxes(d)) return false;
  if (!make_demo_party(d)) return false;
  if (!make_demo_battle(d)) return false;  // after the party: its saver writes under the same prefix
  if (!make_demo_vehicles(d)) return false;
  if (!make_demo_menus(d)) return false;
  if (!make_demo_sounds(d)) return false;
  if (!make_demo_scripts(d)) return false;  // after the maps: it hooks scripts into their NPCs
  if (!make_demo_shops(d)) return false;
  if (!make_demo_format_marks(d)) return false;
  return true;
}
