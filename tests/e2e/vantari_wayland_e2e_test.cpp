// Vantari on Wayland as a user runs it: the real program in a headless sway whose swaybar is
// the tray (StatusNotifierItem), a private pcscd with the virtual reader and a virtual card,
// and a Wayland-native window of ours holding the focus. The program chooses the compositor's
// virtual keyboard by itself.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "private_pcsc.h"
#include "support/app/desktop_session.h"
#include "sway_session.h"
#include "test_receiver.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<OpenSessionBusConfig> gBusConfig;
std::unique_ptr<SessionBus> gBus;
std::unique_ptr<SwaySession> gSway;
std::string gWhyNot;

// What the tray (swaybar's StatusNotifierWatcher) lists as registered items.
std::string registeredTrayItems() {
    SpawnOptions options;
    options.captureStdout = true;
    options.discardStderr = true;
    std::string whyNot;
    auto child = ChildProcess::spawn(
        {"dbus-send", "--bus=" + gBus->address(), "--print-reply",
         "--dest=org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
         "org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierWatcher",
         "string:RegisteredStatusNotifierItems"},
        options, whyNot);
    if (!child) return {};
    std::string output;
    char buffer[1024];
    for (ssize_t got; (got = ::read(child->stdoutFd(), buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    return output;
}

class VantariOnWayland : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gSway) GTEST_SKIP() << gWhyNot;
        std::string why;
        ASSERT_TRUE(pcscd.start(&why)) << why;
        receiver = startWaylandReceiver(*gSway, why);
        ASSERT_TRUE(receiver) << why;
    }

    PrivatePcscd pcscd;
    TemporaryHome home;
    std::unique_ptr<TestReceiver> receiver;
};

TEST_F(VantariOnWayland, TapArrivesInTheFocusedWaylandWindowWithEnter) {
    const std::string before = registeredTrayItems();
    ASSERT_NE(before.find("array"), std::string::npos) << "swaybar's tray is not on the bus";
    std::string why;
    auto vantari = VantariProcess::start("", home, gBus->address(), why,
                                         {{"WAYLAND_DISPLAY", gSway->socketPath()},
                                          {"XDG_SESSION_TYPE", "wayland"},
                                          {"QT_QPA_PLATFORM", "wayland"}});
    ASSERT_TRUE(vantari) << why;
    // The icon is in swaybar's tray: its item is registered with the watcher.
    EXPECT_TRUE(pollUntil([&] { return registeredTrayItems() != before; }, 15s))
        << registeredTrayItems();
    std::this_thread::sleep_for(1500ms);  // the reader's first look at the readers

    VirtualCard card(PrivatePcscd::kSlot0Port, {0x04, 0xA1, 0xB2, 0xC3});
    ASSERT_TRUE(card.present(&why)) << why;
    EXPECT_TRUE(card.awaitUidRequests(1, 5s));
    ASSERT_TRUE(receiver->waitForText("77705923", 10s)) << receiver->text();
    std::vector<std::string> presses;
    pollUntil(
        [&] {
            receiver->sync();
            presses.clear();
            for (const auto& key : receiver->keys())
                if (key.press) presses.push_back(key.keysym);
            return presses.size() >= 9;
        },
        10s);
    EXPECT_EQ(presses,
              (std::vector<std::string>{"7", "7", "7", "0", "5", "9", "2", "3", "Return"}));
    card.remove();
    int status = -1;
    EXPECT_FALSE(vantari->waitForExit(0ms, &status)) << "vantari ended with " << status;
}

}  // namespace
}  // namespace vantari::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    using namespace vantari::testing;
    // pcscd, the bus, sway and vantari all run in the private namespaces.
    if (!GTEST_FLAG_GET(list_tests) && vantari::testing::PrivatePcscNamespace::enter(&gWhyNot)) {
        gBusConfig = std::make_unique<OpenSessionBusConfig>();
        gBus = SessionBus::start(gWhyNot, gBusConfig->path());
        if (gBus) {
            SwayOptions options;
            options.tray = true;
            options.busAddress = gBus->address();
            gSway = SwaySession::start(options, gWhyNot);
        }
    }
    const int result = RUN_ALL_TESTS();
    gSway.reset();
    gBus.reset();
    gBusConfig.reset();
    return result;
}
