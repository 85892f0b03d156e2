#include "platform/SingleInstance.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

// Whether the lock file is one a running copy holds. A lock file still being written by a copy
// starting this moment cannot be read yet, and counts as held; a folder or other entry in its
// place, or the lock of a copy that has ended, does not.
bool HeldByRunningCopy(const QLockFile& lock, const QString& fullPath)
{
    if (!QFileInfo(fullPath).isFile())
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || host != QSysInfo::machineHostName())
        return true;
#ifdef Q_OS_UNIX
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
}

} // namespace

SingleInstanceLock::SingleInstanceLock() = default;

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

bool SingleInstanceLock::TryAcquire()
{
    if (lock_ && lock_->isLocked())
        return true;
    const QString fullPath = AppPath(InstanceLockPath);
    lock_ = std::make_unique<QLockFile>(fullPath);
    // A lock is stale only when the process that made it is gone.
    lock_->setStaleLockTime(0);
    errno = 0;
    if (lock_->tryLock(0)) {
        fault_ = Fault::None;
        error_ = 0;
        return true;
    }
    error_ = errno;
    const QLockFile::LockError why = lock_->error();
    if (why == QLockFile::PermissionError && error_ != EROFS)
        error_ = EACCES;
    fault_ = why == QLockFile::LockFailedError && HeldByRunningCopy(*lock_, fullPath) ? Fault::Running : Fault::NotMade;
    if (fault_ == Fault::Running)
        error_ = 0;
    lock_.reset();
    return false;
}

void SingleInstanceLock::Release()
{
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}
