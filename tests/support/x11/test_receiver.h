// A focused window of our own that reports what it is typed: the program
// vantari-test-receiver, run on a display, and this client that reads its reports.
//
// Line protocol (the program's standard output, UTF-8, one line per event, flushed each time,
// fields separated by one TAB):
//   ready<TAB><window id>               the window is mapped and has the input focus
//   press<TAB><keysym name><TAB><text>  a key press; text is what it types, empty for
//                                       control keys such as Return and Tab
//   release<TAB><keysym name><TAB><text>
//   marker<TAB><number>                 a ClientMessage sent by sync(), in event order
// The keysym name is XKeysymToString's ("1", "Return", "eacute", "U1F600"), "NoSymbol", or hex.
// The window re-takes the focus whenever it loses it (unless started with keepFocus false, the
// program's --no-refocus) and lives until it is killed.
//
//     auto receiver = TestReceiver::start(xvfb->display(), whyNot);
//     Keyboard::type("123", Terminator::enter);
//     EXPECT_TRUE(receiver->sync());
//     EXPECT_EQ(receiver->text(), "123");
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace vantari::testing {

struct KeyReport {
    bool press = false;
    std::string keysym;
    std::string text;
};

class TestReceiver {
public:
    // Starts the receiver on `display` and waits until it holds the focus. With `keepFocus`
    // false it does not take the focus back from a window that takes it (an alert).
    static std::unique_ptr<TestReceiver> start(const std::string& display, std::string& whyNot,
                                               bool keepFocus = true);
    // Starts a receiver program of another kind (a Wayland one) that speaks the same lines and
    // waits until it reports ready. Without an X display, sync() waits for a quiet spell.
    static std::unique_ptr<TestReceiver> startProgram(const std::vector<std::string>& argv,
                                                      const SpawnOptions& options,
                                                      std::string& whyNot);
    ~TestReceiver();
    TestReceiver(const TestReceiver&) = delete;
    TestReceiver& operator=(const TestReceiver&) = delete;

    // Waits until the receiver has reported every event the X server delivered to it before
    // this call (a marker sent now comes back after them). False on timeout. Without an X
    // display: until nothing has come for a quarter of a second.
    bool sync(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Waits until text() is at least as long as `expected` and returns whether it is equal.
    bool waitForText(const std::string& expected,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Waits until `count` presses of `keysym` have been reported in all; false on timeout.
    // Returns as soon as the line is read (timing measurements rely on that).
    bool waitForPresses(const std::string& keysym, std::size_t count,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::string text() const;  // the texts of all presses so far, joined
    const std::vector<KeyReport>& keys() const { return keys_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear();  // forgets what was reported so far

private:
    struct DisplayCloser {
        void operator()(void* display) const;
    };
    TestReceiver() = default;
    // Runs the program and waits for its ready line.
    bool launch(const std::vector<std::string>& argv, SpawnOptions options, std::string& whyNot);
    // Reads what has arrived, waiting up to `wait`; false once the program has gone.
    bool readSome(std::chrono::milliseconds wait);
    void parse(const std::string& line);

    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<void, DisplayCloser> display_;  // our own connection, to send markers
    unsigned long window_ = 0;
    bool ready_ = false;
    std::string pending_;
    std::vector<std::string> lines_;
    std::vector<KeyReport> keys_;
    long nextMarker_ = 1;
    long lastMarker_ = 0;
};

}  // namespace vantari::testing
