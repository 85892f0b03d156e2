#include "core/FileChangeMarker.h"

#include "core/FileAccess.h"
#include "core/WriteFormat.h"
#include "platform/ProgramFolder.h"

namespace FileChangeMarker {

using Step = FileChangeStep;

namespace {

const char* KindName(Step::Kind kind)
{
    switch (kind) {
    case Step::Kind::File:
        return "File";
    case Step::Kind::Folder:
        return "Folder";
    case Step::Kind::Park:
        return "Park";
    }
    return "";
}

} // namespace

// A path the marker holds is used only when it stays inside the program folder. Any name a
// file there already has is taken, so a sibling's oddly named file cannot stop the recovery.
bool IsSafeRelativePath(const QString& path)
{
    const QStringList parts = NormalizeRelativePath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char(':')))
            return false;
        for (QChar c : part)
            if (c.unicode() < 32)
                return false;
    }
    return true;
}

bool WriteMarker(const FileChangeKind& kind, const QString& direction, const QStringList& head, const QList<Step>& steps)
{
    TextOutput marker = OpenForOutput(kind.MarkerPath);
    QList<WriteItem> first{direction};
    for (const QString& item : head)
        first.append(item);
    marker.WriteItems(first);
    for (const Step& step : steps) {
        if (step.What == Step::Kind::File && step.Round > 0)
            marker.WriteItems({KindName(step.What), step.Path, step.NewSize, step.OldSize, step.Round});
        else if (step.What == Step::Kind::File)
            marker.WriteItems({KindName(step.What), step.Path, step.NewSize, step.OldSize});
        else
            marker.WriteItems({KindName(step.What), step.Path, step.NewPath});
    }
    // The last line says the marker is whole: a marker cut short at a line's end lacks it.
    marker.WriteItems({EndLine, qint64(steps.size())});
    // The writer puts the marker on the disk, its folder entry included.
    return marker.Close();
}

std::optional<Marker> ReadMarker(const FileChangeKind& kind)
{
    QByteArray bytes;
    if (!ReadWholeFile(kind.MarkerPath, bytes))
        return std::nullopt;
    TextInput input(bytes, true);
    Marker marker;
    const QList<ReadValue> first = input.ReadLineItems();
    marker.Direction = first.value(0).Text();
    if (marker.Direction != Finish && marker.Direction != Undo && marker.Direction != Done)
        return std::nullopt;
    for (qsizetype i = 1; i < first.size(); ++i)
        marker.Head.append(first.at(i).Text());
    bool whole = false;
    while (!input.AtEnd()) {
        const QList<ReadValue> items = input.ReadLineItems();
        Step step;
        const QString name = items.value(0).Text();
        if (whole)
            return std::nullopt;
        if (name == EndLine) {
            const std::optional<qint64> count = items.value(1).Integer();
            if (items.size() != 2 || !count || *count != marker.Steps.size())
                return std::nullopt;
            whole = true;
            continue;
        }
        step.Path = items.value(1).Text();
        if (name == QLatin1String("File") && (items.size() == 4 || items.size() == 5)) {
            const std::optional<qint64> newSize = items.at(2).Integer();
            const std::optional<qint64> oldSize = items.at(3).Integer();
            const std::optional<qint64> round = items.size() == 5 ? items.at(4).Integer() : std::optional<qint64>(0);
            if (!newSize || !oldSize || !round || *round < 0 || *round > 1000000)
                return std::nullopt;
            step.NewSize = *newSize;
            step.OldSize = *oldSize;
            step.Round = int(*round);
        } else if ((name == QLatin1String("Folder") || name == QLatin1String("Park")) && items.size() == 3) {
            step.What = name == QLatin1String("Park") ? Step::Kind::Park : Step::Kind::Folder;
            step.NewPath = items.at(2).Text();
            if (!IsSafeRelativePath(step.NewPath))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (!IsSafeRelativePath(step.Path) || (kind.Takes && !kind.Takes(step)))
            return std::nullopt;
        marker.Steps.append(step);
    }
    if (whole)
        return marker;
    // A marker that names steps but does not end with their count was cut short (or written by
    // an older program, which cannot be told from it): it is never acted on. The older one-line
    // marker names no steps: they are told from the files. Its line must end: one cut inside it
    // would name what its first items were cut to.
    if (!marker.Steps.isEmpty() || !kind.StepsOfBareMarker || !bytes.endsWith('\n'))
        return std::nullopt;
    const std::optional<QList<Step>> steps = kind.StepsOfBareMarker();
    if (!steps)
        return std::nullopt;
    marker.Steps = *steps;
    return marker;
}

} // namespace FileChangeMarker

bool MarkerCanName(const QString& path)
{
    ItemReader reader(FormatWriteLine({path}));
    return reader.ReadItem().Text() == path && FileChangeMarker::IsSafeRelativePath(path);
}
