// What the reader thread reports about the card service and the readers, as data: the menu
// picks its words and advice by `state`, the probe and About show `text`.
#pragma once

#include <cstdint>
#include <string>

namespace vantari {

enum class ReaderState {
    readers,            // the service answers; `count` readers are watched (0: none)
    serviceNotRunning,  // there is no card service to connect to
    serviceRefused,     // the service runs but refuses this session (its polkit policy)
    serviceError,       // the service could not be used for another reason; see `code`
    readerError,        // a wait failed; the service is opened afresh after a pause
    cardNotAnswering,   // a card exchange has not returned; `count` is kept
};

struct ReaderStatus {
    ReaderState state = ReaderState::readers;
    std::int64_t count = 0;
    // The PC/SC result code behind a failure (e.g. 0x8010001D), 0 otherwise.
    std::uint32_t code = 0;
    // The English words: "1 reader connected", "PC/SC unavailable: <call>: <text> (0x...)", ...
    std::string text;

    friend bool operator==(const ReaderStatus&, const ReaderStatus&) = default;
};

// The state for a context that could not be opened with PC/SC code `code`.
ReaderState serviceStateFor(std::uint32_t code);

}  // namespace vantari
