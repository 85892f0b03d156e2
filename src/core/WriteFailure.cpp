// Why a write failed, in the words a box tells the user.
#include "core/FileAccess.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace {

// The cause of the most recent failed write noted in this run. It starts as Other, and each
// NoteWriteFailure or NoteRecordFileHeld overwrites it, so it must be read before another write
// notes a different cause.
WriteFault& LastFault()
{
    static WriteFault fault = WriteFault::Other;
    return fault;
}

// The record file the last hold was about, and why it is held.
struct HeldFile {
    QString ShownName;
    RecordFileHold Why = RecordFileHold::NotPutBack;
};

// Kept beside the fault so that WriteFailureAdvice can name the held file and choose its message;
// it is set only together with the Held fault.
HeldFile& LastHeld()
{
    static HeldFile held;
    return held;
}

} // namespace

// Unknown codes, 0 among them, read as Other, so NoteWriteFailure(0) resets the noted cause.
// EDQUOT counts as a full disk only where the platform defines it.
WriteFault WriteFaultOf(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return WriteFault::DiskFull;
    case EACCES:
    case EPERM:
        return WriteFault::NoPermission;
    case EROFS:
        return WriteFault::ReadOnly;
    default:
        return WriteFault::Other;
    }
}

int NotWritableError(const QString& fullPath)
{
    // The nearest part of the path that is there tells which disk it is on.
    QFileInfo at(fullPath);
    // Climbs parent by parent until an existing path or the root, where path() equals filePath().
    // Example: with only /mnt/x present, /mnt/x/new/file.txt is judged by /mnt/x.
    while (!at.exists() && at.path() != at.filePath())
        at.setFile(at.path());
    // A read-only volume gives EROFS; anything else is taken as a permission error.
    return QStorageInfo(at.filePath()).isReadOnly() ? EROFS : EACCES;
}

void NoteWriteFailure(int error)
{
    LastFault() = WriteFaultOf(error);
}

void NoteRecordFileHeld(const QString& shownName, RecordFileHold why)
{
    // A held file replaces any errno cause, so the advice names the file rather than the disk.
    LastFault() = WriteFault::Held;
    LastHeld() = {shownName, why};
}

WriteFault LastWriteFault()
{
    return LastFault();
}

QString WriteFailureAdvice(WriteFault fault, const QString& thenWhat)
{
    QString advice;
    switch (fault) {
    case WriteFault::DiskFull:
        advice = QStringLiteral("The disk is full: make room on it");
        break;
    case WriteFault::NoPermission:
        advice = QStringLiteral("Writing in the program folder is not permitted: ask for permission to write in it");
        break;
    case WriteFault::ReadOnly:
        advice = QStringLiteral("The disk or folder is read-only: have it made writable");
        break;
    case WriteFault::Held:
        // Nothing the user does in this run frees the file, whatever was being tried.
        if (LastHeld().Why == RecordFileHold::PendingChange)
            return QStringLiteral("%1 is held by a change of several files that was cut short and is not settled: "
                                  "nothing is written to it until it is. Start the program again: it settles the "
                                  "change or offers to set it aside.")
                .arg(LastHeld().ShownName);
        if (LastHeld().Why == RecordFileHold::Unreadable)
            return QStringLiteral("%1 could not be read when the program started, and nothing is written to it in "
                                  "this run: check that the program may read it, then start the program again.")
                .arg(LastHeld().ShownName);
        // Any other hold, NotPutBack being the default reason, gets this message. None of the
        // three held messages gets thenWhat appended.
        return QStringLiteral("%1 could not be put back as it was, and nothing more is written to it in this run: "
                              "make room on the disk, then end the program and start it again.")
            .arg(LastHeld().ShownName);
    case WriteFault::Other:
        advice = QStringLiteral("Check that the program folder may be written to");
        break;
    }
    // Example: DiskFull with thenWhat "save again" gives "The disk is full: make room on it, then
    // save again."; an empty thenWhat ends the advice with a period.
    return advice + (thenWhat.isEmpty() ? QStringLiteral(".") : QStringLiteral(", then ") + thenWhat + QLatin1Char('.'));
}

// Uses the cause noted last, so it must be called before any later write notes another.
QString WriteFailureAdvice(const QString& thenWhat)
{
    return WriteFailureAdvice(LastWriteFault(), thenWhat);
}

QString UnreadableFileAdvice()
{
    return QStringLiteral("It could not be read, so it is not written over: check that the program may read it, "
                          "then start the program again.");
}
