#include "output/keyboard_xtest.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vantari {
namespace {

// Xlib's default handlers end the process on any error, and an I/O error handler is one per
// process. Ours answer for our own connections only (count the error, keep running) and pass
// every other connection's errors to whoever had installed a handler before.
struct XErrorRegistry {
    std::mutex mutex;
    std::map<Display*, int> errorCounts;  // our open connections
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIO = nullptr;
};

XErrorRegistry& errorRegistry() {
    static XErrorRegistry registry;
    return registry;
}

int handleXError(Display* display, XErrorEvent* error) {
    XErrorRegistry& registry = errorRegistry();
    XErrorHandler previous = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        const auto ours = registry.errorCounts.find(display);
        if (ours != registry.errorCounts.end()) {
            ++ours->second;
            return 0;
        }
        previous = registry.previous;
    }
    return previous ? previous(display, error) : 0;
}

int handleIOError(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    XIOErrorHandler previous = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        if (registry.errorCounts.count(display)) return 0;  // the exit handler below follows
        previous = registry.previousIO;
    }
    return previous ? previous(display) : 0;
}

// Returning leaves the connection marked broken; every later call on it fails quietly.
void keepConnectionBroken(Display*, void*) {}

void registerDisplay(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    static std::once_flag once;
    std::call_once(once, [&registry] {
        registry.previous = XSetErrorHandler(handleXError);
        registry.previousIO = XSetIOErrorHandler(handleIOError);
    });
    std::lock_guard lock(registry.mutex);
    registry.errorCounts[display] = 0;
}

void unregisterDisplay(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    std::lock_guard lock(registry.mutex);
    registry.errorCounts.erase(display);
}

int errorCount(Display* display) {
    XErrorRegistry& registry = errorRegistry();
    std::lock_guard lock(registry.mutex);
    const auto ours = registry.errorCounts.find(display);
    return ours == registry.errorCounts.end() ? 0 : ours->second;
}

struct DisplayCloser {
    void operator()(Display* display) const {
        XCloseDisplay(display);
        unregisterDisplay(display);
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct KeyboardCloser {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};
using KeyboardPtr = std::unique_ptr<XkbDescRec, KeyboardCloser>;

DisplayPtr openDisplay(const std::string& name) {
    DisplayPtr display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (display) {
        registerDisplay(display.get());
        XSetIOErrorExitHandler(display.get(), keepConnectionBroken, nullptr);
    }
    return display;
}

bool hasXTest(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) == True;
}

bool isLockKeysym(KeySym keysym) {
    return keysym == XK_Caps_Lock || keysym == XK_Shift_Lock || keysym == XK_Num_Lock ||
           keysym == XK_ISO_Lock || keysym == XK_ISO_Level3_Lock || keysym == XK_ISO_Level5_Lock ||
           keysym == XK_ISO_Group_Lock || keysym == XK_Scroll_Lock;
}

bool isKeypadKeysym(KeySym keysym) {
    return keysym >= XK_KP_Space && keysym <= XK_KP_Equal;
}

// Where a keysym sits and what must be held to reach it.
struct KeyChoice {
    KeyCode keycode = 0;
    unsigned int modifiers = 0;  // real modifier mask
};

}  // namespace

class XTestKeyBackend::Session {
  public:
    explicit Session(DisplayPtr display) : display_(std::move(display)) {
        Display* d = display_.get();
        XDisplayKeycodes(d, &minKeycode_, &maxKeycode_);
        keyboard_.reset(XkbGetMap(d, XkbAllClientInfoMask, XkbUseCoreKbd));
        XkbStateRec state{};
        if (XkbGetState(d, XkbUseCoreKbd, &state) == Success) {
            group_ = state.group;
            lockedModifiers_ = state.locked_mods;
        }
        findModifierKeys();
    }

    ~Session() { restoreRemappedKeys(); }

    bool usable() const { return keyboard_ != nullptr; }

    void typeCharacter(char32_t scalar) {
        if (const auto choice = findCharacter(scalar)) {
            press(*choice);
        } else if (const auto keycode = remap(scalar)) {
            press({*keycode, 0});
        }
    }

    void typeKeysym(KeySym keysym) {
        if (const auto choice = findKey([keysym](KeySym candidate) { return candidate == keysym; }))
            press(*choice);
    }

    void finish() {
        if (!remapped_.empty()) std::this_thread::sleep_for(kRemapGracePeriod);
        restoreRemappedKeys();
        XSync(display_.get(), False);
    }

