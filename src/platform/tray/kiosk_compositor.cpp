/*
 * Finds the Wayland compositor's process name by connecting to the socket that $WAYLAND_DISPLAY
 * names, asking the kernel for the peer's pid with SO_PEERCRED and reading /proc/PID/comm.
 * isKioskCompositor then compares that name against a fixed list. Every failure along the way
 * yields an empty name.
 */
#include "platform/tray/kiosk_compositor.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "common/file_descriptor.h"

namespace vantari {

namespace {

// As libwayland-client resolves it: an absolute name as it is, else in $XDG_RUNTIME_DIR.
std::string waylandSocketPath() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) return {};
    if (display[0] == '/') return display;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    return std::string(runtime) + "/" + display;
}

}  // namespace

std::string waylandCompositorName() {
    const std::string path = waylandSocketPath();
    sockaddr_un address{};
    // The path and its terminating NUL must both fit in sun_path, so a path of sizeof sun_path
    // bytes or more is refused rather than cut short.
    if (path.empty() || path.size() >= sizeof address.sun_path) return {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return {};
    // Connecting alone makes no Wayland client: the compositor sees the socket close unused.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    ucred peer{};
    socklen_t size = sizeof peer;
    // A pid of zero or less gives no /proc entry to read, so it counts as no answer.
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
        return {};
    std::ifstream comm("/proc/" + std::to_string(peer.pid) + "/comm");
    std::string name;
    // comm ends in a newline, which getline drops. If the process is already gone, nothing is read
    // and the name stays empty.
    std::getline(comm, name);
    return name;
}

bool isKioskCompositor(std::string_view processName) {
    return processName == "cage";
}

}  // namespace vantari
