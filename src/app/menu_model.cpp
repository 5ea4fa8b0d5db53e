#include "app/menu_model.h"

#include <cstdio>
#include <utility>

#include "app/menu_choices.h"
#include "app/typing_block_texts.h"

namespace vantari {

namespace {

MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

MenuItem command(std::string id, std::string title, MenuAction action) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.action = action;
    return item;
}

MenuItem toggle(std::string id, std::string title, MenuAction action, bool on) {
    MenuItem item = command(std::move(id), std::move(title), action);
    item.checked = on;
    return item;
}

MenuItem choiceRow(std::string_view group, std::string_view idSuffix, std::string title,
                   MenuAction action, bool on) {
    MenuItem item =
        toggle(std::string(group) + "." + std::string(idSuffix), std::move(title), action, on);
    item.radioGroup = std::string(group);
    return item;
}

MenuItem inSubmenu(MenuItem item) {
    item.parent = "format";
    return item;
}

// Appends the menu's groups of rows, top to bottom, for one state.
class MenuBuilder {
public:
    MenuBuilder(const MenuState& state, const Translator& translator)
        : state_(state), translator_(translator) {}

    MenuModel build() && {
        appendStatusRows();
        appendLastCardRows();
        appendWarningRows();
        add(MenuItem::separatorItem("switches.separator"));
        appendSwitchRows();
        add(MenuItem::separatorItem("format.separator"));
        appendChoiceRows();
        appendNumberFormatMenu();
        add(MenuItem::separatorItem("last.separator"));
        appendLastNumberCommands();
        add(MenuItem::separatorItem("app.separator"));
        appendApplicationCommands();
        return std::move(menu_);
    }

private:
    void add(MenuItem item) { menu_.push_back(std::move(item)); }

    std::string tr(const SourceText& text) const { return translator_.translate(text); }

    std::string padTitle(std::int64_t width) const {
        if (width == 0) return tr(texts::kPadOff);
        return translator_.translate(texts::kPadDigits, static_cast<int>(width));
    }

    // The row, disabled with the reason in its tool tip when the administrator locked `key`.
    MenuItem lockable(MenuItem item, Settings::Key key) const {
        if (const auto lock = state_.locks.find(key); lock != state_.locks.end()) {
            item.enabled = false;
            item.toolTip = fillIn(tr(texts::kLockedToolTip), {lock->second});
        }
        return item;
    }

    void appendStatusRows() {
        const AppState& app = state_.app;
        if (app.typingRefusal) {
            add(label("typing.refused", fillIn(tr(texts::kNotTyping), {*app.typingRefusal})));
        }
        if (app.cardServiceDown()) {
            appendServiceDownRows();
        } else {
            add(label("status", app.reader.text));
        }
    }

    void appendServiceDownRows() {
        // The reader's own words name a library call and an error code: they go to the tool
        // tips; the rows say what is wrong and what to do.
        const ReaderStatus& reader = state_.app.reader;
        const SourceText* toolTip = &texts::kServiceDownToolTip;
        MenuItem hint = label("status.hint", tr(texts::kServiceDownHint));
        if (reader.state == ReaderState::serviceRefused) {
            toolTip = &texts::kServiceRefusedToolTip;
            hint =
                command("status.help", tr(texts::kServiceRefusedHint), MenuAction::openServiceHelp);
        } else if (reader.state == ReaderState::serviceError) {
            toolTip = &texts::kServiceFailedToolTip;
            char code[16];
            std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(reader.code));
            hint.title = fillIn(tr(texts::kServiceFailedHint), {code});
        }
        const std::string why = fillIn(tr(*toolTip), {reader.text});
        MenuItem status = label("status", tr(state_.app.serviceDownTitle()));
        status.toolTip = why;
        add(std::move(status));
        hint.toolTip = why;
        add(std::move(hint));
    }

