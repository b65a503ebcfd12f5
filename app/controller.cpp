#include "controller.h"

#include "calculators.h"
#include "commands.h"
#include "configfile.h"
#include "devicesearcher.h"
#include "protocol.h"
#include "remotedevice.h"
#include "serialport.h"
#include "top.h"
#include "usbcom.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

const char* const SINGLE_INSTANCE_KEY = "W9_checkRun";

namespace
{

// Held from claimSingleInstance until the process ends.
std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The guard's lock file, in lockDir when given. Otherwise one per user, so that people
// sharing a machine each run a copy: in the user's runtime folder where the session has one,
// else in the temporary folder under a name that carries the user's id.
QString lockFilePath(const QString& lockDir)
{
    const QString key = QLatin1String(SINGLE_INSTANCE_KEY);
    const QString name = key + QStringLiteral(".lock");
    if (!lockDir.isEmpty())
        return lockDir + QLatin1Char('/') + name;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime + QLatin1Char('/') + name;
    }
#if defined(Q_OS_UNIX)
    return QDir::tempPath() + QLatin1Char('/') + key + QLatin1Char('-') + QString::number(::geteuid()) +
           QStringLiteral(".lock");
#else
    return QDir::tempPath() + QLatin1Char('/') + name; // the user's own folder there
#endif
}

} // namespace

CTOPVMQ6* createController()
{
    auto* top = new CTOPVMQ6;
    auto* remote = new CRemoteDevice;
    auto* protocol = new CProtocol;
    auto* serialPort = new CWinSerialPort;
    top->device = remote;
    top->protocol = protocol;
    top->serialPort = serialPort;
    top->searcher = new CDeviceSearcher;
    protocol->setSerialPort(serialPort);
    top->usb = new usb_com;
    protocol->setUsb(top->usb);
    remote->setProtocol(protocol);
    protocol->addListener(remote);
    remote->setDeviceId(1);
    top->replyArrived = 0;
    top->micParamsFlag = 0;
    g_graphPlot = GraphPlot();
    return top;
}

CTOPVMQ6* startController(const QString& lockDir)
{
    if (!claimSingleInstance(lockDir))
        return nullptr;
    return createController();
}

void shutdownLink(CTOPVMQ6* top)
{
    if (!top)
        return;
    if (auto* protocol = dynamic_cast<CProtocol*>(top->protocol))
        protocol->shutdown();
    if (top->usb && top->usb->isOpen())
        top->usb->close();
    if (top->serialPort && top->serialPort->isOpen())
        top->serialPort->close();
}

bool claimSingleInstance(const QString& lockDir)
{
    std::unique_ptr<QLockFile>& lock = instanceLock();
    if (lock && lock->isLocked())
        return true;
    lock = std::make_unique<QLockFile>(lockFilePath(lockDir));
    // A lock file whose process is gone is stale: tryLock takes it over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return true;
    lock.reset();
    return false;
}

void releaseSingleInstance()
{
    instanceLock().reset();
}

bool ensureConfigFile()
{
    const QString path = QDir::currentPath() + QLatin1Char('/') + configFileName();
    if (QFileInfo::exists(path))
        return false;
    QSettings settings(configFileName(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("CONNECTMOD/"), QStringLiteral("0"));
    settings.setValue(QStringLiteral("ExMax/"), QStringLiteral("0"));
    settings.sync();
    return settings.status() == QSettings::NoError;
}
