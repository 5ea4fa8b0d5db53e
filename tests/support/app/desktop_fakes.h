// Recording fakes of the desktop services, key and sound backends and card reader that
// AppDelegate talks to. Every fake writes what it was asked into one shared EventLog, so a
// test can check the order across services.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/card_reader.h"
#include "common/task_queue.h"
#include "desktop/desktop.h"
#include "output/key_backend.h"
#include "output/keyboard.h"
#include "output/sound.h"
#include "support/output/recording_backends.h"

namespace vantari::testing {

class EventLog {
public:
    void add(std::string event);
    const std::vector<std::string>& events() const { return events_; }
    // The events that start with `prefix`, in order.
    std::vector<std::string> withPrefix(const std::string& prefix) const;
    void clear() { events_.clear(); }
    // Called after each event is added, e.g. to look at the delegate's state at that moment.
    std::function<void(const std::string&)> observer;

private:
    std::vector<std::string> events_;
};

class FakeStatusItem final : public StatusItem, public StatusButton, public MenuSink {
public:
    explicit FakeStatusItem(EventLog& log) : log_(log) {}

    StatusButton* button() override { return hasButton ? this : nullptr; }
    MenuSink* menu() override { return menuAttached ? this : nullptr; }
    void attachMenu(std::function<void()> menuNeedsUpdate,
                    std::function<void()> menuDidClose) override;
    bool menuIsOpen() const override { return menuOpen; }
    bool setSymbolImage(std::string_view name, std::string_view description) override;
    void clearImage() override;
    void setTitle(std::string_view title) override;
    void setToolTip(std::string_view toolTip) override;
    void update(const MenuModel& items) override;

    // Opens the menu as the user would: the toolkit asks for an update first.
    void open();
    // The same, and the menu stays open (holding the keyboard) until close().
    void openAndKeep();
    void close();

    bool hasButton = true;
    bool symbolsExist = true;  // whether setSymbolImage finds the image
    bool menuAttached = false;
    std::string image;  // empty: none
    std::string title;
    std::string toolTip;
    std::string accessibilityDescription;
    bool menuOpen = false;
    MenuModel items;
    int menuUpdates = 0;

private:
    EventLog& log_;
    std::function<void()> menuNeedsUpdate_;
    std::function<void()> menuDidClose_;
};

class FakeStatusBar final : public StatusBar {
public:
    explicit FakeStatusBar(EventLog& log) : item(log), log_(log) {}
    StatusItem& createStatusItem() override;
    FakeStatusItem item;
    int created = 0;

private:
    EventLog& log_;
};

class FakeAlerts final : public Alerts {
public:
    explicit FakeAlerts(EventLog& log) : log_(log) {}
    // Answers at once unless `stayOpen`; then the alert waits for answer().
    void show(const AlertSpec& alert, std::function<void(int answer)> answered) override;
    // Answers the open alert with the next of `answers`; false when none is open.
    bool answer();
    // Answers given in turn; when none is left, the last button is pressed.
    std::deque<int> answers;
    std::vector<AlertSpec> shown;
    bool stayOpen = false;
    bool isOpen() const { return static_cast<bool>(pending_); }

private:
    EventLog& log_;
    std::function<void(int)> pending_;
    int pendingDefault_ = 0;
};

// Records what the dialog was opened with and keeps its callbacks, so a test can preview and
// apply texts as the user would.
class FakeAffixDialog final : public AffixDialog {
public:
    explicit FakeAffixDialog(EventLog& log) : log_(log) {}
    void open(Affixes current, std::function<std::string(const Affixes&)> preview,
              std::function<Outcome(const Affixes&)> apply, std::function<void()> closed) override;
    bool isOpen() const override { return open_; }
    // The user closes the window.
    void close();
    int opened = 0;
    Affixes shownWith;
    std::function<std::string(const Affixes&)> preview;
    std::function<Outcome(const Affixes&)> apply;

private:
    EventLog& log_;
    bool open_ = false;
    std::function<void()> closed_;
};

class FakeClipboard final : public Clipboard {
public:
    explicit FakeClipboard(EventLog& log) : log_(log) {}
    void setText(std::string_view text) override;
    std::optional<std::string> text;

private:
    EventLog& log_;
};

class FakeUrlOpener final : public UrlOpener {
public:
    explicit FakeUrlOpener(EventLog& log) : log_(log) {}
    void openUrl(std::string_view url, std::function<void()> failed) override;
    std::vector<std::string> opened;
    bool fails = false;  // no program shows the page: `failed` runs at once

private:
    EventLog& log_;
};

class FakeLoginItems final : public LoginItems {
public:
    explicit FakeLoginItems(EventLog& log) : log_(log) {}
    bool isEnabled() override { return enabled; }
    Outcome registerItem() override;
    Outcome unregisterItem() override;
    bool enabled = false;
    std::optional<std::string> failure;  // returned by the next calls instead of succeeding

private:
    EventLog& log_;
};

class FakeSystemLog final : public SystemLog {
public:
    explicit FakeSystemLog(EventLog& log) : log_(log) {}
    void write(std::string_view message) override;
    std::vector<std::string> messages;

private:
    EventLog& log_;
};

class FakeCapabilities final : public Capabilities {
public:
    bool symbolImagesAvailable() override { return symbolImages; }
    bool loginItemsAvailable() override { return loginItems; }
    bool symbolImages = true;
    bool loginItems = true;
};

class FakeApplication final : public Application {
public:
    explicit FakeApplication(EventLog& log) : log_(log) {}
    void activate() override;
    void terminate() override;
    int terminated = 0;

private:
    EventLog& log_;
};

class FakeCardReader final : public CardReader {
public:
    explicit FakeCardReader(EventLog& log) : log_(log) {}
    void setOnStatus(StatusHandler handler) override;
    void setOnScan(ScanHandler handler) override;
    void setOnNotice(NoticeHandler handler) override;
    void setChoices(ReaderChoices choices) override;
    void start() override;
    void stop() override;
    bool join(std::chrono::milliseconds limit) override;

