// What every program says to --version: its name, the version and the licence terms.
#pragma once

#include <string>
#include <string_view>

// The project's version ("1.0").
std::string_view programVersion();
// The licence as an SPDX identifier.
std::string_view programLicence();
// The --version text of a program ("orven-cli"): its name and version, then the licence.
std::string versionText(std::string_view program);
