#include "scheduling/BlockedDays.h"

#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/SharedState.h"
#include "platform/ProgramFolder.h"
#include "scheduling/TeamDayStore.h"

#include <algorithm>
#include <cerrno>


namespace {

QString DayFileOf(const QDate& day, int teamNumber)
{
    return TeamDayFilePath(QString::number(day.year()), teamNumber, day.dayOfYear());
}

// The folders of a year after the current one, for every team, made once per request.
void MakeLaterYearFolders(const QList<QDate>& days)
{
    int made = Shared().CurrentYear.toInt();
    for (const QDate& day : days)
        if (day.year() > made) {
            made = day.year();
            CreateYearFolders(QString::number(made));
        }
}

} // namespace

bool IsBlockReason(const QString& text)
{
    return BlockReasons.contains(text);
}

QList<QDate> RequestWorkdays(const QDate& start, int count)
{
    QList<QDate> days;
    QDate day = start;
    for (int i = 0; i < count; ++i) {
        day = SkipNonWorkDays(day);
        days.append(day);
        day = day.addDays(1);
    }
    return days;
}

int FirstConflictingSlot(const std::array<QString, 12>& slotTexts, const QString& reason)
{
    for (size_t k = 0; k < slotTexts.size(); ++k) {
        const QString text = slotTexts[k].trimmed();
        if (!text.isEmpty() && text != NoEventScheduled && text != reason)
            return int(k) + 1;
    }
    return 0;
}

BlockDayCheck CheckJulian(const QDate& day, const QString& team, const QString& reason)
{
    if (!BuildDayPath(day, team))
        return {};
    // A day missing here but kept in the backup folder comes back before it is looked at.
    const QString path = DayFileOf(day, TeamNumberOf(team));
    if (!FileExists(path))
        return {};
    if (!OpenForInput(path).IsOpen())
        return {BlockDayCheck::Unreadable, 0};
    const int slot = FirstConflictingSlot(ReadDaySlots(), reason);
    return slot == 0 ? BlockDayCheck{} : BlockDayCheck{BlockDayCheck::Conflict, slot};
}

int WriteBlockedDay(const QDate& day, const QString& team, const QString& reason, std::array<QString, 12>* written)
{
    // A day that cannot be found or read stops the write without a write fault.
    if (!BuildDayPath(day, team)) {
        NoteWriteFailure(0);
        return -1;
    }
    // Another program may have booked an hour since the day was checked.
    std::array<QString, 12> now;
    if (!ReadSlotsOfFile(DayFileOf(day, TeamNumberOf(team)), now)) {
        NoteWriteFailure(0);
        return -1;
    }
    if (const int slot = FirstConflictingSlot(now, reason))
        return slot;
    if (written)
        written->fill(reason);
    TextOutput output = OpenForOutput(DayFileOf(day, TeamNumberOf(team)));
    for (int k = 1; k <= 12; ++k)
        output.WritePlainLine(reason);
    return output.Close() ? 0 : -1;
}

bool RestoreBlockedDay(const QDate& day, const QString& team, std::array<QString, 12>* written)
{
    if (!BuildDayPath(day, team)) {
        NoteWriteFailure(0);
        return false;
    }
    const QString path = DayFileOf(day, TeamNumberOf(team));
    QStringList lines;
    if (FileExists(path)) {
        TextInput input = OpenForInput(path);
        if (!input.IsOpen()) {
            NoteWriteFailure(0);
            return false;
        }
        while (!input.AtEnd() && lines.size() < 12)
            lines.append(input.ReadLine());
    }
    // The slot texts as the store reads them decide; the lines themselves are what is kept.
    const std::array<QString, 12> slotTexts = ReadDaySlots();
    TextOutput output = OpenForOutput(path);
    for (int k = 0; k < 12; ++k) {
        const bool freed = k >= lines.size() || IsBlockReason(slotTexts[size_t(k)]);
        output.WritePlainLine(freed ? NoEventScheduled : lines.at(k));
        if (written)
            (*written)[size_t(k)] = freed ? NoEventScheduled : SlotTextOf(lines.at(k));
    }
    return output.Close();
}

