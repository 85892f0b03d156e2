/*
 * Tests the per-team day schedule store against a temporary program folder, where each day is a
 * file of twelve lines at <year>/Team# <n>/<day of year>.txt. Before each test the fixture sets
 * three team names, the year 2026 and team 1 as the current team. Helpers build day-file paths and
 * the exact bytes a save should write. Several tests connect to DaySlotsShown, which fires
 * whenever a day is loaded, including during a booking, so they can change files from outside
 * while a booking is under way. MessageScript queues answers for message boxes and records each
 * one that was shown.
 */
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/MessageBox.h"
#include "scheduling/TeamDayStore.h"
#include "support/ProgramFolderFixture.h"

#include <QFile>
#include <QSignalSpy>

#include <filesystem>

namespace {

// Each test gets a fresh program folder from ProgramFolderTest, so files written in one test never
// reach another.
class TeamDayStoreTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The tests use team 1 as Framers (the name in the messages) and team 2 as Roofers; the
        // entry at index 0 is never used as a team here.
        Shared().TeamNames = {QStringLiteral("populated"), QStringLiteral("Framers"), QStringLiteral("Roofers")};
        Shared().CurrentYear = QStringLiteral("2026");
        MakeFolders(QStringLiteral("/2026"));
        // Store calls that take no team, such as ScheduleDays and CheckDayTaken, work on this
        // current team.
        TeamDay().CurrentTeam = TeamText(1);
    }

    // Example: Monday 2026-03-09 is day 31 + 28 + 9 = 68 of the year, so DayFile(Monday) names
    // /2026/Team# 1/68.txt.
    static QString DayFile(const QDate& day, int team = 1)
    {
        return TeamDayFilePath(QString::number(day.year()), team, day.dayOfYear());
    }

    // Books one day for another team by switching the current team for the call and then setting
    // it back to team 1, so later calls in the test act on team 1 again.
    void Book(const QDate& day, const QString& text, int team = 1)
    {
        TeamDay().CurrentTeam = TeamText(team);
        ASSERT_TRUE(ScheduleDays(day, 1, text));
        TeamDay().CurrentTeam = TeamText(1);
    }

    // Builds the bytes a save writes: each slot on its own line, in double quotes, ending in CRLF.
    // Index 0 of the list is slot 1 of the day.
    static QByteArray QuotedDay(const QStringList& slotTexts)
    {
        QByteArray bytes;
        for (const QString& text : slotTexts)
            bytes += '"' + text.toLatin1() + "\"\r\n";
        return bytes;
    }

    // Twelve free slots, which is also what a missing or short file loads as.
    static QStringList FreeDay() { return QStringList(12, NoEventScheduled); }
};

// 2026-03-06 is a Friday.
const QDate Friday(2026, 3, 6);
const QDate Saturday(2026, 3, 7);
const QDate Sunday(2026, 3, 8);
const QDate Monday(2026, 3, 9);
const QDate Tuesday(2026, 3, 10);

TEST_F(TeamDayStoreTest, WorkWeekMovesOnlyItsNonWorkdays)
{
    struct Case {
        quint8 workWeek;
        QDate from;
        QDate to;
    };
    // Each case gives the work week setting, a start date and the workday it should move to. With
    // 5 both weekend days move to Monday. With 61 only Sunday moves. With 62 only Saturday moves,
    // to Sunday. With 7 no day moves. A move may cross into the next year.
    const Case cases[] = {
        {5, Friday, Friday},   {5, Saturday, Monday}, {5, Sunday, Monday},   {5, Monday, Monday},
        {61, Saturday, Saturday}, {61, Sunday, Monday}, {61, Friday, Friday},
        {62, Saturday, Sunday}, {62, Sunday, Sunday}, {62, Friday, Friday},
        {7, Saturday, Saturday}, {7, Sunday, Sunday},
        // Across the year end: 2033-12-31 is a Saturday.
        {5, QDate(2033, 12, 31), QDate(2034, 1, 2)}, {62, QDate(2033, 12, 31), QDate(2034, 1, 1)},
        // 31 December of a leap year is a Sunday in 2028.
        {5, QDate(2028, 12, 31), QDate(2029, 1, 1)}, {61, QDate(2028, 12, 31), QDate(2029, 1, 1)},
    };
    for (const Case& c : cases) {
        Settings().WorkWeek = c.workWeek;
        // The year and date in the failure text show which case failed.
        EXPECT_EQ(SkipNonWorkDays(c.from), c.to) << int(c.workWeek) << " " << c.from.toString().toStdString();
    }
}

