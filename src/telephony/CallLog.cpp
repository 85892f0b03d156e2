/*
 * Keeps a call log of fixed 35-byte records in the program folder and reads caller-ID reports out
 * of modem output. Records convert through the code page at fixed offsets, and appends are
 * numbered from the file size. ParseCallerID extracts the tagged number and name, while
 * IsUnfinishedReport says whether a chunk should wait for more text first. Small helpers format
 * numbers and times and match customer lists.
 */
#include "telephony/CallLog.h"

#include "core/FileAccess.h"
#include "core/RecordFile.h"
#include "platform/CodePage.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

CallRecord CallRecord::FromBytes(const QByteArray& bytes)
{
    // Offsets 0, 15 and 27 with widths 15, 12 and 8 fill exactly 35 bytes.
    return {FromCodePage(bytes.mid(0, 15)), FromCodePage(bytes.mid(15, 12)), FromCodePage(bytes.mid(27, 8))};
}

QByteArray CallRecord::ToBytes() const
{
    // The record starts as 35 blanks, and the fields go at the same offsets FromBytes reads.
    QByteArray bytes(Length, ' ');
    WriteTextField(bytes, 0, 15, CallerName);
    WriteTextField(bytes, 15, 12, CallerNumber);
    WriteTextField(bytes, 27, 8, CallTime);
    return bytes;
}

bool CallLogExists()
{
    return QFileInfo(AppPath(TelCallPath)).isFile();
}

QList<CallRecord> ReadCallLog()
{
    QList<CallRecord> calls;
    QFile file(AppPath(TelCallPath));
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    const QByteArray bytes = file.readAll();
    // For example, 80 bytes give records at 0 and 35; the last 10 bytes are skipped.
    for (qsizetype at = 0; at + CallRecord::Length <= bytes.size(); at += CallRecord::Length)
        calls.append(CallRecord::FromBytes(bytes.mid(at, CallRecord::Length)));
    return calls;
}

qint64 AppendCall(const CallRecord& call)
{
    RecordFile file = OpenForRandom(TelCallPath, CallRecord::Length);
    if (!file.IsOpen())
        return 0;
    // For example, 70 bytes give record 3; 80 bytes also give 80 / 35 + 1 = 3, so record 3 is
    // written over the 10-byte fragment.
    const qint64 number = file.Size() / CallRecord::Length + 1;
    if (!file.Write(number, call.ToBytes()))
        return 0;
    return number;
}

QString CallerNameShown(const QString& name)
{
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? name : name.left(end);
}

bool ClearCallLog()
{
    // Reports success only when the delete succeeded and the file is really gone.
    return DeleteFile(TelCallPath) && !CallLogExists();
}

namespace {

// Modems spell a tag "NMBR = " or, with a software AT interpreter, "NMBR="; the value starts
// after the "=" and the blanks that follow it.
const QRegularExpression NumberTag(QStringLiteral("NMBR *= *"));
const QRegularExpression NameTag(QStringLiteral("NAME *= *"));
const QRegularExpression DateTag(QStringLiteral("DATE *="));
const QRegularExpression TimeTag(QStringLiteral("TIME *="));

// Where the tag's value starts, or -1 without the tag.
qsizetype ValueStart(const QString& reply, const QRegularExpression& tag)
{
    // capturedEnd lies past the tag, the "=" and the blanks; for example, in "NMBR = 5551234" it
    // is the position of "5".
    const QRegularExpressionMatch match = tag.match(reply);
    return match.hasMatch() ? match.capturedEnd() : -1;
}

QString UpToLineEnd(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            return text.left(i);
    return text;
}

QString WithoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}

QString Field(const QString& reply, qsizetype valueAt, int width)
{
    return UpToLineEnd(reply.mid(valueAt, width));
}

// False without the tag; otherwise true when a CR or LF appears anywhere after the value's start.
bool LineEnded(const QString& reply, const QRegularExpression& tag)
{
    const qsizetype from = ValueStart(reply, tag);
    if (from < 0)
        return false;
    return reply.indexOf(QLatin1Char('\r'), from) >= 0 || reply.indexOf(QLatin1Char('\n'), from) >= 0;
}

} // namespace

std::optional<CallerId> ParseCallerID(const QString& reply)
{
    const qsizetype numberAt = ValueStart(reply, NumberTag);
    if (numberAt < 0)
        return std::nullopt;
    const QString number = WithoutTrailingBlanks(Field(reply, numberAt, 10));
    QString name;
    const qsizetype nameAt = ValueStart(reply, NameTag);
    if (nameAt >= 0) {
        name = Field(reply, nameAt, 15);
        // Cuts off a following "NMBR" tag that fell inside the 15-character window before any line
        // end.
        const qsizetype cut = name.indexOf(QLatin1String("NMB"));
        if (cut >= 0)
            name.truncate(cut);
        name = WithoutTrailingBlanks(name);
    }
    const QString ring = QStringLiteral("RING");
    if (number.startsWith(QLatin1Char('0')) || number.size() < 7 || number == ring || name == ring)
        return std::nullopt;
    return CallerId{name, FormatCallerNumber(number)};
}

bool IsUnfinishedReport(const QString& reply)
{
    // A chunk counts as started when any of the four tags appears. It stays unfinished until both
    // the NMBR and NAME lines have ended, so a chunk with no NAME tag always counts as unfinished.
    const bool started = reply.contains(DateTag) || reply.contains(TimeTag) || reply.contains(NumberTag)
                         || reply.contains(NameTag);
    return started && !(LineEnded(reply, NumberTag) && LineEnded(reply, NameTag));
}

QString FormatCallerNumber(const QString& number)
{
    // For example, "5551234567" becomes "555-123-4567"; any other length is returned unchanged.
    if (number.size() != 10)
        return number;
    return number.left(3) + QLatin1Char('-') + number.mid(3, 3) + QLatin1Char('-') + number.right(4);
}

QString CallTimeText(const QTime& time)
{
    // Hour 0 shows as 12 am and 13:05 as "01:05 pm".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

bool IsCustomerNumber(const QString& number, const QStringList& telephones, const QStringList& cells)
{
    const QString wanted = number.trimmed();
    // Position i is compared in both lists; cells.value gives an empty string when cells is
    // shorter than telephones.
    for (qsizetype i = 0; i < telephones.size(); ++i)
        if (cells.value(i).trimmed() == wanted || telephones.at(i).trimmed() == wanted)
            return true;
    return false;
}
