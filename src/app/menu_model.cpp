/*
 * Turns one MenuState into a flat MenuModel, translating every title through the Translator.
 * buildMenuModel runs a throwaway MenuBuilder whose build() calls the append steps in a fixed
 * order, and each step pushes rows onto menu_, so the order of the vector is the order on screen.
 * A submenu is a submenuRow followed by rows whose parent names its id. Exclusive choices share a
 * radioGroup and get ids of the form "group.suffix". Rows for locked settings are disabled through
 * lockable. Reader rows are tagged with readerRowTag, a hash of the reader's name.
 */
#include "app/menu_model.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "app/menu_choices.h"
#include "app/status_presenter.h"
#include "app/typing_block_texts.h"

namespace vantari {

namespace {

// A disabled row with no action, used for headings, status lines and notes.
MenuItem label(std::string id, std::string title) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

// Leaves enabled unset, so the toolkit's default applies unless a caller overrides it.
MenuItem command(std::string id, std::string title, MenuAction action) {
    MenuItem item;
    item.id = std::move(id);
    item.title = std::move(title);
    item.action = action;
    return item;
}

// Setting checked, even to false, makes the row carry a check state.
MenuItem toggle(std::string id, std::string title, MenuAction action, bool on) {
    MenuItem item = command(std::move(id), std::move(title), action);
    item.checked = on;
    return item;
}

// Group "order" with suffix "normal" yields id "order.normal" in radio group "order".
MenuItem choiceRow(std::string_view group, std::string_view idSuffix, std::string title,
                   MenuAction action, bool on) {
    MenuItem item =
        toggle(std::string(group) + "." + std::string(idSuffix), std::move(title), action, on);
    item.radioGroup = std::string(group);
    return item;
}

// The row that opens the submenu `id`; the submenu's rows name it as their parent.
MenuItem submenuRow(std::string id, std::string title) {
    MenuItem item = command(std::move(id), std::move(title), MenuAction::none);
    item.submenu = true;
    return item;
}

// Takes the row by value and returns it, so it nests around the other helpers.
MenuItem inSubmenu(MenuItem item, std::string_view parent) {
    item.parent = std::string(parent);
    return item;
}

// Appends the menu's groups of rows, top to bottom, for one state.
class MenuBuilder {
public:
    MenuBuilder(const MenuState& state, const Translator& translator)
        : state_(state), translator_(translator) {}

    // Rvalue-qualified: it moves menu_ out, so a builder serves one build only.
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

    // Width 0 shows the "off" text; any other width, e.g. 10, is filled into kPadDigits.
    std::string padTitle(std::int64_t width) const {
        if (width == 0) return tr(texts::kPadOff);
        return translator_.translate(texts::kPadDigits, static_cast<int>(width));
    }

    // The row, disabled with the reason in its tool tip when the administrator locked `key`.
    MenuItem lockable(MenuItem item, Settings::Key key) const {
        // Only locked rows are touched; the lock's mapped text is filled into the tool tip.
        if (const auto lock = state_.locks.find(key); lock != state_.locks.end()) {
            item.enabled = false;
            item.toolTip = fillIn(tr(texts::kLockedToolTip), {lock->second});
        }
        return item;
    }

    void appendStatusRows() {
        const AppState& app = state_.app;
        // The refusal row comes before the status rows, whatever the service state.
        if (app.typingRefusal) {
            add(label("typing.refused", fillIn(tr(texts::kNotTyping), {*app.typingRefusal})));
        }
        if (app.cardServiceDown()) {
            appendServiceDownRows();
        } else {
            add(label("status", readersTitle()));
        }
        appendNoticeRow();
    }

    // One badge reader is named; several are counted. A reader that reads no badges (a SAM
    // slot, a security key) or that the user switched off is neither named nor counted.
    std::string readersTitle() const {
        const ReaderStatus& reader = state_.app.reader;
        // Falls back to the generic status text unless the state is readers, the count is 1 and
        // the text is not the starting text.
        if (reader.state != ReaderState::readers || reader.count != 1 ||
            reader.text == tr(texts::kStarting))
            return readerStatusText(reader, translator_);
        const ReaderSlot* badge = nullptr;
        // Only non-ignored badge slots count; a second one, or none at all, gives the counted
        // text, and exactly one gets named.
        for (const ReaderSlot& slot : reader.readers) {
            if (!slot.badge || slot.ignored) continue;
            if (badge) return tr(texts::kOneReaderCounted);
            badge = &slot;
        }
        if (!badge) return tr(texts::kOneReaderCounted);
        return fillIn(tr(texts::kOneReader), {badge->displayName});
    }

