#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A change of several files (and folders) that must survive a kill or a power cut at any step:
// a customer delete, a team delete. Every new file is first written beside the file it replaces,
// with a copy of the old one, both on the disk; then a marker lists the steps with each copy's
// size; only then do the renames run, and once all are done the copies go. A change cut short
// is finished or undone from its marker before anything else at start reads, restores or writes
// the files it names; until it is settled no file it names is restored from, or copied into,
// the backup folder.
//
// An operation describes its change (FileChangeKind) and its steps; the preparing, the marker,
// the renames, the checks and the recovery are all here.

struct FileChangeStep {
    enum class Kind { File, Folder, Park };
    Kind What = Kind::File;
    // File: the file its new copy replaces. Folder: a folder renamed from Path to NewPath. Park:
    // a folder set aside as NewPath and removed once the change is done.
    QString Path;
    QString NewPath;
    // File: the sizes of the new copy and of the copy of the old file.
    qint64 NewSize = 0;
    qint64 OldSize = 0;
    // File: how many times the step was made again from the file as another program left it.
    // Its copies alternate between two pairs of names, so the pair the marker counts is never
    // the one being written.
    int Round = 0;
};

struct FileChangeKind {
    // For the user: "A customer delete", and the title of its boxes.
    QString Name;
    QString Title;
    QString MarkerPath;
    // The names of a file's two copies: its new contents and its old ones.
    std::function<QString(const QString& path)> NewCopyOf;
    std::function<QString(const QString& path)> OldCopyOf;
    // Once done, a file's backup copy goes (true) or is brought up to date (false); either way no
    // backup copy is left that would bring the old contents back.
    bool DropBackups = false;
    // A marker of the older form, its first line alone: the steps, made from the files as they
    // are; none when they cannot be told.
    std::function<std::optional<QList<FileChangeStep>>()> StepsOfBareMarker;
    // Once every step is done and before the marker goes, with the marker's first line after
    // the direction (what the operation wrote there).
    std::function<void(const QStringList& head)> WhenDone;
    // A file's new contents made again from the file as it is now (`now`), when another
    // program changed it since it was read (`read`), with the marker's first line after the
    // direction: the one rule for a running change and for the settle of one cut short. None
    // (or no function) when it cannot be made again: the change is then refused.
    std::function<std::optional<QByteArray>(const QStringList& head, const QString& path, const QByteArray& read,
                                            const QByteArray& now)>
        Remake;
    // With no marker: what a change stopped before its marker (or a kill in its tidy-up) left.
    std::function<void()> ClearLeftovers;
    // Every copy and parked folder a change of this kind may have left on the disk.
    std::function<QStringList()> Leftovers;
    // The files a marker that cannot be read may name, held until it can be.
    QStringList MayName;
    // Whether a step read from a marker is one this change takes; a marker with any other
    // cannot be read. None: every step.
    std::function<bool(const FileChangeStep& step)> Takes;
};

struct FileChangeRun {
    enum class Outcome { Done, Undone, Unsettled };
    Outcome Result = Outcome::Undone;
    // The file or folder that stopped the change.
    QString Problem;
    // Undone because another program changed Problem while the change ran, in a way the change
    // could not be made again from, or took Problem, one of the change's copies, away.
    bool ChangedMeanwhile = false;
    // Parked folders that could not be removed; the next settle tries again.
    QStringList NotRemoved;
    // Backup copies that still hold the old contents.
    QStringList NotRenewed;
};

// Whether a marker can name the file: its name reads back as it was written, and stays inside
// the program folder.
bool MarkerCanName(const QString& path);

// The name of a copy in the second pair of names (FileChangeStep::Round).
QString RemadeCopyName(const QString& copy);

// Writes the two copies of a file's step, each on the disk; false, with neither left, when one
// could not be written.
bool PrepareFileStep(const FileChangeKind& kind, const QString& path, const QByteArray& oldBytes,
                     const QByteArray& newBytes, FileChangeStep& step);
// Removes the copies prepared for steps that will not run.
void DropPreparedCopies(const FileChangeKind& kind, const QList<FileChangeStep>& steps);

// Writes the marker (its first line the direction, then `head`) and carries the steps out in
// order. Just before a new copy takes a file's place the file is checked against what was read;
// a file another program changed meanwhile has its step made again from it (Remake), or the
// change is undone. A step that fails, a copy gone from beside its file included, puts back
// every step done (Undone). Unsettled when not even that could be done: the marker stays, and
// nothing may write the files until it is settled.
FileChangeRun RunFileChange(const FileChangeKind& kind, const QStringList& head, const QList<FileChangeStep>& steps);

// Finishes or undoes a change cut short and, when asked, clears away what changes left with no
// marker to speak for it. A file not yet replaced that another program changed since is made
// again by the change's rule, as a running change does. A state that can be neither finished
// nor undone, or a marker that cannot be read whole, is left exactly as it is: false, with the
// file or folder that stopped it in `problem` (the marker when it cannot be read).
bool SettleFileChange(const FileChangeKind& kind, QString* problem = nullptr, bool clearLeftovers = true);

// The start's settle: a change that cannot be settled holds its files, and a box says which
// change is pending, which files it holds and offers to set it aside (SetFileChangeAside). The
// program goes on either way.
void SettleFileChangeAtStart(const FileChangeKind& kind);

// The way out of a change that cannot be settled, losing nothing: its marker and a copy of
// every copy and parked folder it kept go into a new folder named for it, then what it left in
// place is cleared as after any change. The files it held are then used as they are. False,
// with nothing held given up, when that could not be done; the folder's name in `folder`.
bool SetFileChangeAside(const FileChangeKind& kind, QString* folder = nullptr);

// The changes whose markers hold files at start, from the restore and from the exit backup.
void RegisterFileChange(const FileChangeKind& kind);
// Forgets every registered change (tests start each from none).
void ClearRegisteredFileChanges();
// The files (relative, "/CustomerData.txt") that a marker of a registered change still names;
// those a marker that cannot be read whole may name.
QStringList FilesHeldByPendingChanges();
QStringList FilesHeldBy(const FileChangeKind& kind);
bool IsHeldByPendingChange(const QString& path);
// A folder a registered change's marker moves (a parked team folder, or the name another folder
// takes): while the change is pending none of these is made anew, or settling it would take the
// new folder for one the change moved and mix up whose files it holds.
bool IsFolderHeldByPendingChange(const QString& path);

// Tests: called with a step's path before each step of a running change. Throwing stands for
// the program being killed there.
void SetFileChangeStepHook(std::function<void(const QString& path)> hook);
