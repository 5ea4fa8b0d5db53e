// Typing through XTEST into a real focused window on a private Xvfb, under several layouts.
#include "platform/x11/xtest_key_backend.h"

#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>

#include <algorithm>
#include <string>
#include <vector>

#include "keymap_dump.h"
#include "output/keyboard.h"
#include "test_receiver.h"
#include "xvfb_server.h"

namespace vantari {
namespace {

using testing::KeyReport;
using testing::TestReceiver;
using testing::XvfbServer;

struct TypingCase {
    const char* name;
    std::string text;
    Terminator terminator;
    // Keysym names of the key presses, modifiers left out; "*" stands for any one key (the
    // name of a remapped key depends on the layout: "U0301" or "combining_acute").
    std::vector<std::string> presses;
};

const TypingCase kCases[] = {
    {"NumberWithEnter",
     "1303689068602870",
     Terminator::enter,
     {"1", "3", "0", "3", "6", "8", "9", "0", "6", "8", "6", "0", "2", "8", "7", "0", "Return"}},
    {"EmptyWithTab", "", Terminator::tab, {"Tab"}},
    {"EmptyWithNone", "", Terminator::none, {}},
    {"EAcute", "\xC3\xA9", Terminator::none, {"*"}},
    {"CombiningAcuteIsASecondPress", "e\xCC\x81", Terminator::none, {"e", "*"}},
    {"EmojiAboveBmp", "\xF0\x9F\x98\x80", Terminator::none, {"*"}},
    // A hexadecimal number between a text before and after it, as a scan types it: letters of
    // both cases, which an Arabic layout has on no key of its group.
    {"HexBetweenPrefixAndSuffix",
     "\xC3\xA9\xE2\x82\xAC#DE:AD:be:ef;",
     Terminator::tab,
     {"*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "*", "Tab"}},
};

bool isModifier(const std::string& keysym) {
    for (const char* name : {"Shift_L", "Shift_R", "ISO_Level3_Shift", "Mode_switch", "Control_L",
                             "Alt_L", "Alt_R", "Meta_L", "Super_L", "ISO_Level5_Shift"}) {
        if (keysym == name) return true;
    }
    return false;
}

std::vector<std::string> pressedKeys(const std::vector<KeyReport>& keys,
                                     const std::vector<std::string>& expected) {
    std::vector<std::string> names;
    for (const auto& key : keys) {
        if (!key.press || isModifier(key.keysym)) continue;
        const bool wildcard = names.size() < expected.size() && expected[names.size()] == "*";
        names.push_back(wildcard ? "*" : key.keysym);
    }
    return names;
}

// One Xvfb, one receiver and one layout per test suite parameter; each case types into it.
class XTestTypingTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string whyNot;
        xvfb_ = XvfbServer::start(whyNot);
        if (!xvfb_) GTEST_SKIP() << "no X server for the test: " << whyNot;
        ASSERT_EQ(testing::runOnDisplay(xvfb_->display(), {"setxkbmap", GetParam()}), 0)
            << "setxkbmap " << GetParam();
        receiver_ = TestReceiver::start(xvfb_->display(), whyNot);
        ASSERT_TRUE(receiver_) << whyNot;
        backend_ = std::make_shared<XTestKeyBackend>(xvfb_->display());
        installed_.emplace(backend_);
    }
    void TearDown() override { installed_.reset(); }

    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<TestReceiver> receiver_;
    std::shared_ptr<XTestKeyBackend> backend_;
    std::optional<ScopedKeyBackend> installed_;
};

TEST_P(XTestTypingTest, TextArrivesExactlyAndTheKeyboardMapIsLeftAsItWas) {
    ASSERT_TRUE(Keyboard::isTrusted());
    const std::string mapBefore = testing::keyboardMappingDump(xvfb_->display());
    ASSERT_FALSE(mapBefore.empty());
    const std::string keymapBefore = testing::xkbKeymapDump(xvfb_->display());
    ASSERT_FALSE(keymapBefore.empty()) << "xkbcomp could not dump the keymap";
    for (const TypingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        receiver_->clear();
        Keyboard::type(c.text, c.terminator);
        ASSERT_TRUE(receiver_->sync());
        EXPECT_EQ(receiver_->text(), c.text);
        EXPECT_EQ(pressedKeys(receiver_->keys(), c.presses), c.presses);
        // Every key that went down came up again, modifiers included.
        int held = 0;
        for (const auto& key : receiver_->keys()) held += key.press ? 1 : -1;
        EXPECT_EQ(held, 0);
        EXPECT_EQ(testing::keyboardMappingDump(xvfb_->display()), mapBefore);
        EXPECT_TRUE(testing::xkbKeymapDump(xvfb_->display()) == keymapBefore);
        if (c.text == "1303689068602870") {
            // AZERTY has the digits on the shifted level; the others on the plain one.
            const bool shifted = std::any_of(
                receiver_->keys().begin(), receiver_->keys().end(),
                [](const KeyReport& key) { return key.press && key.keysym == "Shift_L"; });
            EXPECT_EQ(shifted, std::string(GetParam()) == "fr");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, XTestTypingTest, ::testing::Values("us", "fr", "de", "ara"),
                         [](const auto& param) { return std::string(param.param); });

// One backend, one connection, kept from scan to scan while the desktop changes its layout and
// locks: every scan plans with the keyboard as it is then.
TEST(XTestKeptConnectionTest, LayoutGroupAndCapsLockChangesBetweenScansAreFollowed) {
    std::string whyNot;
    auto xvfb = XvfbServer::start(whyNot);
    if (!xvfb) GTEST_SKIP() << "no X server for the test: " << whyNot;
    auto receiver = TestReceiver::start(xvfb->display(), whyNot);
    ASSERT_TRUE(receiver) << whyNot;
    const ScopedKeyBackend installed(std::make_shared<XTestKeyBackend>(xvfb->display()));
    const auto typeAndRead = [&](const std::string& text) {
        receiver->clear();
        Keyboard::type(text, Terminator::none);
        EXPECT_TRUE(receiver->sync());
        return receiver->text();
    };
    EXPECT_EQ(typeAndRead("1aA"), "1aA");
    ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"setxkbmap", "fr"}), 0);
    EXPECT_EQ(typeAndRead("1aA"), "1aA");
    // Two groups, the second one active: Arabic letters type, Latin ones through a spare key.
    ASSERT_EQ(
        testing::runOnDisplay(xvfb->display(), {"setxkbmap", "-layout", "us,ara", "-option", ""}),
        0);
    ASSERT_TRUE(testing::lockKeyboardGroup(xvfb->display(), 1));
    EXPECT_EQ(typeAndRead("\xD8\xA8"
                          "1a"),
              "\xD8\xA8"
              "1a");  // ب1a
    ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"setxkbmap", "us"}), 0);
    ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"xdotool", "key", "Caps_Lock"}), 0);
    EXPECT_EQ(typeAndRead("1aA"), "1aA");
    ASSERT_EQ(testing::runOnDisplay(xvfb->display(), {"xdotool", "key", "Caps_Lock"}), 0);
}

