// Typing through the Wayland virtual keyboard into a Wayland-native window on a headless
// sway, under the user's layouts us, fr and de; the user's own keyboard keeps its layout.
#include "platform/wayland/virtual_keyboard_backend.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/deleter.h"
#include "common/file_descriptor.h"
#include "output/keyboard.h"
#include "output/xkb_handles.h"
#include "sway_session.h"
#include "test_receiver.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace vantari {
namespace {

using testing::SwayOptions;
using testing::SwaySession;
using testing::TestReceiver;

// The user's keyboard, as far as the compositor can tell: a device of the seat with the
// user's layout. (Headless sway has no physical keyboard; this one stands in for it.)
class UserKeyboard {
public:
    UserKeyboard(const std::string& socket, const std::string& layout) {
        display_.reset(wl_display_connect(socket.c_str()));
        if (!display_) return;
        registry_.reset(wl_display_get_registry(display_.get()));
        static const wl_registry_listener listener = {
            [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
                auto* self = static_cast<UserKeyboard*>(data);
                if (std::strcmp(interface, "wl_seat") == 0 && !self->seat_) {
                    self->seat_.reset(static_cast<wl_seat*>(
                        wl_registry_bind(registry, name, &wl_seat_interface, 1)));
                } else if (std::strcmp(interface, "zwp_virtual_keyboard_manager_v1") == 0) {
                    self->manager_.reset(
                        static_cast<zwp_virtual_keyboard_manager_v1*>(wl_registry_bind(
                            registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1)));
                }
            },
            [](void*, wl_registry*, std::uint32_t) {}};
        wl_registry_add_listener(registry_.get(), &listener, this);
        wl_display_roundtrip(display_.get());
        if (!seat_ || !manager_) return;
        keyboard_.reset(
            zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_.get(), seat_.get()));

        const XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const xkb_rule_names names{nullptr, nullptr, layout.c_str(), nullptr, nullptr};
        const XkbKeymapPtr keymap(
            xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        const CHandle<char, std::free> text(
            keymap ? xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr);
        if (!text) return;
        FileDescriptor file(memfd_create("user-keymap", MFD_CLOEXEC));
        const std::string_view data(text.get(), std::strlen(text.get()) + 1);
        if (!writeAll(file.get(), data)) return;
        zwp_virtual_keyboard_v1_keymap(keyboard_.get(), WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1,
                                       file.get(), static_cast<std::uint32_t>(data.size()));
        ready_ = wl_display_roundtrip(display_.get()) >= 0;
    }
    UserKeyboard(const UserKeyboard&) = delete;
    UserKeyboard& operator=(const UserKeyboard&) = delete;

    bool ready() const { return ready_; }

    // Presses the physical keys `evdevKeys`, one after the other.
    void press(const std::vector<std::uint32_t>& evdevKeys) {
        std::uint32_t time = 1;
        for (const std::uint32_t key : evdevKeys) {
            zwp_virtual_keyboard_v1_key(keyboard_.get(), time++, key, 1);
            zwp_virtual_keyboard_v1_key(keyboard_.get(), time++, key, 0);
        }
        wl_display_roundtrip(display_.get());
    }

private:
    // Released in the reverse order: the keyboard first, the connection last.
    CHandle<wl_display, wl_display_disconnect> display_;
    CHandle<wl_registry, wl_registry_destroy> registry_;
    CHandle<wl_seat, wl_seat_destroy> seat_;
    CHandle<zwp_virtual_keyboard_manager_v1, zwp_virtual_keyboard_manager_v1_destroy> manager_;
    CHandle<zwp_virtual_keyboard_v1, zwp_virtual_keyboard_v1_destroy> keyboard_;
    bool ready_ = false;
};

constexpr std::uint32_t kKey1 = 2;  // evdev KEY_1, KEY_Q, KEY_Y
constexpr std::uint32_t kKeyQ = 16;
constexpr std::uint32_t kKeyY = 21;

struct LayoutCase {
    const char* layout;
    std::string userKeysText;  // what KEY_1, KEY_Q, KEY_Y type on the user's keyboard
};

std::vector<std::string> pressedKeys(const TestReceiver& receiver) {
    std::vector<std::string> names;
    for (const auto& key : receiver.keys())
        if (key.press) names.push_back(key.keysym);
    return names;
}

// One sway with the user's layout, the user's keyboard and a focused receiver per layout.
class VirtualKeyboardTypingTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        std::string whyNot;
        SwayOptions options;
        options.layout = GetParam().layout;
        sway_ = SwaySession::start(options, whyNot);
        if (!sway_) GTEST_SKIP() << "no headless sway: " << whyNot;
        ASSERT_TRUE(virtualKeyboardOffered(sway_->socketPath()));
        user_ = std::make_unique<UserKeyboard>(sway_->socketPath(), GetParam().layout);
        ASSERT_TRUE(user_->ready());
        receiver_ = testing::startWaylandReceiver(*sway_, whyNot);
        ASSERT_TRUE(receiver_) << whyNot;
        installed_.emplace(makeVirtualKeyboardBackend(sway_->socketPath()));
    }
    void TearDown() override { installed_.reset(); }
    std::optional<ScopedKeyBackend> installed_;

    // What the user's own keys type now.
    std::string userKeysText() {
        receiver_->clear();
        user_->press({kKey1, kKeyQ, kKeyY});
        receiver_->waitForText(GetParam().userKeysText);
        return receiver_->text();
    }

    std::unique_ptr<SwaySession> sway_;
    std::unique_ptr<UserKeyboard> user_;
    std::unique_ptr<TestReceiver> receiver_;
};

