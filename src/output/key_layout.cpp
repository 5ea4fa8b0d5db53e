/*
 * Finds the keyboard layout names and compiles them into an xkb keymap. systemKeyLayout first
 * takes the XKB_DEFAULT_* environment variables when XKB_DEFAULT_LAYOUT is non-empty. Failing
 * that, it reads the XKB* lines of the default-keyboard file through parseDefaultKeyboard, and
 * failing that it uses a plain "us" layout. compileKeymap then builds the keymap from exactly
 * those names.
 */
#include "output/key_layout.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/text.h"

namespace vantari {
namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both read as "", so callers test only one case.
    return value ? value : "";
}

const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

std::optional<KeyLayoutNames> parseDefaultKeyboard(std::string_view text) {
    KeyLayoutNames names;
    bool hasLayout = false;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-blank character is '#' are skipped, as are lines
        // with no '='.
        if (start == std::string::npos || line[start] == '#') continue;
        const auto equals = line.find('=', start);
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(start, equals - start);
        const std::string value(stripQuotes(std::string_view(line).substr(equals + 1)));
        if (name == "XKBMODEL") names.model = value;
        if (name == "XKBVARIANT") names.variant = value;
        if (name == "XKBOPTIONS") names.options = value;
        if (name == "XKBLAYOUT") {
            names.layout = value;
            // Only a non-empty XKBLAYOUT counts. A later XKBLAYOUT line overrides an earlier one,
            // even an empty one.
            hasLayout = !value.empty();
        }
    }
    if (!hasLayout) return std::nullopt;
    return names;
}

KeyLayoutNames systemKeyLayout(const char* defaultKeyboardFile) {
    if (*environment("XKB_DEFAULT_LAYOUT") != '\0') {
        return {environment("XKB_DEFAULT_RULES"), environment("XKB_DEFAULT_MODEL"),
                environment("XKB_DEFAULT_LAYOUT"), environment("XKB_DEFAULT_VARIANT"),
                environment("XKB_DEFAULT_OPTIONS")};
    }
    if (defaultKeyboardFile) {
        std::ifstream file(defaultKeyboardFile);
        std::stringstream text;
        text << file.rdbuf();
        // A missing, unreadable or empty file leaves a stream failed, and a file without a layout
        // gives no names. Each of these falls through to "us".
        if (file && text) {
            if (auto names = parseDefaultKeyboard(text.str())) return *names;
        }
    }
    return {"", "", "us", "", ""};
}

Expected<XkbKeymapPtr> compileKeymap(const KeyLayoutNames& names) {
    // The names are passed explicitly; the XKB_DEFAULT_* variables were read by the caller.
    const XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) return Expected<XkbKeymapPtr>::failure("cannot create an xkb context");
    // libxkbcommon logs to standard error by default; a failure is reported below instead.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    xkb_context_set_log_fn(context.get(), [](xkb_context*, xkb_log_level, const char*, va_list) {});
    // orNull turns an empty field into null, so libxkbcommon uses its own default for that field.
    const xkb_rule_names rmlvo{orNull(names.rules), orNull(names.model), orNull(names.layout),
                               orNull(names.variant), orNull(names.options)};
    XkbKeymapPtr keymap(
        xkb_keymap_new_from_names(context.get(), &rmlvo, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return Expected<XkbKeymapPtr>::failure("cannot compile the keyboard layout \"" +
                                               names.layout + "\" (variant \"" + names.variant +
                                               "\")");
    }
    return keymap;
}

}  // namespace vantari
