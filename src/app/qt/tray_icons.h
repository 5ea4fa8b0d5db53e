// The tray's images: our monochrome symbols from the resources, or a drawn text title.
#pragma once

#include <QIcon>
#include <QString>

namespace vantari {

// The symbol "wave.3.right" or "wave.3.right.slash" rendered at the sizes trays ask for;
// a null icon when there is no such symbol or it cannot be drawn.
QIcon symbolIcon(const QString& name);

// `title` drawn as a light text with a dark outline, for when no symbol can be shown.
QIcon titleIcon(const QString& title);

}  // namespace vantari
