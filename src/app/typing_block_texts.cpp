/*
 * Maps each typing block to its group of texts; none and noSession share the texts of a missing
 * session.
 */
#include "app/typing_block_texts.h"

namespace vantari {

const texts::TypingBlockTexts& textsFor(TypingBlock block) {
    switch (block) {
        case TypingBlock::xtestMissing:
            return texts::kXtestMissingTexts;
        case TypingBlock::portalDeclined:
            return texts::kPortalDeclinedTexts;
        case TypingBlock::uinputNoAccess:
            return texts::kUinputNoAccessTexts;
        case TypingBlock::uinputFailed:
            return texts::kUinputFailedTexts;
        case TypingBlock::none:
        case TypingBlock::noSession:
            break;
    }
    // A value outside the listed cases also gets the missing-session texts.
    return texts::kNoSessionTexts;
}

}  // namespace vantari
