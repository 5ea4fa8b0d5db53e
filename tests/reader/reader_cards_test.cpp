// The readers people buy, against the scripted fake: which slots read badges, cards that give
// no UID, a badge that lies on the reader, the same badge twice, the reader's own beep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader_fixture.h"

namespace vantari::testing {
namespace {

constexpr char kPicc[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC] 00 00";
constexpr char kSam[] = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM] 01 00";
constexpr char kYubiKey[] = "Yubico YubiKey OTP+FIDO+CCID 02 00";
constexpr char kAcr122[] = "ACS ACR122U PICC Interface 00 00";

const Bytes kYubiKeyAtr = {0x3B, 0xFD, 0x13, 0x00, 0x00, 0x81, 0x31, 0xFE, 0x15, 0x80, 0x73, 0xC0,
                           0x21, 0xC0, 0x57, 0x59, 0x75, 0x62, 0x69, 0x4B, 0x65, 0x79, 0x40};
// An NXP SAM AV2 ("MIFARE Plus SAM" in its historical bytes).
const Bytes kSamAtr = {0x3B, 0xDF, 0x18, 0xFF, 0x81, 0xF1, 0xFE, 0x43, 0x00, 0x3F,
                       0x03, 0x83, 0x4D, 0x49, 0x46, 0x41, 0x52, 0x45, 0x20, 0x50,
                       0x6C, 0x75, 0x73, 0x20, 0x53, 0x41, 0x4D, 0x3B};

using ReaderCardsTest = ReaderTest;

std::vector<std::string> transmitsTo(const std::string& reader) {
    std::vector<std::string> out;
    for (const TransmitCall& call : FakeScard::instance().transmitCalls()) {
        if (call.reader == reader) out.push_back(hex(call.command));
    }
    return out;
}

// An ACR1252U beside a YubiKey, with a SAM in its SAM slot: one badge reader, no error, no
// notice; each token is asked once while it stays; a badge on the PICC slot is read.
TEST_F(ReaderCardsTest, ContactCardsAndTokensAreLeftAloneAndNotCounted) {
    fake().setReaders({kPicc, kSam, kYubiKey});
    fake().presentCard(kSam, FakeCard::refusing(0x6A81, kSamAtr));
    fake().presentCard(kYubiKey, FakeCard::refusing(0x6D00, kYubiKeyAtr));
    startReader(clockedOptions());
    ASSERT_TRUE(awaitEvents(1));
    letWorkerRun(12);
    ASSERT_EQ(events_, std::vector<std::string>{"status 1 1 reader connected"});
    const ReaderStatus& status = statuses_[0];
    ASSERT_EQ(status.readers.size(), 3u);
    EXPECT_EQ(status.readers[0].stableName, "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]");
    EXPECT_TRUE(status.readers[0].badge);
    EXPECT_FALSE(status.readers[1].badge);
    EXPECT_FALSE(status.readers[2].badge);
    EXPECT_EQ(status.readers[2].stableName, "Yubico YubiKey OTP+FIDO+CCID");
    EXPECT_EQ(transmitsTo(kYubiKey), std::vector<std::string>{"FFCA000000"});
    EXPECT_EQ(transmitsTo(kSam), std::vector<std::string>{"FFCA000000"});
    EXPECT_TRUE(logLines().empty());

    fake().presentCard(kPicc, FakeCard::withUid({0xDE, 0xAD, 0xBE, 0xEF}));
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], std::string("scan DEADBEEF ") + kPicc + " (4 bytes)");

    // The YubiKey pulled out: its slot reads badges again.
    fake().removeCard(kYubiKey);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(events_[2], "status 2 2 readers connected");
}

