#include "platform/FolderSync.h"

#include <QFile>

#include <cerrno>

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
#else
    Q_UNUSED(fullPath);
    return true;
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
