// Typing through the RemoteDesktop portal: the real xdg-desktop-portal frontend with a test
// backend behind it on a private bus, and, for restore tokens (which the installed frontend
// may not offer), a version-2 frontend that follows the portal's documentation.
#include "platform/portal/portal_key_backend.h"
#include "platform/portal/portal_presence_check.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <optional>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "output/keyboard.h"
#include "support/app/desktop_session.h"
#include "sway_session.h"

namespace vantari {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::OpenSessionBusConfig;
using testing::SessionBus;
using testing::SpawnOptions;

constexpr char kFrontendPath[] = "/usr/libexec/xdg-desktop-portal";
constexpr char kBackendName[] = "org.freedesktop.impl.portal.desktop.vantaritest";
constexpr char kFrontendName[] = "org.freedesktop.portal.Desktop";

enum class Frontend { real, documentedV2 };

// Runs the Qt event loop (where the portal's answers arrive) until `done` or `timeout`.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void spinFor(std::chrono::milliseconds duration) {
    spinUntil([] { return false; }, duration);
}

// A private session bus with the portal on it, and the remote control of its desktop side.
class PortalDesktop {
public:
    static std::unique_ptr<PortalDesktop> start(Frontend frontend, std::string& whyNot) {
        std::unique_ptr<PortalDesktop> desktop(new PortalDesktop);
        if (frontend == Frontend::real && ::access(kFrontendPath, X_OK) != 0) {
            whyNot = "xdg-desktop-portal is not installed";
            return nullptr;
        }
        desktop->bus_ = SessionBus::start(whyNot, desktop->busConfig_.path());
        if (!desktop->bus_) return nullptr;
        desktop->service_ = frontend == Frontend::real ? kBackendName : kFrontendName;
        SpawnOptions options;
        options.environment = {{"DBUS_SESSION_BUS_ADDRESS", desktop->address()}};
        options.discardStderr = true;
        desktop->side_ = ChildProcess::spawn(
            {VANTARI_TEST_PORTAL_PATH, frontend == Frontend::real ? "--backend" : "--frontend"},
            options, whyNot);
        if (!desktop->side_) return nullptr;
        if (frontend == Frontend::real) {
            if (!spinUntil([&] { return desktop->owned(kBackendName); })) {
                whyNot = "the test portal backend did not come up";
                return nullptr;
            }
            desktop->portalDir_ = std::filesystem::temp_directory_path() /
                                  ("vantari-portals-" + std::to_string(::getpid()));
            std::filesystem::create_directories(desktop->portalDir_);
            std::ofstream(desktop->portalDir_ / "vantaritest.portal")
                << "[portal]\nDBusName=" << kBackendName
                << "\nInterfaces=org.freedesktop.impl.portal.RemoteDesktop;\n"
                   "UseIn=VantariTest\n";
            options.environment.push_back({"XDG_DESKTOP_PORTAL_DIR", desktop->portalDir_});
            options.environment.push_back({"XDG_CURRENT_DESKTOP", "VantariTest"});
            desktop->frontend_ = ChildProcess::spawn({kFrontendPath}, options, whyNot);
            if (!desktop->frontend_) return nullptr;
        }
        if (!spinUntil([&] { return remoteDesktopPortalAvailable(desktop->address()); })) {
            whyNot = "the portal did not offer RemoteDesktop on the private bus";
            return nullptr;
        }
        return desktop;
    }

    ~PortalDesktop() {
        frontend_.reset();
        side_.reset();
        std::error_code ignored;
        if (!portalDir_.empty()) std::filesystem::remove_all(portalDir_, ignored);
    }

    const std::string& address() const { return bus_->address(); }

    void setAnswer(uint response, uint delayMs = 0) {
        control("SetAnswer", {QVariant::fromValue(response), QVariant::fromValue(delayMs)});
    }
    void closeSessions() { control("CloseSessions", {}); }
    QStringList events() {
        const QDBusMessage reply = control("Events", {});
        return reply.arguments().isEmpty() ? QStringList() : reply.arguments()[0].toStringList();
    }
    int count(const QString& event) { return static_cast<int>(events().count(event)); }
    std::vector<std::string> keyEvents() {
        std::vector<std::string> keys;
        for (const QString& event : events().filter(QRegularExpression("^key ")))
            keys.push_back(event.toStdString());
        return keys;
    }

private:
    PortalDesktop() = default;

