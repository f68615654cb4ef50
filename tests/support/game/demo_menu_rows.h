// The demo package with one row of its main menu changed, for tests that play
// a kind of menu item the demo does not have.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Writes the demo (the package at demo) to path with its main menu's Volume row (its last) given to
// change as the 64 bytes of its "menuitem.bin" record: member word, caption
// length word and 38 bytes, position, type (byte 44), subtype (byte 46), tags,
// the flag word (byte 56), extras.
void write_demo_changing_volume_row(const std::string& demo, const std::string& path,
                                    const std::function<void(uint8_t* record)>& change);