TEST(XTestTrustTest, AnUnreachableDisplayIsNotTrustedAndTypingThereDoesNothing) {
    XTestKeyBackend backend(":4242");  // nothing listens there
    EXPECT_FALSE(backend.isTrusted());
    EXPECT_EQ(backend.typingBlock(), TypingBlock::noSession);
    backend.beginTyping();
    backend.pressCharacter(U'1');
    backend.pressKey(NamedKey::returnKey);
    backend.endTyping();
    EXPECT_FALSE(backend.isTrusted());
}

TEST(XTestTrustTest, AServerThatGoesAwayWhileTypingDoesNotEndTheProcess) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "libX11 unlocks its display mutex twice on the way out of an I/O error, "
                    "which ThreadSanitizer reports; the other builds run this test";
#endif
    std::string whyNot;
    if (!XvfbServer::start(whyNot)) GTEST_SKIP() << "no X server for the test: " << whyNot;
    // In a child process, whose exit status shows whether Xlib's own I/O error handler (which
    // exits with 1) got in. Asking isTrusted() afterwards would prove nothing: a test running
    // beside this one may already have a new server on the same display number.
    EXPECT_EXIT(
        {
            auto xvfb = XvfbServer::start(whyNot);
            if (!xvfb) std::_Exit(2);
            XTestKeyBackend backend(xvfb->display());
            backend.beginTyping();
            backend.pressCharacter(U'1');
            xvfb.reset();
            backend.pressCharacter(U'2');
            backend.pressCharacter(U'\u00E9');
            backend.pressKey(NamedKey::returnKey);
            backend.endTyping();
            // The kept connection is found broken and dropped; a new one is tried.
            backend.isTrusted();
            backend.beginTyping();
            backend.pressCharacter(U'3');
            backend.endTyping();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(XTestTrustTest, AServerWithXTestIsTrusted) {
    std::string whyNot;
    auto xvfb = XvfbServer::start(whyNot);
    if (!xvfb) GTEST_SKIP() << "no X server for the test: " << whyNot;
    EXPECT_TRUE(XTestKeyBackend(xvfb->display()).isTrusted());
}

}  // namespace
}  // namespace vantari