  private:
    // How long a remapped key keeps its meaning after its last press: clients translate a
    // key with the map they hold when they handle the press.
    static constexpr std::chrono::milliseconds kRemapGracePeriod{50};

    struct Remap {
        KeyCode keycode;
        std::vector<KeySym> original;
    };

    void findModifierKeys() {
        const std::unique_ptr<XModifierKeymap, decltype(&XFreeModifiermap)> map(
            XGetModifierMapping(display_.get()), &XFreeModifiermap);
        if (!map) return;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < map->max_keypermod; ++i) {
                const KeyCode keycode = map->modifiermap[modifier * map->max_keypermod + i];
                if (keycode == 0) continue;
                // A lock key would toggle the state instead of holding it.
                if (isLockKeysym(XkbKeycodeToKeysym(display_.get(), keycode, 0, 0))) continue;
                modifierKeys_[modifier] = keycode;
                break;
            }
        }
    }

    bool canHold(unsigned int modifiers) const {
        for (int modifier = 0; modifier < 8; ++modifier) {
            if ((modifiers & (1u << modifier)) && modifierKeys_[modifier] == 0) return false;
        }
        return true;
    }

    // The level a key type gives for a modifier state (XKB's rule: an exact match of the
    // type's relevant modifiers, else level 1).
    static int levelFor(const XkbKeyTypeRec& type, unsigned int modifiers) {
        const unsigned int relevant = modifiers & type.mods.mask;
        for (int i = 0; i < type.map_count; ++i) {
            const XkbKTMapEntryRec& entry = type.map[i];
            if (entry.active && entry.mods.mask == relevant) return entry.level;
        }
        return 0;
    }

    // The fewest modifiers to hold so that, with the user's locked modifiers (Caps Lock,
    // Num Lock) as they are, the key of this type lands on `level`.
    std::optional<unsigned int> modifiersFor(const XkbKeyTypeRec& type, int level) const {
        std::vector<unsigned int> candidates{0};
        for (int i = 0; i < type.map_count; ++i) candidates.push_back(type.map[i].mods.mask);
        std::optional<unsigned int> best;
        for (const unsigned int held : candidates) {
            if (!canHold(held) || levelFor(type, held | lockedModifiers_) != level) continue;
            if (!best || std::popcount(held) < std::popcount(*best)) best = held;
        }
        return best;
    }

    template <typename Matches>
    std::optional<KeyChoice> findKey(Matches matches) const {
        if (!keyboard_) return std::nullopt;
        const XkbClientMapRec& map = *keyboard_->map;
        std::optional<KeyChoice> best;
        int bestRank = 0;
        for (int keycode = minKeycode_; keycode <= maxKeycode_; ++keycode) {
            const XkbSymMapRec& symbols = map.key_sym_map[keycode];
            const int groups = XkbNumGroups(symbols.group_info);
            if (groups == 0) continue;
            const int group = group_ % groups;
            const XkbKeyTypeRec& type = map.types[symbols.kt_index[group & 3]];
            for (int level = 0; level < type.num_levels; ++level) {
                const KeySym keysym = map.syms[symbols.offset + symbols.width * group + level];
                if (keysym == NoSymbol || !matches(keysym)) continue;
                const auto modifiers = modifiersFor(type, level);
                if (!modifiers) continue;
                // Prefer the main block to the keypad, then the lowest level.
                const int rank =
                    (isKeypadKeysym(keysym) ? 1000 : 0) + level * 10 + std::popcount(*modifiers);
                if (!best || rank < bestRank) {
                    best = KeyChoice{static_cast<KeyCode>(keycode), *modifiers};
                    bestRank = rank;
                }
            }
        }
        return best;
    }

    std::optional<KeyChoice> findCharacter(char32_t scalar) const {
        if (const auto found = remappedFor_.find(scalar); found != remappedFor_.end()) {
            return KeyChoice{found->second, 0};
        }
        return findKey([scalar](KeySym keysym) {
            return xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym)) == scalar;
        });
    }

    std::vector<KeySym> keysymsOf(KeyCode keycode, int& perKeycode) const {
        KeySym* keysyms = XGetKeyboardMapping(display_.get(), keycode, 1, &perKeycode);
        std::vector<KeySym> result;
        if (keysyms) {
            result.assign(keysyms, keysyms + perKeycode);
            XFree(keysyms);
        }
        return result;
    }

    // A keycode of this keyboard with nothing on it, not yet borrowed in this session.
    std::optional<KeyCode> spareKeycode() {
        for (int keycode = maxKeycode_; keycode >= minKeycode_; --keycode) {
            if (XkbNumGroups(keyboard_->map->key_sym_map[keycode].group_info) != 0) continue;
            bool borrowed = false;
            for (const Remap& remap : remapped_) borrowed |= remap.keycode == keycode;
            if (!borrowed) return static_cast<KeyCode>(keycode);
        }
        return std::nullopt;
    }

    std::optional<KeyCode> remap(char32_t scalar) {
        const xkb_keysym_t keysym = xkb_utf32_to_keysym(scalar);
        if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
        auto keycode = spareKeycode();
        if (!keycode && !remapped_.empty()) {
            // Every spare key is in use: let the earlier presses land, then start over.
            std::this_thread::sleep_for(kRemapGracePeriod);
            restoreRemappedKeys();
            keycode = spareKeycode();
        }
        if (!keycode) return std::nullopt;
        int perKeycode = 0;
        Remap record{*keycode, keysymsOf(*keycode, perKeycode)};
        // Both levels carry the character, so Shift or Caps Lock cannot change it.
        KeySym both[2] = {keysym, keysym};
        const int errorsBefore = errorCount(display_.get());
        XChangeKeyboardMapping(display_.get(), *keycode, 2, both, 1);
        XSync(display_.get(), False);
        if (errorCount(display_.get()) != errorsBefore) return std::nullopt;  // refused
        remapped_.push_back(std::move(record));
        remappedFor_[scalar] = *keycode;
        return keycode;
    }

    void restoreRemappedKeys() {
        if (remapped_.empty()) return;
        for (Remap& remap : remapped_) {
            if (remap.original.empty()) remap.original.assign(2, NoSymbol);
            XChangeKeyboardMapping(display_.get(), remap.keycode,
                                   static_cast<int>(remap.original.size()), remap.original.data(),
                                   1);
        }
        XSync(display_.get(), False);
        remapped_.clear();
        remappedFor_.clear();
    }

    void press(const KeyChoice& choice) {
        Display* d = display_.get();
        for (int modifier = 0; modifier < 8; ++modifier) {
            if (choice.modifiers & (1u << modifier))
                XTestFakeKeyEvent(d, modifierKeys_[modifier], True, CurrentTime);
        }
        XTestFakeKeyEvent(d, choice.keycode, True, CurrentTime);
        XTestFakeKeyEvent(d, choice.keycode, False, CurrentTime);
        for (int modifier = 7; modifier >= 0; --modifier) {
            if (choice.modifiers & (1u << modifier))
                XTestFakeKeyEvent(d, modifierKeys_[modifier], False, CurrentTime);
        }
        // The pause that follows is only meaningful once the server has the events.
        XSync(d, False);
    }

    DisplayPtr display_;
    KeyboardPtr keyboard_;
    int minKeycode_ = 8;
    int maxKeycode_ = 255;
    int group_ = 0;
    unsigned int lockedModifiers_ = 0;
    KeyCode modifierKeys_[8] = {};
    std::vector<Remap> remapped_;
    std::map<char32_t, KeyCode> remappedFor_;
};

