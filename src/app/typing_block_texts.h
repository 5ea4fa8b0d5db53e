// The words of the warning row, the typing alert and the help section for what blocks typing.
#pragma once

#include "app/app_texts.h"
#include "output/typing_block.h"

namespace vantari {

// `none` (untrusted, yet no reason given) gets the words of a missing session: the session is
// the suspect then.
const texts::TypingBlockTexts& textsFor(TypingBlock block);

}  // namespace vantari
