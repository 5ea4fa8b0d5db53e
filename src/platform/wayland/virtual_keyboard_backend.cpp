#include "platform/wayland/virtual_keyboard_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/deleter.h"
#include "common/file_descriptor.h"
#include "output/pacer.h"
#include "platform/wayland/own_keymap.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace vantari {
namespace {

using DisplayPtr = CHandle<wl_display, wl_display_disconnect>;
using RegistryPtr = CHandle<wl_registry, wl_registry_destroy>;
using SeatPtr = CHandle<wl_seat, wl_seat_destroy>;
using ManagerPtr =
    CHandle<zwp_virtual_keyboard_manager_v1, zwp_virtual_keyboard_manager_v1_destroy>;
using VirtualKeyboardPtr = CHandle<zwp_virtual_keyboard_v1, zwp_virtual_keyboard_v1_destroy>;

enum class KeyState : std::uint32_t { released = 0, pressed = 1 };

// Bounds the reads of one look at the connection, should the compositor never stop sending.
constexpr int kReadsWithoutWaiting = 8;
// How long windows get to take up a keyboard that has just appeared on the seat.
constexpr std::chrono::milliseconds kNewDeviceSettle{500};
// The first keymap: what card numbers are made of.
const std::vector<char32_t> kDigits = {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'};

// The globals we need, bound while the registry is first read. The seat is the first one
// announced: the compositor's default seat.
struct Globals {
    SeatPtr seat;
    ManagerPtr manager;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat) {
        globals.seat.reset(
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1)));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 &&
               !globals.manager) {
        globals.manager.reset(static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1)));
    }
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

// A connection with the seat and the manager bound, or nothing.
struct Connection {
    DisplayPtr display;
    RegistryPtr registry;
    Globals globals;

    // Proxies go before the display they belong to.
    ~Connection() {
        globals = {};
        registry.reset();
    }

    static std::unique_ptr<Connection> open(const std::string& name) {
        auto connection = std::make_unique<Connection>();
        connection->display.reset(wl_display_connect(name.empty() ? nullptr : name.c_str()));
        if (!connection->display) return nullptr;
        connection->registry.reset(wl_display_get_registry(connection->display.get()));
        if (!connection->registry) return nullptr;
        wl_registry_add_listener(connection->registry.get(), &kRegistryListener,
                                 &connection->globals);
        if (wl_display_roundtrip(connection->display.get()) < 0) return nullptr;
        if (!connection->globals.seat || !connection->globals.manager) return nullptr;
        return connection;
    }

    bool healthy() const { return wl_display_get_error(display.get()) == 0; }

    // Takes in what the compositor has sent, without waiting for more. A compositor that went
    // away has closed the socket: what it sent before that comes first, then a read finds the
    // end of the socket and the display keeps the error. A round trip would tell the same only
    // once the compositor answered, on the main thread before a scan's first key (and never,
    // were the compositor stuck).
    void readWithoutWaiting() {
        wl_display* d = display.get();
        for (int read = 0; read < kReadsWithoutWaiting && healthy(); ++read) {
            while (wl_display_prepare_read(d) != 0) {
                if (wl_display_dispatch_pending(d) < 0) return;
            }
            pollfd socket{wl_display_get_fd(d), POLLIN, 0};
            if (::poll(&socket, 1, 0) <= 0) {
                wl_display_cancel_read(d);
                break;
            }
            if (wl_display_read_events(d) < 0) return;
        }
        wl_display_dispatch_pending(d);
    }
};

class VirtualKeyboardBackend final : public KeyBackend {
public:
    explicit VirtualKeyboardBackend(std::string display) : displayName_(std::move(display)) {}
    ~VirtualKeyboardBackend() override {
        keyboard_.reset();
        if (connection_) wl_display_flush(connection_->display.get());
    }

    // Reading the kept connection notices a compositor that went away; a new one is then
    // sought at once.
    bool isTrusted() override {
        if (connection_) connection_->readWithoutWaiting();
        return connection() != nullptr;
    }
    TypingBlock typingBlock() override {
        return isTrusted() ? TypingBlock::none : TypingBlock::noSession;
    }

    void announceCharacters(const std::vector<char32_t>& characters) override {
        announced_ = characters;
    }

    void beginTyping() override {
        if (!connection()) return;
        std::this_thread::sleep_until(deviceMade_ + kNewDeviceSettle);
        // A new keymap only for a character the last one lacks (the digits of the first one
        // cover every card number): each new keymap makes the focused window compile it
        // again. The compositor hands ours to the window again whenever our device types after
        // another keyboard did.
        const auto coveredBy = [this](const std::vector<char32_t>& characters) {
            return keyboard_ && keymap_ &&
                   std::all_of(characters.begin(), characters.end(), [this](char32_t character) {
                       return keymap_->keyFor(character) != 0;
                   });
        };
        // Most scans are digits the keymap has: that is seen without making a keymap.
        if (coveredBy(announced_)) {
            announced_.clear();
            return;
        }
        OwnKeymap wanted(announced_);
        announced_.clear();
        if (!coveredBy(wanted.characters())) upload(std::move(wanted));
    }