    QDBusConnection connection() const {
        return QDBusConnection::connectToBus(QString::fromStdString(address()),
                                             "test-control:" + QString::fromStdString(address()));
    }
    bool owned(const char* name) const {
        return connection().interface()->isServiceRegistered(name).value();
    }
    QDBusMessage control(const char* method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(service_, "/org/vantari/TestPortal",
                                                           "org.vantari.TestPortal", method);
        call.setArguments(arguments);
        return connection().call(call, QDBus::Block, 5000);
    }

    OpenSessionBusConfig busConfig_;  // no activatable services: nothing starts behind our back
    std::unique_ptr<SessionBus> bus_;
    std::unique_ptr<ChildProcess> side_;
    std::unique_ptr<ChildProcess> frontend_;
    std::filesystem::path portalDir_;
    QString service_;
};

// The key events the desktop must see for `keysyms`: each pressed, then released.
std::vector<std::string> pressesOf(const std::vector<int>& keysyms) {
    std::vector<std::string> events;
    for (const int keysym : keysyms) {
        events.push_back("key " + std::to_string(keysym) + " 1");
        events.push_back("key " + std::to_string(keysym) + " 0");
    }
    return events;
}

std::vector<std::string> operator+(std::vector<std::string> first,
                                   const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What a new session gets before its first key: Shift, pressed and released.
std::vector<std::string> primed(const std::vector<int>& keysyms) {
    return pressesOf({0xffe1}) + pressesOf(keysyms);
}

const std::vector<int> kNumberWithEnter = {'1', '3', '0', '3', '6', '8', '9', '0',   '6',
                                           '8', '6', '0', '2', '8', '7', '0', 0xff0d};

class PortalTypingTest : public ::testing::TestWithParam<Frontend> {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop_ = PortalDesktop::start(GetParam(), whyNot);
        if (!desktop_) GTEST_SKIP() << whyNot;
    }
    void TearDown() override { installed_.reset(); }
    std::optional<ScopedKeyBackend> installed_;

    std::shared_ptr<KeyBackend> install(PortalOptions options = {}) {
        options.busAddress = desktop_->address();
        auto backend =
            makePortalKeyBackend({[this] { return storedToken_; },
                                  [this](const std::string& token) { storedToken_ = token; }},
                                 options);
        installed_.emplace(backend);
        return backend;
    }

    // Waits until the desktop has seen `expected` key events in all.
    bool awaitKeys(const std::vector<std::string>& expected) {
        return spinUntil([&] { return desktop_->keyEvents().size() >= expected.size(); });
    }

    std::unique_ptr<PortalDesktop> desktop_;
    std::string storedToken_;
};

TEST_P(PortalTypingTest, ConsentGrantedKeysArriveInOrderAsKeysyms) {
    // The user takes a moment to answer; the scan waits for it without holding up the caller.
    desktop_->setAnswer(0, 400);
    auto backend = install();
    EXPECT_TRUE(backend->isTrusted()) << "nothing was declined yet";
    Keyboard::type("1303689068602870", Terminator::enter);
    EXPECT_TRUE(desktop_->keyEvents().empty()) << "keys before the consent";

    std::vector<std::string> expected = primed(kNumberWithEnter);
    ASSERT_TRUE(awaitKeys(expected)) << desktop_->events().join(", ").toStdString();
    EXPECT_EQ(desktop_->keyEvents(), expected);

    // Later scans go straight through the started session, without asking again.
    Keyboard::type("", Terminator::tab);
    Keyboard::type("é€😀", Terminator::none);
    expected = expected + pressesOf({0xff09}) + pressesOf({0xe9, 0x20ac, 0x101f600});
    ASSERT_TRUE(awaitKeys(expected));
    EXPECT_EQ(desktop_->keyEvents(), expected);
    EXPECT_EQ(desktop_->count("ask"), 1);
    EXPECT_EQ(desktop_->events().filter("select ").value(0).left(8), "select 1")
        << "the keyboard alone";
    EXPECT_EQ(backend->typingBlock(), TypingBlock::none);
}