    // As a person calls the reader the service lists as `name`.
    std::string displayNameOf(const std::string& name) const {
        for (const ReaderSlot& slot : state_.app.reader.readers) {
            // The first slot with that name and a non-empty display name wins; otherwise the
            // service's own name is shown.
            if (slot.name == name && !slot.displayName.empty()) return slot.displayName;
        }
        return name;
    }

    void appendNoticeRow() {
        const std::optional<CardNotice>& notice = state_.app.notice;
        if (!notice) return;
        // Notice kinds other than notRead and stillOnReader keep this title; the tool tip is
        // always the notice's own text.
        MenuItem row = label("cardNotice", tr(texts::kSameCardPaused));
        if (notice->kind == CardNoticeKind::notRead) {
            row.title = fillIn(tr(texts::kCardNotRead), {displayNameOf(notice->reader)});
        } else if (notice->kind == CardNoticeKind::stillOnReader) {
            row.title = fillIn(tr(texts::kCardStillOnReader), {displayNameOf(notice->reader)});
        }
        row.toolTip = notice->text;
        add(std::move(row));
    }

    void appendServiceDownRows() {
        // The reader's own words name a library call and an error code: they go to the tool
        // tips; the rows say what is wrong and what to do.
        const ReaderStatus& reader = state_.app.reader;
        // The defaults cover a service that is simply down; a refusal swaps the hint for a command
        // that opens help, and an error puts its code into the hint.
        const SourceText* toolTip = &texts::kServiceDownToolTip;
        MenuItem hint = label("status.hint", tr(texts::kServiceDownHint));
        if (reader.state == ReaderState::serviceRefused) {
            toolTip = &texts::kServiceRefusedToolTip;
            hint =
                command("status.help", tr(texts::kServiceRefusedHint), MenuAction::openServiceHelp);
        } else if (reader.state == ReaderState::serviceError) {
            toolTip = &texts::kServiceFailedToolTip;
            char code[16];
            // Eight upper-case hex digits, zero-padded: code 255 gives "000000FF". The 16-byte
            // buffer holds them plus the terminator.
            std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(reader.code));
            hint.title = fillIn(tr(texts::kServiceFailedHint), {code});
        }
        // Both rows get the same tool tip, built from the reader's own words.
        const std::string why = fillIn(tr(*toolTip), {reader.text});
        MenuItem status = label("status", tr(state_.app.serviceDownTitle()));
        status.toolTip = why;
        add(std::move(status));
        hint.toolTip = why;
        add(std::move(hint));
    }

    void appendLastCardRows() {
        const LastCard& last = state_.last;
        // Each row appears only when its value is present; the note row appears only when a note
        // is set, and randomUid keeps the default title and tool tip.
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
        // The typing-block row gets its own separator and leads to the grant command.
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
        // Worked out once and used both for the switch and for the help row below it.
        const BeepSupport support = readerBeepSupport();
        add(lockable(readerBeepRow(support), Key::readerBeep));
        // The one change that enables the switch is the administrator's: the row leads there.
        if (support == BeepSupport::refusedByDriver) {
            add(command("readerBeep.help", tr(texts::kReaderBeepRefusedHint),
                        MenuAction::openReaderBeepHelp));
        }
        appendSameCardMenu();
        appendReadersMenu();
    }

    enum class BeepSupport { none, refusedByDriver, available };

    // Whether any reader that is read can be told to beep or not.
    BeepSupport readerBeepSupport() const {
        // The first non-ignored reader that can be told returns available at once. refusedByDriver
        // holds only if no reader is controllable, e.g. [refusedByDriver, available] gives
        // available.
        BeepSupport support = BeepSupport::none;
        for (const ReaderSlot& slot : listedReaders()) {
            if (slot.ignored) continue;
            switch (slot.beep) {
                case BeepControl::none:
                    break;
                case BeepControl::refusedByDriver:
                    support = BeepSupport::refusedByDriver;
                    break;
                case BeepControl::available:
                case BeepControl::waitingForCard:
                case BeepControl::applied:
                case BeepControl::failed:
                    return BeepSupport::available;
            }
        }
        return support;
    }

