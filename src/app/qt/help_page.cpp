#include "app/qt/help_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace vantari {

std::string typingHelpUrl() {
    const QString page = QStringLiteral("typing-permission.html");
    const QDir binDir(QCoreApplication::applicationDirPath());
    const QStringList candidates = {
        // Installed: <prefix>/bin/vantari beside <prefix>/share/doc/...
        binDir.filePath(QStringLiteral("../" VANTARI_INSTALL_DOCDIR "/") + page),
        binDir.filePath(QStringLiteral("../" VANTARI_INSTALL_DATADIR "/vantari/") + page),
        QStringLiteral(VANTARI_INSTALL_FULL_DOCDIR "/") + page,
        // Run from a build tree.
        QStringLiteral(VANTARI_SOURCE_DIR "/docs/") + page,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath())
                .toString()
                .toStdString();
    }
    return QUrl::fromLocalFile(candidates.front()).toString().toStdString();
}

}  // namespace vantari
