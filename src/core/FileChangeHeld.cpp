// The files a change of several files cut short still holds, the start's box about a change
// that cannot be settled, and the way out of one that loses nothing.
#include "core/FileChange.h"

#include "core/FileAccess.h"
#include "core/FileChangeMarker.h"
#include "platform/Clock.h"
#include "platform/FolderSync.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using namespace FileChangeMarker;

namespace {

// Holds pointers, not copies: a registered kind must stay alive until ClearRegisteredFileChanges,
// since every query below reads it through this list.
QList<const FileChangeKind*>& Registered()
{
    static QList<const FileChangeKind*> kinds;
    return kinds;
}

bool MarkerThere(const FileChangeKind& kind)
{
    // QFileInfo::exists follows links, so a marker that is a link to nothing would read as absent;
    // isSymLink counts it as there, and its files stay held.
    return QFileInfo(AppPath(kind.MarkerPath)).exists() || QFileInfo(AppPath(kind.MarkerPath)).isSymLink();
}

// Every copy and parked folder the change may have left: those its marker names, in both
// pairs of names, and those the kind finds on the disk.
QStringList LeftoversOf(const FileChangeKind& kind)
{
    QStringList found = kind.Leftovers ? kind.Leftovers() : QStringList();
    const std::optional<Marker> marker = ReadMarker(kind);
    // A marker that cannot be read adds nothing here; only what the kind itself finds on the disk
    // is returned for it.
    for (const FileChangeStep& step : marker ? marker->Steps : QList<FileChangeStep>()) {
        QStringList copies;
        // Both pairs of names are looked for whatever the step's Round, since a cut may leave
        // either pair; Folder steps rename real folders and add no copies.
        if (step.What == FileChangeStep::Kind::File)
            copies = {kind.NewCopyOf(step.Path), kind.OldCopyOf(step.Path), RemadeCopyName(kind.NewCopyOf(step.Path)),
                      RemadeCopyName(kind.OldCopyOf(step.Path))};
        else if (step.What == FileChangeStep::Kind::Park)
            copies = {step.NewPath};
        for (const QString& copy : copies)
            if (QFileInfo::exists(AppPath(copy)))
                found.append(NormalizeRelativePath(copy));
    }
    // The kind's own list and the marker's names may give the same copy twice; the match is
    // case-sensitive, so only identical spellings merge.
    found.removeDuplicates();
    return found;
}

// A path inside the program folder as one name: "/2026/Team#-deleted-2" as "2026 Team#-deleted-2".
QString FlatName(const QString& path)
{
    return NormalizeRelativePath(path).mid(1).replace(QLatin1Char('/'), QLatin1Char(' '));
}

// A copy of a file, or of a folder with everything in it, each file on the disk.
bool CopyInto(const QString& source, const QString& destination)
{
    if (!QFileInfo(AppPath(source)).isDir())
        return CopyAppFile(source, destination);
    if (!MakeFolder(destination))
        return false;
    // Hidden and System entries are taken too, so the copy is whole; NoDotAndDotDot keeps the walk
    // from looping into the folder itself or its parent.
    QDirIterator entries(AppPath(source), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString name = entries.nextFileInfo().fileName();
        // The first failure stops the copy and leaves what was copied so far; SetFileChangeAside
        // then returns false with the marker still in place.
        if (!CopyInto(source + QLatin1Char('/') + name, destination + QLatin1Char('/') + name))
            return false;
    }
    // The folder's entries reach the disk before the caller moves the marker.
    return SyncFolder(AppPath(destination));
}

} // namespace

void RegisterFileChange(const FileChangeKind& kind)
{
    if (!Registered().contains(&kind))
        Registered().append(&kind);
}

void ClearRegisteredFileChanges()
{
    Registered().clear();
}

QStringList FilesHeldBy(const FileChangeKind& kind)
{
    QStringList held;
    // With no marker nothing is held, even when copies are still lying about.
    if (!MarkerThere(kind))
        return held;
    const std::optional<Marker> marker = ReadMarker(kind);
    // A marker that is there but cannot be read whole holds every file the kind says it may name.
    if (!marker) {
        for (const QString& path : kind.MayName)
            held.append(NormalizeRelativePath(path));
        return held;
    }
    // Only File steps hold files; the folders a marker moves are answered by
    // IsFolderHeldByPendingChange.
    for (const FileChangeStep& step : marker->Steps)
        if (step.What == FileChangeStep::Kind::File)
            held.append(NormalizeRelativePath(step.Path));
    return held;
}

QStringList FilesHeldByPendingChanges()
{
    QStringList held;
    for (const FileChangeKind* kind : Registered())
        held += FilesHeldBy(*kind);
    return held;
}