TEST_F(TeamDayStoreTest, LoadingAMissingDayGivesAFreeDayAndMakesOnlyTheTeamFolder)
{
    QSignalSpy shown(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown);
    // Team 2 has no folder yet, so the load must create its folder but must not create the day
    // file.
    LoadTeamDay(Monday, TeamText(2));

    // DaySlots is used with indexes 1 to 12; index k is line k of the file.
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(TeamDay().DaySlots[size_t(k)], NoEventScheduled);
    EXPECT_TRUE(IsFolder(QStringLiteral("/2026/Team# 2")));
    EXPECT_FALSE(Exists(DayFile(Monday, 2)));
    // 9 March 2026 is day 68, so DayOfYearText is "68" and the path ends in 68.txt.
    EXPECT_EQ(TeamDay().DayOfYearText, QStringLiteral("68"));
    EXPECT_TRUE(TeamDay().DayFilePath.endsWith(QStringLiteral("/2026/Team# 2/68.txt")));
    EXPECT_GE(shown.count(), 1);
}

TEST_F(TeamDayStoreTest, SavedDayIsTwelveQuotedLines)
{
    LoadTeamDay(Monday, TeamText(1));
    TeamDay().DaySlots[3] = QStringLiteral("Pj68-1-Framing");
    ASSERT_TRUE(SaveTeamDay(Monday, TeamText(1)));

    // expected[2] is the third line of the file, which is DaySlots[3] set above.
    QStringList expected = FreeDay();
    expected[2] = QStringLiteral("Pj68-1-Framing");
    EXPECT_EQ(ReadFile(DayFile(Monday)), QuotedDay(expected));
}

// An empty name, a number with a leading space and the all-assignments view all load as free days.
// Their saves fail and create no folder.
TEST_F(TeamDayStoreTest, TeamsOutsideTheListAreNeverWritten)
{
    for (const QString& team : {QString(), QStringLiteral(" 3"), QStringLiteral("All Assignments")}) {
        LoadTeamDay(Monday, team);
        EXPECT_EQ(TeamDay().DaySlots[5], NoEventScheduled);
        EXPECT_FALSE(SaveTeamDay(Monday, team));
    }
    EXPECT_FALSE(IsFolder(QStringLiteral("/2026/Team# ")));
    EXPECT_FALSE(IsFolder(QStringLiteral("/2026/Team# 3")));
}

// The file has only four lines. Quoted lines lose their quotes, bare lines are kept whole with any
// comma in them, and slots 5 to 12 load as free.
TEST_F(TeamDayStoreTest, BareLinesReadWholeAndShortFilesAreFreeAtTheEnd)
{
    // A blocked day is written as bare text; a slot from outside may hold a comma.
    WriteFile(DayFile(Monday), QByteArray("Vacation\r\n").repeated(2) + "SA 1042, Smith\r\n\"Pj1-1-Roof\"\r\n");
    LoadTeamDay(Monday, TeamText(1));

    EXPECT_EQ(TeamDay().DaySlots[1], QStringLiteral("Vacation"));
    EXPECT_EQ(TeamDay().DaySlots[3], QStringLiteral("SA 1042, Smith"));
    EXPECT_EQ(TeamDay().DaySlots[4], QStringLiteral("Pj1-1-Roof"));
    EXPECT_EQ(TeamDay().DaySlots[5], NoEventScheduled);

    // ReadDaySlots counts from 0, so read[2] is slot 3 and read[11] is slot 12.
    const std::array<QString, 12> read = ReadDaySlots();
    EXPECT_EQ(read[2], QStringLiteral("SA 1042, Smith"));
    EXPECT_EQ(read[11], NoEventScheduled);

    // Saving it back keeps every slot in its place.
    ASSERT_TRUE(SaveTeamDay(Monday, TeamText(1)));
    LoadTeamDay(Monday, TeamText(1));
    EXPECT_EQ(TeamDay().DaySlots[3], QStringLiteral("SA 1042, Smith"));
    EXPECT_EQ(TeamDay().DaySlots[4], QStringLiteral("Pj1-1-Roof"));
}

