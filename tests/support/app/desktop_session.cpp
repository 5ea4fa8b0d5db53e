/*
 * Starts the pieces an end-to-end test runs around the program: a private dbus-daemon whose
 * address is read back from a pipe, a temporary home with XDG folders that the destructor removes,
 * and the program itself. Every process is spawned through ChildProcess with SpawnOptions, and the
 * caller's extra environment pairs are appended after the defaults. The bus and the home must
 * exist before VantariProcess::start, because the bus address and the home's paths go into the
 * program's environment. pollUntil is the shared wait loop, and topLevelWindowsOf asks the X
 * server which viewable top-level windows carry a given process id.
 */
#include "support/app/desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/deleter.h"
#include "x_error_trap.h"

namespace vantari::testing {

namespace fs = std::filesystem;

// done is checked before every sleep, so a condition that already holds returns at once. The
// deadline is checked only after a failed check, so done runs at least once even with a zero
// timeout.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::unique_ptr<SessionBus> SessionBus::start(
    std::string& whyNot, const std::string& configFile,
    const std::vector<std::pair<std::string, std::string>>& environment,
    const std::vector<std::string>& prefix) {
    // The daemon prints its address to descriptor 3 (--print-address=3), which passFdAs3 fills
    // with the pipe's write end. O_CLOEXEC keeps both ends out of other programs started later.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        whyNot = "pipe failed";
        return nullptr;
    }
    SpawnOptions options;
    options.passFdAs3 = fds[1];
    options.discardStderr = true;
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    std::vector<std::string> argv = prefix;
    argv.emplace_back("dbus-daemon");
    argv.push_back(configFile.empty() ? "--session" : "--config-file=" + configFile);
    for (const char* arg : {"--nofork", "--nopidfile", "--print-address=3"}) argv.emplace_back(arg);
    auto process = ChildProcess::spawn(argv, options, whyNot);
    ::close(fds[1]);
    // Because the parent's copy of the write end is closed above, read returns 0 once the daemon
    // closes or exits, rather than waiting for a writer that will never write.
    std::string address;
    if (process) {
        pollfd reader{fds[0], POLLIN, 0};
        char buffer[512];
        // The address may arrive over several reads, so reading goes on until a newline is seen.
        // Each poll waits at most 5 s, and the loop stops on a timeout, a poll error, end of file
        // or a read error.
        while (address.find('\n') == std::string::npos && ::poll(&reader, 1, 5000) > 0) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            address.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    // The read end is closed before this return, so a failed spawn leaks nothing; whyNot then
    // holds what spawn reported.
    if (!process) return nullptr;
    if (address.find('\n') == std::string::npos) {
        whyNot = "dbus-daemon gave no address";
        return nullptr;
    }
    // Keeps only the first line and drops the newline, which is the form DBUS_SESSION_BUS_ADDRESS
    // expects.
    address.resize(address.find('\n'));
    return std::unique_ptr<SessionBus>(new SessionBus(std::move(process), address));
}

TemporaryHome::TemporaryHome() {
    std::string pattern = (fs::temp_directory_path() / "vantari-home-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place; only on success does root_ take the created path.
    if (::mkdtemp(pattern.data())) root_ = pattern;
    fs::create_directories(configHome());
    fs::create_directories(stateHome());
    fs::create_directories(runtimeDir());
    // Limits the runtime folder to its owner, the mode expected of an XDG_RUNTIME_DIR.
    fs::permissions(runtimeDir(), fs::perms::owner_all);
}

TemporaryHome::~TemporaryHome() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; an empty root_ means nothing was
    // created.
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

void TemporaryHome::writeSettings(const std::string& iniText) const {
    fs::create_directories(fs::path(settingsFile()).parent_path());
    // The temporary stream truncates any existing file and is flushed and closed at the end of the
    // statement, so a later read sees the whole text.
    std::ofstream(settingsFile(), std::ios::binary) << iniText;
}

std::string TemporaryHome::readFile(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string vantariPath() {
    return VANTARI_EXECUTABLE_PATH;
}

std::unique_ptr<VantariProcess> VantariProcess::start(
    const std::string& display, const TemporaryHome& home, const std::string& busAddress,
    std::string& whyNot, const std::vector<std::pair<std::string, std::string>>& environment,
    const std::vector<std::string>& prefix, const std::vector<std::string>& arguments) {
    SpawnOptions options;
    // The empty WAYLAND_DISPLAY and the xcb platform direct the program to the X display given in
    // DISPLAY.
    options.environment = {
        {"DISPLAY", display},
        {"HOME", home.root()},
        {"XDG_CONFIG_HOME", home.configHome()},
        {"XDG_STATE_HOME", home.stateHome()},
        {"XDG_RUNTIME_DIR", home.runtimeDir()},
        {"DBUS_SESSION_BUS_ADDRESS", busAddress},
        {"QT_QPA_PLATFORM", "xcb"},
        {"XDG_SESSION_TYPE", "x11"},
        {"WAYLAND_DISPLAY", ""},
        {"LC_ALL", "C.UTF-8"},
    };
    // Appended after the defaults, so a caller's pair for the same name comes later in the list.
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    std::vector<std::string> argv = prefix;
    argv.push_back(vantariPath());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto process = ChildProcess::spawn(argv, options, whyNot);
    if (!process) return nullptr;
    return std::unique_ptr<VantariProcess>(new VantariProcess(std::move(process)));
}

bool VantariProcess::waitForExit(std::chrono::milliseconds timeout, int* status) {
    // Checks hasExited every 20 ms until it reports an exit or the timeout passes; status is
    // filled by hasExited.
    return pollUntil([&] { return process_->hasExited(status); }, timeout);
}

void VantariProcess::signal(int number) {
    ::kill(process_->pid(), number);
}

// Opens its own connection and looks only at the root window's direct children. A child is skipped
// unless it is viewable and at least 8 pixels wide.
std::vector<ScreenRect> topLevelWindowsOf(const std::string& display, pid_t pid) {
    std::vector<ScreenRect> rects;
    // A menu or dialog may close during the walk; the trap outlives the connection.
    const XErrorTrap trap;
    const CHandle<Display, XCloseDisplay> owned(XOpenDisplay(display.c_str()));
    Display* connection = owned.get();
    if (!connection) return rects;
    const Atom pidAtom = XInternAtom(connection, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count)) {
        // XQueryTree allocates the children array, and XFree releases it when the loop ends.
        const CHandle<Window, XFree> ownedChildren(children);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(connection, children[i], &attributes) ||
                attributes.map_state != IsViewable || attributes.width < 8)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool read =
                XGetWindowProperty(connection, children[i], pidAtom, 0, 1, False, XA_CARDINAL,
                                   &type, &format, &items, &after, &data) == Success;
            // Owns whatever the reply allocated, so it is freed even when the read failed or the
            // value is of the wrong shape.
            const CHandle<unsigned char, XFree> value(data);
            if (read && value && items == 1 && format == 32) {
                // Xlib hands back format-32 property data as an array of long, so the single item
                // is read as an unsigned long.
                const auto owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
                if (owner == pid)
                    rects.push_back(
                        {attributes.x, attributes.y, attributes.width, attributes.height});
            }
        }
    }
    return rects;
}

}  // namespace vantari::testing
