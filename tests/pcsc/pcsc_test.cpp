// The pcsc layer against the scripted fake of the client library.
#include "pcsc/pcsc.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fake_scard.h"

// Defined in the C translation unit above and declared extern "C" here, so the C++ test links
// against the unmangled C symbol. It returns the sum of the results the null record gives through
// the C header, which the test below expects to be -2.
extern "C" int pcsc_null_record_results_from_c(void);

namespace vantari::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Name of the platform's plug-and-play pseudo-reader, with backslashes escaped. The tests expect
// every wait call to list it after the real readers, so that plugging or unplugging a reader ends
// a wait like a card event does.
constexpr char kPnp[] = "\\\\?PnP?\\Notification";
// Scripted event state for a reader holding a card. CHANGED is set with it so the layer treats the
// state as a reported change and not as the one it already knows.
constexpr DWORD kPresent = SCARD_STATE_PRESENT | SCARD_STATE_CHANGED;
// Scripted event state for a reader whose card has gone, again flagged as changed.
constexpr DWORD kEmpty = SCARD_STATE_EMPTY | SCARD_STATE_CHANGED;

// Deleter that lets a Record free its context through pcsc_destroy. That call also releases a
// platform context that was established, as the release count checked after ctx.reset() shows.
struct Destroy {
    void operator()(PcscContext* ctx) const { pcsc_destroy(ctx); }
};
using Record = std::unique_ptr<PcscContext, Destroy>;

// Outcome of one pcsc_wait_uid call. uid and name are filled only when rc is positive and stay
// empty for 0, -1 or -2.
struct WaitResult {
    int rc;
    Bytes uid;
    std::string name;
};

// Fixture whose SetUp and TearDown both reset the process-wide fake. Scripted readers, cards,
// queued waits and call counters therefore start empty in each test.
class PcscTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake().reset();
        // Caps how long one fake wait really blocks. A wait given 400 returns after about 20 ms of
        // real time, which keeps the loops of waits fast; tests that need a wait to stay blocked
        // raise this cap.
        fake().setMaxBlock(std::chrono::milliseconds(20));
    }
    void TearDown() override { fake().reset(); }

    // The single fake that the pcsc layer's platform calls reach; tests script it and read back
    // its counters and recorded calls.
    static FakeScard& fake() { return FakeScard::instance(); }

    // Creates a record and expects it ready, which requires the fake's context setup to succeed.
    // Ownership passes to the returned Record.
    static Record open() {
        Record ctx(pcsc_create());
        EXPECT_EQ(pcsc_is_ready(ctx.get()), 1);
        return ctx;
    }

    // The capacities may be smaller than the 64-byte and 256-char arrays, to test truncation, but
    // never larger. A positive rc is the UID length, so exactly rc bytes are copied and the name
    // is read up to its NUL.
    static WaitResult wait(PcscContext* ctx, int uidCapacity = 64, int nameCapacity = 256) {
        std::array<std::uint8_t, 64> uid{};
        std::array<char, 256> name{};
        const int rc = pcsc_wait_uid(ctx, uid.data(), uidCapacity, name.data(), nameCapacity, 400);
        WaitResult result{rc, {}, {}};
        // Per WaitResultCodes, 0 means nothing new, -1 a failure and -2 a cancel; the buffers are
        // not read in those cases.
        if (rc > 0) {
            result.uid.assign(uid.begin(), uid.begin() + rc);
            result.name = name.data();
        }
        return result;
    }
};

// --- records and errors ---

TEST_F(PcscTest, NullRecordIsToleratedWithoutCallingThePlatform) {
    // Deliberately tiny buffers: with a null record the call must fail before it would write into
    // them.
    std::uint8_t uid[8];
    char name[8];
    EXPECT_EQ(pcsc_is_ready(nullptr), 0);
    EXPECT_STREQ(pcsc_last_error(nullptr), "");
    EXPECT_EQ(pcsc_reader_count(nullptr), -1);
    EXPECT_EQ(pcsc_wait_uid(nullptr, uid, 8, name, 8, 400), -1);
    pcsc_cancel(nullptr);
    pcsc_destroy(nullptr);
    const auto counts = fake().counts();
    // A zero sum proves that none of the null-record calls listed, waited, cancelled or released
    // anything on the platform.
    EXPECT_EQ(counts.list + counts.wait + counts.cancel + counts.release, 0);
}

TEST_F(PcscTest, HeaderWorksFromC) {
    EXPECT_EQ(pcsc_null_record_results_from_c(), -2);
}

TEST_F(PcscTest, RecordWithoutContextIsNotReadyAndCallsNothing) {
    // Context setup fails with the no-service code. The fixed stringify text makes the message
    // predictable in the form "<function>: <text> (0x<code>)".
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    fake().setStringifyText("Service not available.");
    Record ctx(pcsc_create());
    // pcsc_create still returns a record even though setup failed; the record carries the error
    // text and code.
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(pcsc_is_ready(ctx.get()), 0);
    EXPECT_STREQ(pcsc_last_error(ctx.get()),
                 "SCardEstablishContext: Service not available. (0x8010001D)");
    EXPECT_EQ(pcsc_reader_count(ctx.get()), -1);
    EXPECT_EQ(wait(ctx.get()).rc, -1);
    pcsc_cancel(ctx.get());
    ctx.reset();
    const auto counts = fake().counts();
    // Even destroying the record released nothing, since no platform context was ever established.
    EXPECT_EQ(counts.list + counts.wait + counts.cancel + counts.release, 0);
}

