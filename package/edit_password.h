// The package's edit password in the three layouts the general data have held
// (the editor's; this program only moves it from one layout to the next).
//   format 2: gen[7] the length, gen[8..25] one character per word, scrambled;
//   format 3: gen[5] the length (below 256), gen[6] a random word, and each bit
//     of the text hidden in bit 4 or 11 of gen[216..295], the other bits random;
//   newest: gen[5] = 256, gen[94] a scramble key, gen[199..215] 17 scrambled
//     characters padded with random non-printing ones.
#pragma once

#include <string>

constexpr int OLD_PASSWORD_CHARS = 20;  // format 3
constexpr int PASSWORD_CHARS = 17;      // newest

std::string read_password_format2();
void write_password_format2(const std::string& text);
std::string read_old_password();
void write_old_password(const std::string& text);
void write_password(const std::string& text);
// The format 2 to 3 step: the text moves to the format-3 layout and the
// format-2 words get a fixed text.
void move_password_2_to_3();
