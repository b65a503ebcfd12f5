#include "formdelaycompress.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
const QString CONFIG_NAME = QStringLiteral("W9Config.ini");
const QString EXMAX_KEY = QStringLiteral("ExMax/");

bool configExists()
{
    return QFileInfo::exists(QDir::currentPath() + QLatin1Char('/') + CONFIG_NAME);
}
} // namespace

Formdelaycompress::Formdelaycompress(QWidget* parent) : CDevicePage(parent)
{
    exMax = readExMax();
}

void Formdelaycompress::setExpansionMax(int n)
{
    exMax = n;
    writeExMax(n);
}

int Formdelaycompress::readExMax()
{
    if (!configExists())
        return 0;
    QSettings settings(CONFIG_NAME, QSettings::IniFormat);
    bool ok = false;
    const int n = settings.value(EXMAX_KEY).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Formdelaycompress::writeExMax(int n)
{
    if (!configExists())
        return;
    QSettings settings(CONFIG_NAME, QSettings::IniFormat);
    settings.setValue(EXMAX_KEY, n);
}
