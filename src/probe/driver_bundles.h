// The reader drivers pcscd loads, as their Info.plist files describe them: which driver serves
// a reader, and whether it lets escape commands through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantari {

struct DriverBundle {
    std::string name;                            // the folder, e.g. "ifd-ccid.bundle"
    std::vector<std::string> friendlyNames;      // ifdFriendlyName
    std::optional<unsigned long> driverOptions;  // ifdDriverOptions, when given
};

// Every <name>.bundle/Contents/Info.plist under `dropDir` (the drivers folder of pcscd,
// /usr/lib/pcsc/drivers on Debian), in name order. A file that cannot be read is skipped.
std::vector<DriverBundle> readDriverBundles(const std::string& dropDir);

// The bundle one of whose friendly names begins the reader's name (the longest such), else the
// one that names the same vendor and model (the first two words); nullptr when none does. A
// reader's name comes from its USB strings, which may differ from the driver's list after the
// model.
const DriverBundle* bundleForReader(const std::vector<DriverBundle>& bundles,
                                    std::string_view stableName);

// What the bundle's driver does with an escape command, in words for the probe.
std::string escapePolicy(const DriverBundle& bundle);

}  // namespace vantari