// By default slots 3 to 10 are the working window, so bookings in slots 1, 2, 11 and 12, or an
// empty working slot, leave the day open.
TEST_F(TeamDayStoreTest, OnlyTheWorkingSlotsDecideWhetherADayIsTaken)
{
    QStringList early = FreeDay();
    early[0] = early[1] = early[10] = early[11] = QStringLiteral("Pj5-1-Early");
    early[4] = QString(); // an empty working slot is free
    WriteFile(DayFile(Monday), QuotedDay(early));
    EXPECT_FALSE(CheckDayTaken(Monday));

    // Twelve bare Holiday lines fill every working slot, so Tuesday is taken.
    WriteFile(DayFile(Tuesday), QByteArray("Holiday\r\n").repeated(12));
    EXPECT_TRUE(CheckDayTaken(Tuesday));
    // Each test answers for its own day only.
    EXPECT_FALSE(CheckDayTaken(Monday));

    // With start hour 7 the window moves one slot earlier, onto slot 2.
    Settings().StartHour = 7;
    EXPECT_TRUE(CheckDayTaken(Monday));
}

TEST_F(TeamDayStoreTest, DayBookingFillsTheWindowAndKeepsTheRest)
{
    QStringList day = FreeDay();
    day[0] = day[11] = QStringLiteral("Mtg 7");
    WriteFile(DayFile(Monday), QuotedDay(day));

    ASSERT_TRUE(ScheduleDays(Monday, 1, QStringLiteral("Pj68-1-Framing")));
    LoadTeamDay(Monday, TeamText(1));
    for (int k = 1; k <= 12; ++k) {
        // Slots 1 and 12 keep the meeting that was already there, slots 3 to 10 get the booking,
        // and slots 2 and 11 stay free.
        const QString expected = k == 1 || k == 12 ? QStringLiteral("Mtg 7")
                               : k >= 3 && k <= 10 ? QStringLiteral("Pj68-1-Framing")
                                                   : NoEventScheduled;
        EXPECT_EQ(TeamDay().DaySlots[size_t(k)], expected) << k;
    }

    // With start hour 7 the booking fills slots 2 to 9, still eight slots, and leaves slot 10
    // free.
    Settings().StartHour = 7;
    ASSERT_TRUE(ScheduleDays(Tuesday, 1, QStringLiteral("Pj68-2-Roof")));
    LoadTeamDay(Tuesday, TeamText(1));
    EXPECT_EQ(TeamDay().DaySlots[1], NoEventScheduled);
    EXPECT_EQ(TeamDay().DaySlots[2], QStringLiteral("Pj68-2-Roof"));
    EXPECT_EQ(TeamDay().DaySlots[9], QStringLiteral("Pj68-2-Roof"));
    EXPECT_EQ(TeamDay().DaySlots[10], NoEventScheduled);
}

