// The running instance on the session bus, so that a second start (from the applications
// menu, say) can bring up the first one's menu instead of only writing to stderr. This is
// independent of the single-instance lock, which alone decides who may type.
#pragma once

#include <QDBusVirtualObject>

#include <functional>

namespace vantari {

inline constexpr char kInstanceService[] = "org.vantari.Vantari";
inline constexpr char kInstancePath[] = "/org/vantari/Vantari";
inline constexpr char kInstanceInterface[] = "org.vantari.Vantari";
inline constexpr char kShowMenuMethod[] = "ShowMenu";

// Owns org.vantari.Vantari while it lives and runs `showMenu` for each ShowMenu call.
class InstanceService final : public QDBusVirtualObject {
public:
    explicit InstanceService(std::function<void()> showMenu);
    ~InstanceService() override;

    // False when there is no session bus or the name is taken (then nothing is exported).
    bool registered() const { return registered_; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    std::function<void()> showMenu_;
    bool registered_ = false;
};

// From a second start: asks the running instance to show its menu. True when it answered.
// Needs a QCoreApplication.
bool askRunningInstanceToShowMenu();

}  // namespace vantari
