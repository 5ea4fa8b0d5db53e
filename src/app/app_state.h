// What the delegate knows about the card service and the typing route at this moment: the icon
// and the menu are both drawn from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app_texts.h"
#include "output/typing_block.h"
#include "reader/reader_status.h"

namespace vantari {

struct AppState {
    // As the reader last reported it; its words read "Starting…" until the first report.
    ReaderStatus reader{ReaderState::readers, 0, 0, texts::kStarting.text};
    // The typing route as the icon and menu last showed it.
    TypingBlock typingBlock = TypingBlock::none;
    // Why scans are not typed at all (another Vantari might type them too).
    std::optional<std::string> typingRefusal;
    // Why the last settings write failed, while it has not been followed by one that worked.
    std::optional<std::string> unsavedReason;
    // The last card that was noticed and not typed, until the next card is typed.
    std::optional<CardNotice> notice;

    // True while the reader reports that the card service cannot be used (not running,
    // refusing this session, or failing).
    bool cardServiceDown() const;
    // The first row's words while the card service cannot be used, by why.
    const SourceText& serviceDownTitle() const;
};

}  // namespace vantari
