#include "OutputSettings.h"

#include <QSettings>

#include "ApplicationName.h"

namespace kelvane::shell {

namespace {

const QString kSymbolLibrary = QStringLiteral("output/symbolLibrary");

// Named after the program's file, so that a test program keeps settings of its own.
QSettings settings()
{
    return QSettings(QStringLiteral("kelvane"), applicationName());
}

}  // namespace

bool symbolLibraryWanted()
{
    return settings().value(kSymbolLibrary, false).toBool();
}

void setSymbolLibraryWanted(bool wanted)
{
    settings().setValue(kSymbolLibrary, wanted);
}

void forgetOutputSettings()
{
    settings().clear();
}

}  // namespace kelvane::shell