TEST_F(PcscTest, ReadyRecordHasNoErrorAndReleasesItsContext) {
    Record ctx = open();
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "");
    // On a ready record, cancel reaches the platform exactly once.
    pcsc_cancel(ctx.get());
    EXPECT_EQ(fake().counts().cancel, 1);
    ctx.reset();
    EXPECT_EQ(fake().counts().release, 1);
}

// Time-outs and "no readers" are quiet zeros with no error text, a cancel gives -2, and any other
// failure gives -1 with the failing call's name in the text.
TEST_F(PcscTest, WaitResultCodes) {
    struct Case {
        LONG rv;
        int expected;
        const char* error;
    };
    const Case cases[] = {
        {SCARD_E_TIMEOUT, 0, ""},
        {SCARD_E_CANCELLED, -2, ""},
        {SCARD_E_NO_READERS_AVAILABLE, 0, ""},
        {SCARD_E_NO_SERVICE, -1, "SCardGetStatusChange: Fake error text. (0x8010001D)"},
        {SCARD_F_INTERNAL_ERROR, -1, "SCardGetStatusChange: Fake error text. (0x80100001)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rv);
        fake().reset();
        fake().setReaders({"R"});
        Record ctx = open();
        // queueWait scripts the next platform wait: its return code, the reported reader states,
        // and the event state of the notification entry.
        fake().queueWait({c.rv, {}, 0});
        EXPECT_EQ(wait(ctx.get()).rc, c.expected);
        EXPECT_STREQ(pcsc_last_error(ctx.get()), c.error);
        // Failures and "no readers" re-list before the next wait; the others do not.
        const int listsBefore = fake().counts().list;
        fake().queueWait({SCARD_E_TIMEOUT, {}, 0});
        wait(ctx.get());
        // Re-listing is detected by the list counter rising across one further, timed-out wait.
        const bool relisted = fake().counts().list > listsBefore;
        EXPECT_EQ(relisted, c.rv == SCARD_E_NO_READERS_AVAILABLE || c.expected == -1);
    }
}

TEST_F(PcscTest, ErrorCodeIsPrintedAsItsLow32Bits) {
    // A code that arrives sign-extended into a 64-bit LONG still prints as eight digits.
    fake().setReaders({"R"});
    Record ctx = open();
    // 0x80100013 cast through int32 is negative, so widening to a 64-bit LONG sign-extends it to
    // 0xFFFFFFFF80100013. The message must still show only the low 32 bits.
    fake().queueWait({static_cast<LONG>(static_cast<std::int32_t>(0x80100013u)), {}, 0});
    EXPECT_EQ(wait(ctx.get()).rc, -1);
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "SCardGetStatusChange: Fake error text. (0x80100013)");
}

TEST_F(PcscTest, ErrorTextIsCutTo255Characters) {
    // Worked length: the prefix "SCardEstablishContext: " is 23 characters, so the 255-character
    // text keeps 232 of the 400 x's.
    fake().setStringifyText(std::string(400, 'x'));
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    Record ctx(pcsc_create());
    const std::string text = pcsc_last_error(ctx.get());
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.rfind("SCardEstablishContext: xxx", 0), 0u);
}

// --- reading ---

