#include "app/scan_path.h"

#include <utility>

#include "format/number_format.h"
#include "format/uid_format.h"
#include "output/keyboard.h"

namespace vantari {

ScanPath::ScanPath(Settings& settings, MainQueue& mainQueue, Gates gates)
    : settings_(settings),
      mainQueue_(mainQueue),
      gates_(std::move(gates)),
      aliveToken_(std::make_shared<ScanPath*>(this)) {}

ScanPath::~ScanPath() {
    aliveToken_.reset();
}

ScanPath::Read ScanPath::read(std::span<const std::uint8_t> uid) {
    const bool random = isRandomUid(uid);
    if (random && settings_.skipRandomUids()) {
        // Neither typed nor kept as the last scan; the note says why nothing happened.
        last_.note = LastCard::Note::randomUidSkipped;
        return Read::skipped;
    }
    last_.uid.assign(uid.begin(), uid.end());
    last_.hex = hexString(uid);
    Expected<std::string> text = typedText(uid, Affixes{settings_.prefix(), settings_.suffix()});
    if (!text) {
        // A badge that would not match the card: "Type last number now" must not type the
        // card before this one either.
        last_.value.reset();
        last_.note = LastCard::Note::tooLongForOdoo;
        return Read::cannotServe;
    }
    last_.value = std::move(*text);
    last_.note = random ? LastCard::Note::randomUid : LastCard::Note::none;
    return Read::kept;
}

Expected<std::string> ScanPath::typedText(std::span<const std::uint8_t> uid,
                                          const Affixes& affixes) const {
    Expected<std::string> number = formatNumber(uid, settings_.numberStyle());
    if (!number) return number;
    return affixes.prefix + *number + affixes.suffix;
}

void ScanPath::typeOrHold(const std::string& value) {
    // Held scans go first, so a scan arriving while they wait for the focus joins them.
    if (gates_.ownWindowOpen() || !held_.empty()) {
        held_.push_back({value, now_()});
        return;
    }
    Keyboard::type(value, settings_.terminator());
}

void ScanPath::typeLater(const std::string& value) {
    // Chosen from the menu while this very scan was held: it is typed once, when the held
    // scans are.
    if (!held_.empty() && held_.back().value == value &&
        now_() - held_.back().at <= kHeldScanLifetime)
        return;
    mainQueue_.postAfter(kTypeDelay, [weak = std::weak_ptr(aliveToken_), value] {
        // The terminator is the one in force when typing starts, not at the command; a window
        // of ours opened meanwhile holds it.
        if (auto self = weak.lock()) (*self)->typeOrHold(value);
    });
}

void ScanPath::ownWindowClosed() {
    if (held_.empty() || gates_.ownWindowOpen()) return;
    // The focus goes back to the user's window only after ours is gone.
    const std::uint64_t closing = ++closings_;
    mainQueue_.postAfter(kTypeDelay, [weak = std::weak_ptr(aliveToken_), closing] {
        if (auto self = weak.lock()) (*self)->typeHeld(closing);
    });
}

void ScanPath::typeHeld(std::uint64_t closing) {
    // Another window opened (or closed again) since: its own closing types them.
    if (closing != closings_ || gates_.ownWindowOpen()) return;
    const std::vector<HeldScan> held = std::move(held_);
    held_.clear();
    // What the user switched off meanwhile is not typed.
    if (!settings_.enabled() || gates_.typingRefused() || !Keyboard::isTrusted()) return;
    const Clock::time_point now = now_();
    for (const HeldScan& scan : held) {
        if (now - scan.at > kHeldScanLifetime) continue;
        Keyboard::type(scan.value, settings_.terminator());
    }
}

}  // namespace vantari
