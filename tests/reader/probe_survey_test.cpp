// vantari-probe --readers: the driver bundles behind the readers, and one look at each slot
// against the scripted fake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "fake_scard.h"
#include "pcsc/pcsc.h"
#include "probe/driver_bundles.h"
#include "probe/reader_survey.h"

namespace vantari::testing {
namespace {

namespace fs = std::filesystem;

// Writes name/Contents/Info.plist with a vendor ID, the friendly names and, when options is not
// empty, an ifdDriverOptions key. Empty options leave the key out, which the reader of bundles
// reports as no driver options at all.
void writeBundle(const fs::path& drops, const std::string& name, const std::string& options,
                 const std::vector<std::string>& friendlyNames) {
    fs::create_directories(drops / name / "Contents");
    std::ofstream plist(drops / name / "Contents" / "Info.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    if (!options.empty())
        plist << "\t<key>ifdDriverOptions</key>\n\t<string>" << options << "</string>\n";
    plist << "\t<key>ifdVendorID</key>\n\t<array>\n\t\t<string>0x072F</string>\n\t</array>\n";
    plist << "\t<key>ifdFriendlyName</key>\n\t<array>\n";
    for (const auto& friendly : friendlyNames) plist << "\t\t<string>" << friendly << "</string>\n";
    plist << "\t</array>\n</dict>\n</plist>\n";
}

class DriverBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, making a new unique folder. A failed ASSERT in
        // SetUp ends the test before any bundle is written.
        char pattern[] = "/tmp/vantari-drivers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        drops_ = pattern;
        writeBundle(
            drops_, "ifd-ccid.bundle", "0x0000",
            {"ACS ACR122U PICC Interface", "ACS ACR1252 Dual Reader", "Yubico YubiKey CCID"});
        writeBundle(drops_, "ifd-acsccid.bundle", "",
                    {"ACS ACR1252 Dual Reader", "ACS ACR1252 1S CL Reader"});
        // A folder without the .bundle suffix must not be counted, which is why exactly two
        // bundles are expected.
        fs::create_directories(drops_ / "serial");  // not a bundle
    }
    void TearDown() override { fs::remove_all(drops_); }

    fs::path drops_;
};

TEST_F(DriverBundlesTest, TheBundleIsFoundByTheReadersNameAndSaysWhatItDoesWithEscapes) {
    const auto bundles = readDriverBundles(drops_.string());
    ASSERT_EQ(bundles.size(), 2u);
    EXPECT_EQ(bundles[1].name, "ifd-ccid.bundle");
    EXPECT_EQ(bundles[1].driverOptions, 0u);
    // "0x0000" parses to 0, which differs from a missing key (nullopt).
    EXPECT_EQ(bundles[0].driverOptions, std::nullopt);
    struct Case {
        const char* reader;
        const char* bundle;
    };
    // Matching uses whole names or vendor and model, not one word. "ACS" alone or an unknown
    // reader gives nullptr.
    const Case cases[] = {
        {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC]", "ifd-acsccid.bundle"},
        {"ACS ACR122U PICC Interface", "ifd-ccid.bundle"},
        {"Yubico YubiKey OTP+FIDO+CCID", "ifd-ccid.bundle"},  // vendor and model
        {"Virtual PCD", nullptr},
        {"ACS", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const DriverBundle* bundle = bundleForReader(bundles, c.reader);
        if (c.bundle == nullptr) {
            EXPECT_EQ(bundle, nullptr);
        } else {
            ASSERT_NE(bundle, nullptr);
            EXPECT_EQ(bundle->name, c.bundle);
        }
    }
    // With no ifdDriverOptions, escapes are accepted through control code 3500. With 0x0000 they
    // are refused because bit 0x0001 is clear. 0x0005 has that bit set, so a copy with it is
    // accepted.
    EXPECT_EQ(escapePolicy(bundles[0]), "accepted (SCARD_CTL_CODE(3500))");
    EXPECT_EQ(escapePolicy(bundles[1]), "refused (ifdDriverOptions 0x0000: bit 0x0001 not set)");
    DriverBundle allowed = bundles[1];
    allowed.driverOptions = 0x0005;
    EXPECT_EQ(escapePolicy(allowed), "accepted (ifdDriverOptions 0x0005)");
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(readDriverBundles((drops_ / "missing").string()).empty());
}

TEST(ReaderSurveyTest, EachSlotIsDescribedAndEscapesAreTriedOnlyWhereTheCommandIsKnown) {
    FakeScard& fake = FakeScard::instance();
    // The fake is a process-wide singleton, so it is reset here and again at the end. This stops
    // state from leaking between tests, and the 10 ms limit keeps blocking waits short.
    fake.reset();
    fake.setMaxBlock(std::chrono::milliseconds(10));
    const std::string picc = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader PICC] 00 00";
    const std::string sam = "ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM] 01 00";
    const std::string other = "Other Reader 02 00";
    fake.setReaders({picc, sam, other});
    fake.presentCard(picc, FakeCard::withUid({0xDE, 0xAD}));
    // The SAM-slot card refuses the UID command with 6A 81 and carries its own ATR.
    fake.presentCard(sam, FakeCard::refusing(0x6A81, {0x3B, 0x02, 0x14, 0x50}));
    // A default FakeDriver accepts no control codes, so escapes to the PICC slot are refused.
    FakeDriver refusing;  // libccid as shipped
    fake.setDriver(picc, refusing);
    // pcsc_destroy is the deleter, so the context is released even when an ASSERT below returns
    // early.
    std::unique_ptr<PcscContext, void (*)(PcscContext*)> record(pcsc_create(), pcsc_destroy);
    const auto slots = surveyReaders(record.get(), {});
    ASSERT_EQ(slots.size(), 3u);
    // The PICC line carries the slot kind, the ATR, the UID answer with status 90 00, and the
    // refusal text with how to allow escapes. The SAM slot shows its 6A 81 refusal, and the empty
    // slot shows dashes.
    EXPECT_EQ(surveyLine(slots[0]),
              "reader\t" + picc +
                  "\tcontactless\t3B:8F:80:01:80:4F:0C:A0:00:00:03:06:03:00:01:00:00:00:00:6A"
                  "\t90 00 DE:AD\tunknown\trefused: the reader's driver refuses escape commands "
                  "(libccid: set bit 0x0001 of ifdDriverOptions in its Info.plist and restart "
                  "pcscd; or use ACS's acsccid driver)\n");
    EXPECT_EQ(surveyLine(slots[1]),
              "reader\t" + sam + "\tcontact\t3B:02:14:50\t6A 81\tunknown\tunknown\n");
    EXPECT_EQ(surveyLine(slots[2]), "reader\t" + other + "\tnone\t-\t-\tunknown\tunknown\n");
    EXPECT_TRUE(slots[0].badgeReader);
    // A slot holding a contact card does not count as a badge reader, while an empty slot does.
    EXPECT_FALSE(slots[1].badgeReader);
    EXPECT_TRUE(slots[2].badgeReader);
    for (const ControlCall& call : fake.controlCalls()) EXPECT_EQ(call.reader, picc);
    // Only the PICC slot, the one whose command is known, is tried: first with the ACS control
    // code, then the CCID one.
    EXPECT_EQ(fake.controlCalls().size(), 2u) << "ACS's code, then the CCID one";
    fake.reset();
}

}  // namespace
}  // namespace vantari::testing
