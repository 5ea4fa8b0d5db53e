/*
 * Describes each reader slot once for --readers. A single non-blocking pass over pcsc_wait_card
 * collects the card read on each reader, keyed by reader name. Each listed slot is then combined
 * with that read, the driver bundle found for its stable name and the escape answer into a
 * SlotSurvey. surveyLine joins the fields of a SlotSurvey with tabs.
 */
#include "probe/reader_survey.h"

#include <cstdio>
#include <map>
#include <span>

#include "common/text.h"
#include "format/uid_format.h"
#include "pcsc/pcsc.h"
#include "reader/reader_beep.h"
#include "reader/reader_names.h"

namespace vantari {

namespace {

// The high byte comes first, so 0x6D00 gives "6D 00"; the five characters and the terminator fit
// the buffer.
std::string statusWordText(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X %02X", word >> 8, word & 0xFF);
    return text;
}

// Both an empty slot and an unknown state print as "none".
const char* kindName(PcscKind kind) {
    switch (kind) {
        case PCSC_KIND_CONTACTLESS:
            return "contactless";
        case PCSC_KIND_CONTACT:
            return "contact";
        case PCSC_KIND_NONE:
        case PCSC_KIND_UNKNOWN:
            break;
    }
    return "none";
}

}  // namespace

std::vector<SlotSurvey> surveyReaders(PcscContext* record,
                                      const std::vector<DriverBundle>& drivers) {
    std::vector<SlotSurvey> out;
    // A failed listing (negative count) gives an empty list, which the caller reports as "No
    // reader connected" and exit status 1.
    if (pcsc_reader_count(record) < 0) return out;
    // One look: the first wait reports every card lying there, each read once.
    std::map<std::string, PcscCard> cards;
    PcscCard card;
    // A timeout of 0 only collects what is already there: each rc of 1 is one card, and the first
    // other result ends the pass. A second read on the same reader replaces the first in the map.
    for (int rc = pcsc_wait_card(record, &card, 0); rc == 1;
         rc = pcsc_wait_card(record, &card, 0)) {
        cards[card.reader] = card;
    }
    for (int i = 0; i < pcsc_slot_count(record); ++i) {
        PcscSlot slot;
        if (pcsc_slot(record, i, &slot) != 1) continue;
        SlotSurvey survey;
        survey.name = oneLine(slot.reader);
        survey.kind = kindName(slot.kind);
        // Only contact slots are excluded, so an empty reader still counts as a badge reader.
        survey.badgeReader = slot.kind != PCSC_KIND_CONTACT;
        survey.atr = slot.atr_length > 0 ? hexString(std::span<const std::uint8_t>(
                                               slot.atr, static_cast<std::size_t>(slot.atr_length)))
                                         : "-";
        const auto read = cards.find(slot.reader);
        // In order of preference: a full UID with its status word, else the slot's own status
        // word, else "no answer" for a card that gave no UID, else "-" when no card was there.
        if (read != cards.end() && read->second.outcome == PCSC_CARD_UID) {
            survey.getUid =
                statusWordText(read->second.status_word) + " " +
                hexString(std::span<const std::uint8_t>(
                    read->second.uid, static_cast<std::size_t>(read->second.uid_length)));
        } else if (slot.status_word != 0) {
            survey.getUid = statusWordText(slot.status_word);
        } else if (read != cards.end()) {
            survey.getUid = "no answer";
        } else {
            survey.getUid = "-";
        }
        const std::string stable = stableReaderName(slot.reader);
        const DriverBundle* bundle = bundleForReader(drivers, stable);
        survey.driver = bundle != nullptr ? bundle->name : "unknown";
        // For readers whose beep is set by an escape command, the driver is asked for the control
        // code; a code of 0 means it refused, and why says so.
        if (beepCommandFor(stable) == BeepCommand::escape) {
            std::string why;
            const unsigned long code = escapeControlCode(record, slot.reader, &why);
            char text[64];
            std::snprintf(text, sizeof text, "accepted (SCARD_CTL_CODE(%lu))", code - 0x42000000UL);
            survey.escape = code != 0 ? text : "refused: " + why;
        } else {
            // Other readers show the policy read from their bundle, or "unknown" when no bundle
            // matched.
            survey.escape = bundle != nullptr ? escapePolicy(*bundle) : "unknown";
        }
        out.push_back(std::move(survey));
    }
    return out;
}

std::string surveyLine(const SlotSurvey& slot) {
    return "reader\t" + slot.name + "\t" + slot.kind + "\t" + slot.atr + "\t" + slot.getUid + "\t" +
           slot.driver + "\t" + slot.escape + "\n";
}

}  // namespace vantari
