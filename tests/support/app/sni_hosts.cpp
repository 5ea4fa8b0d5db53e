/*
 * Drives real tray-host tools from tests and reads what a host sees over the session bus by
 * running gdbus and matching its printed GVariant text with regular expressions. captureOutput is
 * the common runner: each query builds a gdbus argv prefixed with BusClient::runAs and passes the
 * bus address in the environment. Items are "service/path" strings that splitItem takes apart. The
 * menu functions resolve the item's Menu object path, then call GetLayout one level at a time into
 * an ExportedMenu, whose service and path later calls reuse for AboutToShow and Event.
 * XfcePanel::start writes the panel configuration under the home before spawning the panel.
 */
#include "support/app/sni_hosts.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "format/utf8.h"
#include "support/app/desktop_session.h"

namespace vantari::testing {

namespace fs = std::filesystem;

// Reads standard output until end of file, a read error, a poll error or a 10 s deadline. Only
// then does it wait up to 5 s for the exit, so a child that writes more than a pipe holds is not
// left blocked. Any nonzero status, or no exit within the 5 s, gives nullopt.
std::optional<std::string> captureOutput(
    const std::vector<std::string>& argv,
    const std::vector<std::pair<std::string, std::string>>& environment) {
    SpawnOptions options;
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.captureStdout = true;
    options.discardStderr = true;
    std::string why;
    auto process = ChildProcess::spawn(argv, options, why);
    if (!process) return std::nullopt;
    std::string output;
    pollfd reader{process->stdoutFd(), POLLIN, 0};
    char buffer[8192];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && ::poll(&reader, 1, 200) >= 0) {
        // No events means the 200 ms poll timed out; the loop goes round to check the deadline
        // again.
        if (reader.revents == 0) continue;
        const ssize_t n = ::read(process->stdoutFd(), buffer, sizeof buffer);
        // Zero is end of file, which comes when the child closes its standard output, normally on
        // exit.
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    int status = -1;
    if (!pollUntil([&] { return process->hasExited(&status); }, std::chrono::seconds(5)) ||
        status != 0) {
        return std::nullopt;
    }
    return output;
}

bool onPath(const std::string& program) {
    // `command -v` exits nonzero when the name is not found, and captureOutput turns a nonzero
    // status into nullopt.
    return captureOutput({"sh", "-c", "command -v " + program}, {}).has_value();
}

std::vector<std::pair<std::string, std::string>> XfcePanel::busEnvironment(
    const TemporaryHome& home) {
    // The cache and data folders sit under the root too, though TemporaryHome does not create
    // them.
    return {{"HOME", home.root()},
            {"XDG_CONFIG_HOME", home.configHome()},
            {"XDG_CACHE_HOME", home.root() + "/cache"},
            {"XDG_DATA_HOME", home.root() + "/data"},
            {"XDG_RUNTIME_DIR", home.runtimeDir()}};
}

std::unique_ptr<XfcePanel> XfcePanel::start(const std::string& display, const TemporaryHome& home,
                                            const std::string& busAddress, std::string& whyNot) {
    // One panel across the top with the systray plugin only; without a configuration the
    // panel asks the user which one to take.
    const fs::path channel = fs::path(home.configHome()) / "xfce4/xfconf/xfce-perchannel-xml";
    // The file must exist under this channel folder before the panel starts, or it asks which
    // layout to use.
    fs::create_directories(channel);
    std::ofstream(channel / "xfce4-panel.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";
    SpawnOptions options;
    // The environment is replaced rather than extended, so the panel sees the home's XDG folders
    // together with the display and the bus.
    options.environment = busEnvironment(home);
    options.environment.emplace_back("DISPLAY", display);
    options.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", busAddress);
    options.discardStderr = true;
    auto process = ChildProcess::spawn({"xfce4-panel", "--disable-wm-check"}, options, whyNot);
    if (!process) return nullptr;
    return std::unique_ptr<XfcePanel>(new XfcePanel(std::move(process)));
}

namespace {

std::optional<std::string> gdbus(const BusClient& bus, const std::vector<std::string>& args) {
    // runAs comes first so that a wrapper such as setpriv runs gdbus. The bus is named only
    // through the environment; `--session` then uses it.
    std::vector<std::string> argv = bus.runAs;
    argv.emplace_back("gdbus");
    argv.insert(argv.end(), args.begin(), args.end());
    return captureOutput(argv, {{"DBUS_SESSION_BUS_ADDRESS", bus.address}});
}

// With no slash, the standard item path is assumed. Otherwise the path keeps its leading slash, so
// ":1.8/StatusNotifierItem" gives ":1.8" and "/StatusNotifierItem".
std::pair<std::string, std::string> splitItem(const std::string& item) {
    const auto slash = item.find('/');
    if (slash == std::string::npos) return {item, "/StatusNotifierItem"};
    return {item.substr(0, slash), item.substr(slash)};
}

// What the first group of `pattern` matched, at each match in `text`.
std::vector<std::string> firstGroups(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    // Each match contributes its group 1, in the order the matches occur in the text.
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

}  // namespace

std::vector<std::string> registeredItems(const BusClient& bus) {
    const auto output =
        gdbus(bus, {"call", "--session", "-d", "org.kde.StatusNotifierWatcher", "-o",
                    "/StatusNotifierWatcher", "-m", "org.freedesktop.DBus.Properties.Get",
                    "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems"});
    if (!output) return {};
    // Every non-empty single-quoted run in the reply counts as one item, in the order the watcher
    // lists them.
    static const std::regex quoted("'([^']+)'");
    return firstGroups(*output, quoted);
}

std::optional<std::string> itemProperty(const BusClient& bus, const std::string& item,
                                        const std::string& name) {
    const auto [service, path] = splitItem(item);
    const auto output =
        gdbus(bus, {"call", "--session", "-d", service, "-o", path, "-m",
                    "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierItem", name});
    if (!output) return std::nullopt;
    std::smatch value;
    // Takes the first variant holding a single-quoted string. A value printed in double quotes, or
    // one that is not a string, gives nullopt, and escapes inside are left as printed.
    if (!std::regex_search(*output, value, std::regex("<'([^']*)'>"))) return std::nullopt;
    return value[1];
}

namespace {

// org.freedesktop.DBus.Properties.`method` on the item's interface, with `more` after it.
std::optional<std::string> itemProperties(const BusClient& bus, const std::string& item,
                                          const char* method, const std::string& more) {
    const auto [service, path] = splitItem(item);
    std::vector<std::string> args{"call",
                                  "--session",
                                  "-d",
                                  service,
                                  "-o",
                                  path,
                                  "-m",
                                  std::string("org.freedesktop.DBus.Properties.") + method,
                                  "org.kde.StatusNotifierItem"};
    // GetAll takes only the interface name, so `more` is left empty for it.
    if (!more.empty()) args.push_back(more);
    return gdbus(bus, args);
}

}  // namespace

std::optional<bool> itemFlag(const BusClient& bus, const std::string& item,
                             const std::string& name) {
    const auto output = itemProperties(bus, item, "Get", name);
    if (!output) return std::nullopt;
    // Only a variant printed as <true> or <false> counts; anything else, such as a property of
    // another type, gives nullopt.
    if (output->find("<true>") != std::string::npos) return true;
    if (output->find("<false>") != std::string::npos) return false;
    return std::nullopt;
}

std::vector<std::string> itemPropertyNames(const BusClient& bus, const std::string& item) {
    const auto output = itemProperties(bus, item, "GetAll", "");
    if (!output) return {};
    // Matches the keys of the printed dictionary: letters-only names followed by `: <`, in the
    // order gdbus prints them.
    static const std::regex key("'([A-Za-z]+)': <");
    return firstGroups(*output, key);
}

// Returns the first row whose label matches exactly, or nullptr. The pointer points into rows and
// is only good while rows is left unchanged.
const ExportedRow* ExportedMenu::row(const std::string& label) const {
    for (const auto& candidate : rows)
        if (candidate.label == label) return &candidate;
    return nullptr;
}

namespace {

// The text of a string as gdbus prints it (GVariant text form, quotes removed): a label
// holding an apostrophe comes in double quotes, and a character GLib counts as unprintable
// (a directional isolate) as \uXXXX.
std::string unquoted(const std::string& body) {
    // Walks the text one character at a time. A backslash at the very end is kept as it is.
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const char escaped = body[++i];
        const std::size_t digits = escaped == 'u' ? 4 : escaped == 'U' ? 8 : 0;
        if (digits != 0 && i + digits < body.size()) {
            appendUtf8(text,
                       static_cast<char32_t>(std::stoul(body.substr(i + 1, digits), nullptr, 16)));
            i += digits;
        } else if (escaped == 'n') {
            text += '\n';
        } else if (escaped == 't') {
            text += '\t';
        } else {
            // Any other escaped character, such as a quote or a backslash, stands for itself.
            text += escaped;
        }
    }
    return text;
}

// GetLayout of the children of row `parent` (0: the root), one level deep, into `menu`.
bool readLayout(const BusClient& bus, ExportedMenu& menu, int parent) {
    // Depth 1 asks for the parent's direct children only, and "--" ends gdbus's own options before
    // the method's arguments.
    const auto layout =
        gdbus(bus, {"call", "--session", "-d", menu.service, "-o", menu.path, "-m",
                    "com.canonical.dbusmenu.GetLayout", "--", std::to_string(parent), "1", "[]"});
    if (!layout) return false;
    std::smatch revision;
    // The revision is the first number of the printed reply tuple; it is left as it was when
    // missing.
    if (std::regex_search(*layout, revision, std::regex("^\\(uint32 (\\d+),")))
        menu.revision = static_cast<unsigned>(std::stoul(revision[1]));
    // Each child: <(ID, {PROPERTIES}, @av [])>; the parent itself has no '<' before it.
    static const std::regex child("<\\((\\d+), \\{([^}]*)\\}");
    // A label printed in single or double quotes is accepted, each allowing backslash escapes;
    // whichever group matched goes to unquoted.
    static const std::regex label(R"re('label': <(?:'((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)")>)re");
    static const std::regex toggleType("'toggle-type': <'([a-z]+)'>");
    static const std::regex toggleState("'toggle-state': <(-?\\d+)>");
    for (std::sregex_iterator it(layout->begin(), layout->end(), child), end; it != end; ++it) {
        const std::string properties = (*it)[2];
        ExportedRow row;
        row.id = std::stoi((*it)[1]);
        std::smatch m;
        if (std::regex_search(properties, m, label))
            row.label = unquoted(m[1].matched ? m[1].str() : m[2].str());
        if (std::regex_search(properties, m, toggleType)) row.toggleType = m[1];
        if (std::regex_search(properties, m, toggleState)) row.toggleState = std::stoi(m[1]);
        // A property that is absent keeps the row's default: enabled, not a separator, no submenu.
        row.enabled = properties.find("'enabled': <false>") == std::string::npos;
        row.separator = properties.find("'type': <'separator'>") != std::string::npos;
        row.submenu = properties.find("'children-display': <'submenu'>") != std::string::npos;
        // Hidden rows are dropped, so a row's place in rows can differ from its place in the
        // layout, while ids stay as the menu gave them.
        if (properties.find("'visible': <false>") != std::string::npos) continue;
        menu.rows.push_back(row);
    }
    return true;
}

}  // namespace

// The Menu property prints as "objectpath '/…'". The menu is taken to be on the same service as
// the item.
std::optional<ExportedMenu> exportedMenu(const BusClient& bus, const std::string& item) {
    const auto [service, itemPath] = splitItem(item);
    const auto menuPath =
        gdbus(bus, {"call", "--session", "-d", service, "-o", itemPath, "-m",
                    "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierItem", "Menu"});
    if (!menuPath) return std::nullopt;
    std::smatch path;
    if (!std::regex_search(*menuPath, path, std::regex("objectpath '([^']+)'")))
        return std::nullopt;
    ExportedMenu menu;
    menu.service = service;
    menu.path = path[1];
    // Reads the root's children, with parent id 0.
    if (!readLayout(bus, menu, 0)) return std::nullopt;
    return menu;
}

std::optional<ExportedMenu> exportedSubmenu(const BusClient& bus, const ExportedMenu& menu,
                                            int id) {
    // Same service and path as the parent menu; only the GetLayout parent differs, and the
    // revision comes from this reply.
    ExportedMenu submenu;
    submenu.service = menu.service;
    submenu.path = menu.path;
    if (!readLayout(bus, submenu, id)) return std::nullopt;
    return submenu;
}

bool aboutToShow(const BusClient& bus, const ExportedMenu& menu) {
    // Sent for the root, id 0. Only whether the call succeeded is kept; the reply's content is
    // ignored.
    return gdbus(bus, {"call", "--session", "-d", menu.service, "-o", menu.path, "-m",
                       "com.canonical.dbusmenu.AboutToShow", "0"})
        .has_value();
}

bool clickRow(const BusClient& bus, const ExportedMenu& menu, int id) {
    // The arguments are the row id, the event name, a variant holding 0 as its data, and a
    // timestamp of 0.
    return gdbus(bus,
                 {"call", "--session", "-d", menu.service, "-o", menu.path, "-m",
                  "com.canonical.dbusmenu.Event", "--", std::to_string(id), "clicked", "<0>", "0"})
        .has_value();
}

}  // namespace vantari::testing
