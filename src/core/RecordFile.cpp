#include "core/RecordFile.h"

#include "core/FileAccess.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Record files that could not be put back as they were, or that could not be read at start: no
// record is written to them for the rest of the run. The length is where a file that could not be
// cut back is still cut at every later try (-1 for none).
QHash<QString, qint64>& HeldFiles()
{
    static QHash<QString, qint64> held;
    return held;
}

QString ShownNameOf(const QString& fullPath)
{
    return QDir(ProgramFolder()).relativeFilePath(fullPath);
}

// Cuts the file to a length and checks that the cut is on the file.
bool CutBack(QFile& file, qint64 length)
{
    if (FailingCutBacks() && FailingCutBacks()(file.fileName()))
        return false;
    return file.resize(length) && QFileInfo(file.fileName()).size() == length;
}

void Hold(QFile& file, qint64 length)
{
    HeldFiles().insert(file.fileName(), length);
    NoteRecordFileHeld(ShownNameOf(file.fileName()), RecordFileHold::NotPutBack);
}

// A held file takes no record; one left longer than it was is cut again, so a piece of a record
// goes as soon as the system lets it.
bool RefusedAsHeld(QFile& file)
{
    const auto held = HeldFiles().constFind(file.fileName());
    if (held == HeldFiles().constEnd())
        return false;
    if (*held >= 0) {
        if (QFileInfo(file.fileName()).size() > *held)
            CutBack(file, *held);
        NoteRecordFileHeld(ShownNameOf(file.fileName()), RecordFileHold::NotPutBack);
    } else {
        NoteRecordFileHeld(ShownNameOf(file.fileName()), RecordFileHold::Unreadable);
    }
    return true;
}

} // namespace

void HoldUnreadableRecordFile(const QString& path)
{
    HeldFiles().insert(AppPath(path), -1);
}

bool RecordFileHeld(const QString& path)
{
    QFile file(AppPath(path));
    return RefusedAsHeld(file);
}

void CutBackHeldRecordFiles()
{
    for (auto held = HeldFiles().cbegin(); held != HeldFiles().cend(); ++held) {
        QFile file(held.key());
        if (*held >= 0 && QFileInfo(held.key()).size() > *held)
            CutBack(file, *held);
    }
}

void ReleaseRecordFileHolds()
{
    HeldFiles().clear();
}

RecordFile::RecordFile() = default;

RecordFile::RecordFile(const QString& fullPath, qint64 recordLength)
    : file_(std::make_unique<QFile>(fullPath)), recordLength_(recordLength)
{
    errno = 0;
    // Unbuffered: a record the system did not take whole is known at once, and no piece of it is
    // left in a buffer to reach the disk later.
    if (!file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        NoteWriteFailure(errno);
        // A file held since the start is the cause, whatever the system said.
        RefusedAsHeld(*file_);
        file_.reset();
    }
}

RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;
RecordFile::~RecordFile() = default;

bool RecordFile::IsOpen() const
{
    return file_ != nullptr;
}

qint64 RecordFile::Count() const
{
    return file_ ? RecordCountForLength(file_->size(), recordLength_) : 0;
}

QByteArray RecordFile::Read(qint64 recordNumber, bool* ok) const
{
    QByteArray record(recordLength_, '\0');
    if (ok)
        *ok = false;
    if (!file_ || recordNumber < 1)
        return record;
    const qint64 start = (recordNumber - 1) * recordLength_;
    const qint64 size = file_->size();
    if (start >= size || !file_->seek(start))
        return record;
    const QByteArray bytes = file_->read(recordLength_);
    std::memcpy(record.data(), bytes.constData(), size_t(bytes.size()));
    // A short last record is read as far as it goes; anything less is a failed read.
    if (ok)
        *ok = bytes.size() == std::min<qint64>(recordLength_, size - start);
    return record;
}

bool RecordFile::Write(qint64 recordNumber, const QByteArray& record)
{
    if (!file_ || recordNumber < 1)
        return false;
    if (RefusedAsHeld(*file_))
        return false;
    QByteArray bytes = record.left(recordLength_);
    if (bytes.size() < recordLength_)
        bytes.append(QByteArray(recordLength_ - bytes.size(), ' '));
    const qint64 start = (recordNumber - 1) * recordLength_;
    const qint64 oldSize = file_->size();
    // The bytes the record replaces, put back when it cannot be written whole.
    QByteArray replaced;
    if (start < oldSize) {
        const qint64 wanted = std::min(recordLength_, oldSize - start);
        errno = 0;
        if (file_->seek(start))
            replaced = file_->read(wanted);
        if (replaced.size() != wanted) {
            NoteWriteFailure(errno != 0 ? errno : EIO);
            return false;
        }
    }
    if (HeldFromWriting(file_->fileName()))
        return false;
    errno = 0;
    bool written = false;
    if (file_->seek(start)) {
        if (FailingWrites() && FailingWrites()(file_->fileName())) {
            // A test's full disk takes part of the record, as a real one does.
            file_->write(bytes.left(recordLength_ / 2));
            errno = FailingWriteError();
        } else {
            written = file_->write(bytes) == recordLength_;
        }
    }
    if (written)
        return true;
    // A write that stopped short without an error number ran out of room.
    NoteWriteFailure(errno != 0 ? errno : ENOSPC);
    const bool putBack = (replaced.isEmpty() || (file_->seek(start) && file_->write(replaced) == replaced.size()))
                         && CutBack(*file_, oldSize);
    if (!putBack)
        Hold(*file_, oldSize);
    return false;
}