namespace {

// A day file as it was before the request, so a request cut short can put it back, and the
// slots the request wrote into it.
struct DayBefore {
    QString Team;
    QDate Day;
    QString Path;
    bool Present = false;
    QByteArray Bytes;
    std::array<QString, 12> Written;
};

// The first twelve lines of a day file's bytes.
QStringList DayLines(const QByteArray& bytes)
{
    QStringList lines;
    ItemReader reader(bytes);
    while (!reader.AtEnd() && lines.size() < 12)
        lines.append(reader.ReadLine());
    return lines;
}

QString SlotOfLines(const QStringList& lines, int k)
{
    return k < lines.size() ? SlotTextOf(lines.at(k)) : NoEventScheduled;
}

bool SameSlot(const QString& a, const QString& b)
{
    const auto isFree = [](const QString& text) { return text.isEmpty() || text == NoEventScheduled; };
    return a == b || (isFree(a) && isFree(b));
}

// Reads a day as it is; false when it is there but cannot be read, or when it is missing and
// its backup copy could not come back (nothing may be made in its place then).
bool ReadDayAsItIs(const QString& path, QByteArray& bytes, bool& present)
{
    present = false;
    switch (FileStateOf(path)) {
    case FileState::Missing:
        return true;
    case FileState::NotRestored:
        return false;
    case FileState::Present:
        present = true;
        return ReadWholeFile(path, bytes);
    }
    return false;
}

bool TakeDayBefore(const QString& team, const QDate& day, DayBefore& before)
{
    before = {team, day, DayFileOf(day, TeamNumberOf(team)), false, {}, {}};
    if (!ReadDayAsItIs(before.Path, before.Bytes, before.Present))
        return false;
    // Until it is written the request changes nothing of the day.
    const QStringList lines = DayLines(before.Bytes);
    for (int k = 0; k < 12; ++k)
        before.Written[size_t(k)] = SlotOfLines(lines, k);
    return true;
}

// How a day the request wrote was put back: as it was; as it was but for the slots another
// program wrote since (they keep what it wrote); or not at all (it could not be read or
// written, and holds what the request wrote).
enum class PutBackEnd { Back, BackButOthers, NotBack };

// Reads the day again and gives each slot the request changed its old line back while it still
// holds what the request wrote; every other slot keeps what the file holds now. A day all as it
// was gets its very bytes back (no file when it had none).
PutBackEnd PutBack(const DayBefore& before)
{
    const QStringList oldLines = DayLines(before.Bytes);
    QByteArray nowBytes;
    bool present = false;
    if (!ReadDayAsItIs(before.Path, nowBytes, present))
        return PutBackEnd::NotBack;
    const QStringList nowLines = DayLines(nowBytes);
    QStringList merged;
    bool asBefore = true;
    bool overwritten = false;
    for (int k = 0; k < 12; ++k) {
        const QString old = SlotOfLines(oldLines, k);
        const QString now = SlotOfLines(nowLines, k);
        const QString& wrote = before.Written[size_t(k)];
        const bool giveBack = !SameSlot(wrote, old) && SameSlot(now, wrote);
        if (giveBack)
            merged.append(k < oldLines.size() ? oldLines.at(k) : NoEventScheduled);
        else
            merged.append(k < nowLines.size() ? nowLines.at(k) : NoEventScheduled);
        asBefore = asBefore && SameSlot(giveBack ? old : now, old);
        overwritten = overwritten || (!SameSlot(wrote, old) && !SameSlot(now, wrote) && !SameSlot(now, old));
    }
    const auto ended = [](bool written) { return written ? PutBackEnd::Back : PutBackEnd::NotBack; };
    if (asBefore) {
        if (!before.Present)
            return ended(!present || DeleteFile(before.Path));
        if (present && nowBytes == before.Bytes)
            return PutBackEnd::Back;
        TextOutput output = OpenForOutput(before.Path);
        output.WriteRaw(before.Bytes);
        return ended(output.Close());
    }
    bool written = true;
    if (!present || merged != nowLines) {
        TextOutput output = OpenForOutput(before.Path);
        for (const QString& line : std::as_const(merged))
            output.WritePlainLine(line);
        written = output.Close();
    }
    if (written && overwritten)
        return PutBackEnd::BackButOthers;
    return ended(written);
}

// Checks every day of every team, then writes them; a failed write puts back what was written.
template <typename Check, typename Write>
BlockRequestResult RunRequest(const QStringList& teams, const QList<QDate>& days, Check check, Write write)
{
    MakeLaterYearFolders(days);
    QList<DayBefore> before;
    for (const QString& team : teams)
        for (const QDate& day : days) {
            if (!BuildDayPath(day, team))
                return {BlockRequestResult::NotWritten, team, day, 0, {}, WriteFault::Other};
            // A folder or a pipe in the day's place is no day that can be read.
            switch (MakeDayFolderAndCheckAccess(day, team)) {
            case DayAccess::Ok:
                break;
            case DayAccess::Unreadable:
                return {BlockRequestResult::Unreadable, team, day, 0, {}};
            case DayAccess::Unwritable: {
                const int error = NotWritableError(TeamDay().DayFilePath);
                NoteWriteFailure(error);
                return {BlockRequestResult::NotWritten, team, day, 0, {}, WriteFaultOf(error)};
            }
            }
            DayBefore taken;
            if (!TakeDayBefore(team, day, taken))
                return {BlockRequestResult::Unreadable, team, day, 0, {}};
            const int slot = check(team, day);
            if (slot < 0)
                return {BlockRequestResult::Unreadable, team, day, 0, {}};
            if (slot > 0)
                return {BlockRequestResult::Conflict, team, day, slot, {}};
            before.append(std::move(taken));
        }
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int written = write(before.at(i).Team, before.at(i).Day, &before[i].Written);
        if (written == 0)
            continue;
        // Taken before the put-backs, which note faults of their own.
        BlockRequestResult result{written > 0 ? BlockRequestResult::Conflict : BlockRequestResult::NotWritten,
                                  before.at(i).Team, before.at(i).Day, std::max(written, 0), {}, LastWriteFault()};
        // The failed day too: a write cut short may have left something in its place. A day
        // refused for an hour booked meanwhile was not written and keeps that booking.
        for (qsizetype k = written > 0 ? i - 1 : i; k >= 0; --k)
            switch (PutBack(before.at(k))) {
            case PutBackEnd::Back:
                break;
            case PutBackEnd::BackButOthers:
                result.PutBackButOthers.prepend({before.at(k).Team, before.at(k).Day});
                break;
            case PutBackEnd::NotBack:
                result.NotPutBack.prepend({before.at(k).Team, before.at(k).Day});
                break;
            }
        return result;
    }
    return {};
}

} // namespace

