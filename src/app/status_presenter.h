// The status icon: which symbol, text title and tool tip a state calls for, and handing them
// to the button only when they change.
#pragma once

#include <string>

#include "app/app_state.h"
#include "desktop/desktop.h"

namespace vantari {

struct StatusLook {
    std::string symbol;  // the icon's name
    std::string title;   // drawn instead when no symbol can be shown
    std::string toolTip;

    friend bool operator==(const StatusLook&, const StatusLook&) = default;
};

// The reader's report in the words of `translator`: the count of readers connected, a failed
// wait and a card that stopped answering in the language, with the failing call and its code
// or the reader's name as the reader gave them (for whoever is asked for help); the card
// service's states, which have rows of their own, in the reader's words.
std::string readerStatusText(const ReaderStatus& reader, const Translator& translator);

// Worst first: no card can be read, then no number can be typed, then the reader state; the
// tool tip in the words of `translator`.
StatusLook statusLook(const AppState& state, const Translator& translator);

class StatusPresenter {
public:
    // Shows `look` on `button`: the symbol where the desktop has symbol images and the icon
    // exists, else the title. Most changes leave the icon as it is: the panel is not handed
    // the same image or tool tip again.
    void show(StatusButton& button, const StatusLook& look, Capabilities& capabilities);

private:
    std::string shownIcon_;
    std::string shownToolTip_;
};

}  // namespace vantari
