// The Reader on a real pcscd whose vpcd readers are named as the readers shops buy, with
// virtual cards that answer as a YubiKey, a SAM, a badge that refuses GET UID, one pulled away
// during the read, and an ACR122U that takes its buzzer command.
#include <optional>
#include <string>
#include <vector>

#include "common/task_queue.h"
#include "reader/reader.h"
#include "real_stack.h"

namespace vantari::testing {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr char kAcr1252[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]";
constexpr char kSam[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]";
constexpr char kYubiKey[] = "Yubico YubiKey OTP+FIDO+CCID";
constexpr char kAcr122[] = "ACS ACR122U PICC Interface";
// pcscd numbers the readers of each name apart: every entry lists "<name> 00 00" and
// "<name> 00 01", on its port and the next.
constexpr std::uint16_t kPiccPort = 0x8C7B;
constexpr std::uint16_t kSamPort = 0x8C8B;
constexpr std::uint16_t kYubiPort = 0x8C9B;

const Bytes kYubiKeyAtr = {0x3B, 0xFD, 0x13, 0x00, 0x00, 0x81, 0x31, 0xFE, 0x15, 0x80, 0x73, 0xC0,
                           0x21, 0xC0, 0x57, 0x59, 0x75, 0x62, 0x69, 0x4B, 0x65, 0x79, 0x40};
// An NXP SAM AV2 ("MIFARE Plus SAM" in its historical bytes).
const Bytes kSamAtr = {0x3B, 0xDF, 0x18, 0xFF, 0x81, 0xF1, 0xFE, 0x43, 0x00, 0x3F,
                       0x03, 0x83, 0x4D, 0x49, 0x46, 0x41, 0x52, 0x45, 0x20, 0x50,
                       0x6C, 0x75, 0x73, 0x20, 0x53, 0x41, 0x4D, 0x3B};

std::string slot(const char* name, const char* numbers) {
    return std::string(name) + " " + numbers;
}

class RealReadersTest : public RealStackTest {
protected:
    void TearDown() override {
        if (reader_) {
            reader_->stop();
            reader_->join();
            queue_.runPending();
        }
    }

    void startReader(ReaderChoices choices = {}) {
        reader_ = Reader::create(queue_);
        reader_->setChoices(std::move(choices));
        reader_->onStatus = [this](ReaderStatus status) { statuses_.push_back(std::move(status)); };
        reader_->onScan = [this](Bytes uid, std::string name) {
            scans_.push_back(name + "=" + std::to_string(uid.size()) + " bytes");
        };
        reader_->onNotice = [this](CardNotice notice) { notices_.push_back(std::move(notice)); };
        reader_->start();
    }

    bool await(const std::function<bool()>& done, std::chrono::milliseconds timeout = 15s) {
        return queue_.runUntil(done, timeout);
    }

    // The last status reported for the reader listed as `name`.
    std::optional<ReaderSlot> lastSlot(const std::string& name) const {
        if (statuses_.empty()) return std::nullopt;
        for (const ReaderSlot& reader : statuses_.back().readers) {
            if (reader.name == name) return reader;
        }
        return std::nullopt;
    }

