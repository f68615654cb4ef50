// Showing a text box: the effects of the moment of showing, the text codes,
// the portrait, the box's slices under the text-box layer and the line reveal.
#pragma once

#include <string>

#include "script/text_codes.h"
#include "game/world/textbox_state.h"

// Shows box n; n becomes the box actually shown. False when an instead
// condition started a script or led round in a loop: nothing was shown.
bool show_textbox(int& n);
// The use key on a fully shown box (and menus and scripts): applies its closing
// effects in their fixed order, then shows the next box or closes this one.
void advance_textbox();
// The box's hero effects: a hero joins or leaves (never the last one), moves
// between the active party and the reserve, is locked or unlocked.
void textbox_hero_effects(const TextBox& box);
// Loads the portrait sprite and palette of a box into the pair (releasing what it held).
void load_textbox_portrait(const TextBox& box, SpriteWithPalette& portrait);
// Rebuilds the slices of the current box under the text-box layer (nothing outside a game).
void build_textbox_slices(TextboxState& state);
// Once per drawn frame while a box is shown: reveals a line and flashes the chosen choice.
void animate_textbox();