// A badge that gives no UID gets a sign of its own, and the other readers go on.
TEST_F(ReaderCardsTest, ABadgeThatGivesNoUidIsReportedOnItsReader) {
    struct Case {
        const char* what;
        FakeCard card;
        std::uint16_t statusWord;
        const char* text;
    };
    FakeCard lost = FakeCard::withUid({0x01});
    lost.transmitResult = SCARD_W_REMOVED_CARD;
    const Case cases[] = {
        {"answers 63 00", FakeCard::refusing(0x6300), 0x6300,
         "Card not read on B reader 00 00: it answered 63 00"},
        {"answers 6A 81", FakeCard::refusing(0x6A81), 0x6A81,
         "Card not read on B reader 00 00: it answered 6A 81"},
        {"leaves during the read", lost, 0,
         "Card not read on B reader 00 00: it left during the read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake().reset();
        fake().setMaxBlock(10ms);
        fake().setReaders({"A reader 00 00", "B reader 00 00"});
        events_.clear();
        notices_.clear();
        startReader(clockedOptions());
        ASSERT_TRUE(awaitEvents(1));
        fake().presentCard("B reader 00 00", c.card);
        ASSERT_TRUE(awaitEvents(2));
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_EQ(
            notices_[0],
            (CardNotice{CardNoticeKind::notRead, "B reader 00 00", {}, c.statusWord, c.text}));
        EXPECT_EQ(logLines().back(), c.text);
        letWorkerRun(6);
        EXPECT_EQ(notices_.size(), 1u) << "said once while the card stays";
        fake().presentCard("A reader 00 00", FakeCard::withUid({0x0A}));
        ASSERT_TRUE(awaitEvents(3));
        EXPECT_EQ(events_[2], "scan 0A A reader 00 00 (1 bytes)");
        reader_->stop();
        reader_->join();
        reader_.reset();
    }
}

// A badge lying on the reader while the card service's record is made anew, or while its
// reader drops off USB and comes back, is found again: it is shown, not typed.
TEST_F(ReaderCardsTest, ABadgeLyingThereIsNotTypedAgainAfterTheServiceOrReaderCameBack) {
    const char* const reader = "ACS ACR122U PICC Interface 00 00";
    fake().setReaders({reader});
    fake().presentCard(reader, FakeCard::withUid({0x11, 0x22}));
    startReader(clockedOptions());
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], std::string("scan 1122 ") + reader + " (2 bytes)");

    fake().queueWait({SCARD_F_INTERNAL_ERROR, {}, 0});  // a new record, the card still there
    ASSERT_TRUE(queue_.runUntil([&] { return !notices_.empty(); }, 5s));
    EXPECT_EQ(notices_[0].kind, CardNoticeKind::stillOnReader);
    EXPECT_EQ(notices_[0].uid, (Bytes{0x11, 0x22}));

    // The reader drops off USB and comes back with another number, shown empty for a moment.
    fake().setReaders({});
    letWorkerRun(3);
    fake().setReaders({"ACS ACR122U PICC Interface 01 00"});
    letWorkerRun(3);
    fake().presentCard("ACS ACR122U PICC Interface 01 00", FakeCard::withUid({0x11, 0x22}));
    ASSERT_TRUE(queue_.runUntil([&] { return notices_.size() >= 2; }, 5s));
    EXPECT_EQ(notices_[1].kind, CardNoticeKind::stillOnReader);

    // Taken away and presented again: typed.
    fake().removeCard("ACS ACR122U PICC Interface 01 00");
    letWorkerRun(2);
    fake().presentCard("ACS ACR122U PICC Interface 01 00", FakeCard::withUid({0x11, 0x22}));
    ASSERT_TRUE(queue_.runUntil([&] { return events_.back().rfind("scan 1122", 0) == 0; }, 5s));
    int scans = 0;
    for (const std::string& event : events_) scans += event.rfind("scan", 0) == 0 ? 1 : 0;
    EXPECT_EQ(scans, 2);
}