bool IsHeldByPendingChange(const QString& path)
{
    const QString normal = NormalizeRelativePath(path);
    const QStringList held = FilesHeldByPendingChanges();
    // Names match whatever their case: "/customerdata.txt" is held when a marker names
    // "/CustomerData.txt".
    return std::any_of(held.cbegin(), held.cend(), [&normal](const QString& one) { return one.compare(normal, Qt::CaseInsensitive) == 0; });
}

bool IsFolderHeldByPendingChange(const QString& path)
{
    const QString normal = NormalizeRelativePath(path);
    for (const FileChangeKind* kind : Registered()) {
        if (!MarkerThere(*kind))
            continue;
        const std::optional<Marker> marker = ReadMarker(*kind);
        // Unlike the files, a marker that cannot be read holds no folder.
        if (!marker)
            continue;
        for (const FileChangeStep& step : marker->Steps) {
            if (step.What == FileChangeStep::Kind::File)
                continue;
            // A Folder or Park step holds both the name it moves from and the one it moves to.
            for (const QString& moved : {step.Path, step.NewPath})
                if (NormalizeRelativePath(moved).compare(normal, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

bool SetFileChangeAside(const FileChangeKind& kind, QString* folder)
{
    const QString markerName = QFileInfo(kind.MarkerPath).fileName();
    // The time goes down to the second, so two tries within one second get the same name, and the
    // second is refused at the check below.
    const QString aside = QStringLiteral("/%1 set aside %2").arg(markerName, Clock::Now().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    // The name is given back even when the setting aside fails, so the caller can name it.
    if (folder)
        *folder = aside.mid(1);
    if (QFileInfo::exists(AppPath(aside)) || !MakeFolder(aside))
        return false;
    // Every copy first, then the marker: until the marker has moved, the change holds its files
    // as before and its copies are all still in place.
    for (const QString& leftover : LeftoversOf(kind))
        if (!CopyInto(leftover, aside + QLatin1Char('/') + FlatName(leftover)))
            return false;
    // The copies reach the disk before the marker moves; then the program folder and the new
    // folder are each synced, so the rename is on the disk in both.
    if (!SyncFolder(AppPath(aside)) || !RenameOver(kind.MarkerPath, aside + QLatin1Char('/') + markerName)
        || !SyncFolder(AppPath(QStringLiteral("/"))) || !SyncFolder(AppPath(aside)))
        return false;
    // With no marker left, its copies in place are cleared as after any change.
    SettleFileChange(kind);
    // Once the marker has moved the change no longer holds its files, so true is returned whatever
    // the clearing did.
    return true;
}

void SettleFileChangeAtStart(const FileChangeKind& kind)
{
    QString problem;
    // A change settled, or none pending, needs no box.
    if (SettleFileChange(kind, &problem))
        return;
    // The marker is read again here only to choose which cause the box gives.
    const bool unreadable = !ReadMarker(kind);
    QStringList held;
    // The leading "/" is dropped for the box: "/CustomerData.txt" shows as "CustomerData.txt".
    for (const QString& path : FilesHeldBy(kind))
        held.append(path.mid(1));
    const QString cause = unreadable ? QStringLiteral("its marker, %1, cannot be read whole.").arg(kind.MarkerPath.mid(1))
                                     : QStringLiteral("it stopped at %1.").arg(NormalizeRelativePath(problem).mid(1));
    const MsgAnswer answer = MsgBox(
        QStringLiteral("%1 that was cut short could be neither finished nor undone: %2\n"
                       "Until it is settled, these files are held: none is restored from the Backup folder, "
                       "written, or copied to it:\n%3\n"
                       "Everything else works as usual.\n\n"
                       "The change can be set aside: its marker and a copy of everything it kept go into a folder "
                       "of their own, nothing is deleted, and the files are used as they are now.\n"
                       "Set the change aside now?")
            .arg(kind.Name, cause, held.join(QLatin1Char('\n'))),
        MsgButtons::YesNo, MsgIcon::Exclamation, kind.Title, 1);
    // Any answer but Yes leaves the marker and its held files as they are until the next start.
    if (answer != MsgAnswer::Yes)
        return;
    QString folder;
    // Only a change actually set aside says so; otherwise the box says its files stay held and
    // gives the write-failure advice.
    if (SetFileChangeAside(kind, &folder))
        MsgBox(QStringLiteral("The change was set aside in the folder \"%1\".\n"
                              "The files it held are used as they are now.")
                   .arg(folder),
               MsgButtons::OkOnly, MsgIcon::Information, kind.Title);
    else
        MsgBox(QStringLiteral("The change could not be set aside, and its files stay held.\n") + WriteFailureAdvice(),
               MsgButtons::OkOnly, MsgIcon::Exclamation, kind.Title);
}
