#include "app/qt/help_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "output/typing_permission_help.h"

namespace vantari {

std::string typingHelpUrl() {
    // An installed tree that was moved elsewhere keeps the page beside the binary's prefix.
    const QString besideBinary =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../" VANTARI_INSTALL_DATADIR
                                     "/doc/vantari/typing-permission.html"));
    const QFileInfo moved(besideBinary);
    const QString path = moved.isFile() ? moved.canonicalFilePath()
                                        : QString::fromStdString(typingPermissionHelpPath());
    return QUrl::fromLocalFile(path).toString().toStdString();
}

}  // namespace vantari