    TaskQueue queue_;
    std::shared_ptr<Reader> reader_;
    std::vector<ReaderStatus> statuses_;
    std::vector<std::string> scans_;
    std::vector<CardNotice> notices_;
    std::string error_;
};

// An ACR1252U with a SAM for good, and a YubiKey beside it, all present from the start: the
// tokens are no badge readers and give no sign; a badge on the PICC slot is read once.
TEST_F(RealReadersTest, TokensAreLeftAloneAndABadgeIsReadOnce) {
    PrivatePcscd pcscd({{kAcr1252, kPiccPort}, {kSam, kSamPort}, {kYubiKey, kYubiPort}});
    VirtualCard sam(kSamPort, {0x01}, 0x6A81);
    sam.setAtr(kSamAtr);
    VirtualCard yubiKey(kYubiPort, {0x01}, 0x6D00);
    yubiKey.setAtr(kYubiKeyAtr);
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    ASSERT_TRUE(sam.present(&error_)) << error_;
    ASSERT_TRUE(yubiKey.present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard(slot(kSam, "00 00"), true));
    ASSERT_TRUE(PrivatePcscd::awaitCard(slot(kYubiKey, "00 00"), true)) << pcscd.log();
    startReader();
    ASSERT_TRUE(await([&] {
        const auto token = lastSlot(slot(kYubiKey, "00 00"));
        const auto samSlot = lastSlot(slot(kSam, "00 00"));
        return token && !token->badge && samSlot && !samSlot->badge;
    })) << "the tokens judged";
    EXPECT_TRUE(lastSlot(slot(kAcr1252, "00 00")).value_or(ReaderSlot{}).badge);
    EXPECT_EQ(statuses_.back().count, 4) << "six slots, two holding tokens";
    EXPECT_EQ(lastSlot(slot(kSam, "00 00")).value_or(ReaderSlot{}).stableName, kSam);

    VirtualCard badge(kPiccPort, {0xDE, 0xAD, 0xBE, 0xEF});
    ASSERT_TRUE(badge.present(&error_)) << error_;
    ASSERT_TRUE(await([&] { return !scans_.empty(); }));
    queue_.runUntil([] { return false; }, 1s);
    EXPECT_EQ(scans_, std::vector<std::string>{slot(kAcr1252, "00 00") + "=4 bytes"});
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(yubiKey.uidRequests(), 1) << "asked once while it stays";
    EXPECT_EQ(sam.uidRequests(), 1);
}

TEST_F(RealReadersTest, ABadgeThatGivesNoUidIsReportedAndOthersAreStillRead) {
    PrivatePcscd pcscd({{kAcr1252, kPiccPort}});
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    startReader();
    ASSERT_TRUE(await([&] { return !statuses_.empty(); }));

    VirtualCard refusing(kPiccPort, {0x01}, 0x6300);
    ASSERT_TRUE(refusing.present(&error_)) << error_;
    ASSERT_TRUE(await([&] { return notices_.size() >= 1; })) << "the 63 00 card";
    EXPECT_EQ(notices_[0].kind, CardNoticeKind::notRead);
    EXPECT_EQ(notices_[0].statusWord, 0x6300);
    EXPECT_EQ(notices_[0].reader, slot(kAcr1252, "00 00"));

    VirtualCard pulled(kPiccPort + 1, {0x02});
    pulled.setLeaveOnGetUid(true);
    ASSERT_TRUE(pulled.present(&error_)) << error_;
    ASSERT_TRUE(await([&] { return notices_.size() >= 2; })) << "the card pulled away";
    EXPECT_EQ(notices_[1].kind, CardNoticeKind::notRead);
    EXPECT_EQ(notices_[1].statusWord, 0);
    EXPECT_EQ(notices_[1].reader, slot(kAcr1252, "00 01"));

    refusing.remove();
    ASSERT_TRUE(PrivatePcscd::awaitCard(slot(kAcr1252, "00 00"), false));
    VirtualCard good(kPiccPort, {0xAB, 0xCD});
    ASSERT_TRUE(good.present(&error_)) << error_;
    ASSERT_TRUE(await([&] { return !scans_.empty(); }));
    EXPECT_EQ(scans_[0], slot(kAcr1252, "00 00") + "=2 bytes");
}

// A badge lying on the reader while pcscd restarts is found again and not typed.
TEST_F(RealReadersTest, ABadgeLyingThroughAServiceRestartIsNotTypedAgain) {
    PrivatePcscd pcscd({{kAcr122, kPiccPort}});
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    VirtualCard badge(kPiccPort, {0x12, 0x34, 0x56, 0x78});
    ASSERT_TRUE(badge.present(&error_)) << error_;
    ASSERT_TRUE(PrivatePcscd::awaitCard(slot(kAcr122, "00 00"), true));
    startReader();
    ASSERT_TRUE(await([&] { return scans_.size() == 1; })) << "read at Vantari's start";

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        const std::size_t noticesBefore = notices_.size();
        pcscd.stop();
        badge.remove();  // the daemon's end closed the card's connection
        ASSERT_TRUE(pcscd.start(&error_)) << error_;
        ASSERT_TRUE(badge.present(&error_)) << error_;
        ASSERT_TRUE(await([&] { return notices_.size() > noticesBefore; })) << "found again";
        EXPECT_EQ(notices_.back().kind, CardNoticeKind::stillOnReader);
    }
    EXPECT_EQ(scans_.size(), 1u);
}

// The ACR122U takes "buzzer off at card detection" through the first card's connection.
TEST_F(RealReadersTest, TheAcr122uGetsItsBuzzerCommandWithTheFirstCard) {
    PrivatePcscd pcscd({{kAcr122, kPiccPort}});
    ASSERT_TRUE(pcscd.start(&error_)) << error_;
    startReader({{}, 0s, false});
    ASSERT_TRUE(await([&] { return !statuses_.empty(); }));
    for (int tap = 0; tap < 2; ++tap) {
        VirtualCard card(kPiccPort, {0x0A, static_cast<std::uint8_t>(tap)});
        card.setAnswer({0xFF, 0x00, 0x52, 0x00, 0x00}, {0x90, 0x00});
        ASSERT_TRUE(card.present(&error_)) << error_;
        ASSERT_TRUE(await([&] { return scans_.size() == static_cast<std::size_t>(tap) + 1; }));
        if (tap == 0) {
            ASSERT_TRUE(await([&] {
                const auto reader = lastSlot(slot(kAcr122, "00 00"));
                return reader && reader->beep == BeepControl::applied;
            })) << "the command taken";
        } else {
            queue_.runUntil([] { return false; }, 500ms);
        }
        std::vector<std::vector<std::uint8_t>> expected = {{0xFF, 0xCA, 0x00, 0x00, 0x00}};
        if (tap == 0) expected.push_back({0xFF, 0x00, 0x52, 0x00, 0x00});
        EXPECT_EQ(card.commands(), expected) << "once per appearance of the reader";
        removeAndSettle(card, slot(kAcr122, "00 00").c_str());
    }
}

}  // namespace
}  // namespace vantari::testing
