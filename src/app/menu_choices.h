// The menu's exclusive choices: what each row stands for and how it is shown. The menu model
// draws its rows from these lists and the delegate's commands read a chosen row back from them,
// so the two cannot disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/app_texts.h"
#include "desktop/menu_item.h"
#include "format/number_format.h"
#include "format/terminator.h"
#include "format/uid_format.h"

namespace vantari {

// One row of a choice. The rows of a choice are listed in menu order; a row's tag, where it
// has one, is its index in that list.
template <class T>
struct Choice {
    T value;
    std::string_view idSuffix;
    SourceText title;
};

// The top-level choices name their command per row, as the shell has always handed them back.
template <class T>
struct CommandChoice {
    Choice<T> choice;
    MenuAction action;
};

// Fill widths the menu offers, in menu order; 0 means no fill. A row's tag is its width.
inline constexpr std::int64_t kPadWidths[] = {0, 8, 10, 12};

inline constexpr CommandChoice<ByteOrder> kOrderChoices[] = {
    {{ByteOrder::normal, "normal", texts::kNormalOrder}, MenuAction::setOrderNormal},
    {{ByteOrder::reversed, "reversed", texts::kReversedOrder}, MenuAction::setOrderReversed},
};
inline constexpr CommandChoice<Terminator> kTerminatorChoices[] = {
    {{Terminator::enter, "enter", texts::kPressEnter}, MenuAction::setTermEnter},
    {{Terminator::tab, "tab", texts::kPressTab}, MenuAction::setTermTab},
    {{Terminator::none, "none", texts::kNothing}, MenuAction::setTermNone},
};

// How long the same card is not typed again after it left, in seconds, in menu order. A row's
// tag is its pause.
inline constexpr Choice<std::int64_t> kSameCardPauses[] = {
    {0, "0", texts::kSameCardEveryTime},
    {5, "5", texts::kSameCardFiveSeconds},
    {60, "60", texts::kSameCardOneMinute},
};

// The number format submenu's lists of options; each list's rows share one command that reads
// the tag. Its rows of formats are numberFormats(), tagged by their index there.
inline constexpr Choice<FacilitySeparator> kFacilityChoices[] = {
    {FacilitySeparator::comma, "comma", texts::kFacilityComma},
    {FacilitySeparator::colon, "colon", texts::kFacilityColon},
    {FacilitySeparator::none, "none", texts::kFacilityNone},
};
inline constexpr Choice<HexCase> kHexCaseChoices[] = {
    {HexCase::upper, "upper", texts::kHexUpper},
    {HexCase::lower, "lower", texts::kHexLower},
};
inline constexpr Choice<HexSeparator> kHexSeparatorChoices[] = {
    {HexSeparator::none, "none", texts::kHexSeparatorNone},
    {HexSeparator::colon, "colon", texts::kHexSeparatorColon},
    {HexSeparator::dash, "dash", texts::kHexSeparatorDash},
    {HexSeparator::space, "space", texts::kHexSeparatorSpace},
};

// The value of the row at `tag`; nothing for a tag outside the list (a stale or forged row).
template <class Row, std::size_t N>
std::optional<decltype(Row::value)> choiceAt(const Row (&choices)[N], std::int64_t tag) {
    if (tag < 0 || static_cast<std::size_t>(tag) >= N) return std::nullopt;
    return choices[static_cast<std::size_t>(tag)].value;
}

// The format of the format row at `tag`, likewise.
inline std::optional<NumberFormat> numberFormatAt(std::int64_t tag) {
    const std::span<const NumberFormatInfo> formats = numberFormats();
    if (tag < 0 || static_cast<std::size_t>(tag) >= formats.size()) return std::nullopt;
    return formats[static_cast<std::size_t>(tag)].format;
}

}  // namespace vantari
