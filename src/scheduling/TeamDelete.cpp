#include "scheduling/TeamDelete.h"

#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormat.h"
#include "scheduling/EventRecords.h"
#include "scheduling/ProjectFile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

constexpr int TeamNoOffset = 20;
constexpr int TeamNoWidth = 2;

QString RenumberedCopyOf(const QString& path)
{
    return path + QStringLiteral(".renumbered");
}

QString FormerCopyOf(const QString& path)
{
    return path + QStringLiteral(".before-deletion");
}

bool IsCopyName(const QString& name)
{
    for (const QString& end : {QStringLiteral(".renumbered"), QStringLiteral(".before-deletion")})
        if (name.endsWith(end) || name.endsWith(RemadeCopyName(end)))
            return true;
    return false;
}

// What deletes may leave: parked folders a delete could not remove, and the copies of the files
// (in both pairs of names).
QStringList LeftoversOnDisk()
{
    static const QRegularExpression parked(QStringLiteral("^Team#-deleted-[0-9]+$"));
    QStringList found;
    for (const QString& year : TeamYearFolders()) {
        const QStringList names = QDir(AppPath(year)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names)
            if (parked.match(name).hasMatch())
                found.append(year + QLatin1Char('/') + name);
    }
    for (const QString& folder : {QString(), ProjectsFolder}) {
        const QStringList names = QDir(AppPath(folder.isEmpty() ? QStringLiteral("/") : folder))
                                      .entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names)
            if (IsCopyName(name))
                found.append(folder + QLatin1Char('/') + name);
    }
    return found;
}

// What deletes leave when no marker speaks for it: parked folders, copies of a delete stopped
// before its marker, and the writer's half-made copies of them.
void ClearLeftovers()
{
    for (const QString& leftover : LeftoversOnDisk()) {
        if (QFileInfo(AppPath(leftover)).isDir())
            QDir(AppPath(leftover)).removeRecursively();
        else
            QFile::remove(AppPath(leftover));
    }
    for (const QString& folder : {QStringLiteral("/"), ProjectsFolder})
        RemoveRewriteLeftovers(folder, [](const QString& name) { return IsCopyName(name) || name == TeamDeleteMarkerPath.mid(1); });
}

} // namespace

EventChange ChangeOf(const SlipRecord& record, int deletedTeam, const QDate& today)
{
    bool ok = false;
    const int number = record.TeamNo.trimmed().toInt(&ok);
    if (!ok || number < deletedTeam)
        return EventChange::None;
    if (number > deletedTeam)
        return EventChange::MovesDown;
    // A past visit stays on record, with no team; a coming one would send no crew.
    const std::optional<QDate> date = ParseShortDate(record.EventDate.trimmed());
    return date && *date >= today ? EventChange::Goes : EventChange::LosesTeam;
}

// The bytes of an event file once the team is gone. Only the team field of a record changes,
// so everything else the other program wrote stays byte for byte, a short tail included. The
// project records keep every record: a project's history stays whole.
QByteArray RenumberedEvents(const QByteArray& bytes, int deletedTeam, const QDate& today, bool dropComing)
{
    QByteArray result;
    result.reserve(bytes.size());
    const qsizetype whole = bytes.size() / SlipRecord::Length * SlipRecord::Length;
    for (qsizetype at = 0; at < whole; at += SlipRecord::Length) {
        QByteArray record = bytes.mid(at, SlipRecord::Length);
        const SlipRecord slip = SlipRecord::FromBytes(record);
        EventChange change = ChangeOf(slip, deletedTeam, today);
        if (change == EventChange::Goes && !dropComing)
            change = EventChange::LosesTeam;
        switch (change) {
        case EventChange::Goes:
            continue;
        case EventChange::MovesDown:
            record.replace(TeamNoOffset, TeamNoWidth,
                           QByteArray::number(slip.TeamNo.trimmed().toInt() - 1).leftJustified(TeamNoWidth, ' '));
            break;
        case EventChange::LosesTeam:
            record.replace(TeamNoOffset, TeamNoWidth, QByteArray(TeamNoWidth, ' '));
            break;
        case EventChange::None:
            break;
        }
        result += record;
    }
    result += bytes.mid(whole);
    return result;
}

QStringList TeamYearFolders()
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    QStringList folders;
    for (const QString& parent : {QString(), QStringLiteral("/Backup")}) {
        const QStringList names = QDir(AppPath(parent.isEmpty() ? QStringLiteral("/") : parent))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names)
            if (year.match(name).hasMatch())
                folders.append(parent + QLatin1Char('/') + name);
    }
    return folders;
}

QString ParkedFolderName(int teamNo)
{
    return QStringLiteral("Team#-deleted-%1").arg(teamNo);
}

const FileChangeKind& TeamDeleteChange()
{
    static const FileChangeKind kind = [] {
        FileChangeKind change;
        change.Name = QStringLiteral("An Assignment delete");
        change.Title = QStringLiteral("Delete Assignment");
        change.MarkerPath = TeamDeleteMarkerPath;
        change.NewCopyOf = &RenumberedCopyOf;
        change.OldCopyOf = &FormerCopyOf;
        // The event files another program writes are renumbered as they are when their copies
        // take their place: the deleted team and the day of the delete are the head of the marker.
        change.Remake = [](const QStringList& head, const QString& path, const QByteArray&,
                           const QByteArray& now) -> std::optional<QByteArray> {
            bool ok = false;
            const int deletedTeam = head.value(0).toInt(&ok);
            const QDate today = QDate::fromString(head.value(1), Qt::ISODate);
            if (!ok || deletedTeam < 1 || !today.isValid())
                return std::nullopt;
            auto is = [&path](const QString& one) { return NormalizeRelativePath(path).compare(one, Qt::CaseInsensitive) == 0; };
            if (is(SlipsPath) || is(MeetingsPath))
                return RenumberedEvents(now, deletedTeam, today, true);
            if (is(ProjectRecordsPath))
                return RenumberedEvents(now, deletedTeam, today, false);
            return std::nullopt;
        };
        change.ClearLeftovers = &ClearLeftovers;
        change.Leftovers = &LeftoversOnDisk;
        change.MayName = {AssignmentsPath, SlipsPath, MeetingsPath, ProjectRecordsPath};
        return change;
    }();
    return kind;
}

TeamDeleteRun RunTeamDelete(int deletedTeam, const QDate& today, const QList<TeamDeleteStep>& steps)
{
    return RunFileChange(TeamDeleteChange(), {QString::number(deletedTeam), today.toString(Qt::ISODate)}, steps);
}

bool RecoverTeamDelete(QString* problem)
{
    return SettleFileChange(TeamDeleteChange(), problem);
}
