// The customer delete: the three files lose the same record together, and a delete cut short by
// a kill or a power cut is finished or undone at the next try.
#include "accounts/CustomerRecords.h"

#include "core/FileAccess.h"
#include "core/FileChange.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QList>

#include <optional>

namespace {

// A delete writes each file without the record to its scratch file and keeps a copy of the old
// file aside, as one change of several files (core/FileChange.h).
struct DeleteFiles {
    QString path;
    int length;
    QString scratch;
    QString aside;
};

const DeleteFiles DeleteSteps[] = {
    {CustomerDataPath, CustomerRecord::Length, QStringLiteral("/CUSTOMER.TMP"), QStringLiteral("/CUSTOMER.OLD")},
    {CycleInfoPath, CycleRecord::Length, QStringLiteral("/Temp.txt"), QStringLiteral("/CYCLE.OLD")},
    {ContractInfoPath, ContractRecord::Length, QStringLiteral("/ContractTemp.txt"), QStringLiteral("/CONTRACT.OLD")},
};

const DeleteFiles* FindFiles(const QString& path)
{
    for (const DeleteFiles& files : DeleteSteps)
        if (NormalizeRelativePath(files.path).compare(NormalizeRelativePath(path), Qt::CaseInsensitive) == 0)
            return &files;
    return nullptr;
}

// A marker that names any other file is not read (Takes), so every path asked about is one of
// the three.
const DeleteFiles& FilesOf(const QString& path)
{
    const DeleteFiles* files = FindFiles(path);
    return files ? *files : DeleteSteps[0];
}

// The whole records of a file but one, in order.
QByteArray AllBut(const QByteArray& bytes, int length, qint64 number)
{
    QByteArray kept;
    const qint64 count = bytes.size() / length;
    for (qint64 n = 1; n <= count; ++n)
        if (n != number)
            kept += bytes.mid((n - 1) * length, length);
    return kept;
}

// The number of records of a file made of whole records only; -1 for a missing or cut file.
qint64 WholeRecords(const QString& path, int length)
{
    const QFileInfo info(AppPath(path));
    if (!info.isFile() || info.size() % length != 0)
        return -1;
    return info.size() / length;
}

// A marker the program wrote before its markers named their steps: a delete took one record
// from each of the three files, whose old files (aside, or still in place beside their copies)
// are all of one count. A file with neither copy beside it has been replaced, one record shorter
// than its old file; or, while the delete is undone, already put back whole.
std::optional<QList<FileChangeStep>> StepsOfOneLineMarker()
{
    TextInput marker = OpenForInput(CustomerDeleteMarkerPath);
    const QList<ReadValue> first = marker.ReadLineItems();
    // That marker's line holds the direction and the account number alone; one that also holds
    // the record's number is a marker of today's form cut after its first line.
    if (first.size() > 2)
        return std::nullopt;
    const bool undoing = marker.IsOpen() && first.value(0).Text() == QLatin1String("Undo");
    qint64 count = -1;
    for (const DeleteFiles& files : DeleteSteps) {
        qint64 old = -1;
        if (IsPlainFile(files.aside))
            old = WholeRecords(files.aside, files.length);
        else if (IsPlainFile(files.scratch))
            old = WholeRecords(files.path, files.length);
        else
            continue;
        if (old < 1 || (count >= 0 && old != count))
            return std::nullopt;
        count = old;
    }
    for (const DeleteFiles& files : DeleteSteps) {
        if (IsPlainFile(files.aside) || IsPlainFile(files.scratch))
            continue;
        const qint64 now = WholeRecords(files.path, files.length);
        if (now < 0)
            return std::nullopt;
        if (count < 0)
            count = now + 1;
        else if (now + 1 != count && !(undoing && now == count))
            return std::nullopt;
    }
    QList<FileChangeStep> steps;
    for (const DeleteFiles& files : DeleteSteps)
        steps.append(FileChangeStep{FileChangeStep::Kind::File, files.path, QString(), (count - 1) * files.length,
                                    count * files.length, {}});
    return steps;
}

// The copies a delete may have left, in both pairs of names.
QStringList CopiesOnDisk()
{
    QStringList found;
    for (const DeleteFiles& files : DeleteSteps)
        for (const QString& copy : {files.scratch, files.aside, RemadeCopyName(files.scratch), RemadeCopyName(files.aside)})
            if (QFileInfo::exists(AppPath(copy)))
                found.append(copy);
    return found;
}

const FileChangeKind& CustomerDeleteChange()
{
    static const FileChangeKind kind = [] {
        FileChangeKind change;
        change.Name = QStringLiteral("A customer delete");
        change.Title = QStringLiteral("Customer Files");
        change.MarkerPath = CustomerDeleteMarkerPath;
        change.NewCopyOf = [](const QString& path) { return FilesOf(path).scratch; };
        change.OldCopyOf = [](const QString& path) { return FilesOf(path).aside; };
        // A stale backup must not bring the deleted customer back.
        change.DropBackups = true;
        change.StepsOfBareMarker = &StepsOfOneLineMarker;
        // The invoicer's file goes only with the customer's records.
        change.WhenDone = [](const QStringList& head) {
            const QString accountNo = head.value(0).trimmed();
            if (IsSafePathPart(accountNo))
                DeleteWithBackup(QStringLiteral("/TIActiveAccounts/") + accountNo + QStringLiteral(".txt"));
        };
        // The invoicer may add billing records before a file is replaced: they stay, and the
        // record (its number is the head's second item) still goes. A file changed otherwise
        // cannot be told apart, and the delete is refused.
        change.Remake = [](const QStringList& head, const QString& path, const QByteArray& read,
                           const QByteArray& now) -> std::optional<QByteArray> {
            bool ok = false;
            const qint64 number = head.value(1).toLongLong(&ok);
            if (!ok || number < 1 || !now.startsWith(read))
                return std::nullopt;
            return AllBut(now, FilesOf(path).length, number);
        };
        // Without a marker nothing was replaced: what a delete cut short before its marker
        // wrote is of no use to anyone.
        change.ClearLeftovers = [] {
            for (const QString& copy : CopiesOnDisk())
                DeleteFile(copy);
        };
        change.Leftovers = &CopiesOnDisk;
        for (const DeleteFiles& files : DeleteSteps)
            change.MayName.append(files.path);
        change.Takes = [](const FileChangeStep& step) {
            return step.What == FileChangeStep::Kind::File && FindFiles(step.Path);
        };
        return change;
    }();
    return kind;
}

} // namespace