// On an attendance kiosk a second tap of the same badge must not check the person out again.
TEST_F(ReaderCardsTest, TheSameBadgeWithinThePauseAfterItLeftIsNotTyped) {
    fake().setReaders({"A 00 00", "B 00 00"});
    startReader(clockedOptions());
    reader_->setChoices({{}, 5s, std::nullopt});
    ASSERT_TRUE(awaitEvents(1));
    const auto tap = [&](const char* reader, Bytes uid) {
        fake().presentCard(reader, FakeCard::withUid(uid));
        const std::size_t before = events_.size();
        EXPECT_TRUE(awaitEvents(before + 1)) << "the tap on " << reader;
        fake().removeCard(reader);
        letWorkerRun(2);
        return events_.back();
    };
    EXPECT_EQ(tap("A 00 00", {0x0A}), "scan 0A A 00 00 (1 bytes)");
    advanceClock(2s);
    EXPECT_EQ(tap("B 00 00", {0x0A}),
              "notice Same card again on B 00 00 within the pause: not typed");
    EXPECT_EQ(tap("A 00 00", {0x0B}), "scan 0B A 00 00 (1 bytes)") << "another card at once";
    advanceClock(4s);  // 6 s after the first tap left, 4 s after the second
    EXPECT_EQ(tap("A 00 00", {0x0A}).rfind("notice Same card", 0), 0u)
        << "the pause counts from the last removal";
    advanceClock(5s);
    EXPECT_EQ(tap("A 00 00", {0x0A}), "scan 0A A 00 00 (1 bytes)");

    reader_->setChoices({});  // "Type it every time", from the next pass on
    letWorkerRun(2);
    EXPECT_EQ(tap("A 00 00", {0x0A}), "scan 0A A 00 00 (1 bytes)");
}

TEST_F(ReaderCardsTest, CardsOnAnIgnoredReaderAreNotTouched) {
    fake().setReaders({kPicc, "Other Reader 00 00"});
    fake().presentCard(kPicc, FakeCard::withUid({0x01}));
    Reader::Options options = clockedOptions();
    reader_ = Reader::create(queue_, options);  // choices before the first card
    reader_->setChoices(
        {{"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]"}, 0s, std::nullopt});
    reader_->onStatus = [this](const ReaderStatus& status) {
        events_.push_back("status " + std::to_string(status.count) + " " + status.text);
        statuses_.push_back(status);
    };
    reader_->onScan = [this](Bytes uid, std::string name) {
        events_.push_back("scan " + hex(uid) + " " + name);
    };
    reader_->start();
    ASSERT_TRUE(awaitEvents(1));
    letWorkerRun(6);
    EXPECT_EQ(events_, std::vector<std::string>{"status 1 1 reader connected"});
    EXPECT_TRUE(statuses_[0].readers[0].ignored);
    EXPECT_FALSE(statuses_[0].readers[1].ignored);
    EXPECT_TRUE(fake().connectCalls().empty()) << "not even the reader is asked anything";

    // Read again once the user wants it, from the next card on.
    reader_->setChoices({});
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events_[1], "status 2 2 readers connected");
    letWorkerRun(3);
    EXPECT_TRUE(transmitsTo(kPicc).empty()) << "the card lying there is not read";
    fake().removeCard(kPicc);
    letWorkerRun(2);
    fake().presentCard(kPicc, FakeCard::withUid({0x02}));
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(events_[2], std::string("scan 02 ") + kPicc);
}

