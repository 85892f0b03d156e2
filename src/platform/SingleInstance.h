#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per program folder: a lock file in the folder, held while the program runs.
// A lock left by a copy that crashed is taken over.
class SingleInstanceLock {
public:
    SingleInstanceLock();
    ~SingleInstanceLock();

    // True when this process now holds the lock (or already held it).
    bool TryAcquire();
    void Release();

    // Why the last TryAcquire failed: Running when a live copy holds the lock; NotMade when the
    // lock file could not be made or a crashed copy's lock could not be taken over (the folder
    // cannot be written), with the system's error number in FailureError (0 when none is known).
    enum class Fault { None, Running, NotMade };
    Fault LastFault() const { return fault_; }
    int FailureError() const { return error_; }

private:
    std::unique_ptr<QLockFile> lock_;
    Fault fault_ = Fault::None;
    int error_ = 0;
};

inline const QString InstanceLockPath = QStringLiteral("/Scheduler.lock");