TEST_F(PcscTest, CardLyingOnTheReaderAtStartIsReadOnceThenAgainAfterRemoval) {
    // The card already lies on the reader when the record opens. The first wait starts from
    // unaware states, learns the card is present and reads it.
    fake().setReaders({"ACS ACR1252 00 00"});
    fake().presentCard("ACS ACR1252 00 00", FakeCard::withUid({0xDE, 0xAD, 0xBE, 0xEF}));
    Record ctx = open();

    const WaitResult first = wait(ctx.get());
    EXPECT_EQ(first.rc, 4);
    EXPECT_EQ(first.uid, (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(first.name, "ACS ACR1252 00 00");

    // The card counts as seen while it stays, so further waits give 0 and the connect count stays
    // at 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(wait(ctx.get()).rc, 0);  // left on the reader
    EXPECT_EQ(fake().counts().connect, 1);

    fake().removeCard("ACS ACR1252 00 00");
    // The wait that reports the removal gives 0 and clears the seen mark, which lets the new card
    // with UID 01 02 be read on the next call.
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    fake().presentCard("ACS ACR1252 00 00", FakeCard::withUid({0x01, 0x02}));
    EXPECT_EQ(wait(ctx.get()).uid, (Bytes{0x01, 0x02}));
}

TEST_F(PcscTest, OnlyThePresentBitsAreCompared) {
    fake().setReaders({"R"});
    fake().presentCard("R", FakeCard::withUid({0x11}));
    Record ctx = open();
    // The bits from 16 up hold the event counter, here 1. The first report of PRESENT is read as a
    // new card.
    fake().queueWait({SCARD_S_SUCCESS, {{"R", kPresent | (1u << 16)}}, 0});
    EXPECT_EQ(wait(ctx.get()).rc, 1);
    // Taken away and put back between two waits: the event counter moved, PRESENT did not.
    fake().queueWait({SCARD_S_SUCCESS, {{"R", kPresent | (3u << 16)}}, 0});
    // The counter jumped from 1 to 3 but PRESENT stayed set. The layer compares only the present
    // bit, so nothing is read and no second connect happens.
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(fake().counts().connect, 1);
}

// One event can report new cards on several readers (cards on both when the service comes
// back, two taps close together): each is read once, in listing order, one per call.
TEST_F(PcscTest, NewCardsOfOneWaitAreEachReadOnceInListingOrder) {
    fake().setReaders({"A", "B", "C"});
    FakeCard broken = FakeCard::withUid({0xA0});
    // A's card fails during transmit, so A yields nothing and the first call goes on to B within
    // the same event.
    broken.transmitResult = SCARD_E_COMM_DATA_LOST;
    fake().presentCard("A", broken);
    fake().presentCard("B", FakeCard::withUid({0xB0}));
    fake().presentCard("C", FakeCard::withUid({0xC0}));
    Record ctx = open();
    fake().queueWait({SCARD_S_SUCCESS, {{"A", kPresent}, {"B", kPresent}, {"C", kPresent}}, 0});
    const WaitResult first = wait(ctx.get());
    EXPECT_EQ(first.uid, Bytes{0xB0});
    EXPECT_EQ(first.name, "B");
    // A single platform wait so far: B was found among the states that one wait reported.
    EXPECT_EQ(fake().counts().wait, 1);
    // C is served from the same saved event without a new platform wait, as the unchanged wait
    // count proves.
    const WaitResult second = wait(ctx.get());
    EXPECT_EQ(second.uid, Bytes{0xC0});
    EXPECT_EQ(second.name, "C");
    EXPECT_EQ(fake().counts().wait, 1) << "read before waiting again";
    // Every card was tried once and counts as seen while it stays; A's is not retried.
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(fake().connectCalls(), (std::vector<std::string>{"A", "B", "C"}));
    // The last wait passes all three readers back as PRESENT, so the platform will not report
    // those cards again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fake().waitCalls().back().currentStates[i] & SCARD_STATE_PRESENT,
                  DWORD{SCARD_STATE_PRESENT});
    }
}