TEST_P(PortalTypingTest, DeclinedSaysSoAndAsksAgainOnlyWhenAsked) {
    desktop_->setAnswer(1);
    auto backend = install();
    Keyboard::type("12", Terminator::enter);
    ASSERT_TRUE(spinUntil([&] { return backend->typingBlock() == TypingBlock::portalDeclined; }));
    EXPECT_FALSE(backend->isTrusted());
    // Asking the state again (every menu rebuild, every scan) asks the user nothing.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Keyboard::isTrusted());
    spinFor(300ms);
    EXPECT_EQ(desktop_->count("ask"), 1);
    EXPECT_TRUE(desktop_->keyEvents().empty());

    // The next scan's alert offers to ask again; this time the user agrees.
    desktop_->setAnswer(0);
    Keyboard::promptForTrust();
    ASSERT_TRUE(spinUntil([&] { return backend->promptForTrust(); }));
    EXPECT_EQ(desktop_->count("ask"), 2);
    Keyboard::type("7", Terminator::enter);
    const std::vector<std::string> expected = primed({'7', 0xff0d});
    ASSERT_TRUE(awaitKeys(expected));
    EXPECT_EQ(desktop_->keyEvents(), expected) << "the declined scan stays untyped";
}

TEST_P(PortalTypingTest, SessionClosedByTheDesktopIsNoticedAndAskedForAgain) {
    auto backend = install();
    Keyboard::type("1", Terminator::none);
    ASSERT_TRUE(awaitKeys(primed({'1'})));
    desktop_->closeSessions();
    ASSERT_TRUE(spinUntil([&] { return backend->typingBlock() == TypingBlock::portalDeclined; }))
        << desktop_->events().join(", ").toStdString();
    EXPECT_EQ(desktop_->count("ask"), 1);

    Keyboard::type("2", Terminator::none);  // a scan typed anyway asks again and waits for it
    // The new session is primed as the first was.
    const std::vector<std::string> expected = primed({'1'}) + primed({'2'});
    ASSERT_TRUE(awaitKeys(expected));
    EXPECT_EQ(desktop_->keyEvents(), expected);
    // Version 2 stands in the restore token of the first start for the question.
    EXPECT_EQ(desktop_->count("ask") + desktop_->count("restored"), 2);
}

TEST_P(PortalTypingTest, ScanWhoseConsentComesTooLateIsNotTyped) {
    desktop_->setAnswer(0, 800);
    PortalOptions options;
    options.consentWait = 100ms;
    options.settleWait = 100ms;
    auto backend = install(options);
    Keyboard::type("55", Terminator::enter);
    ASSERT_TRUE(spinUntil([&] { return desktop_->count("ask") == 1; }));
    spinFor(1500ms);  // the consent has come, after the scan's wait ran out
    // The new session is primed, but the late scan stays untyped.
    EXPECT_EQ(desktop_->keyEvents(), pressesOf({0xffe1}))
        << desktop_->events().join(", ").toStdString();
    EXPECT_EQ(backend->typingBlock(), TypingBlock::none);
    Keyboard::type("6", Terminator::none);
    ASSERT_TRUE(awaitKeys(primed({'6'})));
    EXPECT_EQ(desktop_->keyEvents(), primed({'6'}));
}