    // Checked while the readers beep, which they do until told otherwise. Disabled, saying
    // why, while no reader listed can be told.
    MenuItem readerBeepRow(BeepSupport support) const {
        // An unset choice counts as beeping, since readers beep until told otherwise.
        MenuItem row = toggle("readerBeep", tr(texts::kReaderBeep), MenuAction::toggleReaderBeep,
                              state_.readerBeep.value_or(true));
        if (support == BeepSupport::available) return row;
        // No reader here does what the check would claim.
        const bool refused = support == BeepSupport::refusedByDriver;
        // The check is forced off so that a disabled row never shows a state no reader has.
        row.checked = false;
        row.enabled = false;
        row.title = tr(refused ? texts::kReaderBeepRefused : texts::kReaderBeepUnsupported);
        row.toolTip =
            tr(refused ? texts::kReaderBeepRefusedToolTip : texts::kReaderBeepUnsupportedToolTip);
        return row;
    }

    // The readers the card service lists; none while it cannot be used.
    std::span<const ReaderSlot> listedReaders() const {
        const ReaderStatus& reader = state_.app.reader;
        // Outside the readers state, both the beep switch and the readers submenu see no readers.
        if (reader.state != ReaderState::readers) return {};
        return reader.readers;
    }

    // One row per reader name without the service's numbers: that is what the choice is
    // stored by, so two readers of one model are one row and one choice.
    void appendReadersMenu() {
        // Slots sharing a stableName fold into the first one's row, with badge ORed across them.
        // Two slots of one model, only one a badge, give a single row that can be switched.
        struct Row {
            const ReaderSlot* slot;
            bool badge;
        };
        std::vector<Row> rows;
        for (const ReaderSlot& slot : listedReaders()) {
            const auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
                return row.slot->stableName == slot.stableName;
            });
            if (same == rows.end()) {
                rows.push_back({&slot, slot.badge});
            } else {
                same->badge = same->badge || slot.badge;
            }
        }
        // No readers means no submenu row at all.
        if (rows.empty()) return;
        add(submenuRow("readers", tr(texts::kReadersMenu)));
        for (const Row& row : rows) {
            const std::string& name = row.slot->stableName;
            const bool ignored =
                std::find(state_.ignoredReaders.begin(), state_.ignoredReaders.end(), name) !=
                state_.ignoredReaders.end();
            MenuItem item =
                toggle("readers." + name, name, MenuAction::toggleReader, row.badge && !ignored);
            // The tag is the name's hash, not a position, so it identifies the reader by name.
            item.tag = readerRowTag(name);
            if (!row.badge) {
                // Nothing to switch on: the slot holds a card that is not a badge.
                item.title = fillIn(tr(texts::kNotBadgeReaderRow), {name});
                item.enabled = false;
                item.toolTip = tr(texts::kNotBadgeReaderToolTip);
            }
            // A lock on ignoredReaders disables every reader row.
            add(lockable(inSubmenu(std::move(item), "readers"), Settings::Key::ignoredReaders));
        }
    }

    void appendSameCardMenu() {
        add(submenuRow("sameCard", tr(texts::kSameCardMenu)));
        // A pause that is not in the list leaves no row checked; each row's tag is its number of
        // seconds.
        for (const Choice<std::int64_t>& row : kSameCardPauses) {
            MenuItem item =
                choiceRow("sameCard", row.idSuffix, tr(row.title), MenuAction::setSameCardPause,
                          state_.sameCardPause.count() == row.value);
            item.tag = row.value;
            add(lockable(inSubmenu(std::move(item), "sameCard"), Settings::Key::sameCardPause));
        }
    }

    // These rows carry their own action per row and get no tag.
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
        // The tag is the width itself; a stored width that is not listed checks no row.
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
        // The tag is the index in the array, which is what choiceAt reads back.
        for (std::size_t i = 0; i < N; ++i) {
            MenuItem item = choiceRow("format." + std::string(group), choices[i].idSuffix,
                                      tr(choices[i].title), action, choices[i].value == chosen);
            item.tag = static_cast<std::int64_t>(i);
            add(lockable(inSubmenu(std::move(item), "format"), key));
        }
    }

    void appendNumberFormatMenu() {
        using Key = Settings::Key;
        add(submenuRow("format", tr(texts::kNumberFormatMenu)));

        const NumberStyle& chosen = state_.style;
        // Format rows come first in the submenu, before the option lists.
        appendFormatRows();

        add(inSubmenu(MenuItem::separatorItem("format.facility.separator"), "format"));
        add(inSubmenu(label("format.facility.heading", tr(texts::kFacilitySeparatorHeading)),
                      "format"));
        appendSubmenuChoices("facility", kFacilityChoices, chosen.facilitySeparator,
                             MenuAction::setFacilitySeparator, Key::facilitySeparator);

        add(inSubmenu(MenuItem::separatorItem("format.hexCase.separator"), "format"));
        add(inSubmenu(label("format.hexCase.heading", tr(texts::kHexCaseHeading)), "format"));
        appendSubmenuChoices("hexCase", kHexCaseChoices, chosen.hexCase, MenuAction::setHexCase,
                             Key::hexCase);
        // No separator here: the hex separator rows sit directly under the hex case rows.
        add(inSubmenu(label("format.hexSeparator.heading", tr(texts::kHexSeparatorHeading)),
                      "format"));
        appendSubmenuChoices("hexSeparator", kHexSeparatorChoices, chosen.hexSeparator,
                             MenuAction::setHexSeparator, Key::hexSeparator);

        add(inSubmenu(MenuItem::separatorItem("format.more.separator"), "format"));
        add(lockable(inSubmenu(toggle("format.skipRandom", tr(texts::kSkipRandomUids),
                                      MenuAction::toggleSkipRandomUids, state_.skipRandomUids),
                               "format"),
                     Key::skipRandomUids));
        MenuItem edit = inSubmenu(
            command("format.affixes", tr(texts::kEditAffixes), MenuAction::editAffixes), "format");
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
            // Previews appear only once a card has been read; before that the row shows the bare
            // label.
            if (!last.uid.empty()) {
                NumberStyle style = state_.style;
                style.format = format.format;
                const Expected<std::string> number = formatNumber(last.uid, style);
                // When the format cannot carry the number, the row shows the format's own
                // explanation, or nothing if it has none.
                const std::string preview =
                    number ? affixes.prefix + *number + affixes.suffix
                           : (format.cannotCarryPreview ? tr(*format.cannotCarryPreview)
                                                        : std::string());
                title = fillIn(tr(texts::kFormatPreview), {title, preview});
            }
            MenuItem item = choiceRow("format", format.key, title, MenuAction::setNumberFormat,
                                      format.format == state_.style.format);
            // The tag is the index in numberFormats(), which is what numberFormatAt reads back.
            item.tag = static_cast<std::int64_t>(i);
            add(lockable(inSubmenu(std::move(item), "format"), Settings::Key::numberFormat));
        }
    }

    void appendLastNumberCommands() {
        // No key equivalents: a panel draws the menu of a tray icon and does not pass keys on,
        // so a shown Ctrl+C or Ctrl+Q would not work.
        const bool haveValue = state_.last.value.has_value();
        MenuItem copy = command("copyLast", tr(texts::kCopyLast), MenuAction::copyLast);
        // Disabled before the first card and after a card whose number the format could not carry.
        copy.enabled = haveValue;
        add(std::move(copy));
        MenuItem type = command("typeLast", tr(texts::kTypeLast), MenuAction::typeLast);
        type.enabled = haveValue;
        add(std::move(type));
    }

    void appendApplicationCommands() {
        // The row exists only when the state offers the choice, and it is checked according to
        // that value.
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

// Each byte is XORed into the hash and then multiplied, wrapping modulo 2^64; hashes of 2^63 and
// above come out as negative tags.
std::int64_t readerRowTag(std::string_view stableName) {
    // FNV-1a: the same in every run and on every machine, so tests can name a row's tag.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : stableName) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return static_cast<std::int64_t>(hash);
}

}  // namespace vantari
