/*
 * Runs a receiver program and reads its line protocol from a pipe. launch spawns it and reads
 * lines until "ready". readSome collects bytes, cuts complete lines and hands each to parse, which
 * records the window id, markers and key events. sync makes sure every event sent before it has
 * been reported. On X it sends a numbered ClientMessage that the receiver echoes back. Without a
 * display it waits until the pipe goes quiet. text, waitForText and waitForPresses read the
 * recorded key events.
 */
#include "test_receiver.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#ifndef VANTARI_TEST_RECEIVER_PATH
#error "VANTARI_TEST_RECEIVER_PATH must name the vantari-test-receiver program"
#endif

namespace vantari::testing {
namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        // An npos length takes the rest of the line, and a trailing tab yields an empty last
        // field. "press\tReturn\t" gives {"press", "Return", ""}, so a key that produces no text
        // still has three fields.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

Display* asDisplay(void* display) {
    return static_cast<Display*>(display);
}

}  // namespace

void TestReceiver::DisplayCloser::operator()(void* display) const {
    XCloseDisplay(asDisplay(display));
}

std::unique_ptr<TestReceiver> TestReceiver::start(const std::string& display, std::string& whyNot,
                                                  bool keepFocus) {
    std::unique_ptr<TestReceiver> receiver(new TestReceiver);
    // This connection is used only by sync to send markers.
    receiver->display_.reset(XOpenDisplay(display.c_str()));
    if (!receiver->display_) {
        whyNot = "cannot open display " + display;
        return nullptr;
    }
    SpawnOptions options;
    options.environment = {{"DISPLAY", display}};
    std::vector<std::string> argv{VANTARI_TEST_RECEIVER_PATH};
    if (!keepFocus) argv.emplace_back("--no-refocus");
    if (!receiver->launch(argv, options, whyNot)) return nullptr;
    return receiver;
}

std::unique_ptr<TestReceiver> TestReceiver::startProgram(const std::vector<std::string>& argv,
                                                         const SpawnOptions& options,
                                                         std::string& whyNot) {
    std::unique_ptr<TestReceiver> receiver(new TestReceiver);
    // Without display_, sync falls back to waiting for a quiet pipe.
    if (!receiver->launch(argv, options, whyNot)) return nullptr;
    return receiver;
}

bool TestReceiver::launch(const std::vector<std::string>& argv, SpawnOptions options,
                          std::string& whyNot) {
    // Capture is forced because the protocol arrives on the child's stdout.
    options.captureStdout = true;
    process_ = ChildProcess::spawn(argv, options, whyNot);
    if (!process_) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // readSome returning false means the child has exited or its pipe closed, so waiting longer is
    // pointless.
    while (!ready_ && std::chrono::steady_clock::now() < deadline) {
        if (!readSome(std::chrono::milliseconds(50))) break;
    }
    if (!ready_) {
        whyNot = argv.back() + " did not report that it has the focus";
        return false;
    }
    // Drops the ready line so that lines_ and keys_ hold only what comes after it.
    clear();
    return true;
}

TestReceiver::~TestReceiver() = default;

bool TestReceiver::readSome(std::chrono::milliseconds wait) {
    pollfd waiting{process_->stdoutFd(), POLLIN, 0};
    // A timeout with the child still running counts as success, so callers keep waiting.
    if (poll(&waiting, 1, static_cast<int>(wait.count())) <= 0) return !process_->hasExited();
    char buffer[4096];
    const ssize_t got = read(process_->stdoutFd(), buffer, sizeof buffer);
    if (got <= 0) return false;
    // A partial last line stays in pending_ until its newline arrives.
    pending_.append(buffer, static_cast<std::size_t>(got));
    for (auto newline = pending_.find('\n'); newline != std::string::npos;
         newline = pending_.find('\n')) {
        parse(pending_.substr(0, newline));
        pending_.erase(0, newline + 1);
    }
    return true;
}

void TestReceiver::parse(const std::string& line) {
    const auto fields = splitTabs(line);
    // splitTabs always returns at least one field, so fields[0] exists. Unknown lines are still
    // kept in lines_.
    if (fields[0] == "ready" && fields.size() == 2) {
        window_ = std::strtoul(fields[1].c_str(), nullptr, 10);
        ready_ = true;
    } else if (fields[0] == "marker" && fields.size() == 2) {
        lastMarker_ = std::strtol(fields[1].c_str(), nullptr, 10);
        return;  // markers are bookkeeping, not reports
    } else if ((fields[0] == "press" || fields[0] == "release") && fields.size() == 3) {
        keys_.push_back({fields[0] == "press", fields[1], fields[2]});
    }
    lines_.push_back(line);
}

bool TestReceiver::sync(std::chrono::milliseconds timeout) {
    if (!display_) {
        // No markers without X: what the compositor sent has arrived once the pipe goes quiet.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // pending_ is counted too, so a partial line counts as activity. A 250 ms read that
            // adds nothing ends the wait.
            const auto before = lines_.size() + pending_.size();
            if (!readSome(std::chrono::milliseconds(250))) return false;
            if (lines_.size() + pending_.size() == before) return true;
        }
        return false;
    }
    // Each call waits for its own, larger number, so an echo from an earlier sync cannot satisfy
    // it.
    const long marker = nextMarker_++;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(asDisplay(display_.get()), "VANTARI_MARKER", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = marker;
    // The receiver handles its events in order, so once this marker comes back, key events queued
    // before it have already been reported.
    XSendEvent(asDisplay(display_.get()), window_, False, NoEventMask, &event);
    XSync(asDisplay(display_.get()), False);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (lastMarker_ < marker && std::chrono::steady_clock::now() < deadline) {
        if (!readSome(std::chrono::milliseconds(20))) return false;
    }
    return lastMarker_ >= marker;
}

bool TestReceiver::waitForText(const std::string& expected, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Waits until enough bytes have arrived, then compares exactly; extra or wrong characters make
    // it false.
    while (text().size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
        if (!readSome(std::chrono::milliseconds(20))) break;
    }
    return text() == expected;
}

bool TestReceiver::waitForPresses(const std::string& keysym, std::size_t count,
                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto pressed = [&] {
        std::size_t seen = 0;
        // Counts every press since the last clear, not only new ones.
        for (const auto& key : keys_)
            if (key.press && key.keysym == keysym) ++seen;
        return seen >= count;
    };
    while (!pressed()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!readSome(std::chrono::milliseconds(5))) return false;
    }
    return true;
}

std::string TestReceiver::text() const {
    std::string joined;
    for (const auto& key : keys_) {
        // Releases add nothing, and neither do control keys, whose text is empty.
        if (key.press) joined += key.text;
    }
    return joined;
}

void TestReceiver::clear() {
    // pending_ is kept, so a partial line is not lost.
    lines_.clear();
    keys_.clear();
}

}  // namespace vantari::testing
