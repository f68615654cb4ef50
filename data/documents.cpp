#include "data/documents.h"

#include <sstream>

#include "platform/platform.h"

std::string documents_folder;

void find_documents_folder() {
  std::string home = plat_documents_folder();
  std::string mydocs = plat_path_join(home, "My Documents");
  std::string docs = plat_path_join(home, "Documents");
  if (plat_is_dir(mydocs))
    documents_folder = mydocs;
  else if (plat_is_dir(docs) || !plat_is_dir(home))
    documents_folder = docs;
  else
    documents_folder = home;  // a home without "Documents" is still a folder that exists
}

std::string help_folder() {
  std::string in_docs = plat_path_join(documents_folder, "velhelp");
  if (plat_is_dir(in_docs)) return in_docs;
  return plat_path_join(plat_program_folder(), "velhelp");
}

// The most of a help text that is read; help texts are a page or two.
static constexpr size_t HELP_MAX_BYTES = 1 << 20;

std::string load_help_text(const std::string& key) {
  std::string folder = help_folder();
  std::string file = plat_path_join(folder, key + ".txt");
  if (!plat_is_dir(folder) || !plat_is_file(file)) return "No help found for \"" + key + "\"";
  std::string text;
  plat_read_file(file, text, HELP_MAX_BYTES);
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}
