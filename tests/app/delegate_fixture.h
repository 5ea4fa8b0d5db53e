// An AppDelegate wired to recording fakes, a drainable main queue and a real settings file in
// a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "common/task_queue.h"
#include "output/keyboard.h"
#include "output/sound.h"
#include "settings/settings.h"
#include "settings/settings_file_store.h"
#include "support/app/desktop_fakes.h"

namespace vantari {
// Readable failures: a row as its id, title and state rather than its bytes.
inline void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << "{" << item.id << " \"" << item.title << "\"";
    if (item.enabled) *out << (*item.enabled ? " enabled" : " disabled");
    if (item.checked) *out << (*item.checked ? " on" : " off");
    if (!item.radioGroup.empty()) *out << " radio:" << item.radioGroup;
    *out << "}";
}
}  // namespace vantari

namespace vantari::testing {

inline constexpr char kHelpUrl[] = "file:///usr/share/doc/vantari/typing-permission.html";

class DelegateTest : public ::testing::Test, protected FakeDesktopServices {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the delegate (over a settings file prepared by the test, if any).
    AppDelegate& makeDelegate();
    // Creates the delegate, finishes launching and forgets the launch's events.
    AppDelegate& launch();

    // The rows of the menu, or of the submenu opened by the row with id `submenu`.
    std::vector<std::string> menuTitles(const std::string& submenu = "") const;
    const MenuItem& row(const std::string& title) const;
    // Title of the checked row of each choice group of the menu (not its submenus), in order.
    std::vector<std::string> checkedTitles() const;

    std::string directory;
    std::string helpUrl = kHelpUrl;  // empty: the page is not installed
    std::unique_ptr<SettingsFileStore> store;
    std::unique_ptr<Settings> settings;

    FakeStatusBar statusBar{log};
    FakeCardReader* reader = nullptr;
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace vantari::testing
