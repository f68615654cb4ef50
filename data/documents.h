// The user's documents folder and the help texts.
#pragma once

#include <string>

// The user's documents folder, without a trailing "/".
extern std::string documents_folder;

// Called once at start-up: sets documents_folder.
void find_documents_folder();
// The help folder: documents_folder + "/velhelp" when it exists, else beside the program.
std::string help_folder();
// The help text of a key, or "No help found for" and the quoted key.
std::string load_help_text(const std::string& key);
