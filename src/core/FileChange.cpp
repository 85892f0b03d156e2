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
#include <cerrno>

using namespace FileChangeMarker;

namespace {

using Step = FileChangeStep;

std::function<void(const QString&)>& StepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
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

bool WriteCopy(const QString& path, const QByteArray& bytes)
{
    TextOutput copy = OpenForOutput(path);
    copy.WriteRaw(bytes);
    return copy.Close();
}

// The copies of a step in the pair of names its round counts.
QString NewCopy(const FileChangeKind& kind, const Step& step)
{
    const QString copy = kind.NewCopyOf(step.Path);
    return step.Round % 2 == 1 ? RemadeCopyName(copy) : copy;
}

QString OldCopy(const FileChangeKind& kind, const Step& step)
{
    const QString copy = kind.OldCopyOf(step.Path);
    return step.Round % 2 == 1 ? RemadeCopyName(copy) : copy;
}

// Both pairs of a step's copies, the old copy of each first: a new copy alone beside its file
// says it was never replaced.
void DropCopies(const FileChangeKind& kind, const Step& step)
{
    for (const QString& copy : {kind.OldCopyOf(step.Path), kind.NewCopyOf(step.Path)}) {
        DeleteFile(copy);
        DeleteFile(RemadeCopyName(copy));
    }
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

// The folders of the steps' files, with their entries on the disk; the first that is not.
bool SyncParents(const QList<Step>& steps, QString& problem)
{
    QSet<QString> parents;
    for (const Step& step : steps)
        parents.insert(ParentOf(step.Path));
    for (const QString& parent : parents) {
        if (!SyncFolder(AppPath(parent))) {
            problem = parent;
            return false;
        }
    }
    return true;
}

class Change {
public:
    Change(const FileChangeKind& kind, QStringList head, QList<Step> steps, bool running)
        : kind_(kind), head_(std::move(head)), steps_(std::move(steps)), running_(running)
    {
    }

    FileChangeRun Settle(const QString& direction)
    {
        if (direction == Finish) {
            // What another program added to a replaced file by the numbering the change undoes
            // would keep that numbering if the change went on: it goes back instead, with what
            // was added, when it can.
            if (running_ || (CanGoForward() && !(AddedByTheOldRule() && CanGoBack())))
                return GoForward();
            if (!CanGoBack())
                return Stuck(FirstStuck());
            if (!WriteMarker(kind_, Undo, head_, steps_))
                return Stuck(kind_.MarkerPath);
            return GoBack();
        }
        if (direction == Undo) {
            if (!CanGoBack())
                return Stuck(FirstStuck());
            return GoBack();
        }
        run_.Result = FileChangeRun::Outcome::Done;
        ClearAwayDone();
        return run_;
    }

private:
    // What the file holds now against what the step's copies were made from (its old copy).
    enum class Reading { AsRead, Remade, Refused, Failed };

    // Remade: `remade` holds the new contents made from the file as it is now (`now`) by the
    // change's rule, the one rule for a running change and a settle.
    Reading Compare(const Step& step, QByteArray& now, QByteArray& remade)
    {
        const QString former = OldCopy(kind_, step);
        const bool there = IsPlainFile(step.Path);
        // Settling: a file set aside (as an older program did before renaming its copy in) has
        // nothing here to lose; without an old copy (an older program's marker) there is
        // nothing to tell it by.
        if (!running_ && (!there || !IsPlainFile(former)))
            return Reading::AsRead;
        QByteArray read;
        if (!IsPlainFile(former)) {
            // Running: the copy was taken away since it was written.
            NoteWriteFailure(ENOENT);
            run_.ChangedMeanwhile = true;
            run_.Problem = NormalizeRelativePath(former);
            return Reading::Failed;
        }
        if (!ReadWholeFile(former, read) || (there && !ReadWholeFile(step.Path, now)))
            return Reading::Failed;
        if (now == read && (there || read.isEmpty()))
            return Reading::AsRead;
        const std::optional<QByteArray> made = there && kind_.Remake ? kind_.Remake(head_, step.Path, read, now)
                                                                     : std::nullopt;
        if (!made)
            return Reading::Refused;
        remade = *made;
        return Reading::Remade;
    }

    // Whether each step can go forward, or back, from what is on the disk: checked before
    // anything is changed, so a state that can go neither way is left exactly as it is. Going
    // forward, each file is there, or its new copy is beside it whole and the file is still what
    // was read, or can be made again from what it holds now. Going back, each replaced file's
    // old copy is whole (or already holds what was added since), and the file was only added to.
    bool CanGoForward()
    {
        for (const Step& step : steps_) {
            if (step.What != Step::Kind::File)
                continue;
            const QString copy = NewCopy(kind_, step);
            if (!IsPlainFile(copy)) {
                if (!IsPlainFile(step.Path))
                    return false;
                continue;
            }
            QByteArray now;
            QByteArray remade;
            if (SizeOf(copy) != step.NewSize)
                return false;
            const Reading reading = Compare(step, now, remade);
            if (reading == Reading::Refused || reading == Reading::Failed)
                return false;
        }
        return true;
    }

    // Whether another program added to a file the change replaced what the change's rule would
    // have changed: records of the old numbering, added while the files still said it.
    bool AddedByTheOldRule() const
    {
        for (const Step& step : steps_) {
            if (step.What != Step::Kind::File || !kind_.Remake || IsPlainFile(NewCopy(kind_, step))
                || !IsPlainFile(OldCopy(kind_, step)) || AddedSinceReplaced(step) <= 0)
                continue;
            QByteArray now;
            QByteArray old;
            if (!ReadWholeFile(step.Path, now) || !ReadWholeFile(OldCopy(kind_, step), old) || old.size() != step.OldSize)
                continue;
            // Only a file that still starts with what the change put there was added to.
            const std::optional<QByteArray> placed = kind_.Remake(head_, step.Path, old, old);
            if (!placed || placed->size() != step.NewSize || !now.startsWith(*placed))
                continue;
            const std::optional<QByteArray> carried = kind_.Remake(head_, step.Path, old, old + now.mid(step.NewSize));
            if (carried && *carried != now)
                return true;
        }
        return false;
    }

    bool CanGoBack() const
    {
        for (const Step& step : steps_) {
            if (step.What != Step::Kind::File)
                continue;
            const QString former = OldCopy(kind_, step);
            if (IsPlainFile(NewCopy(kind_, step))) {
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

    FileChangeRun Stuck(const QString& problem)
    {
        run_.Result = FileChangeRun::Outcome::Unsettled;
        run_.Problem = problem;
        return run_;
    }

    QString FirstStuck() const
    {
        for (const Step& step : steps_)
            if (step.What == Step::Kind::File && !IsPlainFile(NewCopy(kind_, step)) && !IsPlainFile(step.Path))
                return NormalizeRelativePath(step.Path);
        return kind_.MarkerPath;
    }

    FileChangeRun GoForward()
    {
        bool forward = true;
        for (Step& step : steps_) {
            if (running_ && StepHook())
                StepHook()(step.Path);
            if (!Forward(step)) {
                if (run_.Problem.isEmpty())
                    run_.Problem = NormalizeRelativePath(step.Path);
                forward = false;
                break;
            }
        }
        // The renames on the disk before the marker can stop sending anything forward.
        if (forward && !SyncParents(steps_, run_.Problem))
            forward = false;
        if (!forward) {
            // When the way back cannot be marked, the marker on the disk still says Finish (or
            // already Undo), and the next settle takes it from there.
            if (!WriteMarker(kind_, Undo, head_, steps_)) {
                run_.Result = FileChangeRun::Outcome::Unsettled;
                return run_;
            }
            return GoBack();
        }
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
            if (!Backward(*step))
                return Stuck(NormalizeRelativePath(step->NewPath.isEmpty() ? step->Path : step->NewPath));
        }
        QString unsynced;
        if (!SyncParents(steps_, unsynced))
            return Stuck(unsynced);
        // The marker goes first: a copy left without one is cleared at the next start, while a
        // new copy dropped under the marker would make its file look replaced.
        if (!DeleteFile(kind_.MarkerPath))
            return Stuck(kind_.MarkerPath);
        DropPreparedCopies(kind_, steps_);
        run_.Result = FileChangeRun::Outcome::Undone;
        return run_;
    }

    // The step made again from the file as it is now. The new pair of copies is written under
    // the names the marker does not count, then one marker write makes them count: a kill
    // before it leaves the step as it was marked, with its copies, and a kill after it the
    // step made again, with its own.
    bool MakeAgain(Step& step, const QByteArray& now, const QByteArray& remade)
    {
        Step next = step;
        ++next.Round;
        next.OldSize = now.size();
        next.NewSize = remade.size();
        if (!WriteCopy(OldCopy(kind_, next), now) || !WriteCopy(NewCopy(kind_, next), remade)) {
            DeleteFile(OldCopy(kind_, next));
            DeleteFile(NewCopy(kind_, next));
            return false;
        }
        const Step before = step;
        step = next;
        // Which marker reached the disk after a failed write is not known: both pairs stay, and
        // the way back marks the new one.
        if (!WriteMarker(kind_, Finish, head_, steps_))
            return false;
        DeleteFile(OldCopy(kind_, before));
        DeleteFile(NewCopy(kind_, before));
        return true;
    }

    // One step forward, whatever of it a kill left done. The steps run in order and no name is
    // taken twice, so a folder already under its new name has been moved. Settling, a file
    // without its new copy beside it has been replaced; a running change has not replaced it
    // yet, and a copy gone meanwhile fails the step.
    bool Forward(Step& step)
    {
        if (step.What == Step::Kind::File) {
            if (!IsPlainFile(NewCopy(kind_, step))) {
                if (!running_)
                    return IsPlainFile(step.Path);
                NoteWriteFailure(ENOENT);
                run_.ChangedMeanwhile = true;
                run_.Problem = NormalizeRelativePath(NewCopy(kind_, step));
                return false;
            }
            // A copy of another size is not the one the change wrote.
            if (SizeOf(NewCopy(kind_, step)) != step.NewSize)
                return false;
            QByteArray now;
            QByteArray remade;
            switch (Compare(step, now, remade)) {
            case Reading::AsRead:
                break;
            case Reading::Remade:
                if (!MakeAgain(step, now, remade))
                    return false;
                break;
            case Reading::Refused:
                run_.ChangedMeanwhile = true;
                run_.Problem = NormalizeRelativePath(step.Path);
                return false;
            case Reading::Failed:
                return false;
            }
            const QString copy = NewCopy(kind_, step);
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
        if (!ReadWholeFile(step.Path, now) || !now.startsWith(*placed) || !ReadWholeFile(OldCopy(kind_, step), former)) {
            run_.ChangedMeanwhile = true;
            return false;
        }
        return CarryOntoOldCopy(step, former + now.mid(placed->size()));
    }

    // The old copy, with what was added to its file since, takes its place and the marker's.
    bool CarryOntoOldCopy(Step& step, const QByteArray& former)
    {
        if (!WriteCopy(OldCopy(kind_, step), former))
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
        const QString former = OldCopy(kind_, step);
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
            const QString former = OldCopy(kind_, step);
            if (IsPlainFile(NewCopy(kind_, step))) {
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
        if (!IsFolderAt(step.NewPath))
            return true;
        if (IsFolderAt(step.Path)) {
            if (step.What != Step::Kind::Park)
                return true;
            // No change starts while a parked folder's name is taken, so the parked folder is
            // this change's, and a folder under its old name was made since (a start makes every
            // team's folder while the change is held). An empty one gives way; one that holds
            // anything cannot be merged, and the change stays as it is.
            const QDir since(AppPath(step.Path));
            if (!since.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                || !QDir().rmdir(since.path()))
                return false;
        }
        return RenameOver(step.NewPath, step.Path);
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
                DropCopies(kind_, step);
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

QString RemadeCopyName(const QString& copy)
{
    return copy + QStringLiteral(".remade");
}

bool PrepareFileStep(const FileChangeKind& kind, const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                     FileChangeStep& step)
{
    step = FileChangeStep{FileChangeStep::Kind::File, path, QString(), newBytes.size(), oldBytes.size(), 0};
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
    for (const FileChangeStep& step : steps)
        if (step.What == FileChangeStep::Kind::File)
            DropCopies(kind, step);
}

FileChangeRun RunFileChange(const FileChangeKind& kind, const QStringList& head, const QList<FileChangeStep>& steps)
{
    FileChangeRun run;
    // The folders' new copies on the disk before the marker can send anything forward to them.
    if (!SyncParents(steps, run.Problem)) {
        DropPreparedCopies(kind, steps);
        return run;
    }
    if (!WriteMarker(kind, Finish, head, steps)) {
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

void SetFileChangeStepHook(std::function<void(const QString& path)> hook)
{
    StepHook() = std::move(hook);
}
