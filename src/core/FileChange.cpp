#include "core/FileChange.h"

#include "core/FileAccess.h"
#include "core/FileChangeMarker.h"
#include "platform/FolderSync.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace FileChangeMarker;

namespace {

using Step = FileChangeStep;

std::function<void(const QString&)>& StepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QList<const FileChangeKind*>& Registered()
{
    static QList<const FileChangeKind*> kinds;
    return kinds;
}

bool IsFolderAt(const QString& path)
{
    return QFileInfo(AppPath(path)).isDir();
}

qint64 SizeOf(const QString& path)
{
    return QFileInfo(AppPath(path)).size();
}

QString ParentOf(const QString& path)
{
    const QString normal = NormalizeRelativePath(path);
    return normal.left(std::max<qsizetype>(1, normal.lastIndexOf(QLatin1Char('/'))));
}


bool SameBytes(const QString& path, const QByteArray& bytes)
{
    QByteArray now;
    return IsPlainFile(path) && ReadWholeFile(path, now) && now == bytes;
}

// A file whose new copy still waits beside it holds what was read (its old copy), so the copy
// can take its place without losing what another program wrote there since.
bool StillAsOldCopy(const FileChangeKind& kind, const Step& step)
{
    // A file set aside (as an older program did before renaming its copy in) has nothing here
    // to lose; without an old copy (an older program's marker) there is nothing to tell it by.
    if (!IsPlainFile(step.Path) || !IsPlainFile(kind.OldCopyOf(step.Path)))
        return true;
    QByteArray read;
    if (!ReadWholeFile(kind.OldCopyOf(step.Path), read))
        return false;
    QByteArray now;
    return ReadWholeFile(step.Path, now) && now == read;
}

// What another program added at the end of a file the change replaced, told by its size: -1
// when the file is shorter than what the change put there, which nothing can be put back over.
qint64 AddedSinceReplaced(const Step& step)
{
    if (!IsPlainFile(step.Path))
        return 0;
    const qint64 now = SizeOf(step.Path);
    return now >= step.NewSize ? now - step.NewSize : -1;
}

// Whether each step can go forward, or back, from what is on the disk: checked before anything
// is changed, so a state that can go neither way is left exactly as it is. Going forward, each
// file is there, or its new copy is beside it whole and the file is still what was read. Going
// back, each replaced file's old copy is whole (or already holds what was added since), and the
// file was only added to.
bool CanGoForward(const FileChangeKind& kind, const QList<Step>& steps)
{
    for (const Step& step : steps) {
        if (step.What != Step::Kind::File)
            continue;
        const QString copy = kind.NewCopyOf(step.Path);
        if (!IsPlainFile(copy)) {
            if (!IsPlainFile(step.Path))
                return false;
            continue;
        }
        if (SizeOf(copy) != step.NewSize || !StillAsOldCopy(kind, step))
            return false;
    }
    return true;
}

bool CanGoBack(const FileChangeKind& kind, const QList<Step>& steps)
{
    for (const Step& step : steps) {
        if (step.What != Step::Kind::File)
            continue;
        const QString former = kind.OldCopyOf(step.Path);
        if (IsPlainFile(kind.NewCopyOf(step.Path))) {
            // Never replaced; a file set aside needs its old copy whole to come back.
            if (!IsPlainFile(step.Path) && step.OldSize > 0 && (!IsPlainFile(former) || SizeOf(former) != step.OldSize))
                return false;
            continue;
        }
        if (!IsPlainFile(former)) {
            if (!IsPlainFile(step.Path))
                return false;
            continue;
        }
        const qint64 added = AddedSinceReplaced(step);
        if (added < 0 || (SizeOf(former) != step.OldSize && SizeOf(former) != step.OldSize + added))
            return false;
    }
    return true;
}

class Change {
public:
    Change(const FileChangeKind& kind, QStringList head, QList<Step> steps, bool running)
        : kind_(kind), head_(std::move(head)), steps_(std::move(steps)), running_(running)
    {
    }

