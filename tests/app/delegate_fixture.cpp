/*
 * Implements DelegateTest. SetUp makes a temporary folder holding a real settings file and
 * installs the keyboard and sound objects. makeDelegate builds Settings and an AppDelegate over
 * the fakes, and launch also finishes launching. The remaining helpers read the menu rows recorded
 * on the fake status bar.
 */
#include "delegate_fixture.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace vantari::testing {

void DelegateTest::SetUp() {
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string pattern = (std::filesystem::temp_directory_path() / "vantari-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    store = std::make_unique<SettingsFileStore>(directory + "/Vantari.conf");
    installedKeys.emplace(keys);
    installedSound.emplace(sound);
}

void DelegateTest::TearDown() {
    // Destroyed in reverse order of dependence: the delegate holds *settings, which holds *store.
    delegate.reset();
    settings.reset();
    store.reset();
    installedKeys.reset();
    installedSound.reset();
    std::filesystem::remove_all(directory);
}

AppDelegate& DelegateTest::makeDelegate() {
    // A fresh Settings reads whatever the test has written to the store before this call.
    settings = std::make_unique<Settings>(*store);
    auto fakeReader = std::make_unique<FakeCardReader>(log);
    // A raw pointer is kept before ownership moves into the delegate, so tests can still drive the
    // reader.
    reader = fakeReader.get();
    delegate = std::make_unique<AppDelegate>(desktop(statusBar), *settings, std::move(fakeReader),
                                             helpUrl);
    return *delegate;
}

AppDelegate& DelegateTest::launch() {
    makeDelegate();
    delegate->applicationDidFinishLaunching();
    // Clearing the log means tests see only events that happen after launch.
    log.clear();
    return *delegate;
}

std::vector<std::string> DelegateTest::menuTitles(const std::string& submenu) const {
    std::vector<std::string> titles;
    for (const auto& item : statusBar.item.items) {
        // Separators have no title, so they show as "---".
        if (item.parent == submenu) titles.push_back(item.separator ? "---" : item.title);
    }
    return titles;
}

const MenuItem& DelegateTest::row(const std::string& title) const {
    for (const auto& item : statusBar.item.items)
        if (!item.separator && item.title == title) return item;
    ADD_FAILURE() << "no menu row " << title;
    // After recording the failure, a static empty row is returned so callers still get a valid
    // reference.
    static const MenuItem none;
    return none;
}

std::vector<std::string> DelegateTest::checkedTitles() const {
    std::vector<std::string> titles;
    for (const auto& item : statusBar.item.items)
        if (item.parent.empty() && item.checked.value_or(false)) titles.push_back(item.title);
    return titles;
}

}  // namespace vantari::testing