TEST_P(PortalTypingTest, QuestionNeverAnsweredIsAskedAnewByALaterScan) {
    desktop_->setAnswer(0, 60'000);  // the dialog sits unanswered
    PortalOptions options;
    // Long enough that "soon after" stays soon under emulation on a busy machine.
    options.answerWait = 1500ms;
    install(options);
    Keyboard::type("1", Terminator::none);
    ASSERT_TRUE(spinUntil([&] { return desktop_->count("ask") == 1; }));
    Keyboard::type("2", Terminator::none);  // soon after: the question stands
    spinFor(100ms);
    EXPECT_EQ(desktop_->count("ask"), 1);
    spinFor(1600ms);
    desktop_->setAnswer(0);
    Keyboard::type("3", Terminator::none);  // long after: asked anew, and answered at once
    // Every scan still within its wait is typed, in order.
    const std::vector<std::string> expected = primed({'1', '2', '3'});
    ASSERT_TRUE(awaitKeys(expected));
    EXPECT_EQ(desktop_->count("ask"), 2);
    EXPECT_EQ(desktop_->keyEvents(), expected);
}

TEST_P(PortalTypingTest, NewSessionWaitsForTheDesktopToSettleThenPrimesOnce) {
    PortalOptions options;
    options.settleWait = 1500ms;
    install(options);
    Keyboard::type("42", Terminator::enter);
    ASSERT_TRUE(spinUntil([&] { return desktop_->count("ask") == 1; }));
    // Consented at once, but the dialog may still be on screen: nothing is sent yet.
    spinFor(500ms);
    EXPECT_TRUE(desktop_->keyEvents().empty()) << desktop_->events().join(", ").toStdString();
    // A scan during the wait joins the held ones, in order.
    Keyboard::type("7", Terminator::none);
    std::vector<std::string> expected = primed({'4', '2', 0xff0d, '7'});
    ASSERT_TRUE(awaitKeys(expected));
    EXPECT_EQ(desktop_->keyEvents(), expected);
    // The session is kept: later scans are neither delayed nor primed again.
    Keyboard::type("9", Terminator::none);
    expected = expected + pressesOf({'9'});
    EXPECT_EQ(desktop_->keyEvents(), expected) << "typed at once";
    EXPECT_EQ(desktop_->count("ask"), 1);
}

TEST_P(PortalTypingTest, PresenceIsAnsweredWithoutBlockingAndRecheckedOnRequest) {
    PortalOptions options;
    options.busAddress = desktop_->address();
    auto check = makePortalPresenceCheck(options);
    EXPECT_EQ(check->presence(), PortalPresence::checking) << "answered before the bus did";
    ASSERT_TRUE(spinUntil([&] { return check->presence() != PortalPresence::checking; }));
    EXPECT_EQ(check->presence(), PortalPresence::present);
    // Asked again, it keeps its last answer until the new one: the route does not waver.
    check->recheck();
    EXPECT_EQ(check->presence(), PortalPresence::present);
    spinUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(check->presence(), PortalPresence::present);
}

INSTANTIATE_TEST_SUITE_P(Frontends, PortalTypingTest,
                         ::testing::Values(Frontend::real, Frontend::documentedV2),
                         [](const ::testing::TestParamInfo<Frontend>& param) {
                             return std::string(param.param == Frontend::real ? "RealFrontend"
                                                                              : "DocumentedV2");
                         });

// What only the documented version-2 frontend can show: restore tokens, and a session that
// ends between two keys.
class PortalDocumentedV2Test : public PortalTypingTest {};

TEST_P(PortalDocumentedV2Test, TokenIsSavedAndSparesTheNextRunTheQuestion) {
    install();
    Keyboard::type("1", Terminator::none);
    ASSERT_TRUE(awaitKeys(primed({'1'})));
    EXPECT_EQ(desktop_->events().filter("select ").value(0), "select 1 2") << "persist_mode 2";
    ASSERT_FALSE(storedToken_.empty()) << "no restore token saved";
    const std::string first = storedToken_;

    // The next run of the program: a new backend with the stored token.
    install();
    Keyboard::type("2", Terminator::none);
    ASSERT_TRUE(awaitKeys(primed({'1'}) + primed({'2'})));
    EXPECT_EQ(desktop_->keyEvents(), primed({'1'}) + primed({'2'}));
    EXPECT_EQ(desktop_->count("ask"), 1);
    EXPECT_EQ(desktop_->count("restored"), 1);
    EXPECT_FALSE(storedToken_.empty());
    EXPECT_NE(storedToken_, first) << "each start gives a new token";

    // A token that no longer stands (revoked) asks again; declined, the token goes.
    storedToken_ = "revoked";
    desktop_->setAnswer(1);
    auto backend = install();
    Keyboard::type("3", Terminator::none);
    ASSERT_TRUE(spinUntil([&] { return backend->typingBlock() == TypingBlock::portalDeclined; }));
    EXPECT_EQ(desktop_->count("ask"), 2);
    EXPECT_EQ(storedToken_, "");
}

TEST_P(PortalDocumentedV2Test, RefusedKeyStopsTheTextAndSaysDeclined) {
    auto backend = install();
    Keyboard::type("1", Terminator::none);
    ASSERT_TRUE(awaitKeys(primed({'1'})));
    // Ended by the desktop, and our side has not yet run its event loop to hear of it.
    desktop_->closeSessions();
    Keyboard::type("234", Terminator::enter);
    EXPECT_EQ(backend->typingBlock(), TypingBlock::portalDeclined);
    spinFor(200ms);
    EXPECT_EQ(desktop_->keyEvents(), primed({'1'}));
}

INSTANTIATE_TEST_SUITE_P(Frontends, PortalDocumentedV2Test,
                         ::testing::Values(Frontend::documentedV2),
                         [](const ::testing::TestParamInfo<Frontend>&) {
                             return std::string("DocumentedV2");
                         });

// A session bus on which the portal is started on demand, and takes `delay` to come up, as
// at a cold login.
class SlowlyActivatedPortal {
public:
    explicit SlowlyActivatedPortal(const std::string& delay) {
        dir_ = std::filesystem::temp_directory_path() /
               ("vantari-activation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "services");
        const auto script = dir_ / "start-portal";
        // Ends by itself: nothing else stops a service the bus started.
        // Quoted: the build folder may lie under a path with spaces.
        std::ofstream(script) << "#!/bin/sh\nsleep " << delay << "\nexec timeout 30 '"
                              << VANTARI_TEST_PORTAL_PATH << "' --frontend\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::ofstream(dir_ / "services" / "portal.service")
            << "[D-BUS Service]\nName=" << kFrontendName << "\nExec=" << script.string() << "\n";
        std::ofstream(dir_ / "session.conf")
            << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>
<servicedir>)"
            << (dir_ / "services").string() << R"(</servicedir>
<policy context="default"><allow user="*"/><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
)";
    }
    ~SlowlyActivatedPortal() {
        bus_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SessionBus* start(std::string& whyNot) {
        bus_ = SessionBus::start(whyNot, (dir_ / "session.conf").string());
        return bus_.get();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<SessionBus> bus_;
};

TEST(PortalPresence, AServiceStartedOnDemandSlowlyIsFoundWithoutBlockingTheCaller) {
    SlowlyActivatedPortal slow("3");  // longer than the one second once allowed
    std::string whyNot;
    SessionBus* bus = slow.start(whyNot);
    if (!bus) GTEST_SKIP() << whyNot;
    PortalOptions options;
    options.busAddress = bus->address();
    auto check = makePortalPresenceCheck(options);
    EXPECT_EQ(check->presence(), PortalPresence::checking) << "waited for the answer";
    EXPECT_EQ(check->presence(), PortalPresence::checking);
    ASSERT_TRUE(spinUntil([&] { return check->presence() != PortalPresence::checking; }, 15s))
        << "no answer from the portal started on demand";
    EXPECT_EQ(check->presence(), PortalPresence::present);
}

TEST(PortalRoute, NoPortalOnTheBusIsNoRoute) {
    OpenSessionBusConfig config;
    std::string whyNot;
    auto bus = SessionBus::start(whyNot, config.path());
    if (!bus) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(remoteDesktopPortalAvailable(bus->address()));
    PortalOptions options;
    options.busAddress = bus->address();
    auto check = makePortalPresenceCheck(options);
    ASSERT_TRUE(spinUntil([&] { return check->presence() != PortalPresence::checking; }));
    EXPECT_EQ(check->presence(), PortalPresence::absent);
    auto backend = makePortalKeyBackend({}, options);
    backend->beginTyping();
    backend->pressCharacter(U'1');
    backend->endTyping();
    ASSERT_TRUE(spinUntil([&] { return backend->typingBlock() == TypingBlock::noSession; }));
    EXPECT_FALSE(backend->isTrusted());
}

}  // namespace
}  // namespace vantari

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