TEST_F(TeamDayStoreTest, FridayRunOfThreeSpansTheWeekend)
{
    QDate day = Friday;
    bool taken = true;
    // taken starts as true so that the test shows FindOpenDay clears it when it finds an open day.
    FindOpenDay(day, 3, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, Friday);

    // Three workdays from Friday are Friday, Monday and Tuesday under the fixture's work week.
    // Saturday and Sunday get no file, and the run ends before Wednesday.
    ASSERT_TRUE(ScheduleDays(day, 3, QStringLiteral("Pj65-1-Footings")));
    EXPECT_TRUE(Exists(DayFile(Friday)));
    EXPECT_FALSE(Exists(DayFile(Saturday)));
    EXPECT_FALSE(Exists(DayFile(Sunday)));
    EXPECT_TRUE(Exists(DayFile(Monday)));
    EXPECT_TRUE(Exists(DayFile(Tuesday)));
    EXPECT_FALSE(Exists(DayFile(Tuesday.addDays(1))));
}

TEST_F(TeamDayStoreTest, SearchStartsOnAWorkdayAndSkipsTakenDays)
{
    QDate day = Saturday;
    bool taken = true;
    // A search that starts on Saturday first moves to the next workday, Monday.
    FindOpenDay(day, 1, taken);
    EXPECT_EQ(day, Monday);

    Book(Monday, QStringLiteral("Pj1-1-Permit"));
    // Another team's booking does not count.
    Book(Tuesday, QStringLiteral("Pj1-2-Roof"), 2);
    day = Monday;
    // Monday is booked for team 1, so a two-day run starts on Tuesday (Tuesday and Wednesday).
    // Team 2's Tuesday does not block it, and the search leaves Monday's booking as it was.
    FindOpenDay(day, 2, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, Tuesday);
    LoadTeamDay(Monday, TeamText(1));
    EXPECT_EQ(TeamDay().DaySlots[3], QStringLiteral("Pj1-1-Permit"));

    day = Monday;
    // A run of zero days is accepted where it starts, even on a booked Monday.
    FindOpenDay(day, 0, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, Monday);
}

TEST_F(TeamDayStoreTest, SearchGivesUpAtTheSixtiethTakenDay)
{
    // Every day counts as a workday, so April 1 to May 29 are 59 days in a row, all taken.
    Settings().WorkWeek = 7;
    const QDate start(2026, 4, 1);
    for (int i = 0; i < 59; ++i)
        Book(start.addDays(i), QStringLiteral("Pj1-1-Busy"));

    QDate day = start;
    bool taken = true;
    FindOpenDay(day, 1, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, start.addDays(59));
    // The first 59 days were tried and failed before the search reached day 59, which is open.
    EXPECT_EQ(TeamDay().OpenDayTries, 59);

    // With day 59 also booked, the sixtieth try fails too and the search reports taken.
    Book(start.addDays(59), QStringLiteral("Pj1-1-Busy"));
    day = start;
    FindOpenDay(day, 1, taken);
    EXPECT_TRUE(taken);

    // The next search counts afresh.
    day = start.addDays(30);
    // Starting at day 30, days 30 to 59 are taken (30 tries) and day 60 is open, well under the
    // limit.
    FindOpenDay(day, 1, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, start.addDays(60));
}

TEST_F(TeamDayStoreTest, RunAcrossTheYearEndWritesIntoNextYearsFolder)
{
    // 2026 is not a leap year, so 31 December is day 365. The second day is 1 January 2027, day 1,
    // written under the 2027 folder.
    ASSERT_TRUE(ScheduleDays(QDate(2026, 12, 31), 2, QStringLiteral("Pj365-1-Siding")));
    EXPECT_TRUE(Exists(QStringLiteral("/2026/Team# 1/365.txt")));
    EXPECT_TRUE(Exists(QStringLiteral("/2027/Team# 1/1.txt")));
}

