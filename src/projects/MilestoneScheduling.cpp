/*
 * Keeps a loaded project's milestones and their team day files in step. Freeing walks the days a
 * technical milestone holds from today on. It checks them all first, then blanks every slot that
 * holds the milestone's key and records what it gave back in FreedSlots. Booking searches forward
 * for free hours or workdays and writes them, and when a later step fails, RestoreFreedSlots books
 * the recorded slots again. All day work goes through the shared TeamDay() state, whose
 * CurrentTeam must be the milestone's team before a restore. RescheduleFollowing chains freeing
 * and booking over the milestones after a given one.
 */
#include "projects/MilestoneScheduling.h"

#include "platform/Clock.h"
#include "platform/RegionalFormat.h"
#include "scheduling/TeamDayStore.h"

#include <algorithm>

namespace {

// An empty slot and one holding NoEventScheduled both count as free.
bool IsFree(const QString& text)
{
    return text.isEmpty() || text == NoEventScheduled;
}

LoadedProject& Project(int project)
{
    // The loaded Projects table is indexed directly by the project number as given.
    return LoadedProjects().Projects[project];
}

int DurationOf(const MilestoneRecord& milestone)
{
    // A Duration that is not a number reads as 0, and the result is held between 0 and
    // MaxScheduleDays, so "-2" gives 0.
    return std::clamp(milestone.Duration.trimmed().toInt(), 0, MaxScheduleDays);
}

// The first slot from `from` on that starts `hours` consecutive free slots of the loaded day.
int FreeRunStart(int from, int hours)
{
    const auto& daySlots = TeamDay().DaySlots;
    // The search starts at slot 1 at the earliest and stops where the run would pass slot 12; with
    // from 3 and hours 4, the starts tried are 3 to 9.
    for (int s = std::max(from, 1); s + hours - 1 <= 12; ++s) {
        bool free = true;
        for (int k = s; k < s + hours && free; ++k)
            free = IsFree(daySlots[size_t(k)]);
        if (free)
            return s;
    }
    // 0 is never a slot number, so it means that no run fits.
    return 0;
}

// Tries a run from the stored start slot on `day`, then on the following workdays, for
// HoursSearchDays days in all. It writes the first run that fits and dates the milestone on that
// day.
BookingResult BookHours(int project, int milestone, QDate day)
{
    MilestoneRecord& m = LoadedMilestone(project, milestone);
    const QString key = MilestoneKey(project, milestone);
    const QString team = TeamDay().CurrentTeam;
    // A Duration below 1, or one that is not a number, books one hour.
    const int hours = std::max(1, m.Duration.trimmed().toInt());
    // A start slot of "0" is read as 1 and "15" as 12.
    const int startSlot = std::clamp(m.StartSlot.trimmed().toInt(), 1, 12);
    // Returned unchanged when every day searched fails.
    BookingResult result{BookingOutcome::NoConsecutiveHours, milestone, hours, {}, {}};
    // Each day is searched from the stored start slot again.
    for (int tried = 0; tried < HoursSearchDays; ++tried, day = SkipNonWorkDays(day.addDays(1))) {
        // Reloading each day also drops any keys that a conflicting write left in the loaded
        // slots.
        LoadTeamDay(day, team);
        // A day that cannot be read is taken: its slots are not known.
        if (LoadedDayUnreadable())
            continue;
        const int s = FreeRunStart(startSlot, hours);
        if (s == 0)
            continue;
        // The run is marked in the loaded day before the save writes it.
        for (int k = s; k < s + hours; ++k)
            TeamDay().DaySlots[size_t(k)] = key;
        if (!SaveTeamDay(day, team)) {
            // Taken meanwhile by another program: the search goes on as over a full day.
            if (TeamDay().LastDayWrite == DayWrite::Conflict)
                continue;
            // WriteFailed carries LastWriteFault as its Cause.
            return {BookingOutcome::WriteFailed, milestone, hours, {}, {}, LastWriteFault()};
        }
        // The slot found becomes the stored start, so a later search begins there.
        m.StartSlot = QString::number(s);
        DateMilestone(project, milestone, day);
        result.Outcome = BookingOutcome::Booked;
        result.Moved = {milestone};
        return result;
    }
    return result;
}

BookingResult BookDays(int project, int milestone, QDate day)
{
    // The whole duration must fit as one run. FindOpenDay's taken flag ends the booking as
    // NoConsecutiveDays before anything is written.
    const int days = DurationOf(LoadedMilestone(project, milestone));
    bool taken = false;
    FindOpenDay(day, days, taken);
    if (taken)
        return {BookingOutcome::NoConsecutiveDays, milestone, days, {}, {}};
    // A write conflict is reported as SlotTaken, and any other failure as WriteFailed with its
    // cause.
    if (!ScheduleDays(day, days, MilestoneKey(project, milestone)))
        return {TeamDay().LastDayWrite == DayWrite::Conflict ? BookingOutcome::SlotTaken : BookingOutcome::WriteFailed,
                milestone, days, {}, {}, LastWriteFault()};
    DateMilestone(project, milestone, day);
    return {BookingOutcome::Booked, milestone, days, {milestone}, {}};
}

} // namespace