XTestKeyBackend::XTestKeyBackend(std::string displayName) : displayName_(std::move(displayName)) {}

XTestKeyBackend::~XTestKeyBackend() = default;

bool XTestKeyBackend::isTrusted() {
    if (session_) return true;
    return xtestAvailable(displayName_);
}

XTestKeyBackend::Session* XTestKeyBackend::session() {
    if (!session_) {
        DisplayPtr display = openDisplay(displayName_);
        if (!display || !hasXTest(display.get())) return nullptr;
        auto opened = std::make_unique<Session>(std::move(display));
        if (!opened->usable()) return nullptr;
        session_ = std::move(opened);
    }
    return session_.get();
}

void XTestKeyBackend::beginTyping() {
    session();
}

void XTestKeyBackend::endTyping() {
    if (session_) session_->finish();
    session_.reset();
}

void XTestKeyBackend::pressCharacter(char32_t scalar) {
    if (Session* current = session()) current->typeCharacter(scalar);
}

void XTestKeyBackend::pressKey(NamedKey key) {
    if (Session* current = session())
        current->typeKeysym(key == NamedKey::returnKey ? XK_Return : XK_Tab);
}

bool xtestAvailable(const std::string& displayName) {
    const DisplayPtr display = openDisplay(displayName);
    return display && hasXTest(display.get());
}

}  // namespace vantari
