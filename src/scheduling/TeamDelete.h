#pragma once

#include "core/FileChange.h"
#include "scheduling/SlipRecord.h"

#include <QDate>

#include <QList>
#include <QString>
#include <QStringList>

// A team delete renames the folders of many teams and replaces several files, as one change of
// several files (core/FileChange.h): the new contents and a copy of the old beside every file it
// changes, all on the disk, then a marker that lists its steps, then the renames. A delete cut
// short is finished or undone from the marker at the next start.

using TeamDeleteStep = FileChangeStep;
using TeamDeleteRun = FileChangeRun;

inline const QString TeamDeleteMarkerPath = QStringLiteral("/TEAM.DEL");

// The team delete's change: its marker, the names of its copies, its leftovers.
const FileChangeKind& TeamDeleteChange();

// The year folders of the program folder and of its backup mirror: "/2026", "/Backup/2026".
QStringList TeamYearFolders();

// "Team#-deleted-3": the name of the deleted team's folder while the delete is under way.
QString ParkedFolderName(int teamNo);

// What deleting a team does to one event record: a later team moves down by one; a past
// visit of the deleted team stays with no team, a coming one goes (or, where the records stay
// whole, keeps no team).
enum class EventChange { None, MovesDown, LosesTeam, Goes };
EventChange ChangeOf(const SlipRecord& record, int deletedTeam, const QDate& today);
// The bytes of an event file once the team is gone.
QByteArray RenumberedEvents(const QByteArray& bytes, int deletedTeam, const QDate& today, bool dropComing);

// Carries the steps out in order under the marker (RunFileChange); the deleted team and the
// day are in the marker, so a settle renumbers the events as the running delete does.
TeamDeleteRun RunTeamDelete(int deletedTeam, const QDate& today, const QList<TeamDeleteStep>& steps);

// Finishes or undoes a delete cut short, then clears away what deletes left behind (parked
// folders, copies). False, with the file or folder that stopped it in `problem`, when the delete
// could be neither finished nor undone.
bool RecoverTeamDelete(QString* problem = nullptr);

