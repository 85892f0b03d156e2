#pragma once

#include "core/FileChange.h"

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

// Carries the steps out in order under the marker (RunFileChange).
TeamDeleteRun RunTeamDelete(const QList<TeamDeleteStep>& steps);

// Finishes or undoes a delete cut short, then clears away what deletes left behind (parked
// folders, copies). False, with the file or folder that stopped it in `problem`, when the delete
// could be neither finished nor undone.
bool RecoverTeamDelete(QString* problem = nullptr);

// The start's settling of a delete cut short. False, once the user has been told, when it could
// not be settled: the program then ends before anything reads or writes the teams' files.
bool SettleTeamDeleteAtStart();