BlockRequestResult ReserveTeamDays(const QStringList& teams, const QList<QDate>& days, const QString& reason)
{
    if (!IsBlockReason(reason))
        return {BlockRequestResult::NotWritten, teams.value(0), days.value(0), 0, {}};
    return RunRequest(
        teams, days,
        [&reason](const QString& team, const QDate& day) {
            const BlockDayCheck check = CheckJulian(day, team, reason);
            return check.Kind == BlockDayCheck::Unreadable ? -1 : check.Slot;
        },
        [&reason](const QString& team, const QDate& day, std::array<QString, 12>* written) {
            return WriteBlockedDay(day, team, reason, written);
        });
}

BlockRequestResult RestoreTeamDays(const QStringList& teams, const QList<QDate>& days)
{
    return RunRequest(
        teams, days, [](const QString&, const QDate&) { return 0; },
        [](const QString& team, const QDate& day, std::array<QString, 12>* written) {
            return RestoreBlockedDay(day, team, written) ? 0 : -1;
        });
}

QList<BlockedDayRow> FindBlockedDays(const QDate& first, const QDate& last)
{
    QList<BlockedDayRow> rows;
    for (int team = 1; team <= Shared().TeamCount(); ++team) {
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
            const QString path = DayFileOf(day, team);
            if (!FileExists(path))
                continue;
            TextInput input = OpenForInput(path);
            const QString item = input.ReadItem().Text();
            if (IsBlockReason(item))
                rows.append({team, day, item});
        }
    }
    return rows;
}
