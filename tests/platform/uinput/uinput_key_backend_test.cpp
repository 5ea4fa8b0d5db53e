// The uinput backend: the event stream through an injected writer on real xkb layouts, the
// device made in the background, and what happens when it stops taking events. A real
// /dev/uinput does not exist on build machines (scripts/test-uinput-vm types through one).
#include "platform/uinput/uinput_key_backend.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "output/key_layout.h"
#include "output/keyboard.h"
#include "support/output/scoped_environment.h"

namespace vantari {
namespace {

std::shared_ptr<const KeyPlanner> plannerFor(const char* layout) {
    auto keymap = compileKeymap({"", "", layout, "", ""});
    EXPECT_TRUE(keymap) << keymap.reason();
    return keymap ? std::make_shared<const KeyPlanner>(std::move(*keymap)) : nullptr;
}

KeyPlannerSource fixedLayout(const char* layout) {
    return [planner = plannerFor(layout)] { return planner; };
}

// One log of everything the backend does, in order: device creation, events, waits.
struct Recorder {
    std::vector<std::string> log;
    std::vector<std::string> warnings;
    std::vector<std::uint16_t> declaredKeys;  // of the last device made
    int devicesOpened = 0;
    bool deviceFails = false;
    // The device in use fails after this many more writes (-1: never); a new device starts
    // with writesOnNewDevice.
    int writesLeft = -1;
    int writesOnNewDevice = -1;
};

class RecordingWriter final : public KeyEventWriter {
public:
    explicit RecordingWriter(Recorder& recorder) : recorder_(recorder) {}
    bool write(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
        if (recorder_.writesLeft == 0) return false;
        if (recorder_.writesLeft > 0) --recorder_.writesLeft;
        if (type == EV_SYN && code == SYN_REPORT) {
            recorder_.log.emplace_back("syn");
        } else {
            recorder_.log.push_back("key " + std::to_string(code) + (value ? " down" : " up"));
        }
        return true;
    }

private:
    Recorder& recorder_;
};

// A path that can be opened for writing, as /dev/uinput would be with access given.
class WritableNode {
public:
    WritableNode() {
        const int fd = mkstemp(path_);
        if (fd >= 0) close(fd);
    }
    ~WritableNode() { unlink(path_); }
    const char* path() const { return path_; }

private:
    char path_[32] = "/tmp/vantari-uinput-XXXXXX";
};

UinputKeyBackendOptions recordingOptions(Recorder& recorder, const std::string& path) {
    UinputKeyBackendOptions options;
    options.uinputPath = path;
    options.openDevice =
        [&recorder](
            const std::vector<std::uint16_t>& keys) -> Expected<std::unique_ptr<KeyEventWriter>> {
        ++recorder.devicesOpened;
        if (recorder.deviceFails)
            return Expected<std::unique_ptr<KeyEventWriter>>::failure("no room for a device");
        recorder.declaredKeys = keys;
        recorder.writesLeft = recorder.writesOnNewDevice;
        recorder.log.emplace_back("open");
        return std::unique_ptr<KeyEventWriter>(std::make_unique<RecordingWriter>(recorder));
    };
    options.sleep = [&recorder](std::chrono::microseconds duration) {
        recorder.log.push_back("sleep " + std::to_string(duration.count()));
    };
    options.warn = [&recorder](const std::string& message) {
        recorder.warnings.push_back(message);
    };
    return options;
}

std::string down(int key) {
    return "key " + std::to_string(key) + " down";
}
std::string up(int key) {
    return "key " + std::to_string(key) + " up";
}
std::vector<std::string> tap(int key) {
    return {down(key), "syn", up(key), "syn"};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class UinputStreamTest : public ::testing::Test {
protected:
    void install(const char* layout, bool startNow = true) {
        backend_ = std::make_shared<UinputKeyBackend>(fixedLayout(layout),
                                                      recordingOptions(rec_, node_.path()));
        if (startNow) backend_->start();
        installed_.emplace(backend_);
    }
    void TearDown() override { installed_.reset(); }

    WritableNode node_;
    Recorder rec_;
    std::shared_ptr<UinputKeyBackend> backend_;
    std::optional<ScopedKeyBackend> installed_;
};

TEST_F(UinputStreamTest, DeviceMadeInTheBackgroundOnceThenKeysWithSynAndPacing) {
    install("fr");
    EXPECT_TRUE(Keyboard::isTrusted());  // while the device is still being made
    Keyboard::type("1", Terminator::enter);
    const std::vector<std::string> first =
        std::vector<std::string>{"open", "sleep 1000000", down(KEY_LEFTSHIFT), "syn"} + tap(KEY_1) +
        std::vector<std::string>{up(KEY_LEFTSHIFT), "syn", "sleep 3000"} + tap(KEY_ENTER) +
        std::vector<std::string>{"sleep 3000"};
    EXPECT_EQ(rec_.log, (first));

    rec_.log.clear();
    Keyboard::type("", Terminator::tab);
    EXPECT_EQ(rec_.log, (tap(KEY_TAB) + std::vector<std::string>{"sleep 3000"}));
    EXPECT_EQ(rec_.devicesOpened, 1);
    EXPECT_TRUE(rec_.warnings.empty());
    // The device declares every key a plan may press, or the kernel would drop them.
    for (const int key : {KEY_ESC, KEY_1, KEY_0, KEY_Q, KEY_ENTER, KEY_TAB, KEY_LEFTSHIFT,
                          KEY_RIGHTALT, KEY_102ND}) {
        EXPECT_NE(std::find(rec_.declaredKeys.begin(), rec_.declaredKeys.end(), key),
                  rec_.declaredKeys.end())
            << key;
    }
}

TEST_F(UinputStreamTest, WithoutStartTheDeviceIsMadeOnFirstUse) {
    install("us", false);
    Keyboard::type("7", Terminator::none);
    EXPECT_EQ(rec_.log, (std::vector<std::string>{"open", "sleep 1000000"} + tap(KEY_7) +
                         std::vector<std::string>{"sleep 3000"}));
}

TEST_F(UinputStreamTest, AnUntypableCharacterIsSkippedStillPacedAndSaidOnce) {
    install("us");
    Keyboard::type(
        "\xC3\xA9"
        "1\xC3\xA9",
        Terminator::none);  // é1é
    EXPECT_EQ(rec_.log, (std::vector<std::string>{"open", "sleep 1000000", "sleep 3000"} +
                         tap(KEY_1) + std::vector<std::string>{"sleep 3000", "sleep 3000"}));
    ASSERT_EQ(rec_.warnings.size(), 1u);
    EXPECT_EQ(rec_.warnings[0], "cannot type U+00E9: no key produces U+00E9");
}

TEST_F(UinputStreamTest, AWriteFailureMakesTheDeviceAgainOnceAndPressesTheKeyAgain) {
    install("us");
    Keyboard::type("1", Terminator::none);
    rec_.log.clear();
    rec_.writesLeft = 2;  // "2" goes down, then the device is gone
    Keyboard::type("23", Terminator::none);
    EXPECT_EQ(rec_.log, (std::vector<std::string>{down(KEY_2), "syn", "open", "sleep 1000000"} +
                         tap(KEY_2) + std::vector<std::string>{"sleep 3000"} + tap(KEY_3) +
                         std::vector<std::string>{"sleep 3000"}));
    EXPECT_EQ(rec_.devicesOpened, 2);
    EXPECT_TRUE(rec_.warnings.empty());
    EXPECT_EQ(backend_->typingBlock(), TypingBlock::none);

    // A failure on a later scan gets its own new device.
    rec_.writesLeft = 0;
    Keyboard::type("4", Terminator::none);
    EXPECT_EQ(rec_.devicesOpened, 3);
    EXPECT_EQ(backend_->typingBlock(), TypingBlock::none);
}

TEST_F(UinputStreamTest, ASecondFailureStopsTypingUntilTheUserAsksAgain) {
    rec_.writesOnNewDevice = 0;  // every device fails at once
    install("us");
    Keyboard::type("12", Terminator::enter);
    EXPECT_EQ(rec_.devicesOpened, 2);
    EXPECT_FALSE(Keyboard::isTrusted());
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputFailed);
    ASSERT_EQ(rec_.warnings.size(), 1u);
    EXPECT_EQ(rec_.warnings[0],
              "typing through uinput stopped: the new virtual keyboard did not take events either");

    // Nothing more is tried on later scans: the warning row and the alert say it instead.
    Keyboard::type("3", Terminator::none);
    EXPECT_EQ(rec_.devicesOpened, 2);

    // The user acts on the alert: a new device is made in the background and typing works.
    rec_.writesOnNewDevice = -1;
    rec_.log.clear();
    EXPECT_TRUE(Keyboard::promptForTrust());
    Keyboard::type("4", Terminator::none);
    EXPECT_EQ(rec_.log, (std::vector<std::string>{"open", "sleep 1000000"} + tap(KEY_4) +
                         std::vector<std::string>{"sleep 3000"}));
}

TEST_F(UinputStreamTest, ADeviceThatCannotBeMadeOnAWritableNodeIsAFailureSaidOnce) {
    rec_.deviceFails = true;
    install("us");
    // Once the background attempt is over, trust says so before any scan types.
    for (int i = 0; i < 500 && Keyboard::isTrusted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputFailed);
    Keyboard::type("12", Terminator::enter);
    EXPECT_EQ(rec_.log, (std::vector<std::string>{"sleep 3000", "sleep 3000", "sleep 3000"}));
    EXPECT_EQ(Keyboard::typingBlock(), TypingBlock::uinputFailed);
    ASSERT_EQ(rec_.warnings.size(), 1u);
    EXPECT_EQ(rec_.warnings[0], "typing through uinput stopped: no room for a device");
}

TEST(UinputTrustTest, NoAccessUntilTheNodeCanBeOpenedForWriting) {
    WritableNode node;
    UinputKeyBackendOptions options;
    options.uinputPath = node.path();
    EXPECT_EQ(UinputKeyBackend(fixedLayout("us"), options).typingBlock(), TypingBlock::none);
    if (geteuid() != 0) {  // root may write to anything
        chmod(node.path(), 0400);
        EXPECT_EQ(UinputKeyBackend(fixedLayout("us"), options).typingBlock(),
                  TypingBlock::uinputNoAccess);
    }
    options.uinputPath = "/nonexistent/uinput";
    UinputKeyBackend missing(fixedLayout("us"), options);
    EXPECT_FALSE(missing.isTrusted());
    EXPECT_EQ(missing.typingBlock(), TypingBlock::uinputNoAccess);
}

TEST(UinputDeviceTest, ARealVirtualKeyboardCanBeMadeAndWritten) {
    if (access(kUinputPath, F_OK) != 0) GTEST_SKIP() << "no /dev/uinput on this machine";
    if (!uinputWritable()) GTEST_SKIP() << "/dev/uinput is not writable for this user";
    auto device = createUinputKeyboard(kUinputPath, {KEY_1, KEY_ENTER});
    ASSERT_TRUE(device) << device.reason();
    EXPECT_TRUE((*device)->write(EV_SYN, SYN_REPORT, 0));
}

TEST(UinputDeviceTest, ANodeThatCannotBeOpenedGivesTheReason) {
    const auto device = createUinputKeyboard("/nonexistent/uinput", {KEY_1});
    ASSERT_FALSE(device);
    EXPECT_EQ(device.reason(), "/nonexistent/uinput: No such file or directory");
}

using testing::ScopedEnvironment;

TEST(SystemKeyLayoutTest, ParsesDebianKeyboardDefaults) {
    const auto names = parseDefaultKeyboard(
        "# KEYBOARD CONFIGURATION FILE\n"
        "XKBMODEL=\"pc105\"\n"
        "XKBLAYOUT='fr'\n"
        "XKBVARIANT=\"oss\"\n"
        "XKBOPTIONS=\"\"\n"
        "\n"
        "BACKSPACE=\"guess\"\n");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (KeyLayoutNames{"", "pc105", "fr", "oss", ""}));
    EXPECT_FALSE(parseDefaultKeyboard("XKBMODEL=pc105\n# XKBLAYOUT=de\n"));
    EXPECT_FALSE(parseDefaultKeyboard("XKBLAYOUT=\"\"\n"));
}

TEST(SystemKeyLayoutTest, VariablesThenTheDefaultsFileThenUs) {
    char path[] = "/tmp/vantari-keyboard-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "XKBLAYOUT=\"de\"\nXKBVARIANT=\"nodeadkeys\"\n";

    ScopedEnvironment variant("XKB_DEFAULT_VARIANT", nullptr);
    {
        ScopedEnvironment layout("XKB_DEFAULT_LAYOUT", "fr");
        EXPECT_EQ(systemKeyLayout(path).layout, "fr");
    }
    ScopedEnvironment layout("XKB_DEFAULT_LAYOUT", nullptr);
    EXPECT_EQ(systemKeyLayout(path), (KeyLayoutNames{"", "", "de", "nodeadkeys", ""}));
    EXPECT_EQ(systemKeyLayout("/nonexistent/keyboard").layout, "us");
    unlink(path);
}

}  // namespace
}  // namespace vantari
