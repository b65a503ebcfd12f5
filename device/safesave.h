#pragma once
// Saving a user's file so that an existing file is only ever replaced by a complete new one.
//
// The bytes go to a temporary file beside the target. Every write, the flush of the write
// buffer and the system's sync to disk are checked; only when all of them succeeded is the
// temporary renamed over the target. On any failure the temporary is removed, the target
// stays byte for byte as it was, and errorString() gives the system's reason (for example
// "No space left on device").
//
// Typical use, when the file is chosen before its content exists:
//
//   SafeSave file(path);
//   if (!file.open()) { tell the user file.errorString(); return; }
//   ... build the content ...
//   file.write(bytes);
//   if (!file.commit()) { tell the user file.errorString(); }
//
// A SafeSave destroyed without a commit drops what was written.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

class SafeSave
{
public:
    explicit SafeSave(const QString& path);
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Creates the temporary file. False, with the reason, when it cannot be created.
    bool open();
    // Appends bytes. False when the write failed or an earlier one did; the failure is
    // kept, so that commit() refuses to replace the target.
    bool write(const QByteArray& bytes);
    bool write(const char* data, qint64 size);
    // Flushes and syncs what was written and puts it in place of the target. False, with
    // the reason, when anything failed since open(); the target is then untouched.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    QString fileName() const { return path; }
    QString errorString() const { return error; }

private:
    void fail(const QString& reason);

    QString path;
    QSaveFile file;
    QString error;
    bool failed = false;
};

// Writes bytes to path through a SafeSave in one go. On failure returns false with the
// system's reason in *error (when error is given); an existing file stays as it was.
bool saveFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);