// An idle reader waits long for a card; a choice made meanwhile holds for the next card all
// the same, since the wait in progress is cut short.
TEST_F(ReaderCardsTest, AReaderIgnoredDuringALongWaitHasItsNextCardLeftAlone) {
    fake().setReaders({kPicc, "Other Reader 00 00"});
    fake().setMaxBlock(60s);
    Reader::Options options = clockedOptions();
    options.waitTimeout = 60s;
    startReader(std::move(options));
    ASSERT_TRUE(awaitEvents(1));
    ASSERT_TRUE(fake().awaitPendingWait(5s)) << "the worker waiting for a card";
    const int waitsBefore = fake().counts().wait;
    reader_->setChoices(
        {{"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]"}, 0s, std::nullopt});
    ASSERT_TRUE(fake().awaitWaitCount(waitsBefore + 1, 5s)) << "the wait in progress cut short";
    ASSERT_TRUE(fake().awaitPendingWait(5s)) << "the worker waiting again";

    fake().presentCard(kPicc, FakeCard::withUid({0x01}));
    fake().presentCard("Other Reader 00 00", FakeCard::withUid({0x02}));
    ASSERT_TRUE(queue_.runUntil(
        [&] { return !events_.empty() && events_.back().rfind("scan", 0) == 0; }, 5s));
    EXPECT_EQ(events_.back(), "scan 02 Other Reader 00 00 (1 bytes)");
    EXPECT_TRUE(transmitsTo(kPicc).empty()) << "the card on the ignored reader was read";
}

FakeDriver acsDriverWithBehaviour(std::uint8_t behaviour, std::vector<DWORD> codes) {
    FakeDriver driver;
    driver.acceptedCodes = std::move(codes);
    driver.answers[{0xE0, 0x00, 0x00, 0x21, 0x00}] = {0xE1, 0x00, 0x00, 0x00, 0x01, behaviour};
    for (int b = 0; b < 256; ++b) {
        const auto value = static_cast<std::uint8_t>(b);
        driver.answers[{0xE0, 0x00, 0x00, 0x21, 0x01, value}] = {0xE1, 0x00, 0x00,
                                                                 0x00, 0x01, value};
    }
    return driver;
}

std::vector<std::string> controlsTo(const std::string& reader) {
    std::vector<std::string> out;
    for (const ControlCall& call : FakeScard::instance().controlCalls()) {
        if (call.reader == reader)
            out.push_back(std::to_string(call.code - 0x42000000) + ":" + hex(call.command));
    }
    return out;
}

