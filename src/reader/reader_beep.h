// The reader's own beep at each card, for the readers whose command is known. Worker thread:
// every function here talks to the reader through the card service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/reader_status.h"

struct PcscContext;

namespace vantari {

enum class BeepCommand {
    none,
    // ACR122U: a pseudo-APDU through a card's connection; the reader forgets it when it loses
    // power, so it is sent again whenever the reader appears.
    throughCard,
    // ACR1252U, ACR1552U: an escape command to the reader itself; kept in its memory.
    escape,
};

// Which command switches the beep of the reader with this stable name. A device with a SAM
// slot lists it as a reader of its own; the command goes to its contactless slot only.
BeepCommand beepCommandFor(std::string_view stableName);

struct BeepOutcome {
    BeepControl control = BeepControl::failed;
    std::string reason;  // English, empty when applied
};

// ACR122U: sets "buzzer output during card detection" through the card now on `reader`.
// waitingForCard when the card could not be reached (it left): the next card takes it.
BeepOutcome setBeepThroughCard(PcscContext* record, const std::string& reader, bool on);

// ACR1252U and kin: reads the reader's indicator behaviour and writes it only when the beep
// bit differs, sparing its non-volatile memory.
BeepOutcome setBeepByEscape(PcscContext* record, const std::string& reader, bool on);

// Whether the driver serving `reader` lets an escape command through: tries the behaviour read
// (harmless) with ACS's own control code, then the CCID one. The control code that worked, or
// 0 with the reason in `why`.
unsigned long escapeControlCode(PcscContext* record, const std::string& reader, std::string* why);

}  // namespace vantari
