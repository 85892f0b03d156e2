#include "platform/FolderSync.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

bool SyncFolder(const QString& fullPath)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(fullPath).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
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