    FileChangeRun Settle(QString direction)
    {
        if (direction == Finish) {
            if (running_ || CanGoForward(kind_, steps_))
                return GoForward();
            if (!CanGoBack(kind_, steps_)) {
                run_.Result = FileChangeRun::Outcome::Unsettled;
                run_.Problem = FirstStuck();
                return run_;
            }
            if (!WriteMarker(kind_, Undo, head_, steps_)) {
                run_.Result = FileChangeRun::Outcome::Unsettled;
                run_.Problem = kind_.MarkerPath;
                return run_;
            }
            return GoBack();
        }
        if (direction == Undo) {
            if (!CanGoBack(kind_, steps_)) {
                run_.Result = FileChangeRun::Outcome::Unsettled;
                run_.Problem = FirstStuck();
                return run_;
            }
            return GoBack();
        }
        run_.Result = FileChangeRun::Outcome::Done;
        ClearAwayDone();
        return run_;
    }

private:
    QString FirstStuck() const
    {
        for (const Step& step : steps_)
            if (step.What == Step::Kind::File && !IsPlainFile(kind_.NewCopyOf(step.Path)) && !IsPlainFile(step.Path))
                return NormalizeRelativePath(step.Path);
        return kind_.MarkerPath;
    }

    FileChangeRun GoForward()
    {
        for (Step& step : steps_) {
            if (running_ && StepHook())
                StepHook()(step.Path);
            if (!Forward(step)) {
                if (run_.Problem.isEmpty())
                    run_.Problem = NormalizeRelativePath(step.Path);
                // When not even the way back can be marked, the change is finished at the next settle.
                if (!WriteMarker(kind_, Undo, head_, steps_)) {
                    run_.Result = FileChangeRun::Outcome::Unsettled;
                    return run_;
                }
                return GoBack();
            }
        }
        SyncParents();
        run_.Result = FileChangeRun::Outcome::Done;
        // Parked folders and old copies go only once the marker no longer sends anything
        // forward: a step run again after them would move a renamed folder aside.
        if (WriteMarker(kind_, Done, head_, steps_))
            ClearAwayDone();
        return run_;
    }

    FileChangeRun GoBack()
    {
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
            if (!Backward(*step)) {
                run_.Problem = NormalizeRelativePath(step->NewPath.isEmpty() ? step->Path : step->NewPath);
                run_.Result = FileChangeRun::Outcome::Unsettled;
                return run_;
            }
        }
        SyncParents();
        // The marker goes first: a copy left without one is cleared at the next start, while a
        // new copy dropped under the marker would make its file look replaced.
        if (!DeleteFile(kind_.MarkerPath)) {
            run_.Result = FileChangeRun::Outcome::Unsettled;
            return run_;
        }
        DropPreparedCopies(kind_, steps_);
        run_.Result = FileChangeRun::Outcome::Undone;
        return run_;
    }

    // Just before the new copy takes the file's place: the file must still be what was read
    // (its old copy). One another program changed meanwhile gets its step made again from it,
    // under a marker that names the new sizes; without a way to do that the change is refused.
    bool StillAsRead(Step& step)
    {
        QByteArray read;
        if (!ReadWholeFile(kind_.OldCopyOf(step.Path), read))
            return false;
        const bool there = IsPlainFile(step.Path);
        QByteArray now;
        if (there && !ReadWholeFile(step.Path, now))
            return false;
        if (now == read && (there || read.isEmpty()))
            return true;
        const std::optional<QByteArray> remade = step.Remake && there ? step.Remake(now) : std::nullopt;
        if (!remade) {
            run_.ChangedMeanwhile = true;
            run_.Problem = NormalizeRelativePath(step.Path);
            return false;
        }
        // Each copy is replaced whole, the old one first; a failure leaves the step's copies in
        // place, so the file counts as not replaced whichever way the change then goes.
        TextOutput former = OpenForOutput(kind_.OldCopyOf(step.Path));
        former.WriteRaw(now);
        if (!former.Close())
            return false;
        TextOutput renewed = OpenForOutput(kind_.NewCopyOf(step.Path));
        renewed.WriteRaw(*remade);
        if (!renewed.Close())
            return false;
        step.OldSize = now.size();
        step.NewSize = remade->size();
        return WriteMarker(kind_, Finish, head_, steps_);
    }

    // One step forward, whatever of it a kill left done. The steps run in order and no name is
    // taken twice, so a folder already under its new name has been moved, and a file without
    // its new copy beside it has been replaced.
    bool Forward(Step& step)
    {
        if (step.What == Step::Kind::File) {
            const QString copy = kind_.NewCopyOf(step.Path);
            if (!IsPlainFile(copy))
                return IsPlainFile(step.Path);
            if (running_ && !StillAsRead(step))
                return false;
            // A copy of another size is not the one the change wrote.
            if (SizeOf(copy) != step.NewSize)
                return false;
            QByteArray placed;
            if (running_ && !ReadWholeFile(copy, placed))
                return false;
            if (!RenameOver(copy, step.Path))
                return false;
            if (running_)
                placed_.insert(step.Path, placed);
            return true;
        }
        if (IsFolderAt(step.NewPath) || !IsFolderAt(step.Path))
            return true;
        return RenameOver(step.Path, step.NewPath);
    }

