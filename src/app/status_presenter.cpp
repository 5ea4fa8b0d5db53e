/*
 * Turns application state into the status icon's symbol, title and tool tip, and hands them to the
 * button only when they change. readerStatusText words the reader's report, statusLook builds a
 * whole StatusLook from AppState using it, and StatusPresenter::show compares that look with what
 * it last handed the button. The presenter's two remembered strings are its only state; the first
 * call always sets the icon, because the string it compares always holds a newline.
 */
#include "app/status_presenter.h"

#include <utility>

#include "app/app_texts.h"
#include "app/typing_block_texts.h"

namespace vantari {

std::string readerStatusText(const ReaderStatus& reader, const Translator& translator) {
    switch (reader.state) {
        case ReaderState::readers:
            // Only the readers state falls through to the counting below; every other state
            // returns from inside the switch.
            break;
        case ReaderState::readerError:
            // Without a detail the reader's own text is kept, since the translated text has a slot
            // that would stay empty.
            if (reader.detail.empty()) return reader.text;
            return fillIn(translator.translate(texts::kReaderError), {reader.detail});
        case ReaderState::cardNotAnswering:
            if (reader.detail.empty()) return reader.text;
            return fillIn(translator.translate(texts::kCardNotAnswering), {reader.detail});
        default:
            // The service's states have rows of their own; their words here are the service's.
            return reader.text;
    }
    // A reader text equal to the translated starting message is shown as it is, ahead of any
    // count.
    if (reader.text == translator.translate(texts::kStarting)) return reader.text;
    // A count of 0 gives the no-reader text and 1 its own singular text; 3 gives the plural text
    // with 3 filled in.
    if (reader.count < 1) return translator.translate(texts::kNoReader);
    if (reader.count == 1) return translator.translate(texts::kOneReaderCounted);
    return translator.translate(texts::kReadersCounted, static_cast<int>(reader.count));
}

StatusLook statusLook(const AppState& state, const Translator& translator) {
    const bool serviceDown = state.cardServiceDown();
    const bool typingBlocked = state.typingBlock != TypingBlock::none;
    StatusLook look;
    // The first line is the reader's state, as in the menu's first row; then what keeps a
    // number from arriving or a choice from being kept.
    const auto tr = [&translator](const SourceText& text) { return translator.translate(text); };
    look.toolTip = fillIn(
        tr(texts::kToolTip),
        {serviceDown ? tr(state.serviceDownTitle()) : readerStatusText(state.reader, translator)});
    // A refusal takes the place of the block's row, so at most one of the two reasons is added.
    if (state.typingRefusal) {
        look.toolTip += "\n" + fillIn(tr(texts::kNotTyping), {*state.typingRefusal});
    } else if (typingBlocked) {
        look.toolTip += "\n" + tr(textsFor(state.typingBlock).row);
    }
    if (state.unsavedReason)
        look.toolTip += "\n" + fillIn(tr(texts::kNotKept), {*state.unsavedReason});

    // These defaults stand when no branch matches; the branch order sets priority, and a blocked
    // state changes only the symbol, keeping the no-reader title.
    look.symbol = texts::kSymbolNoReader;
    look.title = texts::kTitleNoReader;
    if (serviceDown) {
        look.symbol = texts::kSymbolServiceDown;
        look.title = texts::kTitleServiceDown;
    } else if (typingBlocked || state.typingRefusal) {
        look.symbol = texts::kSymbolTypingBlocked;
    } else if (state.reader.count > 0) {
        look.symbol = texts::kSymbolReaderPresent;
        look.title = texts::kTitleReaderPresent;
    }
    return look;
}

void StatusPresenter::show(StatusButton& button, const StatusLook& look,
                           Capabilities& capabilities) {
    if (look.toolTip != shownToolTip_) {
        button.setToolTip(look.toolTip);
        shownToolTip_ = look.toolTip;
    }
    // Symbol and title joined by a newline form one key, so a change of either redraws the icon;
    // the tool tip is tracked on its own.
    std::string shown = look.symbol + '\n' + look.title;
    if (shown == shownIcon_) return;
    shownIcon_ = std::move(shown);
    // When symbol images are missing or setSymbolImage returns false, the image is cleared and the
    // title drawn; with an image the title is emptied.
    if (capabilities.symbolImagesAvailable() &&
        button.setSymbolImage(look.symbol, texts::kAccessibilityDescription)) {
        button.setTitle("");
        return;
    }
    button.clearImage();
    button.setTitle(look.title);
}

}  // namespace vantari