    // Delivers an event as the reader would, through the installed handler (if any).
    void deliverStatus(ReaderStatus status);
    // A report of the readers: `count` of them, in the words `text`.
    void deliverStatus(std::int64_t count, const std::string& text);
    void deliverScan(const std::vector<std::uint8_t>& uid,
                     const std::string& reader = "Fake 00 00");

    void deliverNotice(CardNotice notice);

    StatusHandler onStatus;
    ScanHandler onScan;
    NoticeHandler onNotice;
    // Every set of choices handed in, oldest first.
    std::vector<ReaderChoices> choices;
    bool started = false;
    bool stopped = false;
    bool joined = false;
    bool ends = true;  // what join() answers

private:
    EventLog& log_;
};

// Every desktop service but the status bar, faked over one event log, with the key and sound
// fakes; a fixture derives from it and adds the status bar it tests against.
struct FakeDesktopServices {
    Desktop desktop(StatusBar& statusBar) {
        return Desktop{statusBar, alerts,       affixDialog, clipboard, urls,      loginItems,
                       systemLog, capabilities, application, queue,     translator};
    }

    EventLog log;
    FakeAlerts alerts{log};
    FakeAffixDialog affixDialog{log};
    FakeClipboard clipboard{log};
    FakeUrlOpener urls{log};
    FakeLoginItems loginItems{log};
    FakeSystemLog systemLog{log};
    FakeCapabilities capabilities;
    FakeApplication application{log};
    TaskQueue queue;
    SourceLanguage translator;
    // Keys echo "key <character>", "key <Return>", "key <Tab>" and "keys prompt" to the log;
    // the sound echoes "sound".
    std::shared_ptr<RecordingKeyBackend> keys =
        std::make_shared<RecordingKeyBackend>([this](const std::string& line) { log.add(line); });
    std::shared_ptr<RecordingSoundBackend> sound = std::make_shared<RecordingSoundBackend>(
        true, [this](const std::string& line) { log.add(line); });
    // Put behind Keyboard and Sound by a fixture's SetUp, taken away by its TearDown.
    std::optional<ScopedKeyBackend> installedKeys;
    std::optional<ScopedSoundBackend> installedSound;
};

}  // namespace vantari::testing