TEST_P(VirtualKeyboardTypingTest, TypesExactlyAndLeavesTheUserLayoutAlone) {
    ASSERT_EQ(userKeysText(), GetParam().userKeysText) << "the user's keyboard before typing";

    struct Case {
        std::string text;
        Terminator terminator;
        std::vector<std::string> presses;
    };
    const Case cases[] = {
        {"1303689068602870",
         Terminator::enter,
         {"1", "3", "0", "3", "6", "8", "9", "0", "6", "8", "6", "0", "2", "8", "7", "0",
          "Return"}},
        {"", Terminator::tab, {"Tab"}},
        {"é€😀", Terminator::none, {"eacute", "EuroSign", "U0001F600"}},
        // A hexadecimal number between a text before and after it, as a scan types it.
        {"é€#DE:AD:be:ef;",
         Terminator::tab,
         {"eacute", "EuroSign", "numbersign", "D", "E", "colon", "A", "D", "colon", "b", "e",
          "colon", "e", "f", "semicolon", "Tab"}},
    };
    for (const auto& typed : cases) {
        receiver_->clear();
        Keyboard::type(typed.text, typed.terminator);
        EXPECT_TRUE(receiver_->waitForText(typed.text)) << receiver_->text();
        ASSERT_TRUE(receiver_->sync());
        EXPECT_EQ(receiver_->text(), typed.text);
        EXPECT_EQ(pressedKeys(*receiver_), typed.presses) << typed.text;
    }

    EXPECT_EQ(userKeysText(), GetParam().userKeysText) << "the user's keyboard after typing";
    // Ours again after the user's, with the keymap already sent (it covers these): the
    // compositor must hand it to the window again.
    receiver_->clear();
    Keyboard::type("😀é", Terminator::enter);
    ASSERT_TRUE(receiver_->waitForText("😀é")) << receiver_->text();
    ASSERT_TRUE(receiver_->sync());
    EXPECT_EQ(pressedKeys(*receiver_), (std::vector<std::string>{"U0001F600", "eacute", "Return"}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, VirtualKeyboardTypingTest,
                         ::testing::Values(LayoutCase{"us", "1qy"}, LayoutCase{"fr", "&ay"},
                                           LayoutCase{"de", "1qz"}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             return std::string(param.param.layout);
                         });

// A register with a card reader and no keyboard: the seat gains its first keyboard from us,
// and the first scan must not lose keys while the window takes that keyboard up.
TEST(VirtualKeyboardRoute, FirstScanArrivesWholeOnASeatWithoutAKeyboard) {
    std::string whyNot;
    auto sway = SwaySession::start({}, whyNot);
    if (!sway) GTEST_SKIP() << "no headless sway: " << whyNot;
    auto receiver = testing::startWaylandReceiver(*sway, whyNot);
    ASSERT_TRUE(receiver) << whyNot;
    const ScopedKeyBackend installed(makeVirtualKeyboardBackend(sway->socketPath()));
    ASSERT_TRUE(Keyboard::isTrusted());  // what the program asks at launch
    Keyboard::type("1303689068602870", Terminator::enter);
    EXPECT_TRUE(receiver->waitForText("1303689068602870")) << receiver->text();
    ASSERT_TRUE(receiver->sync());
    EXPECT_EQ(pressedKeys(*receiver).back(), "Return");
}

TEST(VirtualKeyboardRoute, NotOfferedWithoutACompositor) {
    EXPECT_FALSE(virtualKeyboardOffered("/nonexistent/wayland-socket"));
    auto backend = makeVirtualKeyboardBackend("/nonexistent/wayland-socket");
    EXPECT_FALSE(backend->isTrusted());
    EXPECT_EQ(backend->typingBlock(), TypingBlock::noSession);
    const ScopedKeyBackend installed(backend);
    Keyboard::type("123", Terminator::enter);  // goes nowhere, and says so above
}

TEST(VirtualKeyboardRoute, NoticesTheCompositorGoingAndComingBack) {
    std::string whyNot;
    auto sway = SwaySession::start({}, whyNot);
    if (!sway) GTEST_SKIP() << "no headless sway: " << whyNot;
    const std::string socket = sway->socketPath();
    auto backend = makeVirtualKeyboardBackend(socket);
    ASSERT_TRUE(backend->isTrusted());
    sway.reset();
    EXPECT_FALSE(backend->isTrusted());
    EXPECT_EQ(backend->typingBlock(), TypingBlock::noSession);
}

}  // namespace
}  // namespace vantari
