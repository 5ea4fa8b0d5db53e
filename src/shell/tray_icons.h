// The tray's images, each drawn once per process and then reused: a status report or a scan
// must not draw (or hand a panel) a new image when the state has not changed.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

namespace vantari {

class TrayIcons {
public:
    // The symbol `name` ("wave.3.right", ...): the icon theme's "vantari-<name>" when the
    // theme has it (a StatusNotifierItem panel then draws it at its own size), else our copy
    // compiled into the program, drawn at the sizes trays ask for. Null when neither exists.
    const QIcon& symbol(const QString& name);

    // `title` drawn as text, for when no symbol can be shown.
    const QIcon& title(const QString& title);

    // How many images were drawn so far (each state once).
    int drawn() const { return drawn_; }

private:
    QHash<QString, QIcon> symbols_;
    QHash<QString, QIcon> titles_;
    int drawn_ = 0;
};

// The application's icon: the theme's "vantari", else the compiled-in copy.
QIcon applicationIcon();

}  // namespace vantari
