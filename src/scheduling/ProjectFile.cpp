/*
 * Reads and writes project files made of one 19-item header line, whose last item is the milestone
 * count, followed by one 13-item line per milestone. ReadProjectFile reads the whole file into a
 * buffer and reuses one list of item views for every line. HeaderOf turns the first line into a
 * header, then MilestoneOf turns exactly the counted number of lines into milestones. A short
 * line, an out-of-range integer, a bad date or an early end makes the whole read give nothing.
 * Writing runs the other way: ProjectFileBytes sets the count from the milestones held and joins
 * the formatted lines. The scratch copy must be started by WriteProjectHeader before
 * AppendMilestoneRecord adds lines to it.
 */
#include "scheduling/ProjectFile.h"

#include "core/FileAccess.h"

#include <array>
#include <limits>

namespace {

// Narrows an item's integer to qint16. A missing integer, or one outside -32768 to 32767 such as
// 40000, gives nothing, so the line is rejected instead of having its value wrap.
template <typename Item>
std::optional<qint16> SmallInteger(const Item& item)
{
    const std::optional<qint64> value = item.Integer();
    if (!value || *value < -32768 || *value > 32767)
        return std::nullopt;
    return qint16(*value);
}

// Most milestone items are one of a few short texts (a location, a unit, a status, a slot or
// team number); loaded milestones share one copy of each instead of a text apiece, which spares
// thousands of allocations in a load of every project.
QString CommonText(const ItemView& item)
{
    static const QString words[] = {QStringLiteral("Office/Shop"), QStringLiteral("On Site"), QStringLiteral("Office"),
                                    QStringLiteral("Hours"), QStringLiteral("Days"), StatusScheduled, StatusCompleted,
                                    NotCompleted};
    // Built once; each index holds its own number as text, "0" through "99".
    static const std::array<QString, 100> numbers = [] {
        std::array<QString, 100> texts;
        for (int number = 0; number < 100; ++number)
            texts[size_t(number)] = QString::number(number);
        return texts;
    }();
    // Only quoted and bare items are matched against the shared texts; every other kind keeps its
    // own Text().
    if (item.Kind != ReadValue::Kind::Quoted && item.Kind != ReadValue::Kind::Bare)
        return item.Text();
    const QByteArrayView bytes = item.Bytes;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // A single digit such as "7" maps to numbers[7].
    if (bytes.size() == 1 && isDigit(bytes[0]))
        return numbers[size_t(bytes[0] - '0')];
    // Two digits with no leading zero, e.g. "42", give index 4*10+2 = 42. "07" is not matched
    // here, so it keeps its own text with the zero.
    if (bytes.size() == 2 && bytes[0] >= '1' && bytes[0] <= '9' && isDigit(bytes[1]))
        return numbers[size_t((bytes[0] - '0') * 10 + (bytes[1] - '0'))];
    // The length is compared first, so only same-sized words are compared byte by byte as Latin-1.
    for (const QString& word : words)
        if (word.size() == bytes.size() && word == QLatin1String(bytes.data(), bytes.size()))
            return word;
    return item.Text();
}

// Sharing is tried only for views into a whole file's bytes; a read value's text is taken as it
// is.
QString CommonText(const ReadValue& item)
{
    return item.Text();
}

// The items come as read values or, when a whole file is read, as views into its bytes.
template <typename Items>
std::optional<ProjectHeader> HeaderOf(const Items& items)
{
    // Fewer than 19 items fails the header; items past the 19th are not read.
    if (items.size() < 19)
        return std::nullopt;
    ProjectHeader h;
    QString* texts[] = {&h.ProjectNo, &h.ProjectName, &h.AccountNo, &h.ProposalNo, &h.CustomerName,
                        &h.Address1, &h.Address2, &h.City, &h.State, &h.Zip, &h.Telephone, &h.SiteName,
                        &h.SiteAddress1, &h.SiteAddress2, &h.SiteCity, &h.SiteState, &h.SiteZip,
                        &h.SiteTelephone};
    for (int i = 0; i < 18; ++i)
        *texts[i] = items.at(i).Text();
    // The 19th item is the milestone count; a count that is not an integer, or is negative, fails
    // the header.
    const std::optional<qint16> count = SmallInteger(items.at(18));
    if (!count || *count < 0)
        return std::nullopt;
    h.MilestoneCount = *count;
    return h;
}

template <typename Items>
std::optional<MilestoneRecord> MilestoneOf(const Items& items)
{
    // Item 0 is the name, items 1 to 5 are the integers and the date, and items 6 to 12 are texts
    // shared through CommonText.
    if (items.size() < 13)
        return std::nullopt;
    MilestoneRecord m;
    const std::optional<qint16> type = SmallInteger(items.at(1));
    const std::optional<QDate> date = items.at(2).Date();
    const std::optional<qint16> phase = SmallInteger(items.at(3));
    const std::optional<qint16> dependency = SmallInteger(items.at(4));
    const std::optional<qint16> interval = SmallInteger(items.at(5));
    // Any integer or date that cannot be read fails this milestone, and with it the whole file.
    if (!type || !date || !phase || !dependency || !interval)
        return std::nullopt;
    m.MilestoneName = items.at(0).Text();
    m.PersonnelType = *type;
    m.ScheduledDate = *date;
    m.Phase = *phase;
    m.Dependency = *dependency;
    m.Interval = *interval;
    m.Team = CommonText(items.at(6));
    m.WorkLocation = CommonText(items.at(7));
    m.StartSlot = CommonText(items.at(8));
    m.Duration = CommonText(items.at(9));
    m.Unit = CommonText(items.at(10));
    m.Status = CommonText(items.at(11));
    m.CompletedDate = CommonText(items.at(12));
    return m;
}

} // namespace

