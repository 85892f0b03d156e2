// Why a write failed, in the words a box tells the user.
#include "core/FileAccess.h"

#include <cerrno>

namespace {

WriteFault& LastFault()
{
    static WriteFault fault = WriteFault::Other;
    return fault;
}

} // namespace

WriteFault WriteFaultOf(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return WriteFault::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFault::NoPermission;
    default:
        return WriteFault::Other;
    }
}

void NoteWriteFailure(int error)
{
    LastFault() = WriteFaultOf(error);
}

WriteFault LastWriteFault()
{
    return LastFault();
}

QString WriteFailureAdvice(WriteFault fault, const QString& thenWhat)
{
    QString advice;
    switch (fault) {
    case WriteFault::DiskFull:
        advice = QStringLiteral("The disk is full: make room on it");
        break;
    case WriteFault::NoPermission:
        advice = QStringLiteral("Writing in the program folder is not permitted: ask for permission to write in it");
        break;
    case WriteFault::Other:
        advice = QStringLiteral("Check that the program folder may be written to");
        break;
    }
    return advice + (thenWhat.isEmpty() ? QStringLiteral(".") : QStringLiteral(", then ") + thenWhat + QLatin1Char('.'));
}

QString WriteFailureAdvice(const QString& thenWhat)
{
    return WriteFailureAdvice(LastWriteFault(), thenWhat);
}
