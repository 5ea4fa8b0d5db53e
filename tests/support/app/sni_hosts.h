// Real StatusNotifierItem hosts for tests, and a look at what a host sees of an item: the
// items registered with the watcher and the menu exported over com.canonical.dbusmenu. Read
// with gdbus, as a host would read it over the bus.
//
//     auto panel = XfcePanel::start(xvfb->display(), home, bus->address(), whyNot);
//     auto items = registeredItems({bus->address()});       // {":1.8/StatusNotifierItem"}
//     auto menu = exportedMenu({bus->address()}, items[0]);  // rows with ids, labels, radio items
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

class TemporaryHome;

// xfce4-panel with one panel holding the systray plugin (XEmbed tray and StatusNotifierItem
// host in one), configured in `home` and on the bus at `busAddress`, whose dbus-daemon must
// have been started with `home`'s XDG folders (xfconfd is started by the bus).
class XfcePanel {
public:
    static std::unique_ptr<XfcePanel> start(const std::string& display, const TemporaryHome& home,
                                            const std::string& busAddress, std::string& whyNot);
    // The environment a bus for this panel needs (XDG folders of `home`).
    static std::vector<std::pair<std::string, std::string>> busEnvironment(
        const TemporaryHome& home);

private:
    explicit XfcePanel(std::unique_ptr<ChildProcess> process) : process_(std::move(process)) {}
    std::unique_ptr<ChildProcess> process_;
};

// How to reach a session bus as a client: its address, and what to put before the command
// to run as the bus's user (a session bus lets no other user in, root neither).
struct BusClient {
    std::string address;
    std::vector<std::string> runAs;
};

// "service/path" of each item registered with org.kde.StatusNotifierWatcher; empty when
// there is no watcher.
std::vector<std::string> registeredItems(const BusClient& bus);

// A string property of the item `item` ("service/path"), e.g. "IconName"; nullopt when it
// cannot be read.
std::optional<std::string> itemProperty(const BusClient& bus, const std::string& item,
                                        const std::string& name);

// A boolean property of the item, e.g. "ItemIsMenu"; nullopt when it cannot be read.
std::optional<bool> itemFlag(const BusClient& bus, const std::string& item,
                             const std::string& name);

// The names of every property a host reads of the item in one call (GetAll), in its order.
std::vector<std::string> itemPropertyNames(const BusClient& bus, const std::string& item);

struct ExportedRow {
    int id = 0;
    std::string label;
    std::string toggleType;  // "", "checkmark" or "radio"
    int toggleState = -1;    // -1 when the row has none
    bool enabled = true;
    bool separator = false;
    bool submenu = false;  // opens a submenu (children-display "submenu")
};

struct ExportedMenu {
    std::string service;
    std::string path;
    unsigned revision = 0;
    std::vector<ExportedRow> rows;  // the root's children, in order
    const ExportedRow* row(const std::string& label) const;
};

// GetLayout of the menu that the item `item` ("service/path") names in its Menu property.
std::optional<ExportedMenu> exportedMenu(const BusClient& bus, const std::string& item);
// The rows of the submenu that the row `id` of `menu` opens.
std::optional<ExportedMenu> exportedSubmenu(const BusClient& bus, const ExportedMenu& menu, int id);

// What a host sends when the user opens the menu (AboutToShow on the root) and clicks a row
// (Event "clicked"). False when the call failed.
bool aboutToShow(const BusClient& bus, const ExportedMenu& menu);
bool clickRow(const BusClient& bus, const ExportedMenu& menu, int id);

// Runs argv to its end with `environment` added; its standard output, nullopt when it failed.
std::optional<std::string> captureOutput(
    const std::vector<std::string>& argv,
    const std::vector<std::pair<std::string, std::string>>& environment);

// Whether the shell finds `program` on PATH.
bool onPath(const std::string& program);

}  // namespace vantari::testing
