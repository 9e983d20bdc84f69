#include "ApplicationName.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kelvane::shell {

QString applicationName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace kelvane::shell