TEST_F(PcscTest, PendingCardsSurviveARelistingAndOneTakenAwayGivesNothing) {
    fake().setReaders({"A", "B", "C"});
    for (const char* r : {"A", "B", "C"}) {
        fake().presentCard(r, FakeCard::withUid({static_cast<std::uint8_t>(r[0])}));
    }
    Record ctx = open();
    // After A is read, B and C remain pending from the same event.
    ASSERT_EQ(wait(ctx.get()).name, "A");
    // A reader is plugged in before the others, and B's card is taken away before its turn.
    fake().setReaders({"D", "A", "B", "C"});
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 4);
    // B is still connected to when its turn comes, as connectCalls shows, but it yields nothing
    // and the same call moves on to C.
    fake().removeCard("B");
    const WaitResult next = wait(ctx.get());
    EXPECT_EQ(next.name, "C");
    EXPECT_EQ(next.uid, Bytes{'C'});
    EXPECT_EQ(fake().connectCalls(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(PcscTest, AnExchangeInProgressIsVisibleFromAnotherThread) {
    fake().setReaders({"A"});
    FakeCard silent = FakeCard::withUid({0xA0});
    // The test ends the silent card's exchange only by removing the card, so the worker's wait
    // stays inside the exchange until then.
    silent.silent = true;
    fake().presentCard("A", silent);
    Record ctx = open();
    char name[8] = "unset";
    // With no exchange in progress the call gives -1 and leaves the name buffer as it was.
    EXPECT_EQ(pcsc_exchange_running_ms(ctx.get(), name, sizeof name), -1);
    EXPECT_STREQ(name, "unset");
    std::thread worker([&] { (void)wait(ctx.get()); });
    long elapsed = -1;
    // Polls every 5 ms, up to 500 times (about 2.5 s), until the exchange on the worker thread has
    // been running for at least 20 ms.
    for (int i = 0; i < 500 && elapsed < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        elapsed = pcsc_exchange_running_ms(ctx.get(), name, sizeof name);
    }
    EXPECT_GE(elapsed, 20);
    EXPECT_STREQ(name, "A");
    // Taking the card away ends the blocked exchange so the worker can be joined.
    fake().removeCard("A");
    worker.join();
    EXPECT_EQ(pcsc_exchange_running_ms(ctx.get(), name, sizeof name), -1);
    EXPECT_EQ(pcsc_exchange_running_ms(nullptr, name, sizeof name), -1);
}

TEST_F(PcscTest, CardsThatCannotBeReadAreNotRetriedWhileTheyStay) {
    struct Case {
        const char* what;
        FakeCard card;
        const char* error;
        int disconnects;
    };
    // A mute card is never connected to, so it records neither a connect nor an error.
    FakeCard mute = FakeCard::withUid({1});
    mute.mute = true;
    FakeCard noConnect = FakeCard::withUid({1});
    noConnect.connectResult = SCARD_E_PROTO_MISMATCH;
    FakeCard noTransmit = FakeCard::withUid({1});
    noTransmit.transmitResult = SCARD_W_RESET_CARD;
    // A card with a response but no UID: its status word is not 90 00, so it is refused without
    // any error text.
    FakeCard wrongStatus;
    wrongStatus.response = {0x6A, 0x81};
    // Disconnects happen only where a connect succeeded. A failed connect records an error with no
    // disconnect, a failed transmit records an error and disconnects, and a refusal disconnects
    // silently.
    const Case cases[] = {
        {"mute", mute, "", 0},
        {"connect fails", noConnect, "SCardConnect: Fake error text. (0x8010000F)", 0},
        {"transmit fails", noTransmit, "SCardTransmit: Fake error text. (0x80100068)", 1},
        {"status word 6A 81", wrongStatus, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake().reset();
        fake().setMaxBlock(std::chrono::milliseconds(10));
        fake().setReaders({"R"});
        fake().presentCard("R", c.card);
        Record ctx = open();
        // Both waits give 0: the first because the read fails, the second because an unreadable
        // card is not retried while it stays.
        EXPECT_EQ(wait(ctx.get()).rc, 0);
        EXPECT_EQ(wait(ctx.get()).rc, 0);
        EXPECT_EQ(fake().counts().connect, c.card.mute ? 0 : 1);
        EXPECT_EQ(fake().counts().disconnect, c.disconnects);
        EXPECT_STREQ(pcsc_last_error(ctx.get()), c.error);
    }
}

TEST_F(PcscTest, ResponseChecks) {
    struct Case {
        Bytes response;
        int uidCapacity;
        int expected;
    };
    // The response must end in exactly 90 00; the UID is what precedes it. With capacity 4, the
    // 7-byte UID is cut to 1 2 3 4 and 4 is returned. With capacity 0 nothing is copied and 0 is
    // returned.
    const Case cases[] = {
        {{0x90, 0x00}, 64, 0},  // a bare status word: no UID
        {{0x04, 0x90, 0x00}, 64, 1},
        {{0x04, 0x05, 0x90, 0x01}, 64, 0},  // SW2 not 00
        {{0x04, 0x05, 0x91, 0x00}, 64, 0},  // SW1 not 90
        {{0x90}, 64, 0},                    // shorter than a status word
        {{}, 64, 0},
        {{1, 2, 3, 4, 5, 6, 7, 0x90, 0x00}, 4, 4},  // cut to the capacity
        {{1, 2, 3, 0x90, 0x00}, 0, 0},              // no room: nothing copied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.response));
        fake().reset();
        fake().setReaders({"R"});
        FakeCard card;
        card.response = c.response;
        fake().presentCard("R", card);
        Record ctx = open();
        const WaitResult result = wait(ctx.get(), c.uidCapacity);
        EXPECT_EQ(result.rc, c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(result.uid, Bytes(c.response.begin(), c.response.begin() + c.expected));
        }
        // None of the rejected responses counts as an error; they only give 0.
        EXPECT_STREQ(pcsc_last_error(ctx.get()), "");
    }
}

TEST_F(PcscTest, SevenByteUidIsReadWhole) {
    fake().setReaders({"R"});
    fake().presentCard("R", FakeCard::withUid({0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    Record ctx = open();
    EXPECT_EQ(wait(ctx.get()).uid, (Bytes{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
}

TEST_F(PcscTest, GetUidCommandAndProtocolControlInformation) {
    // The same exchange is checked for both protocols: one transmit of FF CA 00 00 00 with a
    // 264-byte receive buffer, the protocol-control block matching the connected protocol, and one
    // disconnect.
    for (DWORD protocol : {DWORD{SCARD_PROTOCOL_T0}, DWORD{SCARD_PROTOCOL_T1}}) {
        fake().reset();
        fake().setReaders({"R"});
        FakeCard card = FakeCard::withUid({7});
        card.protocol = protocol;
        fake().presentCard("R", card);
        Record ctx = open();
        ASSERT_EQ(wait(ctx.get()).rc, 1);
        const auto calls = fake().transmitCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].command, (Bytes{0xFF, 0xCA, 0x00, 0x00, 0x00}));
        EXPECT_EQ(calls[0].receiveCapacity, 264u);
        EXPECT_EQ(calls[0].pci, protocol == SCARD_PROTOCOL_T1 ? &g_rgSCardT1Pci : &g_rgSCardT0Pci);
        EXPECT_EQ(fake().counts().disconnect, 1);
    }
}

TEST_F(PcscTest, RelistingKeepsRememberedStatesByName) {
    fake().setReaders({"A"});
    fake().presentCard("A", FakeCard::withUid({0xA0}));
    Record ctx = open();
    ASSERT_EQ(wait(ctx.get()).rc, 1);

    // A second reader is plugged in before the first one.
    fake().setReaders({"B", "A"});
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 2);
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    const WaitCall call = fake().waitCalls().back();
    EXPECT_EQ(call.readers, (std::vector<std::string>{"B", "A", kPnp}));
    // The new reader B starts unaware, A keeps its remembered PRESENT state by name, and the
    // notification entry is passed as 0.
    EXPECT_EQ(call.currentStates[0], DWORD{SCARD_STATE_UNAWARE});
    EXPECT_NE(call.currentStates[1] & SCARD_STATE_PRESENT, 0u);
    EXPECT_EQ(call.currentStates[2], 0u);
    // A's card is not read again, because the remembered state carried across the listing.
    EXPECT_EQ(fake().counts().connect, 1);
}

TEST_F(PcscTest, NotificationChangeRelistsBeforeTheNextWait) {
    fake().setReaders({"A"});
    Record ctx = open();
    // Only the notification entry reports a change, with counter 2 in its high bits; no card is
    // involved, so the wait gives 0.
    fake().queueWait({SCARD_S_SUCCESS, {}, SCARD_STATE_CHANGED | (2u << 16)});
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    const int lists = fake().counts().list;
    fake().setReaders({"A", "B"});
    fake().queueWait({SCARD_E_TIMEOUT, {}, 0});
    wait(ctx.get());
    // That change forces a new listing before the next wait, which then watches the added reader
    // B.
    EXPECT_GT(fake().counts().list, lists);
    EXPECT_EQ(fake().waitCalls().back().readers, (std::vector<std::string>{"A", "B", kPnp}));
}

TEST_F(PcscTest, WithNoReaderOnlyTheNotificationEntryIsWatched) {
    Record ctx = open();
    // With no reader listed, the count is 0 and the wait watches only the notification entry.
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 0);
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(fake().waitCalls().back().readers, std::vector<std::string>{kPnp});
    // A listing that fails with the no-service code is also taken as zero readers and leaves the
    // error text empty.
    fake().setListResult(SCARD_E_NO_SERVICE);
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 0);
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "");
}

TEST_F(PcscTest, AtMostSixteenReadersAreWatched) {
    std::vector<std::string> names;
    // Seventeen readers are listed; only the first 16 are kept.
    for (int i = 0; i < 17; ++i) names.push_back("Reader " + std::to_string(i));
    fake().setReaders(names);
    Record ctx = open();
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 16);
    wait(ctx.get());
    const WaitCall call = fake().waitCalls().back();
    // Sixteen real readers plus the notification entry make 17 entries, so "Reader 15" is the last
    // real one and index 16 is the notification entry.
    ASSERT_EQ(call.readers.size(), 17u);
    EXPECT_EQ(call.readers[15], "Reader 15");
    EXPECT_EQ(call.readers[16], kPnp);
}

TEST_F(PcscTest, LongNamesAreCutAndTheNameBufferEndsWithNul) {
    const std::string longName(300, 'n');
    // A raw multi-string listing: a 300-character name, NUL, "Short", then the closing double NUL.
    // The layer keeps the first 255 characters of the long name.
    fake().setRawListing(longName + std::string("\0Short\0\0", 8));
    const std::string watched(255, 'n');
    // The fake answers states and connects only under the cut name, so reading the card proves the
    // layer used it.
    fake().setReaders({watched, "Short"});  // what the daemon answers to for states and cards
    fake().presentCard(watched, FakeCard::withUid({0x42}));
    Record ctx = open();
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 2);

    std::uint8_t uid[4];
    char name[10];
    std::memset(name, '#', sizeof name);
    // The name capacity of 10 takes nine 'n's plus a terminating NUL, overwriting the '#' fill.
    ASSERT_EQ(pcsc_wait_uid(ctx.get(), uid, 4, name, 10, 400), 1);
    EXPECT_STREQ(name, "nnnnnnnnn");
    EXPECT_EQ(name[9], '\0');
    EXPECT_EQ(fake().connectCalls(), std::vector<std::string>{watched});
}

TEST_F(PcscTest, BuffersAreUntouchedWhenNothingIsRead) {
    fake().setReaders({"R"});
    FakeCard card;
    card.response = {0x6A, 0x81};
    fake().presentCard("R", card);
    Record ctx = open();
    std::uint8_t uid[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    char name[4] = {'#', '#', '#', '#'};
    // The card refuses with 6A 81, so the call gives 0 and neither buffer is written.
    EXPECT_EQ(pcsc_wait_uid(ctx.get(), uid, 4, name, 4, 400), 0);
    for (auto b : uid) EXPECT_EQ(b, 0xAA);
    for (auto c : name) EXPECT_EQ(c, '#');
    // A null UID buffer or a zero name capacity is rejected with -1.
    EXPECT_EQ(pcsc_wait_uid(ctx.get(), nullptr, 4, name, 4, 400), -1);
    EXPECT_EQ(pcsc_wait_uid(ctx.get(), uid, 4, name, 0, 400), -1);
}

// A stop that comes while the owner is between its calls must not be lost: SCardCancel only
// reaches a wait that is blocked already.
TEST_F(PcscTest, ACancelledRecordStaysCancelled) {
    // A five-second block cap: if either wait below reached the platform, the one-second bound
    // would fail.
    fake().setMaxBlock(std::chrono::milliseconds(5000));
    fake().setReaders({"A", "B"});
    fake().presentCard("A", FakeCard::withUid({0xA0}));
    fake().presentCard("B", FakeCard::withUid({0xB0}));
    Record ctx = open();
    ASSERT_EQ(wait(ctx.get()).name, "A");  // B's card is pending
    // The cancel comes between calls, while B's card is still pending.
    pcsc_cancel(ctx.get());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(wait(ctx.get()).rc, -2);
    EXPECT_EQ(wait(ctx.get()).rc, -2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // Both cancelled waits give -2 without a new platform wait, and B's pending card is never
    // connected to.
    EXPECT_EQ(fake().counts().wait, 1);
    EXPECT_EQ(fake().connectCalls(), std::vector<std::string>{"A"});
}

// An interrupt ends the wait blocked now as a time-out; unlike a cancel it leaves the record in
// use, and a wait that has not blocked yet is not affected.
TEST_F(PcscTest, AnInterruptedWaitEndsAsATimeOutAndTheRecordGoesOn) {
    // A null record is tolerated.
    pcsc_interrupt(nullptr);
    fake().setReaders({"A"});
    Record ctx = open();
    // Nothing is blocked, so this interrupt must not end the next wait early or leave it marked.
    pcsc_interrupt(ctx.get());  // nothing blocked: nothing to end
    fake().setMaxBlock(std::chrono::milliseconds(20));
    EXPECT_EQ(wait(ctx.get()).rc, 0);  // learns the empty reader
    fake().setMaxBlock(std::chrono::seconds(30));
    // Starts at 1 so that a waiter which never stored its result cannot pass as a time-out.
    int rc = 1;
    std::thread waiter([&] {
        std::array<std::uint8_t, 64> uid{};
        std::array<char, 256> name{};
        rc = pcsc_wait_uid(ctx.get(), uid.data(), 64, name.data(), 256, 30000);
    });
    // Waits until the fake reports a platform wait actually blocked, so the interrupt lands on a
    // blocked wait.
    const bool blocked = fake().awaitPendingWait(std::chrono::seconds(5));
    const auto started = std::chrono::steady_clock::now();
    pcsc_interrupt(ctx.get());
    waiter.join();
    // Checked only after join, so a failed assertion cannot leave the thread running.
    ASSERT_TRUE(blocked) << "the wait blocking";
    EXPECT_EQ(rc, 0);
    // The interrupted wait ends as a quiet time-out well before its 30-second limit, with no error
    // text.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "");

    fake().setMaxBlock(std::chrono::milliseconds(20));
    // The record stays usable: the next wait reads a new card normally.
    fake().presentCard("A", FakeCard::withUid({0xA0}));
    const WaitResult next = wait(ctx.get());
    EXPECT_EQ(next.rc, 1);
    EXPECT_EQ(next.name, "A");
}

TEST_F(PcscTest, ErrorCodeIsKeptBesideTheText) {
    // A null record and a fresh ready record both report code 0.
    EXPECT_EQ(pcsc_last_error_code(nullptr), 0u);
    fake().setReaders({"R"});
    Record ctx = open();
    EXPECT_EQ(pcsc_last_error_code(ctx.get()), 0u);
    fake().queueWait({static_cast<LONG>(static_cast<std::int32_t>(0x80100013u)), {}, 0});
    EXPECT_EQ(wait(ctx.get()).rc, -1);
    // The code is stored as its low 32 bits, like the printed text, and the failure is counted
    // once.
    EXPECT_EQ(pcsc_last_error_code(ctx.get()), 0x80100013u);
    EXPECT_EQ(pcsc_error_count(ctx.get()), 1u);
    // An error of a card read is counted although the wait gives 0.
    FakeCard refused = FakeCard::withUid({1});
    refused.connectResult = SCARD_W_SECURITY_VIOLATION;
    fake().presentCard("R", refused);
    // A refused connect during a card read is counted and its code kept, even though the wait
    // itself gives 0.
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(pcsc_error_count(ctx.get()), 2u);
    EXPECT_EQ(pcsc_last_error_code(ctx.get()), 0x8010006Au);
    EXPECT_EQ(pcsc_error_count(nullptr), 0u);
    fake().setEstablishResult(SCARD_E_NO_SERVICE);
    Record down(pcsc_create());
    // A record whose context setup failed keeps that failure's code.
    EXPECT_EQ(pcsc_last_error_code(down.get()), 0x8010001Du);
}

TEST_F(PcscTest, CancelFromAnotherThreadEndsABlockedWait) {
    fake().setMaxBlock(std::chrono::milliseconds(5000));
    fake().setReaders({"R"});
    Record ctx = open();
    ASSERT_EQ(wait(ctx.get()).rc, 0);  // learns that the reader is empty
    std::thread canceller([&] {
        // The canceller waits until the platform wait is really blocked before it cancels.
        ASSERT_TRUE(fake().awaitPendingWait(std::chrono::seconds(5)));
        pcsc_cancel(ctx.get());
    });
    const auto started = std::chrono::steady_clock::now();
    // The blocked wait ends as cancelled long before the fake's five-second block limit.
    EXPECT_EQ(wait(ctx.get()).rc, -2);
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

// --- what a card is, and commands to the reader ---

const Bytes kTokenAtr = {0x3B, 0xFD, 0x13, 0x00, 0x00, 0x81, 0x31, 0xFE, 0x15, 0x80, 0x73, 0xC0,
                         0x21, 0xC0, 0x57, 0x59, 0x75, 0x62, 0x69, 0x4B, 0x65, 0x79, 0x40};

TEST_F(PcscTest, WaitCardReportsWhatBecameOfEachContactlessCard) {
    struct Case {
        const char* what;
        FakeCard card;
        int rc;  // of the first wait_card
        PcscOutcome outcome;
        std::uint16_t statusWord;
        PcscKind kind;  // of the slot afterwards
    };
    FakeCard lost = FakeCard::withUid({1});
    lost.transmitResult = SCARD_W_REMOVED_CARD;
    FakeCard unreachable = FakeCard::withUid({1});
    unreachable.connectResult = SCARD_W_UNRESPONSIVE_CARD;
    FakeCard tokenWithUid = FakeCard::withUid({7, 7});
    tokenWithUid.atr = kTokenAtr;
    FakeCard mute = FakeCard::withUid({1});
    mute.mute = true;
    // The first wait_card returns 1 for each outcome on a contactless card: UID, refused (even a
    // bare 90 00 with no UID) and lost. Lost covers both a card taken away mid-read and one that
    // cannot be reached. A contact card refusing 6D 00, and a mute card, give 0 and only update
    // the slot.
    const Case cases[] = {
        {"a badge", FakeCard::withUid({1, 2, 3, 4}), 1, PCSC_CARD_UID, 0x9000,
         PCSC_KIND_CONTACTLESS},
        {"a badge answering 63 00", FakeCard::refusing(0x6300), 1, PCSC_CARD_REFUSED, 0x6300,
         PCSC_KIND_CONTACTLESS},
        {"a badge answering only 90 00", FakeCard::refusing(0x9000), 1, PCSC_CARD_REFUSED, 0x9000,
         PCSC_KIND_CONTACTLESS},
        {"a badge taken away mid-read", lost, 1, PCSC_CARD_LOST, 0, PCSC_KIND_CONTACTLESS},
        {"a badge that cannot be reached", unreachable, 1, PCSC_CARD_LOST, 0,
         PCSC_KIND_CONTACTLESS},
        {"a token answering 6D 00", FakeCard::refusing(0x6D00, kTokenAtr), 0, PCSC_CARD_UID, 0x6D00,
         PCSC_KIND_CONTACT},
        {"a contact card that gives a UID", tokenWithUid, 1, PCSC_CARD_UID, 0x9000,
         PCSC_KIND_CONTACTLESS},
        {"a mute card", mute, 0, PCSC_CARD_UID, 0, PCSC_KIND_CONTACTLESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake().reset();
        fake().setMaxBlock(std::chrono::milliseconds(10));
        fake().setReaders({"R 00 00"});
        fake().presentCard("R 00 00", c.card);
        Record ctx = open();
        PcscCard card;
        // The 0xEE fill shows which fields a call leaves untouched.
        std::memset(&card, 0xEE, sizeof card);
        ASSERT_EQ(pcsc_wait_card(ctx.get(), &card, 400), c.rc);
        if (c.rc == 1) {
            EXPECT_EQ(card.outcome, c.outcome);
            EXPECT_STREQ(card.reader, "R 00 00");
            EXPECT_EQ(card.status_word, c.statusWord);
            EXPECT_EQ(Bytes(card.atr, card.atr + card.atr_length), c.card.atr);
            const Bytes uid(card.uid, card.uid + card.uid_length);
            // A UID is reported only with the UID outcome and is the response without its two
            // status bytes; any other outcome gives an empty UID.
            EXPECT_EQ(uid, c.outcome == PCSC_CARD_UID
                               ? Bytes(c.card.response.begin(), c.card.response.end() - 2)
                               : Bytes{});
        } else {
            EXPECT_EQ(static_cast<unsigned char>(card.reader[0]), 0xEE) << "untouched";
        }
        // A card is reported once while it stays on the reader.
        EXPECT_EQ(pcsc_wait_card(ctx.get(), &card, 400), 0) << "once while it stays";
        PcscSlot slot;
        ASSERT_EQ(pcsc_slot(ctx.get(), 0, &slot), 1);
        EXPECT_EQ(slot.kind, c.kind);
        EXPECT_EQ(slot.status_word, c.statusWord);
        // A refusing badge gives nothing to pcsc_wait_uid, as before.
        EXPECT_LE(fake().counts().transmit, 1);
    }
}

TEST_F(PcscTest, SlotsFollowTheCardsAndKeepWhatTheyKnowAcrossAListing) {
    fake().setReaders({"Token 00 00", "Badge 01 00"});
    fake().presentCard("Token 00 00", FakeCard::refusing(0x6D00, kTokenAtr));
    Record ctx = open();
    PcscSlot slot;
    // Slots exist only after a listing; pcsc_reader_count performs one.
    EXPECT_EQ(pcsc_slot_count(ctx.get()), 0) << "nothing listed yet";
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 2);
    ASSERT_EQ(pcsc_slot(ctx.get(), 0, &slot), 1);
    // A listed slot has kind UNKNOWN until a wait has looked at it.
    EXPECT_EQ(slot.kind, PCSC_KIND_UNKNOWN) << "not looked at yet";
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    ASSERT_EQ(pcsc_slot(ctx.get(), 0, &slot), 1);
    // The token's ATR and its 6D 00 refusal make the slot a contact slot, and the slot keeps the
    // ATR.
    EXPECT_EQ(slot.kind, PCSC_KIND_CONTACT);
    EXPECT_EQ(Bytes(slot.atr, slot.atr + slot.atr_length), kTokenAtr);
    ASSERT_EQ(pcsc_slot(ctx.get(), 1, &slot), 1);
    EXPECT_EQ(slot.kind, PCSC_KIND_NONE);
    // An index past the end, a negative index or a null record gives 0.
    EXPECT_EQ(pcsc_slot(ctx.get(), 2, &slot), 0);
    EXPECT_EQ(pcsc_slot(ctx.get(), -1, &slot), 0);
    EXPECT_EQ(pcsc_slot(nullptr, 0, &slot), 0);

    // A new listing keeps each slot's kind and status word, matched by reader name.
    EXPECT_EQ(pcsc_reader_count(ctx.get()), 2);  // a listing keeps what is known, by name
    ASSERT_EQ(pcsc_slot(ctx.get(), 0, &slot), 1);
    EXPECT_EQ(slot.kind, PCSC_KIND_CONTACT);
    EXPECT_EQ(slot.status_word, 0x6D00);

    fake().removeCard("Token 00 00");
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    ASSERT_EQ(pcsc_slot(ctx.get(), 0, &slot), 1);
    // Removing the card resets the slot to NONE and clears its ATR length and status word.
    EXPECT_EQ(slot.kind, PCSC_KIND_NONE);
    EXPECT_EQ(slot.atr_length, 0);
    EXPECT_EQ(slot.status_word, 0);
}

TEST_F(PcscTest, CardsOnIgnoredReadersAreNotConnectedTo) {
    fake().setReaders({"Kiosk [PICC] 00 00", "Kiosk [SAM] 01 00"});
    fake().presentCard("Kiosk [PICC] 00 00", FakeCard::withUid({1}));
    fake().presentCard("Kiosk [SAM] 01 00", FakeCard::withUid({2}));
    Record ctx = open();
    // Matched by the name without the service's numbers, which change with the USB port.
    pcsc_set_ignored_readers(ctx.get(), "Kiosk [SAM]\0Other\0");
    EXPECT_EQ(wait(ctx.get()).uid, Bytes{1});
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    EXPECT_EQ(fake().connectCalls(), std::vector<std::string>{"Kiosk [PICC] 00 00"});
    PcscSlot slot;
    ASSERT_EQ(pcsc_slot(ctx.get(), 1, &slot), 1);
    EXPECT_EQ(slot.ignored, 1);
    // Passing null clears the list, so the slot is no longer flagged as ignored.
    pcsc_set_ignored_readers(ctx.get(), nullptr);
    ASSERT_EQ(pcsc_slot(ctx.get(), 1, &slot), 1);
    EXPECT_EQ(slot.ignored, 0);
    // The card that lay there while the reader was ignored counts as seen, so it is read only
    // after being taken away and put back.
    EXPECT_EQ(wait(ctx.get()).rc, 0) << "the card lying there is not read";
    fake().removeCard("Kiosk [SAM] 01 00");
    EXPECT_EQ(wait(ctx.get()).rc, 0);
    fake().presentCard("Kiosk [SAM] 01 00", FakeCard::withUid({3}));
    EXPECT_EQ(wait(ctx.get()).uid, Bytes{3});
}

TEST_F(PcscTest, CommandsReachTheCardOrTheReaderAndFailuresAreRecorded) {
    fake().setReaders({"R 00 00"});
    FakeCard card = FakeCard::withUid({1});
    // The fake card answers the buzzer command with 90 00, and the fake reader's driver answers
    // the read command under the control code it accepts.
    card.answers[{0xFF, 0x00, 0x52, 0x00, 0x00}] = {0x90, 0x00};
    fake().presentCard("R 00 00", card);
    FakeDriver driver;
    driver.acceptedCodes = {0x42000000 + 3500};
    driver.answers[{0xE0, 0x00, 0x00, 0x21, 0x00}] = {0xE1, 0x00, 0x00, 0x00, 0x01, 0x8F};
    fake().setDriver("R 00 00", driver);
    Record ctx = open();
    const std::uint8_t buzzer[] = {0xFF, 0x00, 0x52, 0x00, 0x00};
    const std::uint8_t read[] = {0xE0, 0x00, 0x00, 0x21, 0x00};
    std::uint8_t answer[8] = {};
    ASSERT_EQ(pcsc_card_command(ctx.get(), "R 00 00", buzzer, 5, answer, sizeof answer), 2);
    EXPECT_EQ(Bytes(answer, answer + 2), (Bytes{0x90, 0x00}));
    ASSERT_EQ(pcsc_reader_control(ctx.get(), "R 00 00", 0x42000000 + 3500, read, 5, answer,
                                  sizeof answer),
              6);
    EXPECT_EQ(answer[5], 0x8F);
    // Each command connects and lets go of the card again, which gives two disconnects for the two
    // commands.
    EXPECT_EQ(fake().counts().disconnect, 2);

    fake().setStringifyText("Transaction failed.");
    // A control code the driver does not accept fails with -1 and records an SCardControl error.
    EXPECT_EQ(
        pcsc_reader_control(ctx.get(), "R 00 00", 0x42000000 + 1, read, 5, answer, sizeof answer),
        -1);
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "SCardControl: Transaction failed. (0x80100016)");
    EXPECT_EQ(fake().counts().disconnect, 3) << "let go of after a refusal too";
    fake().removeCard("R 00 00");
    // With the card gone, the command fails at connect and the error names SCardConnect.
    EXPECT_EQ(pcsc_card_command(ctx.get(), "R 00 00", buzzer, 5, answer, sizeof answer), -1);
    EXPECT_STREQ(pcsc_last_error(ctx.get()), "SCardConnect: Transaction failed. (0x8010000C)");
    // A null record or a null reader name is rejected with -1.
    EXPECT_EQ(pcsc_card_command(nullptr, "R 00 00", buzzer, 5, answer, sizeof answer), -1);
    EXPECT_EQ(pcsc_reader_control(ctx.get(), nullptr, 1, read, 5, answer, sizeof answer), -1);
}

}  // namespace
}  // namespace vantari::testing
