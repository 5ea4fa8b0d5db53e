#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <random>

#include "settings/qsettings_store.h"
#include "settings/settings.h"

namespace vantari {
namespace {

const char* const kAllKeys[] = {"byteOrder", "terminator", "padWidth", "enabled", "beepOnScan",
                              "portalRestoreToken"};

// A temporary XDG_CONFIG_HOME with the settings file inside; "a launch" is a new store object.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        useConfigHome(home_.path());
    }

    // Qt caches a parsed file per path within one process, so a test that rewrites the file
    // behind the store's back between two "launches" gives each content its own folder.
    void useConfigHome(const QString& dir) {
        ASSERT_EQ(::setenv("XDG_CONFIG_HOME", dir.toUtf8().constData(), 1), 0);
        path_ = QSettingsStore::standardFilePath();
    }

    void launch() {
        settings_.reset();
        store_ = std::make_unique<QSettingsStore>();
        settings_ = std::make_unique<Settings>(*store_);
    }

    void writeFile(const QByteArray& content) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).absolutePath()));
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray readFile() const {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What another program reading the file sees, independent of our store.
    QVariant storedValue(const QString& key) const { return QSettings(path_, QSettings::IniFormat).value(key); }

    Settings& settings() { return *settings_; }

    QTemporaryDir home_;
    QString path_;
    std::unique_ptr<QSettingsStore> store_;
    std::unique_ptr<Settings> settings_;
};

TEST_F(SettingsFileTest, FileLivesUnderXdgConfigHome) {
    EXPECT_EQ(path_, home_.path() + "/Vantari/Vantari.conf");
    launch();
    EXPECT_EQ(store_->filePath(), path_);
}

TEST_F(SettingsFileTest, FreshLaunchReadsDefaultsAndWritesNothing) {
    launch();
    EXPECT_EQ(settings().order(), ByteOrder::normal);
    EXPECT_EQ(settings().terminator(), Terminator::enter);
    EXPECT_EQ(settings().padWidth(), 0);
    EXPECT_TRUE(settings().enabled());
    EXPECT_TRUE(settings().beepOnScan());
    EXPECT_EQ(settings().portalRestoreToken(), "");
    settings().synchronize();
    launch();
    const QByteArray file = readFile();
    for (const char* key : kAllKeys) EXPECT_FALSE(file.contains(key)) << key << " in\n" << file.constData();
}

TEST_F(SettingsFileTest, EveryWriteIsReadBackByTheNextLaunch) {
    launch();
    settings().setOrder(ByteOrder::reversed);
    settings().setTerminator(Terminator::none);
    settings().setPadWidth(-3);
    settings().setEnabled(false);
    settings().setBeepOnScan(false);
    settings().setPortalRestoreToken("a-token/with=odd;chars");
    // No synchronize(): each write must already be on disk when the process dies.
    EXPECT_EQ(storedValue("byteOrder").toString(), "reversed");
    EXPECT_EQ(storedValue("terminator").toString(), "none");
    EXPECT_EQ(storedValue("padWidth").toString(), "-3");
    EXPECT_EQ(storedValue("enabled").toString(), "false");

    launch();
    EXPECT_EQ(settings().order(), ByteOrder::reversed);
    EXPECT_EQ(settings().terminator(), Terminator::none) << "none must not fall back to enter";
    EXPECT_EQ(settings().padWidth(), -3);
    EXPECT_FALSE(settings().enabled()) << "a stored false beats the registered true";
    EXPECT_FALSE(settings().beepOnScan());
    EXPECT_EQ(settings().portalRestoreToken(), "a-token/with=odd;chars");

    settings().setTerminator(Terminator::tab);
    settings().setEnabled(true);
    launch();
    EXPECT_EQ(settings().terminator(), Terminator::tab);
    EXPECT_TRUE(settings().enabled());
}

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
        useConfigHome(home_.path() + "/case" + QString::number(n++));
        writeFile(QByteArray("[General]\n") + c.line + "\n");
        launch();
        EXPECT_EQ(settings().order(), c.order);
        EXPECT_EQ(settings().terminator(), c.terminator);
        EXPECT_EQ(settings().padWidth(), c.padWidth);
        EXPECT_EQ(settings().enabled(), c.enabled);
        EXPECT_TRUE(settings().beepOnScan());
    }
}

TEST_F(SettingsFileTest, WritingOneKeyKeepsEveryOtherKeyOfTheFile) {
    writeFile("[General]\n"
              "byteOrder=Reversed\n"
              "enabled=maybe\n"
              "padWidth=ten\n"
              "someoneElses=keep me\n"
              "\n"
              "[Window]\n"
              "geometry=10, 20\n");
    launch();
    settings().setPadWidth(8);

    launch();
    EXPECT_EQ(settings().padWidth(), 8);
    EXPECT_EQ(storedValue("byteOrder").toString(), "Reversed") << "an unreadable value is left as the user wrote it";
    EXPECT_EQ(storedValue("enabled").toString(), "maybe");
    EXPECT_EQ(storedValue("someoneElses").toString(), "keep me");
    EXPECT_EQ(storedValue("Window/geometry").toStringList(), (QStringList{"10", "20"}));
}

TEST_F(SettingsFileTest, FileOfRandomBytesGivesDefinedValuesAndAcceptsWrites) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        useConfigHome(home_.path() + "/round" + QString::number(round));
        QByteArray junk(4096, '\0');
        for (char& c : junk) c = static_cast<char>(random() & 0xFF);
        if (round % 2 == 1) junk.prepend("[General]\nbyteOrder=reversed\n");
        writeFile(junk);
        launch();
        // Whatever the bytes say, each read is one of the type's values and nothing crashes.
        (void)settings().order();
        (void)settings().terminator();
        (void)settings().padWidth();
        (void)settings().enabled();
        (void)settings().beepOnScan();

        settings().setTerminator(Terminator::tab);
        launch();
        EXPECT_EQ(settings().terminator(), Terminator::tab);
        if (round % 2 == 1) {
            EXPECT_EQ(settings().order(), ByteOrder::reversed);
        }
    }
}

TEST_F(SettingsFileTest, SharedInstanceIsOneObjectOverTheUserFile) {
    Settings& shared = Settings::shared();
    EXPECT_EQ(&shared, &Settings::shared());
    shared.setPadWidth(12);
    EXPECT_EQ(storedValue("padWidth").toString(), "12");
}

}  // namespace
}  // namespace vantari
