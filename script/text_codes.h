// The text codes of text boxes and menu captions: "${" letter number "}".
#pragma once

#include <string>

// Expands the text codes "${" letter number "}" (H hero, P party slot, C rank,
// V global, S plot string) in place; maxlen >= 1 then cuts the text to it.
void embed_text_codes(std::string& text, int maxlen);