TEST_F(TeamDayStoreTest, FailedSaveLeavesNoHalfBooking)
{
    // Day two cannot be written: a folder stands where its file would go.
    MakeFolders(DayFile(Tuesday));
    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_FALSE(Exists(DayFile(Monday)));

    QStringList before = FreeDay();
    before[0] = QStringLiteral("Mtg 3");
    WriteFile(DayFile(Monday), QuotedDay(before));
    // When Monday already had a file, giving it back restores those exact bytes, including the
    // meeting in slot 1.
    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_EQ(ReadFile(DayFile(Monday)), QuotedDay(before));
    // A run longer than MaxScheduleDays fails.
    EXPECT_FALSE(ScheduleDays(Monday, MaxScheduleDays + 1, QStringLiteral("Pj68-1-Framing")));
}

TEST_F(TeamDayStoreTest, AnHourBookedMeanwhileStopsADaysBookingAndKeepsItsSlip)
{
    // Between the booking's reading of Tuesday and its writing, another program books a slip
    // into one of Tuesday's working hours.
    WriteFile(DayFile(Tuesday), QuotedDay(FreeDay()));
    QStringList slip = FreeDay();
    slip[4] = QStringLiteral("SA2005 Slip");
    bool written = false;
    QObject hook;
    // The hook fires the first time Tuesday (day 69) is shown during the booking, after Monday is
    // written and before Tuesday is written. It runs only once, so later loads of Tuesday do not
    // write the slip again.
    QObject::connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, &hook, [&] {
        if (!written && TeamDay().DayFilePath.endsWith(QStringLiteral("/69.txt"))) {
            written = true;
            WriteFile(DayFile(Tuesday), QuotedDay(slip));
        }
    });
    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_EQ(TeamDay().LastDayWrite, DayWrite::Conflict);
    EXPECT_EQ(TeamDay().ConflictSlot, 5);
    EXPECT_EQ(ReadFile(DayFile(Tuesday)), QuotedDay(slip));
    // Monday, booked first, is given back as it was: no file.
    EXPECT_FALSE(Exists(DayFile(Monday)));
}

TEST_F(TeamDayStoreTest, ABookingGivenBackKeepsWhatAnotherProgramWroteMeanwhile)
{
    // While Monday is being written another program books its 05:00 slot; Tuesday's working
    // hour is taken meanwhile too, so Monday is given back. Before that, the other program
    // writes its own slip over the first hour Monday's booking took.
    WriteFile(DayFile(Monday), QuotedDay(FreeDay()));
    WriteFile(DayFile(Tuesday), QuotedDay(FreeDay()));
    QStringList evening = FreeDay();
    evening[0] = QStringLiteral("SA2006 Evening Slip");
    QStringList slip = FreeDay();
    slip[4] = QStringLiteral("SA2005 Slip");
    QStringList written;
    QObject hook;
    QObject::connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, &hook, [&] {
        // Each hook write runs once per day, when that day's file is first shown. Monday gets a
        // slip in slot 1, outside the window, which is not a conflict. When Tuesday is shown,
        // Monday's first booked slot is overwritten before Tuesday's working-hour slip lands.
        for (const auto& [day, texts] : {std::pair{Monday, evening}, std::pair{Tuesday, slip}}) {
            const QString name = QStringLiteral("/%1.txt").arg(day.dayOfYear());
            if (!written.contains(name) && TeamDay().DayFilePath.endsWith(name)) {
                written.append(name);
                if (day == Tuesday) {
                    QByteArray monday = ReadFile(DayFile(Monday));
                    // 14 is the length of "Pj68-1-Framing", so only the first booked slot's text
                    // is replaced.
                    monday.replace(monday.indexOf("Pj68-1-Framing"), 14, "SA2007 Slip");
                    WriteFile(DayFile(Monday), monday);
                }
                WriteFile(DayFile(day), QuotedDay(texts));
            }
        }
    });
    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_EQ(TeamDay().LastDayWrite, DayWrite::Conflict);
    // Giving Monday back clears the slots that still hold the booking. The outside program's
    // evening slip in slot 1 and its slip in the first working slot both stay.
    evening[FirstWorkingSlot() - 1] = QStringLiteral("SA2007 Slip");
    EXPECT_EQ(ReadFile(DayFile(Monday)), QuotedDay(evening));
    EXPECT_EQ(ReadFile(DayFile(Tuesday)), QuotedDay(slip));
}

