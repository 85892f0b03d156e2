#include "platform/FolderSync.h"

#include "platform/NativePath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

std::function<bool(const QString& fullPath)>& FailingFolderSyncs()
{
    static std::function<bool(const QString&)> failing;
    return failing;
}

#ifdef Q_OS_WIN
namespace {

// The error number that stands for a system error code, for the box that names the cause.
int ErrorNumberOf(DWORD code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    default:
        return EIO;
    }
}

} // namespace
#endif

bool SyncFolder(const QString& fullPath)
{
    if (FailingFolderSyncs() && FailingFolderSyncs()(fullPath)) {
        errno = EIO;
        return false;
    }
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(fullPath).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // The caller may name the cause of a failed sync.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
#elif defined(Q_OS_WIN)
    // A folder is opened as a folder only with backup semantics; flushing it puts its entries
    // on the disk. A file system that cannot do that reports failure, and nothing counts on it.
    const QString native = QDir::toNativeSeparators(fullPath);
    const HANDLE folder = ::CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    const bool synced = ::FlushFileBuffers(folder) != 0;
    ::CloseHandle(folder);
    return synced;
#else
    Q_UNUSED(fullPath);
    return false;
#endif
}

bool RenameReplacing(const QString& fromFullPath, const QString& toFullPath, int& error)
{
    error = 0;
#ifdef Q_OS_WIN
    // Write-through: the call returns once the rename is on the disk, as the marker of a change
    // of several files counts on.
    const QString from = QDir::toNativeSeparators(fromFullPath);
    const QString to = QDir::toNativeSeparators(toFullPath);
    if (::MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = ErrorNumberOf(::GetLastError());
    return false;
#else
    std::error_code fault;
    std::filesystem::rename(NativePath(fromFullPath), NativePath(toFullPath), fault);
    error = fault.value();
    return !fault;
#endif
}

bool SyncFileOnDisk(int handle)
{
#if defined(Q_OS_UNIX)
    return ::fsync(handle) == 0;
#elif defined(Q_OS_WIN)
    const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
    return file != INVALID_HANDLE_VALUE && ::FlushFileBuffers(file) != 0;
#else
    Q_UNUSED(handle);
    return false;
#endif
}