QString ProjectFilePath(const QString& projectNo)
{
    // For example, "P100" gives "/ConstructionProjects/P100.txt".
    return ProjectsFolder + QLatin1Char('/') + projectNo + QStringLiteral(".txt");
}

QByteArray FormatProjectHeader(const ProjectHeader& h)
{
    return FormatWriteLine({h.ProjectNo, h.ProjectName, h.AccountNo, h.ProposalNo, h.CustomerName,
                            h.Address1, h.Address2, h.City, h.State, h.Zip, h.Telephone, h.SiteName,
                            h.SiteAddress1, h.SiteAddress2, h.SiteCity, h.SiteState, h.SiteZip,
                            h.SiteTelephone, int(h.MilestoneCount)});
}

QByteArray FormatMilestoneRecord(const MilestoneRecord& m)
{
    return FormatWriteLine({m.MilestoneName, int(m.PersonnelType), m.ScheduledDate, int(m.Phase),
                            int(m.Dependency), int(m.Interval), m.Team, m.WorkLocation, m.StartSlot,
                            m.Duration, m.Unit, m.Status, m.CompletedDate});
}

std::optional<ProjectData> ReadProjectFile(const QString& path)
{
    QByteArray buffer;
    // A buffer used once; the overload below lets a caller keep one from file to file.
    return ReadProjectFile(path, buffer);
}

std::optional<ProjectData> ReadProjectFile(const QString& path, QByteArray& buffer)
{
    if (!ReadWholeFile(path, buffer))
        return std::nullopt;
    ItemReader input(buffer);
    // An empty file has no header, so it reads as nothing.
    if (input.AtEnd())
        return std::nullopt;
    // One list of views serves every line, so no line costs more than its kept texts.
    ItemViews items;
    ProjectData project;
    input.ReadLineViews(items);
    std::optional<ProjectHeader> header = HeaderOf(items);
    if (!header)
        return std::nullopt;
    project.Header = std::move(*header);
    // A damaged count must not claim room for milestones the file cannot hold.
    project.Milestones.reserve(std::min<qsizetype>(project.Header.MilestoneCount, 64));
    // Exactly the counted number of lines is read and lines after them are left unread; a file
    // that ends before the count is reached fails.
    for (int j = 1; j <= project.Header.MilestoneCount; ++j) {
        if (input.AtEnd())
            return std::nullopt;
        input.ReadLineViews(items);
        std::optional<MilestoneRecord> milestone = MilestoneOf(items);
        if (!milestone)
            return std::nullopt;
        project.Milestones.append(std::move(*milestone));
    }
    return project;
}

bool WriteProjectFile(const QString& path, const ProjectData& project)
{
    // The header counts the lines that follow it, whatever count it held: a reader trusts it.
    if (project.Milestones.size() > std::numeric_limits<qint16>::max())
        return false;
    TextOutput output = OpenForOutput(path);
    output.WriteRaw(ProjectFileBytes(project));
    return output.Close();
}

QByteArray ProjectFileBytes(const ProjectData& project)
{
    ProjectHeader header = project.Header;
    // With three milestones held and a header count of five, the line written says 3.
    header.MilestoneCount = qint16(project.Milestones.size());
    QByteArray bytes = FormatProjectHeader(header);
    for (const MilestoneRecord& milestone : project.Milestones)
        bytes += FormatMilestoneRecord(milestone);
    return bytes;
}

bool WriteProjectHeader(const ProjectHeader& header)
{
    // Appending to what could not be deleted would put the header after an old project.
    if (!DeleteWithBackup(ProjectTempFilePath))
        return false;
    // The file is opened for append only after the delete, so the header is its first line.
    // Milestone lines appended afterwards follow the header.
    TextOutput output = OpenForAppend(ProjectTempFilePath);
    output.WriteRaw(FormatProjectHeader(header));
    return output.Close();
}

bool AppendMilestoneRecord(const MilestoneRecord& milestone)
{
    // The line goes after whatever the scratch copy holds now, so WriteProjectHeader must come
    // first for the file to read back as one project.
    TextOutput output = OpenForAppend(ProjectTempFilePath);
    output.WriteRaw(FormatMilestoneRecord(milestone));
    return output.Close();
}
