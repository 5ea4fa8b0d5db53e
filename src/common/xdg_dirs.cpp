/*
 * Resolves the base directories from the environment on each call. The single-directory ones go
 * through homeBased, the search lists through pathList, and runtimeDir has no fallback.
 * sessionBusReachable looks for a bus address or the socket in the runtime directory without
 * connecting.
 */
#include "common/xdg_dirs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace vantari::xdg {

namespace {

bool isAbsolute(const char* value) {
    // False for unset, empty and relative values alike.
    return value != nullptr && value[0] == '/';
}

Expected<std::string> homeBased(const char* variable, std::string_view underHome) {
    if (const char* value = std::getenv(variable); isAbsolute(value)) return std::string(value);
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home))
        return Expected<std::string>::failure(std::string("neither ") + variable +
                                              " nor HOME is an absolute path");
    std::string path(home);
    // One trailing slash is dropped unless HOME is just "/": HOME=/home/u/ gives /home/u/.config.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path + "/" + std::string(underHome);
}

std::vector<std::string> pathList(const char* variable, std::vector<std::string> fallback) {
    std::vector<std::string> dirs;
    const char* value = std::getenv(variable);
    std::string_view rest = value != nullptr ? value : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // Empty and relative entries are skipped and order is kept: "/a::rel:/b" gives {"/a",
        // "/b"}; if nothing is left, the fallback is returned whole.
        if (!entry.empty() && entry.front() == '/') dirs.emplace_back(entry);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return dirs.empty() ? fallback : dirs;
}

}  // namespace

Expected<std::string> configHome() {
    return homeBased("XDG_CONFIG_HOME", ".config");
}
Expected<std::string> stateHome() {
    return homeBased("XDG_STATE_HOME", ".local/state");
}
Expected<std::string> cacheHome() {
    return homeBased("XDG_CACHE_HOME", ".cache");
}
Expected<std::string> dataHome() {
    return homeBased("XDG_DATA_HOME", ".local/share");
}

Expected<std::string> runtimeDir() {
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    if (!isAbsolute(value))
        return Expected<std::string>::failure("XDG_RUNTIME_DIR is not set to an absolute path");
    return std::string(value);
}

std::vector<std::string> configDirs() {
    return pathList("XDG_CONFIG_DIRS", {"/etc/xdg"});
}

std::vector<std::string> dataDirs() {
    return pathList("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}

bool sessionBusReachable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Any non-empty address counts; it is neither parsed nor tried.
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // stat follows a symbolic link, so a link to a socket also counts.
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

}  // namespace vantari::xdg
