// The running instance on the session bus, so that a second start (from the applications
// menu, say) can point the user at the first one's icon instead of only writing to stderr.
// This is independent of the single-instance lock, which alone decides who may type.
#pragma once

#include <QDBusVirtualObject>
#include <QStringList>

#include <functional>

#include "common/instance_bus.h"

namespace vantari {

// Owns org.vantari.Vantari while it lives, runs `present` for each Present call and answers
// Status with what `status` gives.
class InstanceService final : public QDBusVirtualObject {
public:
    InstanceService(std::function<void()> present, std::function<QStringList()> status);
    ~InstanceService() override;

    // False when there is no session bus or the name is taken (then nothing is exported).
    bool registered() const { return registered_; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    std::function<void()> present_;
    std::function<QStringList()> status_;
    bool registered_ = false;
};

// From a second start: asks the running instance to say where it is. True when it answered.
// Needs a QCoreApplication.
bool askRunningInstanceToPresent();

}  // namespace vantari
