// The uinput backend: key plans on real xkb layouts, and the event stream through an injected
// writer. A real /dev/uinput does not exist on build machines; its test skips there.
#include "output/keyboard_uinput.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "output/keyboard.h"
#include "tests/output/fakes/scoped_environment.h"

namespace vantari {
namespace {

std::shared_ptr<const UinputKeyPlanner> plannerFor(const char* layout) {
    std::string whyNot;
    std::shared_ptr<const UinputKeyPlanner> planner =
        UinputKeyPlanner::create({"", "", layout, "", ""}, whyNot);
    EXPECT_TRUE(planner) << whyNot;
    return planner;
}

const KeyPlan kPlain1{KEY_1, {}};
const KeyPlan kShift1{KEY_1, {KEY_LEFTSHIFT}};

TEST(UinputKeyPlannerTest, DigitsReturnAndTabOnUsFrAndDe) {
    const std::uint16_t digitKeys[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                         KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
    for (const char* layout : {"us", "fr", "de"}) {
        SCOPED_TRACE(layout);
        const auto planner = plannerFor(layout);
        ASSERT_TRUE(planner);
        // AZERTY types its digits with Shift; the others on the plain level.
        const std::vector<std::uint16_t> digitModifiers =
            std::string(layout) == "fr" ? std::vector<std::uint16_t>{KEY_LEFTSHIFT}
                                        : std::vector<std::uint16_t>{};
        for (int digit = 0; digit < 10; ++digit) {
            EXPECT_EQ(planner->planCharacter(U'0' + static_cast<char32_t>(digit)),
                      (KeyPlan{digitKeys[digit], digitModifiers}))
                << digit;
        }
        EXPECT_EQ(planner->planKeysym(XKB_KEY_Return), (KeyPlan{KEY_ENTER, {}}));
        EXPECT_EQ(planner->planKeysym(XKB_KEY_Tab), (KeyPlan{KEY_TAB, {}}));
    }
}

struct CharacterPlanCase {
    const char* layout;
    char32_t scalar;
    std::optional<KeyPlan> plan;
};

TEST(UinputKeyPlannerTest, OtherCharactersUseShiftAndAltGrOrHaveNoKey) {
    const CharacterPlanCase cases[] = {
        {"us", U'A', KeyPlan{KEY_A, {KEY_LEFTSHIFT}}},
        {"us", U'a', KeyPlan{KEY_A, {}}},
        {"us", U'\u00E9', std::nullopt},  // é: no key on US
        {"fr", U'\u00E9', KeyPlan{KEY_2, {}}},
        {"fr", U'a', KeyPlan{KEY_Q, {}}},  // AZERTY
        {"fr", U'\u20AC', KeyPlan{KEY_E, {KEY_RIGHTALT}}},
        {"de", U'@', KeyPlan{KEY_Q, {KEY_RIGHTALT}}},
        {"de", U'z', KeyPlan{KEY_Y, {}}},  // QWERTZ
        {"de", U'\u00E9', std::nullopt},   // only through a dead key
        {"us", U'\U0001F600', std::nullopt},
        {"us", U'\u0301', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " U+" + std::to_string(c.scalar));
        const auto planner = plannerFor(c.layout);
        ASSERT_TRUE(planner);
        EXPECT_EQ(planner->planCharacter(c.scalar), c.plan);
    }
}

TEST(UinputKeyPlannerTest, AnUnknownLayoutIsRefusedWithAReason) {
    std::string whyNot;
    EXPECT_FALSE(UinputKeyPlanner::create({"", "", "no-such-layout", "", ""}, whyNot));
    EXPECT_NE(whyNot.find("no-such-layout"), std::string::npos);
}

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

using testing::ScopedEnvironment;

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

// One log of everything the backend does, in order: device creation, events, waits.
struct Recorder {
    std::vector<std::string> log;
    std::vector<std::string> warnings;
    std::vector<std::uint16_t> declaredKeys;  // of the last device made
    int devicesOpened = 0;
    bool deviceFails = false;
};

class RecordingWriter final : public KeyEventWriter {
  public:
    explicit RecordingWriter(Recorder& recorder) : recorder_(recorder) {}
    bool write(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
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

UinputKeyBackendOptions recordingOptions(Recorder& recorder) {
    UinputKeyBackendOptions options;
    options.uinputPath = "/nonexistent/uinput";
    options.openDevice = [&recorder](const std::vector<std::uint16_t>& keys,
                                     std::string& whyNot) -> std::unique_ptr<KeyEventWriter> {
        ++recorder.devicesOpened;
        if (recorder.deviceFails) {
            whyNot = "permission denied";
            return nullptr;
        }
        recorder.declaredKeys = keys;
        recorder.log.emplace_back("open");
        return std::make_unique<RecordingWriter>(recorder);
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

class UinputStreamTest : public ::testing::Test {
  protected:
    void install(const char* layout) {
        backend_ = std::make_shared<UinputKeyBackend>(plannerFor(layout), recordingOptions(rec_));
        Keyboard::setBackend(backend_);
    }
    void TearDown() override { Keyboard::setBackend(nullptr); }

    Recorder rec_;
    std::shared_ptr<UinputKeyBackend> backend_;
};

TEST_F(UinputStreamTest, DeviceMadeOnceAndSettledOnceThenKeysWithSynAndPacing) {
    install("fr");
    Keyboard::type("1", Terminator::enter);
    const std::vector<std::string> first = {"open",      "sleep 1000000", down(KEY_LEFTSHIFT),
                                            "syn",       down(KEY_1),     "syn",
                                            up(KEY_1),   "syn",           up(KEY_LEFTSHIFT),
                                            "syn",       "sleep 3000",    down(KEY_ENTER),
                                            "syn",       up(KEY_ENTER),   "syn",
                                            "sleep 3000"};
    EXPECT_EQ(rec_.log, first);

    rec_.log.clear();
    Keyboard::type("", Terminator::tab);
    EXPECT_EQ(rec_.log,
              (std::vector<std::string>{down(KEY_TAB), "syn", up(KEY_TAB), "syn", "sleep 3000"}));
    EXPECT_EQ(rec_.devicesOpened, 1);
    EXPECT_TRUE(rec_.warnings.empty());
    // The device declares every key a plan may press, or the kernel would drop them.
    for (const int key : {KEY_1, KEY_0, KEY_Q, KEY_ENTER, KEY_TAB, KEY_LEFTSHIFT, KEY_RIGHTALT}) {
        EXPECT_NE(std::find(rec_.declaredKeys.begin(), rec_.declaredKeys.end(), key),
                  rec_.declaredKeys.end())
            << key;
    }
}

TEST_F(UinputStreamTest, AnUntypableCharacterIsSkippedStillPacedAndSaidOnce) {
    install("us");
    Keyboard::type(
        "\xC3\xA9"
        "1\xC3\xA9",
        Terminator::none);  // é1é
    EXPECT_EQ(rec_.log,
              (std::vector<std::string>{"sleep 3000", "open", "sleep 1000000", down(KEY_1), "syn",
                                        up(KEY_1), "syn", "sleep 3000", "sleep 3000"}));
    ASSERT_EQ(rec_.warnings.size(), 1u);
    EXPECT_NE(rec_.warnings[0].find("U+00E9"), std::string::npos);
}

TEST_F(UinputStreamTest, ADeviceThatCannotBeMadeIsSaidOnceAndTypingStillPaces) {
    rec_.deviceFails = true;
    install("us");
    Keyboard::type("12", Terminator::enter);
    EXPECT_EQ(rec_.log, (std::vector<std::string>{"sleep 3000", "sleep 3000", "sleep 3000"}));
    ASSERT_EQ(rec_.warnings.size(), 1u);
    EXPECT_NE(rec_.warnings[0].find("permission denied"), std::string::npos);
    // It is tried again on the next key: access may have been granted meanwhile.
    EXPECT_EQ(rec_.devicesOpened, 3);
}

TEST(UinputTrustTest, TrustedExactlyWhenTheNodeCanBeOpenedForWriting) {
    char path[] = "/tmp/vantari-uinput-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    UinputKeyBackendOptions writable;
    writable.uinputPath = path;
    EXPECT_TRUE(UinputKeyBackend(plannerFor("us"), writable).isTrusted());
    if (geteuid() != 0) {  // root may write to anything
        chmod(path, 0400);
        EXPECT_FALSE(UinputKeyBackend(plannerFor("us"), writable).isTrusted());
    }
    unlink(path);
    EXPECT_FALSE(UinputKeyBackend(plannerFor("us"), writable).isTrusted());
}

TEST(UinputDeviceTest, ARealVirtualKeyboardCanBeMadeAndWritten) {
    if (access(kUinputPath, F_OK) != 0) GTEST_SKIP() << "no /dev/uinput on this machine";
    if (!uinputWritable()) GTEST_SKIP() << "/dev/uinput is not writable for this user";
    std::string whyNot;
    auto device = createUinputKeyboard(kUinputPath, {KEY_1, KEY_ENTER}, whyNot);
    ASSERT_TRUE(device) << whyNot;
    EXPECT_TRUE(device->write(EV_SYN, SYN_REPORT, 0));
}

}  // namespace
}  // namespace vantari