void RecordFile::Close()
{
    file_.reset();
}

qint64 RecordFile::Size() const
{
    return file_ ? file_->size() : 0;
}

bool RecordFile::Truncate(qint64 length)
{
    if (!file_)
        return false;
    if (CutBack(*file_, length))
        return true;
    Hold(*file_, length);
    return false;
}

qint64 RecordCountForLength(qint64 fileLength, qint64 recordLength)
{
    if (recordLength <= 0 || fileLength <= 0)
        return 0;
    const qint64 whole = fileLength / recordLength;
    const qint64 rest = fileLength % recordLength;
    if (2 * rest > recordLength || (2 * rest == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QString ReadTextField(const QByteArray& record, int offset, int width)
{
    // A view, not a copy: a pass over thousands of records decodes every field of each.
    const qsizetype start = std::clamp<qsizetype>(offset, 0, record.size());
    const QByteArrayView bytes = QByteArrayView(record).sliced(start, std::clamp<qsizetype>(width, 0, record.size() - start));
    qsizetype end = bytes.size();
    while (end > 0 && (bytes.at(end - 1) == ' ' || bytes.at(end - 1) == '\0'))
        --end;
    return FromCodePage(bytes.first(end));
}

QByteArray FixedWidthText(const QString& text, int width)
{
    QByteArray bytes = ToCodePage(text).left(width);
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

void WriteTextField(QByteArray& record, int offset, int width, const QString& text)
{
    if (record.size() < offset + width)
        record.append(QByteArray(offset + width - record.size(), ' '));
    record.replace(offset, width, FixedWidthText(text, width));
}

namespace {
template <typename T>
T ReadLittle(const QByteArray& record, int offset)
{
    if (offset < 0 || record.size() < offset + qsizetype(sizeof(T)))
        return T{};
    return qFromLittleEndian<T>(record.constData() + offset);
}

template <typename T>
void WriteLittle(QByteArray& record, int offset, T value)
{
    if (record.size() < offset + qsizetype(sizeof(T)))
        record.append(QByteArray(offset + sizeof(T) - record.size(), '\0'));
    qToLittleEndian<T>(value, record.data() + offset);
}

const QDate SerialEpoch(1899, 12, 30);
constexpr double FirstSerialDay = -657434.0; // 1 January 100
constexpr double LastSerialDay = 2958465.0;  // 31 December 9999
} // namespace

qint16 ReadInt16(const QByteArray& record, int offset) { return ReadLittle<qint16>(record, offset); }
void WriteInt16(QByteArray& record, int offset, qint16 value) { WriteLittle<qint16>(record, offset, value); }
qint32 ReadInt32(const QByteArray& record, int offset) { return ReadLittle<qint32>(record, offset); }
void WriteInt32(QByteArray& record, int offset, qint32 value) { WriteLittle<qint32>(record, offset, value); }
qint64 ReadCurrency(const QByteArray& record, int offset) { return ReadLittle<qint64>(record, offset); }
void WriteCurrency(QByteArray& record, int offset, qint64 tenThousandths) { WriteLittle<qint64>(record, offset, tenThousandths); }

qint64 CurrencyFromAmount(double amount)
{
    return qint64(std::llround(amount * 10000.0));
}

double AmountFromCurrency(qint64 tenThousandths)
{
    return double(tenThousandths) / 10000.0;
}

double ReadDateValue(const QByteArray& record, int offset)
{
    const quint64 bits = ReadLittle<quint64>(record, offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteDateValue(QByteArray& record, int offset, double serial)
{
    quint64 bits;
    std::memcpy(&bits, &serial, sizeof bits);
    WriteLittle<quint64>(record, offset, bits);
}

QDateTime DateTimeFromSerial(double serial)
{
    // The date type the files come from holds 1 January 100 to 31 December 9999; anything
    // else (NaN and the infinities included) is no date, and is never converted to a count.
    if (!(serial > FirstSerialDay - 1.0 && serial < LastSerialDay + 1.0))
        return {};
    // The whole part counts days (towards zero); the fraction is the time of day even before
    // the epoch, so -1.25 is 29 December 1899 at 06:00.
    const double days = std::trunc(serial);
    const double fraction = std::fabs(serial - days);
    qint64 milliseconds = std::llround(fraction * 86400000.0);
    QDate date = SerialEpoch.addDays(qint64(days));
    if (milliseconds >= 86400000) {
        date = date.addDays(1);
        milliseconds -= 86400000;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(milliseconds)));
}

double SerialFromDateTime(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0.0;
    const double days = double(SerialEpoch.daysTo(moment.date()));
    const double fraction = moment.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + fraction : days - fraction;
}
