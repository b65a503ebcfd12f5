#include "safesave.h"

#include <QtGlobal>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

SafeSave::SafeSave(const QString& path) : path(path), file(path) {}

SafeSave::~SafeSave()
{
    cancel();
}

bool SafeSave::open()
{
    // Unbuffered: each write reaches the system at once, so that its failure, with the
    // system's reason, is seen by that write and not lost in a later flush.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    fail(file.errorString());
    return false;
}

bool SafeSave::write(const QByteArray& bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool SafeSave::write(const char* data, qint64 size)
{
    if (failed || !file.isOpen()) {
        if (!failed)
            fail(QStringLiteral("the file is not open"));
        return false;
    }
    // A write the system took only in part is continued: the next one either goes on or
    // fails with the system's reason (a full disk takes what fits first).
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            fail(file.errorString());
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool SafeSave::commit()
{
    if (failed || !file.isOpen()) {
        if (!failed)
            fail(QStringLiteral("the file is not open"));
        cancel();
        return false;
    }
    // QSaveFile does not notice a failure of bytes still buffered when it closes the
    // temporary file, and it ignores a failed sync: both are checked here first.
    if (!file.flush()) {
        fail(file.errorString());
        cancel();
        return false;
    }
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0) {
        int result;
        do {
            result = ::fsync(fd);
        } while (result != 0 && errno == EINTR);
        // A file system without sync support (EINVAL) has nothing more to write.
        if (result != 0 && errno != EINVAL) {
            fail(qt_error_string(errno));
            cancel();
            return false;
        }
    }
#endif
    if (file.commit())
        return true;
    fail(file.errorString());
    return false;
}

void SafeSave::cancel()
{
    if (!file.isOpen())
        return;
    file.cancelWriting();
    file.commit(); // after cancelWriting() this only removes the temporary file
}

void SafeSave::fail(const QString& reason)
{
    if (failed)
        return; // the first failure is the reason the user needs
    failed = true;
    error = reason;
}

bool saveFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    SafeSave file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
