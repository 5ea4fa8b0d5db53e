#include "shell/status_notifier_menu_item.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QList>
#include <QMetaClassInfo>
#include <QMetaObject>

namespace vantari {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
constexpr const char* kInterface = "org.kde.StatusNotifierItem";

// One image as the item's properties carry it: width, height, ARGB32 bytes in network order.
struct Image {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

QDBusArgument& operator<<(QDBusArgument& arg, const Image& image) {
    arg.beginStructure();
    arg << image.width << image.height << image.bytes;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, Image& image) {
    arg.beginStructure();
    arg >> image.width >> image.height >> image.bytes;
    arg.endStructure();
    return arg;
}

// Qt's value is written with Qt's own operator; without one (never on the bus, only when QtDBus
// works out the signature) an empty value of the same signature stands in.
bool writeQtValue(QDBusArgument& arg, const QVariant& value) {
    return value.isValid() && QDBusMetaType::marshall(arg, value.metaType(), value.constData());
}

void writeImages(QDBusArgument& arg, const void* data) {
    const auto& images = *static_cast<const ForwardedImages*>(data);
    if (!writeQtValue(arg, images.value)) arg << QList<Image>();
}

void writeToolTip(QDBusArgument& arg, const void* data) {
    const auto& toolTip = *static_cast<const ForwardedToolTip*>(data);
    if (writeQtValue(arg, toolTip.value)) return;
    arg.beginStructure();
    arg << QString() << QList<Image>() << QString() << QString();
    arg.endStructure();
}

// These properties are only ever read from us.
void readNothing(const QDBusArgument&, void*) {}

void registerForwardedTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<Image>();
        qDBusRegisterMetaType<QList<Image>>();
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<ForwardedImages>(),
                                                 writeImages, readNothing);
        QDBusMetaType::registerMarshallOperators(QMetaType::fromType<ForwardedToolTip>(),
                                                 writeToolTip, readNothing);
        return true;
    }();
    (void)registered;
}

bool implementsItem(const QObject& adaptor) {
    const QMetaObject* meta = adaptor.metaObject();
    const int info = meta->indexOfClassInfo("D-Bus Interface");
    return info >= 0 && qstrcmp(meta->classInfo(info).value(), kInterface) == 0;
}

// The object Qt exports for the tray icon shown last. Qt gives each tray icon a bus connection
// of its own, named after the bus name it takes: "org.kde.StatusNotifierItem-<pid>-<n>", where
// n counts the icons the process made; an icon that is gone leaves no object behind.
QObject* exportedItem() {
    const QString prefix =
        QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
    QObject* newest = nullptr;
    int absentInARow = 0;
    for (int n = 1; absentInARow < 16; ++n) {
        const QDBusConnection connection(prefix + QString::number(n));
        if (!connection.isConnected()) {
            ++absentInARow;
            continue;
        }
        absentInARow = 0;
        if (QObject* item = connection.objectRegisteredAt(kItemPath)) newest = item;
    }
    return newest;
}

}  // namespace

bool StatusNotifierMenuItem::takeOver() {
    QObject* item = exportedItem();
    if (!item) return false;
    QDBusAbstractAdaptor* qtAdaptor = nullptr;
    for (QObject* child : item->children()) {
        auto* adaptor = qobject_cast<QDBusAbstractAdaptor*>(child);
        if (!adaptor || !implementsItem(*adaptor)) continue;
        if (qobject_cast<StatusNotifierMenuItem*>(adaptor)) return true;
        qtAdaptor = adaptor;
    }
    if (!qtAdaptor) return false;
    registerForwardedTypes();
    // Owned by the exported object, as QtDBus wants its adaptors.
    new StatusNotifierMenuItem(item, qtAdaptor);
    return true;
}

StatusNotifierMenuItem::StatusNotifierMenuItem(QObject* item, QDBusAbstractAdaptor* qtAdaptor)
    : QDBusAbstractAdaptor(item), qt_(qtAdaptor) {
    // Qt's adaptor still hears its tray icon; what it announces goes out through us.
    for (const char* signal : {SIGNAL(NewTitle()), SIGNAL(NewIcon()), SIGNAL(NewAttentionIcon()),
                               SIGNAL(NewOverlayIcon()), SIGNAL(NewMenu()), SIGNAL(NewToolTip()),
                               SIGNAL(NewStatus(QString))}) {
        if (qtAdaptor->metaObject()->indexOfSignal(
                QMetaObject::normalizedSignature(signal + 1).constData()) >= 0)
            connect(qtAdaptor, signal, this, signal);
    }
}

QVariant StatusNotifierMenuItem::forwarded(const char* property) const {
    return qt_ ? qt_->property(property) : QVariant();
}

void StatusNotifierMenuItem::Activate(int x, int y) {
    if (qt_) QMetaObject::invokeMethod(qt_, "Activate", Q_ARG(int, x), Q_ARG(int, y));
}

void StatusNotifierMenuItem::ContextMenu(int x, int y) {
    if (qt_) QMetaObject::invokeMethod(qt_, "ContextMenu", Q_ARG(int, x), Q_ARG(int, y));
}

void StatusNotifierMenuItem::SecondaryActivate(int x, int y) {
    if (qt_) QMetaObject::invokeMethod(qt_, "SecondaryActivate", Q_ARG(int, x), Q_ARG(int, y));
}

void StatusNotifierMenuItem::Scroll(int delta, const QString& orientation) {
    if (qt_)
        QMetaObject::invokeMethod(qt_, "Scroll", Q_ARG(int, delta), Q_ARG(QString, orientation));
}

}  // namespace vantari
