#pragma once

#include <QString>

#include <functional>

// Puts a folder's entries (names made, renamed or removed in it) on the disk, as a file's
// contents are synced: a change of several files whose order matters after a power cut needs
// it. False where that failed, or where the system has no way to ask for it.
bool SyncFolder(const QString& fullPath);

// A seam for tests, empty in the program: asked with the folder's full path before it is
// synced; true makes that sync fail as a damaged disk does (errno EIO).
std::function<bool(const QString& fullPath)>& FailingFolderSyncs();

// Renames a file over another, replacing it; on Windows the call returns once the rename is on
// the disk (write-through). False, with the error number (errno) in `error`, when it failed.
bool RenameReplacing(const QString& fromFullPath, const QString& toFullPath, int& error);

// Puts the bytes written to an open file (its descriptor, as QFile::handle gives it) on the disk,
// not only in the system's cache. False where that failed, or where the system has no way to
// ask for it: nothing can then count on the file being there after a power cut.
bool SyncFileOnDisk(int handle);