TEST_F(TeamDayStoreTest, UnreadableDayIsTakenAndNeverWrittenOver)
{
    // A day file the system will not read: here a link that leads to itself, as a file of
    // another user or one held by another program would be.
    MakeFolders(QStringLiteral("/2026/Team# 1"));
    const std::filesystem::path tuesday(FullPath(DayFile(Tuesday)).toStdString());
    // A symbolic link that points to itself cannot be opened, so the file exists but cannot be
    // read.
    std::filesystem::create_symlink(tuesday, tuesday);
    // Three Ok answers cover the messages that the check, the search and the booking show before
    // the check below.
    MessageScript script;
    for (int i = 0; i < 3; ++i)
        script.Queue(MsgAnswer::Ok);

    EXPECT_TRUE(CheckDayTaken(Tuesday));
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Shown()[0].Title, QStringLiteral("Schedule File Error"));
    EXPECT_EQ(script.Shown()[0].Prompt,
              QStringLiteral("The Schedule of Framers for 3/10/2026 can not be read\nThat Day counts as Taken"));

    QDate day = Monday;
    bool taken = true;
    // The two-day run from Monday fails on the unreadable Tuesday, so the search moves on to
    // Wednesday.
    FindOpenDay(day, 2, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, Tuesday.addDays(1));

    // A booking onto it stops there and takes back the day before.
    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_FALSE(Exists(DayFile(Monday)));
    EXPECT_TRUE(std::filesystem::is_symlink(tuesday));
    EXPECT_EQ(script.Shown().size(), 3);
    // Nor does a save of the day replace it.
    EXPECT_FALSE(SaveTeamDay(Tuesday, TeamDay().CurrentTeam));
    EXPECT_TRUE(std::filesystem::is_symlink(tuesday));

    // A folder in the day's place is no free day either: the search passes it by as one that
    // cannot be read, and so does the hours search.
    std::filesystem::remove(tuesday);
    // With a folder in Tuesday's place, one more message is queued for the search. It shows the
    // same prompt as the unreadable link.
    MakeFolders(DayFile(Tuesday));
    script.Queue(MsgAnswer::Ok);
    day = Monday;
    FindOpenDay(day, 2, taken);
    EXPECT_EQ(day, Tuesday.addDays(1));
    EXPECT_EQ(script.Shown().size(), 4);
    EXPECT_EQ(script.Shown().last().Prompt, script.Shown()[0].Prompt);
    LoadTeamDay(Tuesday, TeamDay().CurrentTeam);
    EXPECT_TRUE(LoadedDayUnreadable());
    // The four queued answers match the four messages shown, so loading Tuesday adds no message.
    EXPECT_TRUE(script.Unanswered().isEmpty());
}

TEST_F(TeamDayStoreTest, BookingThatCannotBeTakenBackIsReported)
{
    // Tuesday cannot be written, and while it is tried a folder takes the place of Monday's
    // new file, so Monday cannot be put back as it was.
    MakeFolders(DayFile(Tuesday));
    QObject hook;
    // Whenever a day is shown during the booking and Monday's file exists, the hook puts a folder
    // in its place. This is what stops the booking from removing Monday's file later.
    QObject::connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, &hook, [this] {
        if (Exists(DayFile(Monday))) {
            QFile::remove(FullPath(DayFile(Monday)));
            MakeFolders(DayFile(Monday));
        }
    });
    MessageScript script;
    script.Queue(MsgAnswer::Ok);

    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    // Monday is the one day that could not be given back, and it is reported once under this
    // title.
    EXPECT_EQ(TeamDay().DaysNotPutBack, QList<QDate>{Monday});
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Shown()[0].Title, QStringLiteral("Booking Not Undone"));
    EXPECT_EQ(script.Shown()[0].Prompt, QStringLiteral("The Booking could not be taken back from Framers on 3/9/2026\n"
                                                       "Check that the program folder may be written to."));
}

