#pragma once

// The marker of a change of several files (core/FileChange.h): its first line the direction and
// what the operation wrote there, then a line per step, then a line with the count of the steps
// that shows the marker is whole. Used by FileChange.cpp alone.
#include "core/FileChange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace FileChangeMarker {

// What the marker says is to be done: go on to the new files and names, go back to the old
// ones, or only clear away, every step being done.
inline const QString Finish = QStringLiteral("Finish");
inline const QString Undo = QStringLiteral("Undo");
inline const QString Done = QStringLiteral("Done");
// The marker's last line: this word and the count of its steps.
inline const QString EndLine = QStringLiteral("End");

struct Marker {
    QString Direction;
    QStringList Head;
    QList<FileChangeStep> Steps;
};

// A path the marker holds is used only when it stays inside the program folder.
bool IsSafeRelativePath(const QString& path);
// Writes the marker whole, on the disk with its folder entry; false when it could not be.
bool WriteMarker(const FileChangeKind& kind, const QString& direction, const QStringList& head,
                 const QList<FileChangeStep>& steps);
// The marker as written; none when it cannot be read or names a step the change does not take.
std::optional<Marker> ReadMarker(const FileChangeKind& kind);

} // namespace FileChangeMarker
