// Says "this item is a menu" for the StatusNotifierItem Qt exports for our tray icon. Qt always
// answers ItemIsMenu with false, so a panel that honours it (KDE Plasma) sends a left click to
// Activate, and the menu we open for it then has no anchor: on Wayland it comes up as a window
// of its own in the middle of the screen. With ItemIsMenu true the panel opens the menu it reads
// over dbusmenu, at the icon, on either button, as other panels already do.
//
// It takes Qt's place for the interface on the exported object (QtDBus keeps the last adaptor of
// an interface) and hands every other property, signal and call on to Qt's own adaptor.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace vantari {

// Qt's value of an image list (a(iiay)) or tool tip ((sa(iiay)ss)) property, written to the bus
// as Qt writes it.
struct ForwardedImages {
    QVariant value;
};
struct ForwardedToolTip {
    QVariant value;
};

class StatusNotifierMenuItem final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(vantari::ForwardedImages IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ overlayIconName)
    Q_PROPERTY(vantari::ForwardedImages OverlayIconPixmap READ overlayIconPixmap)
    Q_PROPERTY(QString AttentionIconName READ attentionIconName)
    Q_PROPERTY(vantari::ForwardedImages AttentionIconPixmap READ attentionIconPixmap)
    Q_PROPERTY(QString AttentionMovieName READ attentionMovieName)
    Q_PROPERTY(vantari::ForwardedToolTip ToolTip READ toolTip)

public:
    // Takes over the item of the tray icon shown last; false when Qt exports none (an XEmbed
    // tray, or a Qt that exports it elsewhere), and the item stays as Qt made it.
    static bool takeOver();

    QString category() const { return forwarded("Category").toString(); }
    QString id() const { return forwarded("Id").toString(); }
    QString title() const { return forwarded("Title").toString(); }
    QString status() const { return forwarded("Status").toString(); }
    int windowId() const { return forwarded("WindowId").toInt(); }
    QString iconThemePath() const { return forwarded("IconThemePath").toString(); }
    QDBusObjectPath menu() const { return forwarded("Menu").value<QDBusObjectPath>(); }
    bool itemIsMenu() const { return true; }
    QString iconName() const { return forwarded("IconName").toString(); }
    ForwardedImages iconPixmap() const { return {forwarded("IconPixmap")}; }
    QString overlayIconName() const { return forwarded("OverlayIconName").toString(); }
    ForwardedImages overlayIconPixmap() const { return {forwarded("OverlayIconPixmap")}; }
    QString attentionIconName() const { return forwarded("AttentionIconName").toString(); }
    ForwardedImages attentionIconPixmap() const { return {forwarded("AttentionIconPixmap")}; }
    QString attentionMovieName() const { return forwarded("AttentionMovieName").toString(); }
    ForwardedToolTip toolTip() const { return {forwarded("ToolTip")}; }

public Q_SLOTS:
    void Activate(int x, int y);
    void ContextMenu(int x, int y);
    void SecondaryActivate(int x, int y);
    void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewMenu();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierMenuItem(QObject* item, QDBusAbstractAdaptor* qtAdaptor);
    QVariant forwarded(const char* property) const;

    QPointer<QDBusAbstractAdaptor> qt_;
};

}  // namespace vantari

Q_DECLARE_METATYPE(vantari::ForwardedImages)
Q_DECLARE_METATYPE(vantari::ForwardedToolTip)
