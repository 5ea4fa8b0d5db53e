/*
 * Tests the settings store and the Settings object over it by treating each new SettingsFileStore
 * and Settings pair as one program launch, then checking both what lands in the INI file and what
 * the next launch reads back. Each test points XDG_CONFIG_HOME, and in SystemDefaultsTest also
 * XDG_CONFIG_DIRS, at folders inside a per-test temporary directory, so the environment must be
 * set before a launch builds the store. A separate QSettings on the same file acts as the outside
 * reader: it confirms that what the store writes decodes the same elsewhere, and it supplies the
 * expected decoding for hand-written values. The cases cover defaults, line-by-line edits that
 * keep the rest of the file, fallback and one-time reports for unreadable values, grouped reads,
 * permissions, links, failed writes, and administrator files that give defaults and lock keys.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "settings/settings.h"
#include "settings/settings_file_store.h"

namespace vantari {
namespace {

// Only these six names are checked for absence after a fresh launch; the later keys such as
// numberFormat or prefix are not part of that check.
const char* const kAllKeys[] = {"byteOrder", "terminator", "padWidth",
                                "enabled",   "beepOnScan", "portalRestoreToken"};

// A temporary XDG_CONFIG_HOME with the settings file inside; "a launch" is a new store object.
class SettingsFileTest : public ::testing::Test {
protected:
    // ASSERT here stops the test before any launch when the temporary folder could not be made, so
    // no store is ever built over the real user configuration.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        useConfigHome(home_.path());
    }

    // Qt caches a parsed file per path within one process, so a test that rewrites the file
    // behind the store's back between two "launches" gives each content its own folder.
    void useConfigHome(const QString& dir) {
        // The final argument 1 overwrites any earlier value, so each call moves the next launch to
        // a new folder; launch() must follow this call for the store to see the change.
        ASSERT_EQ(::setenv("XDG_CONFIG_HOME", dir.toUtf8().constData(), 1), 0);
        // path_ is computed from the same standardFiles() the store will use, so the test's file
        // helpers and the store name the same file; FileLivesUnderXdgConfigHome pins the layout.
        path_ = QString::fromStdString(*SettingsFileStore::standardFiles().user);
    }

    void launch() {
        // Settings was built over *store_, so it is destroyed first; replacing store_ while the
        // old Settings still referred to it would leave that Settings pointing at a destroyed
        // store.
        settings_.reset();
        store_ = std::make_unique<SettingsFileStore>(SettingsFileStore::standardFiles());
        settings_ = std::make_unique<Settings>(*store_);
    }

    void writeFile(const QByteArray& content) {
        // mkpath creates the Vantari folder under a fresh config home, which does not exist until
        // something writes there.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).absolutePath()));
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray readFile() const {
        QFile file(path_);
        // A missing file reads as an empty array, so callers cannot tell "no file" from "empty
        // file"; FreshLaunch relies on both passing its key check.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What another program reading the file sees, independent of our store.
    QVariant storedValue(const QString& key) const {
        // A QSettings opened on the path with no group reads [General] keys by their bare name and
        // keys of other sections as "Section/key", as Window/geometry does below.
        return QSettings(path_, QSettings::IniFormat).value(key);
    }

    // Valid only after launch(); before it settings_ is empty.
    Settings& settings() { return *settings_; }

    // QTemporaryDir removes the folder and all per-case subfolders when the fixture is destroyed.
    QTemporaryDir home_;
    QString path_;
    // store_ must outlive settings_, which launch() ensures by resetting settings_ first.
    std::unique_ptr<SettingsFileStore> store_;
    std::unique_ptr<Settings> settings_;
};

TEST_F(SettingsFileTest, FileLivesUnderXdgConfigHome) {
    // The file sits two levels below the config home: a Vantari folder holding Vantari.conf.
    EXPECT_EQ(path_, home_.path() + "/Vantari/Vantari.conf");
    launch();
    // The launched store reports the same user file that the fixture computed before the launch.
    EXPECT_EQ(*store_->userFile(), path_.toStdString());
}

TEST_F(SettingsFileTest, FreshLaunchReadsDefaultsAndWritesNothing) {
    launch();
    // No file exists yet, so each read shows the built-in default: normal order, Enter, width 0,
    // enabled, beep on, empty token.
    EXPECT_EQ(settings().order(), ByteOrder::normal);
    EXPECT_EQ(settings().terminator(), Terminator::enter);
    EXPECT_EQ(settings().padWidth(), 0);
    EXPECT_TRUE(settings().enabled());
    EXPECT_TRUE(settings().beepOnScan());
    EXPECT_EQ(settings().portalRestoreToken(), "");
    // Even after an explicit synchronize and a new launch, reading defaults must not have written
    // any key; readFile gives an empty array if no file was created.
    settings().synchronize();
    launch();
    const QByteArray file = readFile();
    for (const char* key : kAllKeys)
        EXPECT_FALSE(file.contains(key)) << key << " in\n" << file.constData();
}

TEST_F(SettingsFileTest, EveryWriteIsReadBackByTheNextLaunch) {
    launch();
    // Each setter returns an Outcome that converts to true on success; ASSERT stops the test if
    // any write failed.
    ASSERT_TRUE(settings().setOrder(ByteOrder::reversed));
    ASSERT_TRUE(settings().setTerminator(Terminator::none));
    ASSERT_TRUE(settings().setPadWidth(-3));
    ASSERT_TRUE(settings().setEnabled(false));
    ASSERT_TRUE(settings().setBeepOnScan(false));
    ASSERT_TRUE(settings().setPortalRestoreToken("a-token/with=odd;chars"));
    // No synchronize(): each write must already be on disk when the process dies.
    EXPECT_EQ(storedValue("byteOrder").toString(), "reversed");
    EXPECT_EQ(storedValue("terminator").toString(), "none");
    // Numbers and booleans are stored as text, so QSettings reads padWidth back as "-3" and
    // enabled as "false".
    EXPECT_EQ(storedValue("padWidth").toString(), "-3");
    EXPECT_EQ(storedValue("enabled").toString(), "false");

    // A new store and Settings read the file from scratch, proving the values persist rather than
    // living in memory.
    launch();
    EXPECT_EQ(settings().order(), ByteOrder::reversed);
    EXPECT_EQ(settings().terminator(), Terminator::none) << "none must not fall back to enter";
    EXPECT_EQ(settings().padWidth(), -3);
    EXPECT_FALSE(settings().enabled()) << "a stored false beats the registered true";
    EXPECT_FALSE(settings().beepOnScan());
    EXPECT_EQ(settings().portalRestoreToken(), "a-token/with=odd;chars");

    // Setting enabled back to true, which equals the default, must still override the stored false
    // on the next launch.
    ASSERT_TRUE(settings().setTerminator(Terminator::tab));
    ASSERT_TRUE(settings().setEnabled(true));
    launch();
    EXPECT_EQ(settings().terminator(), Terminator::tab);
    EXPECT_TRUE(settings().enabled());
}

TEST_F(SettingsFileTest, EachSetterWritesOnlyTheLineOfItsOwnKey) {
    struct Case {
        Settings::Key key;
        const char* name;  // in the file, which other versions and administrators read
        std::function<Outcome(Settings&)> set;
        const char* stored;
    };
    // Each case pairs a key, its name in the file, a setter call and the text expected on disk;
    // for example setHexSeparator(dash) must write hexSeparator=dash.
    const Case cases[] = {
        {Settings::Key::byteOrder, "byteOrder",
         [](Settings& s) { return s.setOrder(ByteOrder::reversed); }, "reversed"},
        {Settings::Key::terminator, "terminator",
         [](Settings& s) { return s.setTerminator(Terminator::tab); }, "tab"},
        {Settings::Key::padWidth, "padWidth", [](Settings& s) { return s.setPadWidth(12); }, "12"},
        {Settings::Key::enabled, "enabled", [](Settings& s) { return s.setEnabled(false); },
         "false"},
        {Settings::Key::beepOnScan, "beepOnScan",
         [](Settings& s) { return s.setBeepOnScan(false); }, "false"},
        {Settings::Key::numberFormat, "numberFormat",
         [](Settings& s) { return s.setNumberFormat(NumberFormat::lowest4); }, "lowest4"},
        {Settings::Key::hexCase, "hexCase",
         [](Settings& s) { return s.setHexCase(HexCase::lower); }, "lower"},
        {Settings::Key::hexSeparator, "hexSeparator",
         [](Settings& s) { return s.setHexSeparator(HexSeparator::dash); }, "dash"},
        {Settings::Key::facilitySeparator, "facilitySeparator",
         [](Settings& s) { return s.setFacilitySeparator(FacilitySeparator::colon); }, "colon"},
        {Settings::Key::prefix, "prefix", [](Settings& s) { return s.setPrefix("ID-"); }, "ID-"},
        {Settings::Key::suffix, "suffix", [](Settings& s) { return s.setSuffix("-X"); }, "-X"},
        {Settings::Key::skipRandomUids, "skipRandomUids",
         [](Settings& s) { return s.setSkipRandomUids(true); }, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // keyName must give exactly the name that appears in the file, so the name used by the
        // code and by the file cannot drift apart.
        EXPECT_EQ(Settings::keyName(c.key), std::string_view(c.name));
        // Removing the file and launching anew makes the setter's line the only key in the file,
        // so allKeys joined by spaces must equal the single name.
        QFile::remove(path_);
        launch();
        ASSERT_TRUE(c.set(settings()));
        QSettings file(path_, QSettings::IniFormat);
        EXPECT_EQ(file.allKeys().join(' ').toStdString(), c.name);
        // The value read through QSettings must be the expected text, for example "12" for
        // setPadWidth(12).
        EXPECT_EQ(file.value(c.name).toString().toStdString(), c.stored);
    }
}

// One hand-written line under [General], with the order, terminator, pad width and enabled state
// that a launch must read from it.
struct HandWrittenCase {
    const char* line;  // under [General]
    ByteOrder order;
    Terminator terminator;
    std::int64_t padWidth;
    bool enabled;
};

TEST_F(SettingsFileTest, HandWrittenValuesReadAsDefinedValues) {
    using B = ByteOrder;
    using T = Terminator;
    // Enum values match only their exact lowercase spelling; "Reversed", " reversed" in quotes,
    // "1" or an empty value all fall back to the default. padWidth takes plain integers, negatives
    // included, and clamps large ones: 161 and 200000 read 160, and 9223372036854775807 also reads
    // 160, while a value too large for a 64-bit integer or any trailing text reads 0. For enabled,
    // "maybe", empty and "0" read false, while "YES", "True" and "2" read true.
    const HandWrittenCase cases[] = {
        {"byteOrder=reversed", B::reversed, T::enter, 0, true},
        {"byteOrder=Reversed", B::normal, T::enter, 0, true},
        {"byteOrder=reverse", B::normal, T::enter, 0, true},
        {"byteOrder=\" reversed\"", B::normal, T::enter, 0, true},
        {"byteOrder=", B::normal, T::enter, 0, true},
        {"byteOrder=1", B::normal, T::enter, 0, true},
        {"terminator=tab", B::normal, T::tab, 0, true},
        {"terminator=none", B::normal, T::none, 0, true},
        {"terminator=Tab", B::normal, T::enter, 0, true},
        {"terminator=return", B::normal, T::enter, 0, true},
        {"terminator=tab, enter", B::normal, T::enter, 0, true},
        {"terminator=", B::normal, T::enter, 0, true},
        {"padWidth=10", B::normal, T::enter, 10, true},
        {"padWidth=-3", B::normal, T::enter, -3, true},
        {"padWidth=ten", B::normal, T::enter, 0, true},
        {"padWidth=10 digits", B::normal, T::enter, 0, true},
        {"padWidth=99999999999999999999999", B::normal, T::enter, 0, true},
        {"padWidth=160", B::normal, T::enter, 160, true},
        {"padWidth=161", B::normal, T::enter, 160, true},
        {"padWidth=200000", B::normal, T::enter, 160, true},
        {"padWidth=9223372036854775807", B::normal, T::enter, 160, true},
        {"padWidth=", B::normal, T::enter, 0, true},
        {"enabled=false", B::normal, T::enter, 0, false},
        {"enabled=maybe", B::normal, T::enter, 0, false},
        {"enabled=", B::normal, T::enter, 0, false},
        {"enabled=YES", B::normal, T::enter, 0, true},
        {"enabled=True", B::normal, T::enter, 0, true},
        {"enabled=2", B::normal, T::enter, 0, true},
        {"enabled=0", B::normal, T::enter, 0, false},
        {"EnAbLeD=false", B::normal, T::enter, 0, true},  // keys are case-sensitive
        {"somethingElse=reversed", B::normal, T::enter, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own config folder because, as useConfigHome explains, Qt caches a
        // parsed file per path within the process.
        useConfigHome(home_.path() + "/case" + QString::number(n++));
        // Every case is written as a complete file: the [General] header, the one line, a newline.
        writeFile(QByteArray("[General]\n") + c.line + "\n");
        launch();
        EXPECT_EQ(settings().order(), c.order);
        EXPECT_EQ(settings().terminator(), c.terminator);
        EXPECT_EQ(settings().padWidth(), c.padWidth);
        EXPECT_EQ(settings().enabled(), c.enabled);
        // No case writes beepOnScan, so it must stay at its default true whatever the other line
        // holds.
        EXPECT_TRUE(settings().beepOnScan());
    }
}

TEST_F(SettingsFileTest, WritingOneKeyKeepsEveryOtherKeyOfTheFile) {
    // The file mixes unreadable values, a key the program does not know, and a second section, all
    // of which a single write must leave as they are.
    writeFile(
        "[General]\n"
        "byteOrder=Reversed\n"
        "enabled=maybe\n"
        "padWidth=ten\n"
        "someoneElses=keep me\n"
        "\n"
        "[Window]\n"
        "geometry=10, 20\n");
    launch();
    // Only padWidth is written; the unreadable "ten" on its line is replaced by 8.
    ASSERT_TRUE(settings().setPadWidth(8));

    launch();
    EXPECT_EQ(settings().padWidth(), 8);
    // Rewriting one key must not normalise other keys, even ones that read as the default because
    // their text is not a known value.
    EXPECT_EQ(storedValue("byteOrder").toString(), "Reversed")
        << "an unreadable value is left as the user wrote it";
    EXPECT_EQ(storedValue("enabled").toString(), "maybe");
    EXPECT_EQ(storedValue("someoneElses").toString(), "keep me");
    // QSettings reads the unquoted "10, 20" as a list of two strings, which shows the [Window]
    // section survived byte for byte.
    EXPECT_EQ(storedValue("Window/geometry").toStringList(), (QStringList{"10", "20"}));
}

TEST_F(SettingsFileTest, FileOfRandomBytesGivesDefinedValuesAndAcceptsWrites) {
    // A fixed seed makes every run feed the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        useConfigHome(home_.path() + "/round" + QString::number(round));
        // 4096 bytes of random data, which may include NULs, newlines, brackets and equals signs.
        QByteArray junk(4096, '\0');
        for (char& c : junk) c = static_cast<char>(random() & 0xFF);
        // In odd rounds a valid key sits before the junk; it must still read reversed after the
        // store rewrites the file for the terminator.
        if (round % 2 == 1) junk.prepend("[General]\nbyteOrder=reversed\n");
        writeFile(junk);
        launch();
        // Whatever the bytes say, each read is one of the type's values and nothing crashes.
        (void)settings().order();
        (void)settings().terminator();
        (void)settings().padWidth();
        (void)settings().enabled();
        (void)settings().beepOnScan();

        // The write must succeed over a file full of junk, and the next launch must read the new
        // value back.
        ASSERT_TRUE(settings().setTerminator(Terminator::tab));
        launch();
        EXPECT_EQ(settings().terminator(), Terminator::tab);
        if (round % 2 == 1) {
            EXPECT_EQ(settings().order(), ByteOrder::reversed);
        }
    }
}

// Values read the way QSettings reads them, so a file written by hand (or by an older Vantari,
// which used QSettings) means the same.
TEST_F(SettingsFileTest, ValuesDecodeAsQSettingsReadsThem) {
    // Each value lands in byteOrder, whose enum meaning does not matter here; only the raw decoded
    // text is compared.
    const char* values[] = {
        "reversed",
        "  spaced out  ",
        "\"quoted, with comma\"",
        "a, b",
        "tab ; comment",
        "\"say \\\"hi\\\"\"",
        "back\\\\slash",
        "\"\"",
        "",
        "\" leading space\"",
        "x,\"y, z\",w",
        "semi\";\"colon",
        // Every escape QSettings knows, a \x without digits, and a backslash that ends it.
        "\"a\\nb\\tc\\rd\\ae\\bf\\fg\\vh\"",
        "x\\0y",
        "\\x41\\x4a\\x7e",
        "a\\xg",
        "end\\",
        // Escapes QSettings does not know stand for nothing, quoted or not.
        "a\\qb",
        "\"x\\qy\\z\\ \"",
        "\\?\\'\\\"",
        // Octal, hex of any length, beyond ASCII and beyond 16 bits, surrogates, a lone \x.
        "\\101\\60\\0012\\8",
        "\\x0041\\x263a\\xe9t",
        "\\xd83d\\xde00 \\xd800x \\xdc00",
        "\\x1F600",
        "x\\x",
        // Blanks an escape or a quote wrote stay; blanks after unquoted text go.
        "a\\t  ",
        "a\\x20  , b \\ ",
        "\"q\"  \\t ",
    };
    int n = 0;
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // A fresh folder for each value avoids QSettings returning a cached parse of an earlier
        // value from the same path.
        useConfigHome(home_.path() + "/decode" + QString::number(n++));
        writeFile(QByteArray("[General]\nbyteOrder=") + value + "\n");
        const QVariant theirs = storedValue("byteOrder");
        // QSettings returns a list for an unquoted comma, so "a, b" gives two strings; joining
        // them with ", " gives the single text the store is expected to return.
        const QString expected = theirs.typeId() == QMetaType::QStringList
                                     ? theirs.toStringList().join(", ")
                                     : theirs.toString();
        launch();
        EXPECT_EQ(store_->stringForKey("byteOrder"), expected.toStdString());
    }
}

// What the store writes reads back the same through QSettings and through the store, even a
// control character followed by a hex digit, and never with an escape QSettings would drop.
TEST_F(SettingsFileTest, WrittenValuesReadBackTheSameThroughQSettings) {
    // Each value is hard to write in a form that reads back the same. Since \x takes hex digits of
    // any length, a \x01 escape followed by a literal A would read as the single character 0x1A. A
    // backslash before q would be dropped as an unknown escape, and the spaces of " padded " would
    // be lost unless the value is quoted.
    const std::string values[] = {
        std::string("\x01") + "A",
        std::string("\x1f") + "9f",
        "tab\there\x7f"
        "b",
        "back\\q",
        "say \"hi\"",
        "\u00E9\u263A",
        " padded ",
    };
    launch();
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // portalRestoreToken takes free text, which makes it a carrier for arbitrary characters.
        ASSERT_TRUE(settings().setPortalRestoreToken(value));
        EXPECT_EQ(storedValue("portalRestoreToken").toString().toStdString(), value);
        // Each relaunch also proves the store reads its own encoding; the next value is then
        // written by this fresh launch.
        launch();
        EXPECT_EQ(settings().portalRestoreToken(), value);
    }
}

TEST_F(SettingsFileTest, KeysAfterGarbageAreRead) {
    // The explicit length 9 keeps the NUL and the bytes after it (\x01 \x02 \xff \x00 j u n k \n);
    // built from a C string, the text would stop at the NUL.
    writeFile(QByteArray("[General]\nbyteOrder=reversed\n[unterminated section\n") +
              "\"an unterminated quote\n" + QByteArray("\x01\x02\xff\x00junk\n", 9) +
              "=no key\nterminator=\"tab\n" + "padWidth=8\n");
    // The file holds an unterminated section header, an open quote, control bytes and a line with
    // no key, all between readable keys.
    launch();
    EXPECT_EQ(settings().order(), ByteOrder::reversed);
    EXPECT_EQ(settings().terminator(), Terminator::tab) << "an open quote ends with its line";
    // A key on the last line is still found after all the garbage lines.
    EXPECT_EQ(settings().padWidth(), 8);
}

TEST_F(SettingsFileTest, AWriteChangesOnlyTheLineOfItsKey) {
    // Comments starting with # and ;, spaces around '=', a quoted value with a comma, a blank line
    // and another section must all survive a write.
    const QByteArray before =
        "# Vantari, set up by IT\n"
        "; do not change the order\n"
        "[General]\n"
        "# the reader on the left counter\n"
        "byteOrder = normal\n"
        "unknownKey=\"keep, me\"\n"
        "\n"
        "[Window]\n"
        "geometry=10, 20\n";
    writeFile(before);
    launch();
    ASSERT_TRUE(settings().setOrder(ByteOrder::reversed));
    QByteArray expected = before;
    // Only the value on the byteOrder line changes; its spacing around '=' and every other byte
    // stay the same.
    expected.replace("byteOrder = normal", "byteOrder = reversed");
    EXPECT_EQ(readFile(), expected);
    ASSERT_TRUE(settings().setPadWidth(10));
    // A key that is not yet in the file is added as a new line at the end of [General], after the
    // last key and before the blank line that precedes [Window].
    expected.replace("unknownKey=\"keep, me\"\n", "unknownKey=\"keep, me\"\npadWidth=10\n");
    EXPECT_EQ(readFile(), expected);
    EXPECT_EQ(storedValue("padWidth").toString(), "10") << "QSettings reads what we wrote";
    EXPECT_EQ(storedValue("Window/geometry").toStringList(), (QStringList{"10", "20"}));
}

// A scan reads a dozen keys: together they look at the file once, and see their own writes.
TEST_F(SettingsFileTest, ReadsTogetherSeeOneLookAtTheFileAndTheirOwnWrites) {
    writeFile("[General]\nterminator=tab\nenabled=false\n");
    launch();
    {
        // The returned object groups reads until it is destroyed; within the group the file is
        // looked at once and later reads come from that look.
        const auto together = settings().readTogether();
        EXPECT_EQ(settings().terminator(), Terminator::tab);
        // The file changes behind the store; reads inside the group must keep showing the old tab
        // and false.
        writeFile("[General]\nterminator=none\nenabled=true\nprefix=A\n");
        EXPECT_EQ(settings().terminator(), Terminator::tab) << "read again within the reads";
        EXPECT_FALSE(settings().enabled());
        {
            // A nested group must not end the outer one when it is destroyed, which the next check
            // confirms.
            const auto nested = settings().readTogether();
            EXPECT_FALSE(settings().enabled());
        }
        EXPECT_EQ(settings().terminator(), Terminator::tab) << "the inner end ended the outer";
        // A write inside a group reads the file afresh, so the prefix A written behind the store's
        // back becomes visible, and the group also sees its own suffix.
        ASSERT_TRUE(settings().setSuffix("Z"));
        EXPECT_EQ(settings().suffix(), "Z");
        EXPECT_EQ(settings().prefix(), "A") << "a write looks at the file afresh";
    }
    // Once the outer group ends, reads see the current file: none and true.
    EXPECT_EQ(settings().terminator(), Terminator::none);
    EXPECT_TRUE(settings().enabled());
    // again lives to the end of the test; its first read looks at the file anew, so it shows the
    // tab written just before.
    const auto again = settings().readTogether();
    writeFile("[General]\nterminator=tab\n");
    EXPECT_EQ(settings().terminator(), Terminator::tab) << "a new reading together looks anew";
}

TEST_F(SettingsFileTest, NewFolderAndFileFollowTheUmask) {
    // umask 002 is set just for this launch and write, then restored so later tests are
    // unaffected.
    const mode_t old = ::umask(002);
    launch();
    const Outcome saved = settings().setEnabled(false);
    ::umask(old);
    ASSERT_TRUE(saved) << saved.reason();
    namespace fs = std::filesystem;
    const fs::path file = path_.toStdString();
    // A new file follows the umask: 0666 with 002 removed gives 0664, owner and group read-write
    // and others read-only.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read);
    // The new Vantari folder likewise gives 0777 with 002 removed, that is 0775.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                  fs::perms::others_exec);
}

TEST_F(SettingsFileTest, ALinkedSettingsFileIsWrittenThroughTheLink) {
    namespace fs = std::filesystem;
    // The real file lives elsewhere and the config path is a symbolic link to it.
    const fs::path target = (home_.path() + "/dotfiles/vantari.conf").toStdString();
    fs::create_directories(target.parent_path());
    std::ofstream(target) << "[General]\nbyteOrder=normal\n";
    fs::create_directories(fs::path(path_.toStdString()).parent_path());
    fs::create_symlink(target, path_.toStdString());
    launch();
    ASSERT_TRUE(settings().setOrder(ByteOrder::reversed));
    // A write that put a new file in place of the path would turn the link into a regular file,
    // which this check catches.
    EXPECT_TRUE(fs::is_symlink(path_.toStdString()));
    EXPECT_EQ(settings().order(), ByteOrder::reversed);
    // QSettings follows the link and reads the new value from the target.
    EXPECT_EQ(storedValue("byteOrder").toString(), "reversed");
}

// Runs `body` in a child process as an ordinary user; its exit status, -1 when it died.
int asOrdinaryUser(const std::function<int()>& body) {
    // In the child, the group is dropped before the user, since a process that has already left
    // root can no longer change its group; failure to drop either exits with 120.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // _exit is used in the child so the parent's atexit handlers and test framework state are
        // not run a second time.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(120);
        ::_exit(body());
    }
    int status = 0;
    // Returns -1 if fork failed, waitpid did not reap this child, or the child ended by a signal
    // instead of exiting.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A write that cannot reach the disk says why, still holds for this run, and is saved by the
// next write that works.
TEST_F(SettingsFileTest, AWriteThatFailsSaysWhyAndIsSavedByTheNextThatWorks) {
    namespace fs = std::filesystem;
    // breakIt makes the file unwritable, mendIt undoes that, and reason is text that the failure
    // message must contain.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> breakIt;
        std::function<void(const fs::path& file)> mendIt;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file",
         [](const fs::path& f) {
             std::ofstream(f) << "# mine\n";
             // The owner loses its write permission, so the store must refuse with "is read-only".
             fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
         },
         [](const fs::path& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
         },
         "is read-only"},
        {"a folder in place of the file", [](const fs::path& f) { fs::create_directory(f); },
         [](const fs::path& f) { fs::remove(f); }, "is not a regular file"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useConfigHome(home_.path() + "/failure" + QString::number(n++));
        const fs::path file = path_.toStdString();
        fs::create_directories(file.parent_path());
        c.breakIt(file);
        launch();
        const Outcome failed = settings().setOrder(ByteOrder::reversed);
        ASSERT_FALSE(failed);
        // The failure message must name the file's full path and say why, so a user can find and
        // mend the cause.
        EXPECT_NE(failed.reason().find(file.string()), std::string::npos) << failed.reason();
        EXPECT_NE(failed.reason().find(c.reason), std::string::npos) << failed.reason();
        // The failed write is still held in memory, so the rest of this run sees the chosen value.
        EXPECT_EQ(settings().order(), ByteOrder::reversed) << "the choice holds for this run";
        c.mendIt(file);
        // After the file is mended, writing an unrelated key must also save the earlier failed
        // choice, as the next launch confirms.
        ASSERT_TRUE(settings().setPadWidth(8));
        launch();
        EXPECT_EQ(settings().order(), ByteOrder::reversed) << "saved with the next write";
        EXPECT_EQ(settings().padWidth(), 8);
    }

    // GTEST_SKIP skips only the remainder of the test; the cases above have already run.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as an ordinary user";
    // A read-only folder stops an ordinary user (root could write there anyway).
    useConfigHome(home_.path() + "/readonly");
    // This folder is where the ordinary user's store will try to create its file.
    const fs::path folder = fs::path(path_.toStdString()).parent_path();
    fs::create_directories(folder);
    ::chmod(home_.path().toUtf8().constData(), 0755);
    ::chmod((home_.path() + "/readonly").toUtf8().constData(), 0755);
    // The folder is given to the ordinary user, and the chmod that follows makes it 0555, so even
    // its owner cannot create files in it.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ::chmod(folder.c_str(), 0555);
    // The child returns 0 only if the write fails with "Permission denied" and the value is still
    // held in memory; 1 or 2 tells which check failed.
    const int status = asOrdinaryUser([&] {
        SettingsFileStore store(SettingsFileStore::standardFiles());
        Settings settings(store);
        const Outcome saved = settings.setTerminator(Terminator::tab);
        if (saved || saved.reason().find("Permission denied") == std::string::npos) return 1;
        return settings.terminator() == Terminator::tab ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    // The refused write must leave no file behind.
    EXPECT_FALSE(fs::exists(path_.toStdString()));
}

// The administrator's files (XDG_CONFIG_DIRS) under the user's file, and keys they lock.
class SystemDefaultsTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        namespace fs = std::filesystem;
        // Two administrator folders, each with a Vantari subfolder where a case may put its system
        // file.
        for (const char* name : {"sys1", "sys2"}) {
            const std::string dir = home_.path().toStdString() + "/" + name;
            systemFiles_.push_back(dir + "/Vantari/Vantari.conf");
            fs::create_directories(dir + "/Vantari");
        }
        // The middle entry is relative; the XDG Base Directory rules treat relative entries as
        // invalid, so only sys1 and sys2 count, in that order.
        const std::string dirs = home_.path().toStdString() +
                                 "/sys1:relative/ignored:" + home_.path().toStdString() + "/sys2";
        ASSERT_EQ(::setenv("XDG_CONFIG_DIRS", dirs.c_str(), 1), 0);
    }
    // Unsetting the variable keeps these system files away from tests that run later in the same
    // process.
    void TearDown() override { ::unsetenv("XDG_CONFIG_DIRS"); }

    static void write(const std::string& path, const std::string& text) {
        // Writes a system file directly, since writeFile only targets the user file.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Index 0 is under sys1, the first folder listed, and index 1 under sys2.
    std::vector<std::string> systemFiles_;
};

TEST_F(SystemDefaultsTest, SystemFilesAreTheDefaultsAndLockWhatTheyList) {
    const std::string locking = "[Administrator]\nlocked=byteOrder, terminator\n";
    struct Case {
        const char* name;
        const char* system1;  // nullptr: no file; "\x01dir": a folder in its place
        const char* system2;
        const char* user;
        ByteOrder order;
        Terminator terminator;
        std::int64_t padWidth;
        bool orderLocked;
    };
    using B = ByteOrder;
    using T = Terminator;
    // A system file that sets two values and locks both keys through the [Administrator] section.
    const std::string lockedFile = "[General]\nbyteOrder=reversed\nterminator=none\n" + locking;
    // Precedence the cases expect: a user value beats a system value, and the first system folder
    // beats the second. A key locked in a system file takes the system value even when the user
    // set another. If the locked value is garbage, the key falls back to the default normal, not
    // to the user's reversed. A folder in place of a system file is skipped, and a lock written in
    // the user file has no effect.
    const Case cases[] = {
        {"system value only", "[General]\nbyteOrder=reversed\npadWidth=10\n", nullptr, nullptr,
         B::reversed, T::enter, 10, false},
        {"user value only", nullptr, nullptr, "[General]\nterminator=tab\n", B::normal, T::tab, 0,
         false},
        {"both: the user's wins", "[General]\nbyteOrder=reversed\nterminator=none\n", nullptr,
         "[General]\nbyteOrder=normal\n", B::normal, T::none, 0, false},
        {"the first system folder wins", "[General]\npadWidth=12\n",
         "[General]\npadWidth=8\nterminator=tab\n", nullptr, B::normal, T::tab, 12, false},
        {"locked key with a user value", lockedFile.c_str(), nullptr,
         "[General]\nbyteOrder=normal\nterminator=tab\npadWidth=8\n", B::reversed, T::none, 8,
         true},
        {"locked in the second system file", nullptr, lockedFile.c_str(),
         "[General]\nbyteOrder=normal\n", B::reversed, T::none, 0, true},
        {"garbage in the system file", "[General]\nbyteOrder=upside down\n\x01\x02\npadWidth=ten\n",
         nullptr, nullptr, B::normal, T::enter, 0, false},
        {"garbage in the user file over a system value", "[General]\nbyteOrder=reversed\n", nullptr,
         "[General]\nbyteOrder=Reversed\n", B::normal, T::enter, 0, false},
        {"locked key with garbage",
         "[General]\nbyteOrder=sideways\n[Administrator]\nlocked=byteOrder\n", nullptr,
         "[General]\nbyteOrder=reversed\n", B::normal, T::enter, 0, true},
        {"unreadable system file", "\x01dir", "[General]\npadWidth=8\n", nullptr, B::normal,
         T::enter, 8, false},
        {"locks only come from system files", nullptr, nullptr,
         "[General]\nbyteOrder=reversed\n[Administrator]\nlocked=byteOrder\n", B::reversed,
         T::enter, 0, false},
    };
    namespace fs = std::filesystem;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useConfigHome(home_.path() + "/user" + QString::number(n++));
        const char* contents[] = {c.system1, c.system2};
        for (int i = 0; i < 2; ++i) {
            // The system paths are shared by all cases, unlike the user folder, so each case
            // clears them; remove_all also removes the folder the unreadable case puts there.
            fs::remove_all(systemFiles_[i]);
            if (contents[i] == nullptr) continue;
            if (contents[i][0] == '\x01') {
                fs::create_directory(systemFiles_[i]);
            } else {
                write(systemFiles_[i], contents[i]);
            }
        }
        if (c.user != nullptr) writeFile(c.user);
        launch();
        EXPECT_EQ(settings().order(), c.order);
        EXPECT_EQ(settings().terminator(), c.terminator);
        EXPECT_EQ(settings().padWidth(), c.padWidth);
        EXPECT_EQ(settings().lockedBy(Settings::Key::byteOrder).has_value(), c.orderLocked);
        // padWidth is never locked in any case, so lockedBy must give no value for it.
        EXPECT_FALSE(settings().lockedBy(Settings::Key::padWidth));
        if (!c.orderLocked) continue;
        const QByteArray before = readFile();
        // Setting a locked key must be refused with a message naming the administrator's file; its
        // absolute path starts with '/'.
        const Outcome refused = settings().setOrder(ByteOrder::normal);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.reason().find("locked by the administrator in /"), std::string::npos)
            << refused.reason();
        // The refusal writes nothing, so the user file stays byte for byte the same.
        EXPECT_EQ(readFile(), before) << "a locked key is never written";
        EXPECT_EQ(settings().order(), c.order);
    }
}

TEST_F(SettingsFileTest, SharedInstanceIsOneObjectOverTheUserFile) {
    // shared() must hand out the same object every time, and its write must land in the user file
    // named by path_.
    Settings& shared = Settings::shared();
    EXPECT_EQ(&shared, &Settings::shared());
    ASSERT_TRUE(shared.setPadWidth(12));
    EXPECT_EQ(storedValue("padWidth").toString(), "12");
}

}  // namespace
}  // namespace vantari

namespace vantari {
namespace {

TEST_F(SettingsFileTest, NumberStyleAndAffixesAreKeptAndReadBack) {
    launch();
    // The default NumberStyle, compared against a default-constructed value, is what reads return
    // before any choice.
    EXPECT_EQ(settings().numberStyle(), NumberStyle{}) << "before any choice: today's number";
    EXPECT_EQ(settings().prefix(), "");
    EXPECT_EQ(settings().suffix(), "");
    EXPECT_FALSE(settings().skipRandomUids());

    // hexadecimal is stored under the shorter name "hex", as the check on the file below shows.
    ASSERT_TRUE(settings().setNumberFormat(NumberFormat::hexadecimal));
    ASSERT_TRUE(settings().setHexCase(HexCase::lower));
    ASSERT_TRUE(settings().setHexSeparator(HexSeparator::space));
    ASSERT_TRUE(settings().setFacilitySeparator(FacilitySeparator::none));
    // Quotes, a leading space, a ';' and '#' that would end or comment an unquoted value.
    const std::string prefix = " \"ID\"; #\u00E9\u20AC=";
    ASSERT_TRUE(settings().setPrefix(prefix));
    // A backslash and a trailing space must also survive being written and read back.
    ASSERT_TRUE(settings().setSuffix("\\end "));
    ASSERT_TRUE(settings().setSkipRandomUids(true));
    EXPECT_EQ(storedValue("numberFormat").toString(), "hex");
    EXPECT_EQ(storedValue("prefix").toString().toStdString(), prefix) << "QSettings reads it too";

    launch();
    NumberStyle expected;
    expected.format = NumberFormat::hexadecimal;
    expected.hexCase = HexCase::lower;
    expected.hexSeparator = HexSeparator::space;
    expected.facilitySeparator = FacilitySeparator::none;
    EXPECT_EQ(settings().numberStyle(), expected);
    EXPECT_EQ(settings().prefix(), prefix);
    EXPECT_EQ(settings().suffix(), "\\end ");
    EXPECT_TRUE(settings().skipRandomUids());
}

TEST_F(SettingsFileTest, UnreadableValuesFallBackWithOneLinePerValue) {
    writeFile(
        "[General]\nnumberFormat=Hex\nhexCase=mixed\nhexSeparator=:\nfacilitySeparator=,\n"
        "prefix=\"a\\tb\"\nsuffix=0123456789012345678901234567890123\nterminator=return\n");
    launch();
    std::vector<std::string> lines;
    // The reporter is set after launch and still receives the lines, so reports are made when
    // values are read, not when the file is loaded.
    settings().setReporter([&](std::string_view line) { lines.emplace_back(line); });
    // Reading three times checks that a bad value is reported once in total rather than once per
    // read.
    for (int reads = 0; reads < 3; ++reads) {
        EXPECT_EQ(settings().numberStyle(), NumberStyle{});
        EXPECT_EQ(settings().prefix(), "");
        EXPECT_EQ(settings().suffix(), "");
        EXPECT_EQ(settings().terminator(), Terminator::enter);
    }
    // One line for each of the seven bad values, with no repeats across the three rounds of reads.
    ASSERT_EQ(lines.size(), 7u) << "one line per bad value, however often it is read";
    const auto said = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != line.npos; });
    };
    EXPECT_TRUE(said("numberFormat=Hex is not one of the known values"));
    EXPECT_TRUE(said("prefix=a b cannot be typed (it holds the control character U+0009"));
    // 34 characters is one more than the 33 that RefusedAffixIsNeverStored sees refused as a
    // prefix.
    EXPECT_TRUE(said("suffix=0123456789012345678901234567890123 cannot be typed (it has 34"));
    EXPECT_TRUE(said("terminator=return"));
    // Reporting a bad value never rewrites it; the user's line stays in the file exactly once.
    EXPECT_EQ(readFile().count("numberFormat=Hex"), 1) << "the user's line is left as it is";
}

// A huge value is quoted back in short, and a fill above the limit is said like any other
// value that cannot be used as it stands.
TEST_F(SettingsFileTest, OversizedValuesAreReportedInOneShortLine) {
    // 5 * 1024 * 1024 gives 5242880 bytes, the count the report must quote.
    const std::string huge(5 * 1024 * 1024, 'x');
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    struct Case {
        std::string file;
        std::string said;  // empty: nothing is said
        std::int64_t padWidth;
    };
    // A huge value is shown as its first 40 characters, an ellipsis and its size in bytes. Each é
    // is two UTF-8 bytes, so 50 of them make 100 bytes, and the cut keeps 40 whole characters. A
    // padWidth of 500 is clamped to 160 and said, while 160 and -3 are in range and say nothing.
    const Case cases[] = {
        {"prefix=" + huge,
         "prefix=" + std::string(40, 'x') + "\u2026 (5242880 bytes) cannot be typed", 0},
        {"prefix=" + repeated("\u00E9", 50),
         "prefix=" + repeated("\u00E9", 40) + "\u2026 (100 bytes)", 0},
        {"padWidth=500", "padWidth=500 is wider than any number (at most 160 digits); using 160",
         160},
        {"padWidth=160", "", 160},
        {"padWidth=-3", "", -3},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        useConfigHome(home_.path() + "/oversized" + QString::number(n++));
        writeFile(QByteArray::fromStdString("[General]\n" + c.file + "\n"));
        launch();
        std::vector<std::string> lines;
        settings().setReporter([&](std::string_view line) { lines.emplace_back(line); });
        for (int reads = 0; reads < 3; ++reads) {
            EXPECT_EQ(settings().prefix(), "");
            // Only prefix is ever given a value here, so every other read is the default apart
            // from padWidth.
            EXPECT_EQ(settings().padWidth(), c.padWidth);
        }
        if (c.said.empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        // Even the 5 MiB value must produce a report line under 300 bytes.
        EXPECT_LT(lines[0].size(), 300u);
    }
}

TEST_F(SettingsFileTest, RefusedAffixIsNeverStored) {
    launch();
    // A valid prefix is stored first, so the file has a known state to compare against.
    ASSERT_TRUE(settings().setPrefix("ok"));
    const QByteArray before = readFile();
    for (const std::string& bad :
         {std::string(33, 'x'), std::string("tab\t"), std::string("nl\n"), std::string("\0", 1)}) {
        const Outcome refused = settings().setPrefix(bad);
        EXPECT_FALSE(refused);
        EXPECT_FALSE(refused.reason().empty());
        // The suffix refuses the same values as the prefix.
        EXPECT_FALSE(settings().setSuffix(bad));
    }
    // No refused value reaches the file, and the earlier prefix still reads back.
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(settings().prefix(), "ok");
}

TEST_F(SystemDefaultsTest, AdministratorLocksTheNumberFormat) {
    write(systemFiles_[0],
          "[General]\nnumberFormat=odooBadge\nprefix=\"POS \"\n"
          "[Administrator]\nlocked=numberFormat,prefix\n");
    // The user's numberFormat and prefix are overridden by the locked system values, while the
    // user's hexCase is kept.
    writeFile("[General]\nnumberFormat=decimal\nprefix=mine\nhexCase=lower\n");
    launch();
    EXPECT_EQ(settings().numberFormat(), NumberFormat::odooBadge);
    // The quoted system value keeps its trailing space.
    EXPECT_EQ(settings().prefix(), "POS ");
    EXPECT_EQ(settings().hexCase(), HexCase::lower) << "an unlocked key stays the user's";
    EXPECT_TRUE(settings().lockedBy(Settings::Key::numberFormat));
    EXPECT_TRUE(settings().lockedBy(Settings::Key::prefix));
    EXPECT_FALSE(settings().lockedBy(Settings::Key::suffix));
    // A locked key refuses a write, and the locked value still reads back afterwards.
    EXPECT_FALSE(settings().setNumberFormat(NumberFormat::decimal));
    EXPECT_EQ(settings().numberFormat(), NumberFormat::odooBadge);
}

// The reader choices: a list of names in one text, a pause in seconds, a switch that may be
// unset. What QSettings writes and what an administrator types both read back.
TEST_F(SettingsFileTest, ReaderChoicesAreKeptAndReadBack) {
    launch();
    EXPECT_TRUE(settings().ignoredReaders().empty());
    EXPECT_EQ(settings().sameCardPause(), std::chrono::seconds(0));
    EXPECT_EQ(settings().readerBeep(), std::nullopt) << "unset: the readers are left alone";
    // Reader names can contain brackets, spaces and '+', none of which may split the stored list.
    const std::vector<std::string> names = {"ACS ACR1252 1S CL Reader [ACR1252 Dual Reader SAM]",
                                            "Yubico YubiKey OTP+FIDO+CCID"};
    ASSERT_TRUE(settings().setIgnoredReaders(names));
    // The pause is stored as a whole number of seconds, so QSettings reads the number 60.
    ASSERT_TRUE(settings().setSameCardPause(std::chrono::seconds(60)));
    ASSERT_TRUE(settings().setReaderBeep(false));
    launch();
    EXPECT_EQ(settings().ignoredReaders(), names);
    EXPECT_EQ(settings().sameCardPause(), std::chrono::seconds(60));
    EXPECT_EQ(settings().readerBeep(), false);
    EXPECT_EQ(storedValue("sameCardPause").toInt(), 60);
    EXPECT_EQ(storedValue("readerBeep").toString(), "false");

    // The list is kept as one text separated by commas, so a name containing a comma is refused
    // and the earlier list stays.
    EXPECT_FALSE(settings().setIgnoredReaders({"A, B"})) << "a comma would split the name";
    EXPECT_EQ(settings().ignoredReaders(), names);
    // An empty list is accepted and reads back as empty.
    ASSERT_TRUE(settings().setIgnoredReaders({}));
    EXPECT_TRUE(settings().ignoredReaders().empty());
}

TEST_F(SettingsFileTest, HandWrittenReaderChoicesReadAsDefinedValues) {
    struct Case {
        const char* line;
        std::vector<std::string> ignored;
        std::int64_t pause;
        std::optional<bool> beep;
        bool badLine;
    };
    // QSettings list syntax trims blanks, strips quotes and drops empty items, so "Reader A [SAM],
    // \"Token B\" , ," gives two names. A negative or non-numeric pause reads 0 and is reported,
    // and 99999999999 seconds is clamped to 3600 and reported. readerBeep accepts TRUE and 0
    // without a report, while "loud" leaves it unset with a report.
    const Case cases[] = {
        // QSettings' list syntax, as an administrator writes it.
        {"ignoredReaders=Reader A [SAM], \"Token B\" , ,\n",
         {"Reader A [SAM]", "Token B"},
         0,
         std::nullopt,
         false},
        {"sameCardPause=5\nreaderBeep=TRUE\n", {}, 5, true, false},
        {"sameCardPause=-5\n", {}, 0, std::nullopt, true},
        {"sameCardPause=soon\n", {}, 0, std::nullopt, true},
        {"sameCardPause=99999999999\n", {}, 3600, std::nullopt, true},
        {"readerBeep=loud\n", {}, 0, std::nullopt, true},
        {"readerBeep=0\n", {}, 0, false, false},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        useConfigHome(home_.path() + "/" + QString::number(folder++));
        // Each case line already ends with its newline, so none is appended here.
        writeFile(QByteArray("[General]\n") + c.line);
        launch();
        std::vector<std::string> lines;
        settings().setReporter([&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(settings().ignoredReaders(), c.ignored);
        EXPECT_EQ(settings().sameCardPause(), std::chrono::seconds(c.pause));
        EXPECT_EQ(settings().readerBeep(), c.beep);
        // badLine means exactly one report line; valid values produce none.
        EXPECT_EQ(lines.size(), c.badLine ? 1u : 0u);
    }
}

TEST_F(SystemDefaultsTest, AdministratorSetsAndLocksTheIgnoredReaders) {
    write(systemFiles_[0],
          "[General]\nignoredReaders=Yubico YubiKey OTP+FIDO+CCID\nreaderBeep=false\n"
          "[Administrator]\nlocked=ignoredReaders\n");
    // The user's list is overridden by the locked system list, while the user's readerBeep=true
    // beats the unlocked system false.
    writeFile("[General]\nignoredReaders=Other\nreaderBeep=true\n");
    launch();
    EXPECT_EQ(settings().ignoredReaders(),
              std::vector<std::string>{"Yubico YubiKey OTP+FIDO+CCID"});
    EXPECT_EQ(settings().readerBeep(), true) << "an unlocked key stays the user's";
    EXPECT_TRUE(settings().lockedBy(Settings::Key::ignoredReaders));
    // A locked key refuses every write, even one that would empty the list.
    EXPECT_FALSE(settings().setIgnoredReaders({}));
}

}  // namespace
}  // namespace vantari
