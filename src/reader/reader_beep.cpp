#include "reader/reader_beep.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "pcsc/pcsc.h"

namespace vantari {

namespace {

// ACR122U API, "Set buzzer output during card detection": FF 00 52 FF 00 on, FF 00 52 00 00
// off, answered 90 00.
constexpr std::uint8_t kBuzzerOnDetection[] = {0xFF, 0x00, 0x52, 0x00, 0x00};
constexpr std::size_t kBuzzerParameter = 3;

// ACS reference manuals: ACM1252U-Y3 (the ACR1252U's module) §5.3.7 "Read LED and Buzzer Status
// Indicator Behavior for PICC Interface", E0 00 00 21 00; ACR1255U-J1 §6.6.6 "Set LED and Buzzer
// Status Indicator Behavior", E0 00 00 21 01 bb, kept in non-volatile memory. Both answer
// E1 00 00 00 01 bb; bit 3 of bb is "Card Insertion and Removal Events Buzzer".
constexpr std::uint8_t kReadBehaviour[] = {0xE0, 0x00, 0x00, 0x21, 0x00};
constexpr std::uint8_t kBehaviourAnswer[] = {0xE1, 0x00, 0x00, 0x00, 0x01};
constexpr std::uint8_t kBeepOnCardBit = 0x08;

// SCARD_CTL_CODE(3500): the escape of ACS's own driver (acsccid). SCARD_CTL_CODE(1): the escape
// of the CCID driver (libccid), which lets it through only when bit 0x0001 of ifdDriverOptions
// is set in its Info.plist.
constexpr unsigned long kAcsEscape = 0x42000000UL + 3500;
constexpr unsigned long kCcidEscape = 0x42000000UL + 1;

constexpr char kDriverRefuses[] =
    "the reader's driver refuses escape commands (libccid: set bit 0x0001 of ifdDriverOptions "
    "in its Info.plist and restart pcscd; or use ACS's acsccid driver)";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The behaviour byte from an answer E1 00 00 00 01 bb; -1 for anything else.
int behaviourIn(const std::uint8_t* answer, int length) {
    if (length != 6) return -1;
    for (std::size_t i = 0; i < sizeof kBehaviourAnswer; ++i) {
        if (answer[i] != kBehaviourAnswer[i]) return -1;
    }
    return answer[5];
}

BeepOutcome failure(const std::string& why) {
    return {BeepControl::failed, why};
}

}  // namespace

BeepCommand beepCommandFor(std::string_view stableName) {
    if (contains(stableName, "SAM")) return BeepCommand::none;
    if (contains(stableName, "ACR122")) return BeepCommand::throughCard;
    if (contains(stableName, "ACR1252") || contains(stableName, "ACR1552"))
        return BeepCommand::escape;
    return BeepCommand::none;
}

BeepOutcome setBeepThroughCard(PcscContext* record, const std::string& reader, bool on) {
    std::array<std::uint8_t, kBuzzerParameter + 2> command{};
    std::copy(std::begin(kBuzzerOnDetection), std::end(kBuzzerOnDetection), command.begin());
    command[kBuzzerParameter] = on ? 0xFF : 0x00;
    std::array<std::uint8_t, 16> answer{};
    const int n =
        pcsc_card_command(record, reader.c_str(), command.data(), static_cast<int>(command.size()),
                          answer.data(), static_cast<int>(answer.size()));
    if (n < 0) return {BeepControl::waitingForCard, {}};  // the card left first
    if (n < 2 || answer[n - 2] != 0x90 || answer[n - 1] != 0x00) {
        char text[64];
        std::snprintf(text, sizeof text, "the reader answered %02X %02X",
                      n >= 2 ? answer[n - 2] : 0, n >= 2 ? answer[n - 1] : 0);
        return failure(text);
    }
    return {BeepControl::applied, {}};
}

unsigned long escapeControlCode(PcscContext* record, const std::string& reader, std::string* why) {
    std::array<std::uint8_t, 16> answer{};
    for (const unsigned long code : {kAcsEscape, kCcidEscape}) {
        const int n =
            pcsc_reader_control(record, reader.c_str(), code, kReadBehaviour, sizeof kReadBehaviour,
                                answer.data(), static_cast<int>(answer.size()));
        if (n >= 0) return code;
    }
    *why = kDriverRefuses;
    return 0;
}

BeepOutcome setBeepByEscape(PcscContext* record, const std::string& reader, bool on) {
    std::string why;
    const unsigned long code = escapeControlCode(record, reader, &why);
    if (code == 0) return {BeepControl::refusedByDriver, why};

    std::array<std::uint8_t, 16> answer{};
    int n = pcsc_reader_control(record, reader.c_str(), code, kReadBehaviour, sizeof kReadBehaviour,
                                answer.data(), static_cast<int>(answer.size()));
    const int behaviour = n < 0 ? -1 : behaviourIn(answer.data(), n);
    if (behaviour < 0)
        return failure("the reader's answer to the behaviour read is not E1 00 00 00 01 bb");
    const auto wanted =
        static_cast<std::uint8_t>(on ? behaviour | kBeepOnCardBit : behaviour & ~kBeepOnCardBit);
    if (wanted == behaviour) return {BeepControl::applied, {}};

    const std::uint8_t write[] = {0xE0, 0x00, 0x00, 0x21, 0x01, wanted};
    n = pcsc_reader_control(record, reader.c_str(), code, write, sizeof write, answer.data(),
                            static_cast<int>(answer.size()));
    if (n < 0) return failure(pcsc_last_error(record));
    if (behaviourIn(answer.data(), n) != wanted)
        return failure("the reader did not confirm the new behaviour");
    return {BeepControl::applied, {}};
}

}  // namespace vantari