    void pressCharacter(char32_t scalar) override {
        if (!keyboard_) return;
        std::uint32_t key = keymap_->keyFor(scalar);
        if (key == 0) {
            // Not announced: a keymap with this character too, or, once full, with it alone.
            std::vector<char32_t> characters = keymap_->characters();
            if (characters.size() == OwnKeymap::kMaxCharacters) characters.clear();
            characters.push_back(scalar);
            upload(OwnKeymap(characters));
            if (!keyboard_) return;
            key = keymap_->keyFor(scalar);
            if (key == 0) return;  // no keysym produces it: nothing to press
        }
        press(key);
    }

    void pressKey(NamedKey key) override {
        if (keyboard_) press(keymap_->keyFor(key));
    }

    // The pause runs from the moment the key up was sent: the compositor's handling overlaps
    // it instead of adding to it.
    void pause(std::chrono::microseconds duration) override {
        pacer_.waitUntil(lastKeyUpSent_ + duration);
    }

    void endTyping() override {
        if (!connection_) return;
        // One round trip for the whole text: the compositor has every key when we return.
        if (wl_display_roundtrip(connection_->display.get()) < 0) drop();
    }

private:
    // The live connection, made again when there is none or the old one failed.
    Connection* connection() {
        if (connection_ && !connection_->healthy()) drop();
        if (!connection_) {
            connection_ = Connection::open(displayName_);
            // The device is made as soon as the compositor is reached, not at the first scan:
            // on a seat without any other keyboard, windows take up the new keyboard only a
            // moment after it appears, and keys sent before that are lost to them.
            if (connection_) {
                upload(OwnKeymap(kDigits));
                deviceMade_ = std::chrono::steady_clock::now();
                if (connection_) wl_display_flush(connection_->display.get());
            }
        }
        return connection_.get();
    }

    void drop() {
        keyboard_.reset();
        keymap_.reset();
        connection_.reset();
    }

    void upload(OwnKeymap keymap) {
        if (!keyboard_) {
            keyboard_.reset(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
                connection_->globals.manager.get(), connection_->globals.seat.get()));
        }
        // The keymap travels as a sealed memory file, NUL-terminated as wl_keyboard wants it.
        FileDescriptor file(memfd_create("vantari-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING));
        const std::string_view data(keymap.text().c_str(), keymap.text().size() + 1);
        if (!keyboard_ || !file.valid() || !writeAll(file.get(), data)) {
            drop();
            return;
        }
        fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
        zwp_virtual_keyboard_v1_keymap(keyboard_.get(), WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1,
                                       file.get(), static_cast<std::uint32_t>(data.size()));
        // Our keymap has no modifiers; say so, so no state of another keyboard carries over.
        zwp_virtual_keyboard_v1_modifiers(keyboard_.get(), 0, 0, 0, 0);
        keymap_ = std::move(keymap);
    }

    void press(std::uint32_t key) {
        zwp_virtual_keyboard_v1_key(keyboard_.get(), timestamp(), key,
                                    static_cast<std::uint32_t>(KeyState::pressed));
        zwp_virtual_keyboard_v1_key(keyboard_.get(), timestamp(), key,
                                    static_cast<std::uint32_t>(KeyState::released));
        // Sent as the flush hands the keys over. Should the compositor take this CPU to handle
        // them before the flush returns, that handling is part of the pause, not added to it.
        lastKeyUpSent_ = std::chrono::steady_clock::now();
        if (wl_display_flush(connection_->display.get()) < 0 && errno != EAGAIN) drop();
    }

    static std::uint32_t timestamp() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }

    std::string displayName_;
    std::unique_ptr<Connection> connection_;
    VirtualKeyboardPtr keyboard_;  // declared after connection_: released first
    std::optional<OwnKeymap> keymap_;
    std::vector<char32_t> announced_;
    std::chrono::steady_clock::time_point lastKeyUpSent_;
    std::chrono::steady_clock::time_point deviceMade_;
    Pacer pacer_;
};

}  // namespace

bool virtualKeyboardOffered(const std::string& display) {
    return Connection::open(display) != nullptr;
}

std::shared_ptr<KeyBackend> makeVirtualKeyboardBackend(const std::string& display) {
    return std::make_shared<VirtualKeyboardBackend>(display);
}

}  // namespace vantari