// ACR1252U: the escape command through SCardControl, read first, written only when the beep bit
// differs; sent again when the reader reappears; never to the SAM slot.
TEST_F(ReaderCardsTest, TheReaderBeepIsSetByEscapeWhereTheDriverTakesIt) {
    struct Case {
        const char* driver;
        std::vector<DWORD> codes;
        std::uint8_t behaviour;
        std::vector<std::string> sent;
        BeepControl control;
    };
    const Case cases[] = {
        {"acsccid, beeping",
         {0x42000000 + 3500},
         0x8F,
         {"3500:E000002100", "3500:E000002100", "3500:E00000210187"},
         BeepControl::applied},
        {"acsccid, already quiet",
         {0x42000000 + 3500},
         0x87,
         {"3500:E000002100", "3500:E000002100"},
         BeepControl::applied},
        {"libccid with escapes allowed",
         {0x42000000 + 1},
         0x7F,
         {"3500:E000002100", "1:E000002100", "1:E000002100", "1:E00000210177"},
         BeepControl::applied},
        {"libccid as shipped",
         {},
         0x8F,
         {"3500:E000002100", "1:E000002100"},
         BeepControl::refusedByDriver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        fake().reset();
        fake().setMaxBlock(10ms);
        fake().setReaders({kPicc, kSam});
        fake().setDriver(kPicc, acsDriverWithBehaviour(c.behaviour, c.codes));
        fake().setDriver(kSam, acsDriverWithBehaviour(c.behaviour, c.codes));
        events_.clear();
        statuses_.clear();
        Reader::Options options = clockedOptions();
        reader_ = Reader::create(queue_, options);
        reader_->setChoices({{}, 0s, false});
        reader_->onStatus = [this](const ReaderStatus& status) { statuses_.push_back(status); };
        reader_->start();
        ASSERT_TRUE(queue_.runUntil([&] { return !statuses_.empty(); }, 5s));
        letWorkerRun(6);
        EXPECT_EQ(controlsTo(kPicc), c.sent);
        EXPECT_TRUE(controlsTo(kSam).empty());
        EXPECT_EQ(statuses_.back().readers[0].beep, c.control);
        EXPECT_EQ(statuses_.back().readers[1].beep, BeepControl::none);
        if (c.control == BeepControl::refusedByDriver) {
            EXPECT_NE(statuses_.back().readers[0].beepReason.find("ifdDriverOptions"),
                      std::string::npos);
            EXPECT_NE(logLines().back().find("refuses escape commands"), std::string::npos);
        }
        // The reader drops off and comes back: asked again, once.
        fake().setReaders({kSam});
        letWorkerRun(3);
        fake().setReaders({kPicc, kSam});
        letWorkerRun(8);
        EXPECT_EQ(controlsTo(kPicc).size(), 2 * c.sent.size());
        reader_->stop();
        reader_->join();
        reader_.reset();
    }
}

// With no choice made nothing is written, but whether the driver takes escape commands is
// known at once, so that the switch can say why it cannot work.
TEST_F(ReaderCardsTest, ADriverThatRefusesEscapesIsReportedBeforeAnyChoice) {
    fake().setReaders({kPicc});
    fake().setDriver(kPicc, FakeDriver{});  // libccid as shipped
    Reader::Options options = clockedOptions();
    reader_ = Reader::create(queue_, options);
    reader_->onStatus = [this](const ReaderStatus& status) { statuses_.push_back(status); };
    reader_->start();
    ASSERT_TRUE(queue_.runUntil([&] { return !statuses_.empty(); }, 5s));
    letWorkerRun(6);
    EXPECT_EQ(statuses_.back().readers[0].beep, BeepControl::refusedByDriver);
    EXPECT_NE(statuses_.back().readers[0].beepReason.find("ifdDriverOptions"), std::string::npos);
    EXPECT_EQ(controlsTo(kPicc), (std::vector<std::string>{"3500:E000002100", "1:E000002100"}))
        << "asked once, nothing written";
}

// ACR122U: the pseudo-APDU goes through a card's connection, once per appearance of the reader.
TEST_F(ReaderCardsTest, TheAcr122uBeepGoesWithTheFirstCardAfterTheReaderAppears) {
    FakeCard card = FakeCard::withUid({0x01});
    card.answers[{0xFF, 0x00, 0x52, 0x00, 0x00}] = {0x90, 0x00};
    fake().setReaders({kAcr122});
    Reader::Options options = clockedOptions();
    reader_ = Reader::create(queue_, options);
    reader_->setChoices({{}, 0s, false});
    reader_->onStatus = [this](const ReaderStatus& status) { statuses_.push_back(status); };
    reader_->onScan = [this](Bytes uid, std::string) { events_.push_back("scan " + hex(uid)); };
    reader_->start();
    ASSERT_TRUE(queue_.runUntil([&] { return !statuses_.empty(); }, 5s));
    EXPECT_EQ(statuses_.back().readers[0].beep, BeepControl::waitingForCard);
    for (int i = 0; i < 2; ++i) {
        fake().presentCard(kAcr122, card);
        ASSERT_TRUE(awaitEvents(static_cast<std::size_t>(i) + 1));
        fake().removeCard(kAcr122);
        letWorkerRun(2);
    }
    EXPECT_EQ(transmitsTo(kAcr122),
              (std::vector<std::string>{"FFCA000000", "FF00520000", "FFCA000000"}));
    EXPECT_EQ(statuses_.back().readers[0].beep, BeepControl::applied);

    fake().setReaders({});
    letWorkerRun(3);
    fake().setReaders({kAcr122});
    fake().presentCard(kAcr122, card);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(transmitsTo(kAcr122).back(), "FF00520000") << "sent again after the reader came back";
}

}  // namespace
}  // namespace vantari::testing
