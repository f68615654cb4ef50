#include "game/world/textbox_state.h"

#include "slices/slice.h"
#include "game/world/npc_state.h"

TextboxState textbox_state;

void delete_textbox_slices(TextboxState& st) {
  if (!st.box_slice) return;
  // Only from the layer: a slice tree destroyed since took the box with it.
  for (Slice* c = GameSlices.TextboxLayer ? GameSlices.TextboxLayer->FirstChild : nullptr; c; c = c->NextSibling) {
    if (c == st.box_slice) {
      DeleteSlice(st.box_slice);
      break;
    }
  }
  st.box_slice = nullptr;
}

void clear_textbox() {
  TextboxState& st = textbox_state;
  unload_sprite_with_palette(st.portrait);  // the box's portrait goes back to the cache
  delete_textbox_slices(st);                // a dead party's box must not stay drawn
  st = TextboxState{};
  ClearTextBox(st.box);
  st.saved_song = -1;
  used_npc = -1;
  used_npc_old_dir = 0;
}
