#include "scheduling/TeamDelete.h"

#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "scheduling/EventRecords.h"
#include "scheduling/ProjectFile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QString RenumberedCopyOf(const QString& path)
{
    return path + QStringLiteral(".renumbered");
}

QString FormerCopyOf(const QString& path)
{
    return path + QStringLiteral(".before-deletion");
}

// What deletes leave when no marker speaks for it: parked folders a delete could not remove,
// copies of a delete stopped before its marker, and the writer's half-made copies of them.
void ClearLeftovers()
{
    static const QRegularExpression parked(QStringLiteral("^Team#-deleted-[0-9]+$"));
    for (const QString& year : TeamYearFolders()) {
        const QStringList names = QDir(AppPath(year)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names)
            if (parked.match(name).hasMatch())
                QDir(AppPath(year + QLatin1Char('/') + name)).removeRecursively();
    }
    auto ours = [](const QString& name) {
        return name.endsWith(QLatin1String(".renumbered")) || name.endsWith(QLatin1String(".before-deletion"));
    };
    for (const QString& folder : {QStringLiteral("/"), ProjectsFolder}) {
        QDir dir(AppPath(folder));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (ours(name))
                dir.remove(name);
        RemoveRewriteLeftovers(folder, [&ours](const QString& name) {
            return ours(name) || name == TeamDeleteMarkerPath.mid(1);
        });
    }
}

} // namespace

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
        change.MarkerPath = TeamDeleteMarkerPath;
        change.NewCopyOf = &RenumberedCopyOf;
        change.OldCopyOf = &FormerCopyOf;
        change.ClearLeftovers = &ClearLeftovers;
        change.MayName = {AssignmentsPath, SlipsPath, MeetingsPath, ProjectRecordsPath};
        return change;
    }();
    return kind;
}

TeamDeleteRun RunTeamDelete(const QList<TeamDeleteStep>& steps)
{
    return RunFileChange(TeamDeleteChange(), {}, steps);
}

bool RecoverTeamDelete(QString* problem)
{
    return SettleFileChange(TeamDeleteChange(), problem);
}

bool SettleTeamDeleteAtStart()
{
    QString problem;
    if (RecoverTeamDelete(&problem))
        return true;
    MsgBox(QStringLiteral("An Assignment delete that was cut short could not be finished or undone:\n"
                          "%1 could not be changed.\n"
                          "The program will end. Start it again once that can be changed.")
               .arg(problem.mid(1)),
           MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Assignment"));
    return false;
}
