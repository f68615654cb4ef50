// Stand-in until the file browser is built: it offers nothing.
#include "package/package_services.h"

std::string browse_files(int, const std::string&, const std::string&, const std::string&, int, const std::string&) {
  return "";
}