TEST_F(TeamDayStoreTest, ABookingNotTakenBackNamesNoCauseLeftByAnEarlierFailure)
{
    // An earlier save ran into a full disk.
    const QString friday = FullPath(DayFile(Friday));
    // For this one booking, any write to Friday's full path fails, so the store is left with a
    // failed write from before.
    FailingWrites() = [&friday](const QString& path) { return path == friday; };
    EXPECT_FALSE(ScheduleDays(Friday, 1, QStringLiteral("Pj68-1-Framing")));
    FailingWrites() = nullptr;

    // Now Tuesday's hour is taken meanwhile, and Monday, already booked, can no longer be read:
    // nothing about a disk keeps Monday booked.
    WriteFile(DayFile(Monday), QuotedDay(FreeDay()));
    WriteFile(DayFile(Tuesday), QuotedDay(FreeDay()));
    QStringList slip = FreeDay();
    slip[4] = QStringLiteral("SA2005 Slip");
    bool written = false;
    QObject hook;
    // When Tuesday is shown, the hook books its working slot and turns Monday into a link that
    // points to itself, so Monday cannot be read when the booking tries to give it back.
    QObject::connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, &hook, [&] {
        if (!written && TeamDay().DayFilePath.endsWith(QStringLiteral("/69.txt"))) {
            written = true;
            WriteFile(DayFile(Tuesday), QuotedDay(slip));
            const std::filesystem::path monday(FullPath(DayFile(Monday)).toStdString());
            std::filesystem::remove(monday);
            std::filesystem::create_symlink(monday, monday);
        }
    });
    MessageScript script;
    script.Queue(MsgAnswer::Ok);

    EXPECT_FALSE(ScheduleDays(Monday, 2, QStringLiteral("Pj68-1-Framing")));
    EXPECT_EQ(TeamDay().DaysNotPutBack, QList<QDate>{Monday});
    ASSERT_EQ(script.Shown().size(), 1);
    // The prompt is the same as when no earlier write failed, so nothing from Friday's failed
    // write is carried into this message.
    EXPECT_EQ(script.Shown()[0].Prompt, QStringLiteral("The Booking could not be taken back from Framers on 3/9/2026\n"
                                                       "Check that the program folder may be written to."));
}

TEST_F(TeamDayStoreTest, DefaultDateTurnsOverAtEightInTheEvening)
{
    // The default date is still today at 19:59 and moves to the next day from 20:00, also across
    // the end of a year.
    SetToday(QDate(2026, 3, 9), QTime(19, 59));
    EXPECT_EQ(GetDefaultScheduleDate(), QDate(2026, 3, 9));
    SetToday(QDate(2026, 3, 9), QTime(20, 0));
    EXPECT_EQ(GetDefaultScheduleDate(), QDate(2026, 3, 10));
    SetToday(QDate(2026, 12, 31), QTime(20, 0));
    EXPECT_EQ(GetDefaultScheduleDate(), QDate(2027, 1, 1));
}

TEST_F(TeamDayStoreTest, ScheduleYearCorrectsThePastAndPreparesTheFuture)
{
    int year = 2025;
    // A year before the current year 2026 is raised to 2026.
    CheckScheduleYear(year);
    EXPECT_EQ(year, 2026);

    year = 2026;
    CheckScheduleYear(year);
    EXPECT_EQ(year, 2026);
    // The current year is kept as it is and no team folders are made under it.
    EXPECT_FALSE(IsFolder(QStringLiteral("/2026/Team# 1")));

    year = 2027;
    CheckScheduleYear(year);
    EXPECT_EQ(year, 2027);
    // A future year is kept, and folders are made for teams 1 and 2 under it.
    EXPECT_TRUE(IsFolder(QStringLiteral("/2027/Team# 1")));
    EXPECT_TRUE(IsFolder(QStringLiteral("/2027/Team# 2")));
}

} // namespace
