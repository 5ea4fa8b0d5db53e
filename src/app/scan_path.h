// From a card's UID to the text typed: the number in the chosen format between the prefix and
// suffix, kept as the last card, then typed at once or held while one of our own windows or
// menus has the keyboard (a number typed then would land in it) and typed once it has closed
// and the focus is back. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/last_card.h"
#include "common/main_queue.h"
#include "common/outcome.h"
#include "desktop/desktop.h"
#include "settings/settings.h"

namespace vantari {

class ScanPath {
public:
    // How long typing waits after our menu or alert has closed ("Type last number now", held
    // scans), so the focus is back in the user's window.
    static constexpr std::chrono::milliseconds kTypeDelay{350};
    // A scan held while one of our own windows or menus had the keyboard is not typed once it
    // is older than this: the user has long moved on (it stays as the last scan).
    static constexpr std::chrono::seconds kHeldScanLifetime{60};
    using Clock = std::chrono::steady_clock;

    struct Gates {
        // True while an alert, dialog or menu of ours may have the keyboard.
        std::function<bool()> ownWindowOpen;
        // True when scans are not to be typed at all (see AppDelegate::refuseTyping).
        std::function<bool()> typingRefused;
    };

    // `settings` and `mainQueue` must outlive this object; the delayed typing it posts does
    // nothing once it is gone.
    ScanPath(Settings& settings, MainQueue& mainQueue, Gates gates);
    ~ScanPath();

    ScanPath(const ScanPath&) = delete;
    ScanPath& operator=(const ScanPath&) = delete;

    enum class Read {
        kept,         // the last card now; its value is to be typed
        skipped,      // a random UID the user chose to skip: nothing kept but the note
        cannotServe,  // the chosen format cannot carry this card: no value, nothing to type
    };
    // Reads a scan with the settings in force into last().
    Read read(std::span<const std::uint8_t> uid);
    const LastCard& last() const { return last_; }

    // What a scan of `uid` types before the terminator with the settings in force and
    // `affixes`; a failure when the number format cannot carry this card.
    Expected<std::string> typedText(std::span<const std::uint8_t> uid,
                                    const Affixes& affixes) const;

    // Types `value` and the terminator of the moment now, or holds it while a window of ours is
    // open or older scans still wait (it joins them, in order).
    void typeOrHold(const std::string& value);
    // Types `value` after kTypeDelay (the menu that chose it has to close first), with the
    // terminator in force then. A value held already is typed once, with the held scans.
    void typeLater(const std::string& value);
    // An alert, dialog or menu of ours closed: the held scans are typed once the focus is back,
    // unless another one opened meanwhile.
    void ownWindowClosed();

    // Scans waiting for our own windows and menus to close, oldest first.
    std::size_t held() const { return held_.size(); }
    // Where the age of held scans is read; tests move time on.
    void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

private:
    void typeHeld(std::uint64_t closing);

    Settings& settings_;
    MainQueue& mainQueue_;
    Gates gates_;
    LastCard last_;
    struct HeldScan {
        std::string value;
        Clock::time_point at;
    };
    std::vector<HeldScan> held_;
    // Counts closings, so only the last one's delayed typing runs.
    std::uint64_t closings_ = 0;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    // Lives exactly as long as this object: delayed tasks hold it weakly.
    std::shared_ptr<ScanPath*> aliveToken_;
};

}  // namespace vantari
