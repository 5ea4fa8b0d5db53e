// MainQueue over the Qt event loop of the GUI thread.
#pragma once

#include <QObject>

#include "common/main_queue.h"

namespace vantari {

class QtMainQueue final : public MainQueue {
public:
    // Tasks run in `context`'s thread and are dropped once `context` is gone.
    explicit QtMainQueue(QObject* context) : context_(context) {}

    void post(std::function<void()> task) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> task) override;

private:
    QObject* context_;
};

}  // namespace vantari
