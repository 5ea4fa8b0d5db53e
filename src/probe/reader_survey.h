// vantari-probe --readers: one look at every reader slot the card service lists.
#pragma once

#include <string>
#include <vector>

#include "probe/driver_bundles.h"

struct PcscContext;

namespace vantari {

struct SlotSurvey {
    std::string name;
    std::string kind;    // "contactless", "contact" or "none"
    std::string atr;     // hex, "-" without a card
    std::string getUid;  // "90 00 DE:AD:BE:EF", "6D 00", "no answer", "-"
    std::string driver;  // the bundle serving it, "unknown" when none matches
    std::string escape;  // whether the driver lets escape commands through
    bool badgeReader = false;
};

// Lists the readers of a ready record, reads each card there once (GET UID, and for readers
// whose beep command is an escape, the harmless behaviour read) and describes each slot.
std::vector<SlotSurvey> surveyReaders(PcscContext* record,
                                      const std::vector<DriverBundle>& drivers);

// "reader\t<name>\t<kind>\t<atr>\t<get uid>\t<driver>\t<escape>\n"
std::string surveyLine(const SlotSurvey& slot);

}  // namespace vantari
