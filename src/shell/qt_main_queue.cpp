/*
 * Runs tasks on the context object's thread through its Qt event loop, either queued at once or
 * after a single-shot timer.
 */
#include "shell/qt_main_queue.h"

#include <QMetaObject>
#include <QTimer>

#include <utility>

namespace vantari {

void QtMainQueue::post(std::function<void()> task) {
    QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection);
}

void QtMainQueue::postAfter(std::chrono::milliseconds delay, std::function<void()> task) {
    QTimer::singleShot(delay, context_, std::move(task));
}

}  // namespace vantari