    // A file this run replaced that another program has written to since: what it added at the
    // end goes back with the old file; a file changed otherwise cannot go back without losing it.
    bool KeepWrittenSince(Step& step)
    {
        const auto placed = placed_.constFind(step.Path);
        if (placed == placed_.cend() || SameBytes(step.Path, *placed))
            return true;
        QByteArray now;
        QByteArray former;
        if (!ReadWholeFile(step.Path, now) || !now.startsWith(*placed) || !ReadWholeFile(kind_.OldCopyOf(step.Path), former)) {
            run_.ChangedMeanwhile = true;
            return false;
        }
        return CarryOntoOldCopy(step, former + now.mid(placed->size()));
    }

    // The old copy, with what was added to its file since, takes its place and the marker's.
    bool CarryOntoOldCopy(Step& step, const QByteArray& former)
    {
        TextOutput copy = OpenForOutput(kind_.OldCopyOf(step.Path));
        copy.WriteRaw(former);
        if (!copy.Close())
            return false;
        step.OldSize = former.size();
        return WriteMarker(kind_, Undo, head_, steps_);
    }

    // The same when settling, where only the sizes are known: what was added at the end of a
    // replaced file since goes back with the old file. An old copy that already holds it (a kill
    // came after it was written) is taken as it is.
    bool KeepAddedSince(Step& step)
    {
        const qint64 added = AddedSinceReplaced(step);
        if (added <= 0)
            return added == 0;
        const QString former = kind_.OldCopyOf(step.Path);
        if (SizeOf(former) == step.OldSize + added) {
            step.OldSize += added;
            return true;
        }
        QByteArray now;
        QByteArray old;
        if (!ReadWholeFile(step.Path, now) || !ReadWholeFile(former, old) || old.size() != step.OldSize)
            return false;
        return CarryOntoOldCopy(step, old + now.mid(step.NewSize));
    }

    // One step back: steps are undone from the last, so a folder still under its old name was
    // never moved, and a file whose new copy is still beside it was never replaced.
    bool Backward(Step& step)
    {
        if (step.What == Step::Kind::File) {
            const QString former = kind_.OldCopyOf(step.Path);
            if (IsPlainFile(kind_.NewCopyOf(step.Path))) {
                // Never replaced: only a file set aside, with nothing in its place, comes back.
                if (IsPlainFile(step.Path) || step.OldSize == 0)
                    return true;
                return SizeOf(former) == step.OldSize && RenameOver(former, step.Path);
            }
            if (!IsPlainFile(former))
                return IsPlainFile(step.Path) || step.OldSize == 0;
            if (running_ ? !KeepWrittenSince(step) : !KeepAddedSince(step))
                return false;
            return SizeOf(former) == step.OldSize && RenameOver(former, step.Path);
        }
        if (IsFolderAt(step.Path) || !IsFolderAt(step.NewPath))
            return true;
        return RenameOver(step.NewPath, step.Path);
    }

    // The renames on the disk before the marker that covers them goes.
    void SyncParents() const
    {
        QSet<QString> parents;
        for (const Step& step : steps_)
            parents.insert(ParentOf(step.Path));
        for (const QString& parent : parents)
            SyncFolder(AppPath(parent));
    }

    void ClearAwayDone()
    {
        for (const Step& step : steps_) {
            if (step.What == Step::Kind::File) {
                // A backup copy with the old contents would bring them back if the file went missing.
                const QString backup = BackupPathOf(step.Path);
                if (kind_.DropBackups) {
                    if (!DeleteFile(backup))
                        run_.NotRenewed.append(NormalizeRelativePath(backup));
                } else if (IsPlainFile(backup) && !CopyAppFile(step.Path, backup) && !DeleteFile(backup)) {
                    run_.NotRenewed.append(NormalizeRelativePath(backup));
                }
                DeleteFile(kind_.OldCopyOf(step.Path));
                DeleteFile(kind_.NewCopyOf(step.Path));
            } else if (step.What == Step::Kind::Park && IsFolderAt(step.NewPath)
                       && !QDir(AppPath(step.NewPath)).removeRecursively()) {
                // It keeps a name nothing is read from; the next settle tries again.
                run_.NotRemoved.append(NormalizeRelativePath(step.NewPath));
            }
        }
        if (kind_.WhenDone)
            kind_.WhenDone(head_);
        // Once all is done the marker only asks for clearing away, which harms nothing if it stays.
        DeleteFile(kind_.MarkerPath);
    }

