// What the reader thread reports about the card service and the readers, as data: the menu
// picks its words and advice by `state`, the probe and About show `text`.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantari {

enum class ReaderState {
    readers,            // the service answers; `count` readers are watched (0: none)
    serviceNotRunning,  // there is no card service to connect to
    serviceRefused,     // the service runs but refuses this session (its polkit policy)
    serviceError,       // the service could not be used for another reason; see `code`
    readerError,        // a wait failed; the service is opened afresh after a pause
    cardNotAnswering,   // a card exchange has not returned; `count` is kept
};

// Whether Vantari can switch the reader's own beep, and how far it got.
enum class BeepControl {
    none,             // no command is known for this reader
    available,        // a command is known; nothing was asked yet
    waitingForCard,   // the command goes through a card: it is sent with the next one
    applied,          // the reader took the choice
    refusedByDriver,  // the reader's driver refuses escape commands; see `beepReason`
    failed,           // the reader did not take it; see `beepReason`
};

// One reader the card service lists.
struct ReaderSlot {
    std::string name;         // as the service lists it, numbers included
    std::string stableName;   // without the service's numbers; what `ignoredReaders` holds
    std::string displayName;  // as a person calls the device: no numbers, no interface
    // False while the card there is a contact card or token (a SAM, a security key): such a
    // slot reads no badges.
    bool badge = true;
    bool ignored = false;  // the user chose not to read cards there
    BeepControl beep = BeepControl::none;
    std::string beepReason;  // English, for the log and the probe

    friend bool operator==(const ReaderSlot&, const ReaderSlot&) = default;
};

struct ReaderStatus {
    ReaderState state = ReaderState::readers;
    // With `readers`: the readers that read badges (not ignored, no contact card in them).
    std::int64_t count = 0;
    // The PC/SC result code behind a failure (e.g. 0x8010001D), 0 otherwise.
    std::uint32_t code = 0;
    // The English words: "1 reader connected", "PC/SC unavailable: <call>: <text> (0x...)", ...
    std::string text;
    // With `readers`: every reader the service lists, in its order.
    std::vector<ReaderSlot> readers{};
    // With `readerError`: the failed call and its error; with `cardNotAnswering`: the reader's
    // name. What a translated sentence says around them.
    std::string detail{};

    friend bool operator==(const ReaderStatus&, const ReaderStatus&) = default;
};

// A card that was noticed and is not typed, for the main thread to show.
enum class CardNoticeKind {
    notRead,         // a contactless card gave no UID: refused GET UID or left mid-exchange
    stillOnReader,   // the card read last on this reader, found again without leaving
    sameCardPaused,  // the same card again within the `sameCardPause` after it left
};

struct CardNotice {
    CardNoticeKind kind = CardNoticeKind::notRead;
    std::string reader;             // the reader's name as listed, decoded
    std::vector<std::uint8_t> uid;  // empty for notRead
    // notRead: the status word GET UID was answered with; 0 when no answer came (the card left).
    std::uint16_t statusWord = 0;
    // English words for the log and the probe, e.g. "Card not read on X: it answered 63 00".
    std::string text;

    friend bool operator==(const CardNotice&, const CardNotice&) = default;
};

// What the main thread asks of the reader thread.
struct ReaderChoices {
    std::vector<std::string> ignoredReaders;  // stable names
    std::chrono::milliseconds sameCardPause{0};
    // The reader's own beep at each card: empty leaves the readers as they are.
    std::optional<bool> readerBeep;

    friend bool operator==(const ReaderChoices&, const ReaderChoices&) = default;
};

// The state for a context that could not be opened with PC/SC code `code`.
ReaderState serviceStateFor(std::uint32_t code);

}  // namespace vantari