MilestoneRecord& LoadedMilestone(int project, int milestone)
{
    // Milestone numbers are 1-based, so milestone 1 is element 0.
    return Project(project).Milestones[milestone - 1];
}

QString MilestoneKey(int project, int milestone)
{
    // The key is the project number, a hyphen and the milestone name; freeing and restoring match
    // slots on exactly this text.
    return Project(project).Header.ProjectNo + QLatin1Char('-') + LoadedMilestone(project, milestone).MilestoneName;
}

bool IsTechnical(const MilestoneRecord& milestone)
{
    // Only PersonnelType 2 counts. Every other milestone is dated without booking team days.
    return milestone.PersonnelType == 2;
}

QString MilestoneTeam(const MilestoneRecord& milestone)
{
    // The team text is trimmed and given one leading space, the form CurrentTeam takes.
    return QLatin1Char(' ') + milestone.Team.trimmed();
}

namespace {

QString TeamNameOf(const QString& team)
{
    // Falls back to the trimmed team text when TeamName gives no name for it.
    return TeamName(team).isEmpty() ? team.trimmed() : TeamName(team);
}

// "Framers 3/9/2026, 3/10/2026; Roofers 3/11/2026"
QString DaysOfTeams(const TeamDays& days)
{
    // teams and dates are parallel lists. Teams keep their first-seen order and each team lists a
    // date once, so two entries for one team and day print that date once.
    QStringList teams;
    QList<QStringList> dates;
    for (const auto& [team, day] : days) {
        qsizetype t = teams.indexOf(team);
        if (t < 0) {
            t = teams.size();
            teams.append(team);
            dates.append(QStringList());
        }
        if (!dates[t].contains(ShortDateText(day)))
            dates[t].append(ShortDateText(day));
    }
    QStringList parts;
    for (qsizetype t = 0; t < teams.size(); ++t)
        parts.append(TeamNameOf(teams.at(t)) + QLatin1Char(' ') + dates.at(t).join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

} // namespace

QString NotBookedAgainText(const TeamDays& days)
{
    return QStringLiteral("These days could not be booked again: ") + DaysOfTeams(days);
}

QString DayFaultCause(const DayFault& fault)
{
    // Unreadable faults say "read" and Unwritable ones say "written". Each of the two lists adds a
    // line only when it has entries.
    QString text = QStringLiteral("The Schedule of %1 for %2 can not be %3")
                       .arg(TeamNameOf(fault.Team), ShortDateText(fault.Day),
                            fault.Kind == DayFault::Unreadable ? QStringLiteral("read") : QStringLiteral("written"));
    if (!fault.NotBookedAgain.isEmpty())
        text += QLatin1Char('\n') + NotBookedAgainText(fault.NotBookedAgain);
    if (!fault.NotTakenBack.isEmpty())
        text += QStringLiteral("\nThe new hours could not be taken back: ") + DaysOfTeams(fault.NotTakenBack);
    return text;
}

QString DayFaultText(const DayFault& fault)
{
    // "Nothing was changed" is added only when no day has to be named as left unrestored.
    if (fault.NotBookedAgain.isEmpty() && fault.NotTakenBack.isEmpty())
        return DayFaultCause(fault) + QStringLiteral("\nNothing was changed");
    return DayFaultCause(fault);
}

namespace {

// The days a milestone holds from today on, on its team. A completed milestone holds none
// (its days were given back when it was completed), nor does one whose team was deleted.
QList<QDate> HeldDays(const MilestoneRecord& m)
{
    QList<QDate> held;
    if (!IsTechnical(m) || !m.ScheduledDate.isValid() || m.Status == StatusCompleted
        || TeamNumberOf(MilestoneTeam(m)) == 0)
        return held;
    const QDate today = Clock::Today();
    // Only a Days milestone spans Duration workdays; any other unit holds its one scheduled date.
    // A Days milestone with Duration 0 holds none.
    const int days = m.Unit == QLatin1String("Days") ? DurationOf(m) : 1;
    QDate day = m.ScheduledDate;
    // The walk starts on the stored date itself and moves by workdays. For a milestone dated
    // Monday with Duration 3 when today is Wednesday, it counts Monday, Tuesday and Wednesday but
    // holds only Wednesday.
    for (int n = 0; n < days; ++n, day = SkipNonWorkDays(day.addDays(1)))
        // Days gone by keep their record of the work.
        if (day >= today)
            held.append(day);
    return held;
}

} // namespace

bool CheckMilestoneDays(int project, int milestone, DayFault& fault)
{
    const MilestoneRecord& m = LoadedMilestone(project, milestone);
    const QString team = MilestoneTeam(m);
    for (const QDate& day : HeldDays(m)) {
        // Every held day is checked before any is changed, and the first one that is not Ok ends
        // the check.
        const DayAccess access = MakeDayFolderAndCheckAccess(day, team);
        if (access != DayAccess::Ok) {
            fault = {access == DayAccess::Unreadable ? DayFault::Unreadable : DayFault::Unwritable, day, team, {}, {},
                     WriteFaultOf(NotWritableError(TeamDay().DayFilePath))};
            return false;
        }
    }
    return true;
}

bool FreeMilestoneDays(int project, int milestone, FreedSlots& freed, DayFault* fault)
{
    const MilestoneRecord& m = LoadedMilestone(project, milestone);
    // A milestone without team days frees nothing and succeeds, leaving `freed` as it was given.
    if (!IsTechnical(m) || !m.ScheduledDate.isValid())
        return true;
    const QString key = MilestoneKey(project, milestone);
    const QString team = MilestoneTeam(m);
    // Set here because RestoreFreedSlots, which is called below when a save fails, reads
    // CurrentTeam.
    TeamDay().CurrentTeam = team;
    DayFault found;
    if (!CheckMilestoneDays(project, milestone, found)) {
        if (fault)
            *fault = found;
        return false;
    }
    for (const QDate& day : HeldDays(m)) {
        LoadTeamDay(day, team);
        FreedDay freedDay{day, {}};
        // Every one of the twelve slots holding the key is freed, wherever the run starts.
        for (int s = 1; s <= 12; ++s)
            if (TeamDay().DaySlots[size_t(s)] == key) {
                TeamDay().DaySlots[size_t(s)] = NoEventScheduled;
                freedDay.Slots.append(s);
            }
        // A day without the key is neither written nor recorded, so a restore never touches it.
        if (freedDay.Slots.isEmpty())
            continue;
        if (!SaveTeamDay(day, team)) {
            // Both are read before the put-back below writes other days.
            const bool unreadable = TeamDay().LastDayWrite == DayWrite::Unreadable;
            const WriteFault cause = LastWriteFault();
            // Half a freeing would leave the milestone on some of its days only.
            TeamDays notBookedAgain;
            // `freed` holds only the days saved before this one.
            RestoreFreedSlots(freed, key, &notBookedAgain);
            freed.clear();
            if (fault)
                *fault = {unreadable ? DayFault::Unreadable : DayFault::Unwritable, day, team, notBookedAgain, {}, cause};
            return false;
        }
        freed.append(freedDay);
    }
    return true;
}

bool RestoreFreedSlots(const FreedSlots& freed, const QString& key, TeamDays* notBookedAgain)
{
    bool written = true;
    // Every day is put back on CurrentTeam, which the caller sets to the milestone's team.
    const QString team = TeamDay().CurrentTeam;
    for (const FreedDay& freedDay : freed) {
        // The freeing took the key out of these slots; it goes back where they are still free.
        std::array<QString, 13> held;
        std::array<QString, 13> given;
        held.fill(NoEventScheduled);
        given.fill(NoEventScheduled);
        for (int s : freedDay.Slots)
            held[size_t(s)] = key;
        if (PutBackDayChanges(freedDay.Day, team, held, given))
            continue;
        // A day that fails does not stop the loop, so the remaining days are still put back.
        written = false;
        if (notBookedAgain)
            notBookedAgain->append({team, freedDay.Day});
    }
    return written;
}

bool FreeMilestonesDays(const QList<MilestoneRef>& milestones, QList<MilestoneFreed>& freed, DayFault& fault)
{
    // Emptied first, so it holds only this call's work.
    freed.clear();
    // All milestones are checked before the first one is freed, so a day that cannot be read or
    // written changes nothing.
    for (const MilestoneRef& ref : milestones)
        if (!CheckMilestoneDays(ref.Project, ref.Milestone, fault))
            return false;
    for (const MilestoneRef& ref : milestones) {
        MilestoneFreed done{ref, {}};
        if (!FreeMilestoneDays(ref.Project, ref.Milestone, done.Freed, &fault)) {
            // The failing milestone has already put back its own slots. This books again the slots
            // of the milestones freed before it.
            RestoreMilestonesDays(freed, &fault.NotBookedAgain);
            freed.clear();
            return false;
        }
        freed.append(done);
    }
    return true;
}

bool RestoreMilestonesDays(const QList<MilestoneFreed>& freed, TeamDays* notBookedAgain)
{
    bool written = true;
    for (const MilestoneFreed& done : freed) {
        // Each milestone may belong to a different team, so CurrentTeam is set per milestone.
        TeamDay().CurrentTeam = MilestoneTeam(LoadedMilestone(done.Ref.Project, done.Ref.Milestone));
        // written stands on the right of &&, so every milestone is restored even after one fails.
        written = RestoreFreedSlots(done.Freed, MilestoneKey(done.Ref.Project, done.Ref.Milestone), notBookedAgain)
                  && written;
    }
    return written;
}

void DateMilestone(int project, int milestone, const QDate& day)
{
    MilestoneRecord& m = LoadedMilestone(project, milestone);
    m.ScheduledDate = day;
    m.Status = StatusScheduled;
    // The project is flagged as changed in the loaded tables.
    Project(project).ProjectChanged = true;
}

void MarkCompleted(int project, int milestone, const QDate& day, bool keepScheduledDate)
{
    MilestoneRecord& m = LoadedMilestone(project, milestone);
    // With keepScheduledDate the booked date stays, and only the completed date takes `day`.
    if (!keepScheduledDate)
        m.ScheduledDate = day;
    m.Status = StatusCompleted;
    m.CompletedDate = ShortDateText(day);
    Project(project).ProjectChanged = true;
}

BookingResult BookMilestone(int project, int milestone, const QDate& day)
{
    const MilestoneRecord& m = LoadedMilestone(project, milestone);
    // A non-technical milestone is dated at once, with an Amount of 0.
    if (!IsTechnical(m)) {
        DateMilestone(project, milestone, day);
        return {BookingOutcome::Booked, milestone, 0, {milestone}, {}};
    }
    // BookHours reads CurrentTeam to know whose days to search.
    TeamDay().CurrentTeam = MilestoneTeam(m);
    if (m.Unit == QLatin1String("Hours"))
        return BookHours(project, milestone, day);
    return BookDays(project, milestone, day);
}

BookingResult RescheduleFollowing(int project, int milestone)
{
    // Its default outcome is Booked, so a pass with no failure returns Booked together with the
    // moved milestones.
    BookingResult chain;
    const QList<MilestoneRecord>& milestones = Project(project).Milestones;
    const QDate today = Clock::Today();
    for (int k = milestone + 1; k <= int(milestones.size()); ++k) {
        const MilestoneRecord& m = milestones.at(k - 1);
        // Only milestones that depend on an earlier milestone are moved. A dependency below 1, on
        // the milestone itself or on a later one is skipped, and so is a completed milestone.
        if (m.Status == StatusCompleted || m.Dependency < 1 || m.Dependency >= k)
            continue;
        // Milestones are walked in order, so a dependency moved earlier in this pass already has
        // its new date. A dependency dated 3/9 with Interval 2 gives 3/11; if today is later,
        // today is used, then the date moves on to a workday.
        QDate day = milestones.at(m.Dependency - 1).ScheduledDate.addDays(m.Interval);
        day = SkipNonWorkDays(std::max(day, today));
        FreedSlots freed;
        DayFault fault;
        // A day that cannot be freed becomes a DayFaulted result that carries the fault.
        const bool freedAll = FreeMilestoneDays(project, k, freed, &fault);
        BookingResult booking = freedAll ? BookMilestone(project, k, day)
                                         : BookingResult{BookingOutcome::DayFaulted, k, 0, {}, fault};
        if (!booking.Booked()) {
            // The failed milestone's freed slots go back on its own team, and the days that cannot
            // be put back join the result's NotBookedAgain.
            TeamDay().CurrentTeam = MilestoneTeam(m);
            RestoreFreedSlots(freed, MilestoneKey(project, k), &booking.Fault.NotBookedAgain);
            // Moved reports the milestones moved before the failure.
            booking.Moved = chain.Moved;
            return booking;
        }
        chain.Moved.append(k);
    }
    return chain;
}