    const FileChangeKind& kind_;
    QStringList head_;
    QList<Step> steps_;
    bool running_;
    FileChangeRun run_;
    // What this run put in each file's place, to tell what another program wrote since.
    QHash<QString, QByteArray> placed_;
};

} // namespace

bool PrepareFileStep(const FileChangeKind& kind, const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                     FileChangeStep& step)
{
    step = FileChangeStep{FileChangeStep::Kind::File, path, QString(), newBytes.size(), oldBytes.size(), {}};
    TextOutput former = OpenForOutput(kind.OldCopyOf(path));
    former.WriteRaw(oldBytes);
    TextOutput renewed = OpenForOutput(kind.NewCopyOf(path));
    renewed.WriteRaw(newBytes);
    // Each copy is synced to the disk as it takes its name; both are closed before either is
    // dropped, so none is written after.
    const bool formerWritten = former.Close();
    if (renewed.Close() && formerWritten)
        return true;
    DropPreparedCopies(kind, {step});
    return false;
}

void DropPreparedCopies(const FileChangeKind& kind, const QList<FileChangeStep>& steps)
{
    for (const FileChangeStep& step : steps) {
        if (step.What != FileChangeStep::Kind::File)
            continue;
        // No marker counts these copies any more (it goes first), so their order does not matter.
        DeleteFile(kind.NewCopyOf(step.Path));
        DeleteFile(kind.OldCopyOf(step.Path));
    }
}

FileChangeRun RunFileChange(const FileChangeKind& kind, const QStringList& head, const QList<FileChangeStep>& steps)
{
    // The folders' new copies on the disk before the marker can send anything forward to them.
    QSet<QString> parents;
    for (const FileChangeStep& step : steps)
        parents.insert(ParentOf(step.Path));
    for (const QString& parent : parents)
        SyncFolder(AppPath(parent));
    if (!WriteMarker(kind, Finish, head, steps)) {
        FileChangeRun run;
        run.Problem = kind.MarkerPath;
        // A marker that did reach the disk still sends the change forward, with its copies.
        if (!DeleteFile(kind.MarkerPath)) {
            run.Result = FileChangeRun::Outcome::Unsettled;
            return run;
        }
        DropPreparedCopies(kind, steps);
        return run;
    }
    return Change(kind, head, steps, true).Settle(Finish);
}

bool SettleFileChange(const FileChangeKind& kind, QString* problem, bool clearLeftovers)
{
    if (QFileInfo(AppPath(kind.MarkerPath)).exists() || QFileInfo(AppPath(kind.MarkerPath)).isSymLink()) {
        const std::optional<Marker> marker = ReadMarker(kind);
        const FileChangeRun run = marker ? Change(kind, marker->Head, marker->Steps, false).Settle(marker->Direction)
                                         : FileChangeRun{};
        if (!marker || run.Result == FileChangeRun::Outcome::Unsettled) {
            if (problem)
                *problem = run.Problem.isEmpty() ? kind.MarkerPath : run.Problem;
            return false;
        }
    }
    if (clearLeftovers && kind.ClearLeftovers)
        kind.ClearLeftovers();
    return true;
}

void RegisterFileChange(const FileChangeKind& kind)
{
    if (!Registered().contains(&kind))
        Registered().append(&kind);
}

void ClearRegisteredFileChanges()
{
    Registered().clear();
}

QStringList FilesHeldByPendingChanges()
{
    QStringList held;
    for (const FileChangeKind* kind : Registered()) {
        if (!QFileInfo(AppPath(kind->MarkerPath)).exists() && !QFileInfo(AppPath(kind->MarkerPath)).isSymLink())
            continue;
        const std::optional<Marker> marker = ReadMarker(*kind);
        if (!marker) {
            for (const QString& path : kind->MayName)
                held.append(NormalizeRelativePath(path));
            continue;
        }
        for (const FileChangeStep& step : marker->Steps)
            if (step.What == FileChangeStep::Kind::File)
                held.append(NormalizeRelativePath(step.Path));
    }
    return held;
}

bool IsHeldByPendingChange(const QString& path)
{
    const QString normal = NormalizeRelativePath(path);
    const QStringList held = FilesHeldByPendingChanges();
    return std::any_of(held.cbegin(), held.cend(), [&normal](const QString& one) { return one.compare(normal, Qt::CaseInsensitive) == 0; });
}

void SetFileChangeStepHook(std::function<void(const QString& path)> hook)
{
    StepHook() = std::move(hook);
}