    void appendLastCardRows() {
        const LastCard& last = state_.last;
        if (last.value) add(label("lastScan", fillIn(tr(texts::kLastScan), {*last.value})));
        if (last.hex) add(label("uid", fillIn(tr(texts::kUid), {*last.hex})));
        if (last.note == LastCard::Note::none) return;
        MenuItem note = label("cardNote", tr(texts::kRandomUidRow));
        note.toolTip = tr(texts::kRandomUidToolTip);
        if (last.note == LastCard::Note::randomUidSkipped) {
            note.title = tr(texts::kRandomUidSkippedRow);
        } else if (last.note == LastCard::Note::tooLongForOdoo) {
            note.title = tr(texts::kTooLongForOdooRow);
            note.toolTip = tr(texts::kTooLongForOdooInformative);
        }
        add(std::move(note));
    }

    void appendWarningRows() {
        const AppState& app = state_.app;
        if (app.unsavedReason) {
            MenuItem unsaved =
                label("settings.unsaved", fillIn(tr(texts::kNotKept), {*app.unsavedReason}));
            unsaved.toolTip = tr(texts::kNotKeptToolTip);
            add(std::move(unsaved));
        }
        if (app.typingBlock != TypingBlock::none) {
            add(MenuItem::separatorItem("typing.separator"));
            add(command("typing.blocked", tr(textsFor(app.typingBlock).row),
                        MenuAction::grantAccessibility));
        }
    }

    void appendSwitchRows() {
        using Key = Settings::Key;
        add(lockable(
            toggle("enabled", tr(texts::kTypeOnScan), MenuAction::toggleEnabled, state_.enabled),
            Key::enabled));
        add(lockable(
            toggle("beep", tr(texts::kBeepOnScan), MenuAction::toggleBeep, state_.beepOnScan),
            Key::beepOnScan));
    }

    template <class T, std::size_t N>
    void appendCommandChoices(std::string_view group, const CommandChoice<T> (&choices)[N],
                              T chosen, Settings::Key key) {
        for (const CommandChoice<T>& row : choices) {
            add(lockable(choiceRow(group, row.choice.idSuffix, tr(row.choice.title), row.action,
                                   row.choice.value == chosen),
                         key));
        }
    }

    void appendChoiceRows() {
        using Key = Settings::Key;
        add(label("order.heading", tr(texts::kFormatHeading)));
        appendCommandChoices("order", kOrderChoices, state_.style.order, Key::byteOrder);

        add(label("pad.heading", tr(texts::kPadHeading)));
        for (const std::int64_t width : kPadWidths) {
            MenuItem item = choiceRow("pad", std::to_string(width), padTitle(width),
                                      MenuAction::setPad, state_.style.padWidth == width);
            item.tag = width;
            add(lockable(std::move(item), Key::padWidth));
        }

        add(label("terminator.heading", tr(texts::kTerminatorHeading)));
        appendCommandChoices("terminator", kTerminatorChoices, state_.terminator, Key::terminator);
    }

    // Appends one radio row per choice to the submenu, the chosen one checked.
    template <class T, std::size_t N>
    void appendSubmenuChoices(std::string_view group, const Choice<T> (&choices)[N], T chosen,
                              MenuAction action, Settings::Key key) {
        for (std::size_t i = 0; i < N; ++i) {
            MenuItem item = choiceRow("format." + std::string(group), choices[i].idSuffix,
                                      tr(choices[i].title), action, choices[i].value == chosen);
            item.tag = static_cast<std::int64_t>(i);
            add(lockable(inSubmenu(std::move(item)), key));
        }
    }

