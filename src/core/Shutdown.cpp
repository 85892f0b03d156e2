#include "core/Shutdown.h"

#include "core/FileAccess.h"
#include "core/FileChange.h"
#include "core/RecordFile.h"
#include "core/SharedState.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

void DefaultEndAction()
{
    QCoreApplication::exit(0);
}

void (*&EndAction())()
{
    static void (*action)() = &DefaultEndAction;
    return action;
}

bool& EndedFlag()
{
    static bool ended = false;
    return ended;
}

} // namespace

SingleInstanceLock& ProgramLock()
{
    static SingleInstanceLock lock;
    return lock;
}

QStringList BackupFileNames()
{
    return {QStringLiteral("CompanyLogo"), QStringLiteral("CustomerData"), QStringLiteral("AuxHeadings"),
            QStringLiteral("LogoSettings"), QStringLiteral("Phone"), QStringLiteral("MyBusinessData"),
            QStringLiteral("PrintColors"), QStringLiteral("SoldItems"), QStringLiteral("MyWebSite"),
            QStringLiteral("TaxRecords"), QStringLiteral("SpeedNumbers")};
}

void BackupSharedFiles()
{
    Shared().BackupPath = ProgramFolder() + QStringLiteral("/Backup/");
    BackupFileList();
}

namespace {

// The shared files kept in fixed-length records, with their record length.
int RecordLengthOf(const QString& name)
{
    return name == QLatin1String("CustomerData") ? 328 : 0;
}

// Empty, or cut in the middle of a record: something went wrong with the file since its last
// backup, and the backup is the copy worth keeping.
bool LooksDamaged(const QString& name, qint64 size)
{
    const int recordLength = RecordLengthOf(name);
    return size == 0 || (recordLength > 0 && size % recordLength != 0);
}

// Whether two files under the program folder hold the same bytes (false when either cannot be read).
bool SameBytes(const QString& path, const QString& otherPath)
{
    QByteArray bytes;
    QByteArray otherBytes;
    return ReadWholeFile(path, bytes) && ReadWholeFile(otherPath, otherBytes) && bytes == otherBytes;
}

} // namespace

void BackupFileList()
{
    QStringList kept;
    // Copies that could not be written: one that differs from its file still holds an earlier
    // exit's; a missing one was never made. One that already holds its file's bytes is up to date.
    QStringList stale;
    QStringList missing;
    WriteFault cause = WriteFault::Other;
    // A file a change of several files cut short still names may be of another age than the
    // files changed with it: its backup copy stays as it is until the change is settled.
    const QStringList held = FilesHeldByPendingChanges();
    QStringList heldBack;
    NoteWriteFailure(0);
    for (const QString& name : BackupFileNames()) {
        const QString file = QLatin1Char('/') + name + QStringLiteral(".txt");
        const QFileInfo info(AppPath(file));
        if (!info.isFile())
            continue;
        if (held.contains(file, Qt::CaseInsensitive)) {
            heldBack.append(file.mid(1));
            continue;
        }
        const QFileInfo backup(AppPath(BackupPathOf(file)));
        if (LooksDamaged(name, info.size()) && backup.isFile() && backup.size() > 0) {
            kept.append(file.mid(1));
            continue;
        }
        // The copy replaces the old backup only once it is complete; a failure leaves the old one.
        if (CopyAppFile(file, BackupPathOf(file)))
            continue;
        const WriteFault fault = LastWriteFault();
        if (!QFileInfo(AppPath(BackupPathOf(file))).isFile()) {
            missing.append(BackupPathOf(file).mid(1));
        } else if (!SameBytes(file, BackupPathOf(file))) {
            stale.append(BackupPathOf(file).mid(1));
        } else {
            continue;
        }
        if (stale.size() + missing.size() == 1)
            cause = fault;
    }
    if (!kept.isEmpty())
        MsgBox(QStringLiteral("These files look damaged (empty or cut short), so their backup copies were kept:\n")
                   + kept.join(QLatin1Char('\n')),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Backup"));
    QStringList lines;
    if (!stale.isEmpty())
        lines << QStringLiteral("These backup copies could not be brought up to date and still hold the files of an "
                                "earlier exit:\n")
                     + stale.join(QLatin1Char('\n'));
    if (!missing.isEmpty())
        lines << QStringLiteral("These backup copies could not be made:\n") + missing.join(QLatin1Char('\n'));
    if (!lines.isEmpty())
        lines << WriteFailureAdvice(cause);
    if (!heldBack.isEmpty())
        lines << QStringLiteral("Not backed up until a change that was cut short is settled: ")
                     + heldBack.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!lines.isEmpty())
        MsgBox(lines.join(QLatin1Char('\n')), MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Backup"));
}

void EndProgram()
{
    if (EndedFlag())
        return;
    EndedFlag() = true;
    CutBackHeldRecordFiles();
    BackupSharedFiles();
    ScreenRegistry::Instance().UnloadAll();
    ProgramLock().Release();
    EndAction()();
}

void SetProgramEndAction(void (*action)())
{
    EndAction() = action ? action : &DefaultEndAction;
}

bool ProgramEnded()
{
    return EndedFlag();
}

void ResetShutdownState()
{
    EndedFlag() = false;
    ProgramLock().Release();
}