CustomerFileOutcome CheckCustomerFilesThere()
{
    for (const QString& path : {CustomerDataPath, ContractInfoPath, CycleInfoPath}) {
        const FileState state = FileStateOf(path);
        if (state != FileState::Present)
            return {state == FileState::NotRestored ? CustomerFileFault::NotRestored : CustomerFileFault::Missing,
                    path.mid(1)};
    }
    return {};
}

QString UnrestoredCustomerFileName()
{
    for (const QString& path : {CustomerDataPath, ContractInfoPath, CycleInfoPath})
        if (FileStateOf(path) == FileState::NotRestored)
            return path.mid(1);
    return QString();
}

const FileChangeKind& CustomerDeleteKind()
{
    return CustomerDeleteChange();
}

bool RecoverCustomerDelete()
{
    return SettleFileChange(CustomerDeleteChange(), nullptr, false);
}

bool SettleCustomerDeleteAtStart()
{
    return SettleFileChange(CustomerDeleteChange(), nullptr, true);
}

CustomerFileOutcome DeleteCustomer(qint64 number)
{
    auto notWritten = [](const QString& path) { return CustomerFileOutcome{CustomerFileFault::NotWritten, path.mid(1)}; };
    // What an earlier delete left is settled first.
    if (!RecoverCustomerDelete())
        return {CustomerFileFault::Unsettled, CustomerDeleteMarkerPath.mid(1)};
    // Compacting the files that are there would pair the customers with the wrong billing
    // records once the missing one comes back.
    if (const CustomerFileOutcome missing = CheckCustomerFilesThere(); !missing)
        return missing;
    // Copies left by one cut short before its marker are stale and go, so none can be taken for
    // this delete's.
    for (const DeleteFiles& files : DeleteSteps)
        for (const QString& copy : {files.scratch, files.aside, RemadeCopyName(files.scratch), RemadeCopyName(files.aside)})
            if (!DeleteFile(copy))
                return notWritten(copy);

    // The invoicer's file is named by the number on file, never by what the box shows now.
    const QString storedAccountNo = ReadCustomer(number).AccountNo.trimmed();

    const FileChangeKind& kind = CustomerDeleteChange();
    QList<FileChangeStep> steps;
    for (const DeleteFiles& files : DeleteSteps) {
        QByteArray bytes;
        FileChangeStep step;
        if (!ReadWholeFile(files.path, bytes) || !PrepareFileStep(kind, files.path, bytes, AllBut(bytes, files.length, number), step)) {
            DropPreparedCopies(kind, steps);
            return notWritten(files.scratch);
        }
        steps.append(step);
    }
    // The account number names the invoicer's file when the delete is finished: only a safe one
    // is kept. The record's number lets a file another program added to be made again.
    const FileChangeRun run = RunFileChange(
        kind, {IsSafePathPart(storedAccountNo) ? storedAccountNo : QString(), QString::number(number)}, steps);
    switch (run.Result) {
    case FileChangeRun::Outcome::Done: {
        CustomerFileOutcome done;
        for (const QString& backup : run.NotRenewed)
            done.NotRemoved.append(backup.mid(1));
        return done;
    }
    case FileChangeRun::Outcome::Undone:
        if (run.ChangedMeanwhile)
            return {CustomerFileFault::ChangedMeanwhile, NormalizeRelativePath(run.Problem).mid(1)};
        return notWritten(NormalizeRelativePath(run.Problem));
    case FileChangeRun::Outcome::Unsettled:
        break;
    }
    return {CustomerFileFault::Unsettled, CustomerDeleteMarkerPath.mid(1)};
}