    void appendNumberFormatMenu() {
        using Key = Settings::Key;
        MenuItem submenu = command("format", tr(texts::kNumberFormatMenu), MenuAction::none);
        submenu.submenu = true;
        add(std::move(submenu));

        const NumberStyle& chosen = state_.style;
        appendFormatRows();

        add(inSubmenu(MenuItem::separatorItem("format.facility.separator")));
        add(inSubmenu(label("format.facility.heading", tr(texts::kFacilitySeparatorHeading))));
        appendSubmenuChoices("facility", kFacilityChoices, chosen.facilitySeparator,
                             MenuAction::setFacilitySeparator, Key::facilitySeparator);

        add(inSubmenu(MenuItem::separatorItem("format.hexCase.separator")));
        add(inSubmenu(label("format.hexCase.heading", tr(texts::kHexCaseHeading))));
        appendSubmenuChoices("hexCase", kHexCaseChoices, chosen.hexCase, MenuAction::setHexCase,
                             Key::hexCase);
        add(inSubmenu(label("format.hexSeparator.heading", tr(texts::kHexSeparatorHeading))));
        appendSubmenuChoices("hexSeparator", kHexSeparatorChoices, chosen.hexSeparator,
                             MenuAction::setHexSeparator, Key::hexSeparator);

        add(inSubmenu(MenuItem::separatorItem("format.more.separator")));
        add(lockable(inSubmenu(toggle("format.skipRandom", tr(texts::kSkipRandomUids),
                                      MenuAction::toggleSkipRandomUids, state_.skipRandomUids)),
                     Key::skipRandomUids));
        MenuItem edit =
            inSubmenu(command("format.affixes", tr(texts::kEditAffixes), MenuAction::editAffixes));
        // Both texts are edited in one dialog: either lock closes it.
        if (state_.locks.contains(Key::suffix)) edit = lockable(std::move(edit), Key::suffix);
        add(lockable(std::move(edit), Key::prefix));
    }

    void appendFormatRows() {
        // Each row shows the last card as it would be typed in that format, so the user can
        // find the number printed on the card or kept by another system and pick its row.
        const LastCard& last = state_.last;
        const Affixes& affixes = state_.affixes;
        const std::span<const NumberFormatInfo> formats = numberFormats();
        for (std::size_t i = 0; i < formats.size(); ++i) {
            const NumberFormatInfo& format = formats[i];
            std::string title = tr(format.label);
            if (!last.uid.empty()) {
                NumberStyle style = state_.style;
                style.format = format.format;
                const Expected<std::string> number = formatNumber(last.uid, style);
                const std::string preview =
                    number ? affixes.prefix + *number + affixes.suffix
                           : (format.cannotCarryPreview ? tr(*format.cannotCarryPreview)
                                                        : std::string());
                title = fillIn(tr(texts::kFormatPreview), {title, preview});
            }
            MenuItem item = choiceRow("format", format.key, title, MenuAction::setNumberFormat,
                                      format.format == state_.style.format);
            item.tag = static_cast<std::int64_t>(i);
            add(lockable(inSubmenu(std::move(item)), Settings::Key::numberFormat));
        }
    }

    void appendLastNumberCommands() {
        // No key equivalents: a panel draws the menu of a tray icon and does not pass keys on,
        // so a shown Ctrl+C or Ctrl+Q would not work.
        const bool haveValue = state_.last.value.has_value();
        MenuItem copy = command("copyLast", tr(texts::kCopyLast), MenuAction::copyLast);
        copy.enabled = haveValue;
        add(std::move(copy));
        MenuItem type = command("typeLast", tr(texts::kTypeLast), MenuAction::typeLast);
        type.enabled = haveValue;
        add(std::move(type));
    }

    void appendApplicationCommands() {
        if (state_.openAtLogin) {
            add(toggle("openAtLogin", tr(texts::kOpenAtLogin), MenuAction::toggleLogin,
                       *state_.openAtLogin));
        }
        add(command("about", tr(texts::kAbout), MenuAction::showAbout));
        add(command("quit", tr(texts::kQuit), MenuAction::quit));
    }

    const MenuState& state_;
    const Translator& translator_;
    MenuModel menu_;
};

}  // namespace

MenuModel buildMenuModel(const MenuState& state, const Translator& translator) {
    return MenuBuilder(state, translator).build();
}

}  // namespace vantari
