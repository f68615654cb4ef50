// Stand-ins until the browser and the upgrade are built: the browser offers
// nothing, packages are taken as they are.
#include "package/package_services.h"

std::string browse_files(int, const std::string&, const std::string&, const std::string&, int, const std::string&) {
  return "";
}
void upgrade_package(int*) {}
void warn_package_version(int, int) {}
