/*
 * Collects the reader driver bundles in a drivers folder, matches a reader's name to one of them,
 * and puts into words what that driver does with escape commands. readDriverBundles reads each
 * Info.plist by plain text search through stringsOfKey. bundleForReader and escapePolicy then work
 * only on the resulting DriverBundle values, and the pointer bundleForReader returns points into
 * the vector it was given.
 */
#include "probe/driver_bundles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantari {

namespace {

// The text of each <string> in the element after <key>`key`</key> (a <string> or an <array>).
std::vector<std::string> stringsOfKey(const std::string& plist, std::string_view key) {
    std::vector<std::string> out;
    const std::string tag = "<key>" + std::string(key) + "</key>";
    const std::size_t at = plist.find(tag);
    if (at == std::string::npos) return out;
    std::size_t pos = at + tag.size();
    const std::size_t next = plist.find('<', pos);
    if (next == std::string::npos) return out;
    // Only the first occurrence of the key tag is used. Strings come from the element right after
    // it: every <string> before </array> for an array, or the single <string> otherwise.
    const bool array = plist.compare(next, 7, "<array>") == 0;
    const std::size_t end =
        array ? plist.find("</array>", next) : plist.find("</string>", next) + 9;
    if (end == std::string::npos) return out;
    for (pos = next; (pos = plist.find("<string>", pos)) != std::string::npos && pos < end;) {
        const std::size_t close = plist.find("</string>", pos);
        if (close == std::string::npos) break;
        out.push_back(plist.substr(pos + 8, close - pos - 8));
        pos = close;
    }
    return out;
}

std::string firstWords(std::string_view name, int words) {
    std::size_t end = 0;
    for (int i = 0; i < words; ++i) {
        // Finds the space that ends each word in turn; fewer spaces than words means the whole
        // name. With 2, "Alpha Beta Gamma" gives "Alpha Beta", while "Alpha Beta" and "Alpha" come
        // back unchanged.
        end = name.find(' ', i == 0 ? 0 : end + 1);
        if (end == std::string_view::npos) return std::string(name);
    }
    return std::string(name.substr(0, end));
}

}  // namespace

std::vector<DriverBundle> readDriverBundles(const std::string& dropDir) {
    std::vector<DriverBundle> bundles;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder gives an empty range and so an
    // empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dropDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".bundle") != 0) continue;
        std::ifstream in(entry.path() / "Contents" / "Info.plist");
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        const std::string plist = text.str();
        DriverBundle bundle{name, stringsOfKey(plist, "ifdFriendlyName"), std::nullopt};
        const auto options = stringsOfKey(plist, "ifdDriverOptions");
        if (!options.empty()) {
            char* end = nullptr;
            // Base 0 reads a 0x prefix as hex, a leading 0 as octal, and anything else as decimal.
            // The value counts only if the whole first string was consumed: "0x0001" gives 1,
            // while "0x1 " or an empty string leave driverOptions unset.
            const unsigned long value = std::strtoul(options[0].c_str(), &end, 0);
            if (end != options[0].c_str() && *end == '\0') bundle.driverOptions = value;
        }
        bundles.push_back(std::move(bundle));
    }
    // Directory order is unspecified, so sorting makes the list, and which bundle wins a tie,
    // repeatable.
    std::sort(bundles.begin(), bundles.end(),
              [](const DriverBundle& a, const DriverBundle& b) { return a.name < b.name; });
    return bundles;
}

const DriverBundle* bundleForReader(const std::vector<DriverBundle>& bundles,
                                    std::string_view stableName) {
    const DriverBundle* best = nullptr;
    std::size_t bestLength = 0;
    for (const DriverBundle& bundle : bundles) {
        for (const std::string& friendly : bundle.friendlyNames) {
            // Only a strictly longer prefix replaces the best, so between prefixes of equal length
            // the bundle earlier in name order keeps the match.
            if (!friendly.empty() && stableName.substr(0, friendly.size()) == friendly &&
                friendly.size() > bestLength) {
                best = &bundle;
                bestLength = friendly.size();
            }
        }
    }
    if (best != nullptr) return best;
    const std::string model = firstWords(stableName, 2);
    // A one-word reader name has no model part, so it gets no fallback match.
    if (model.find(' ') == std::string::npos) return nullptr;
    for (const DriverBundle& bundle : bundles) {
        for (const std::string& friendly : bundle.friendlyNames) {
            if (firstWords(friendly, 2) == model) return &bundle;
        }
    }
    return nullptr;
}

std::string escapePolicy(const DriverBundle& bundle) {
    if (bundle.name == "ifd-acsccid.bundle") return "accepted (SCARD_CTL_CODE(3500))";
    if (bundle.name != "ifd-ccid.bundle") return "unknown";
    // A ccid bundle without ifdDriverOptions counts as 0 and is therefore refused; 0x0005 has bit
    // 0x0001 set and reads "accepted (ifdDriverOptions 0x0005)".
    const unsigned long options = bundle.driverOptions.value_or(0);
    char text[96];
    if (options & 0x0001) {
        std::snprintf(text, sizeof text, "accepted (ifdDriverOptions 0x%04lX)", options);
    } else {
        std::snprintf(text, sizeof text, "refused (ifdDriverOptions 0x%04lX: bit 0x0001 not set)",
                      options);
    }
    return text;
}

}  // namespace vantari
