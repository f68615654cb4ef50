// Stand-in until the package upgrade is built: packages are taken as they are.
#include "package/package_services.h"

void upgrade_package(int*) {}
void warn_package_version(int, int) {}
