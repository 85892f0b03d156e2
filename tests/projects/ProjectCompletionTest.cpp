/*
 * Tests that drive the project control board through completing and deleting milestones and
 * projects, checking that project files, booked day slots and the project records file stay in
 * step. Each test writes project files and books team days through the BoardTest helpers. It then
 * opens the board and queues one answer on Script() for every message box the action is expected
 * to show, in the order they come. It reads the files back with ReadProjectFile, SlotsOf and
 * RecordTexts. Failures are injected through FailingWrites, FailingRemovals, FailingWriteError,
 * SetImmutable or a broken day file, and a local Healed object clears the hook when the test's
 * scope ends.
 */
#include "app/frmStartup.h"
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "platform/CommonDialogs.h"
#include "platform/Printer.h"
#include "projects/BoardFixture.h"
#include "projects/InvoiceRecord.h"
#include "scheduling/EventRecords.h"
#include "support/FileFlags.h"

#include <QCalendarWidget>
#include <filesystem>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>

namespace {

using namespace board;

// Adds record-file helpers and a project-row lookup to the board fixture; every test reads today
// as 3/9/2026 and Day(n) as the nth of March 2026.
class ProjectCompletionTest : public BoardTest {
protected:
    // Serialises one project record whose key is the project number and whose account is SMITH01,
    // the account the tests write into CustomerData.txt. Several of these are concatenated to seed
    // the project records file in a chosen order.
    static QByteArray EventRecord(const QString& projectNo, const QString& text)
    {
        SlipRecord record;
        record.EventKey = projectNo;
        record.EventText = text;
        record.AccountNo = "SMITH01";
        return record.ToBytes();
    }

    // Reads back every record in the project records file as "key:text". Both fields are trimmed
    // because the stored fields are padded to a fixed width, so "Pj8-12:first" compares equal
    // whatever padding the file holds.
    QStringList RecordTexts() const
    {
        QStringList texts;
        for (const SlipRecord& record : ReadEventRecords(ProjectRecordsPath))
            texts << record.EventKey.trimmed() + ":" + record.EventText.trimmed();
        return texts;
    }


    // Row 0 is skipped as the heading row, so a project is always found at row 1 or later. A
    // return of 0 therefore means "not listed", and tests use that to assert that a project has
    // left the board.
    static int ProjectRow(frmProjectControl& board, const QString& projectNo)
    {
        for (int r = 1; r < board.fgProjects->Rows(); ++r)
            if (board.fgProjects->TextMatrix(r, 0) == projectNo)
                return r;
        return 0;
    }
};

// Completing one milestone frees only its booked days from the completion date on, while
// completing all past-due milestones frees only what lies from today on.
TEST_F(ProjectCompletionTest, CompletedMilestonesGiveBackTheirDaysFromTodayOn)
{
    // Cleanup is booked for three working days from Friday 3/6, that is 3/6, Monday 3/9 (today)
    // and 3/10, so completing it today must free 3/9 and 3/10 but keep 3/6.
    MilestoneRecord cleanup = Milestone("Cleanup", 2, Day(6), "Days", 3, 3);
    WriteProject("Pj5-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3), Milestone("Permit", 2, Day(2), "Days", 1, 3),
                           cleanup, Milestone("Survey", 1, Day(20))});
    WriteProject("Pj5-2", {Milestone("Permit", 1, Day(3))});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj5-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(2), 1, "Pj5-1-Permit"));
    ASSERT_TRUE(ScheduleDays(Day(6), 3, "Pj5-1-Cleanup"));
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    // The completion frame is expected to show at this board size; the resize above is what lets
    // it fit.
    ASSERT_TRUE(board.fraCompleteMS->isVisible());

    // One milestone, on a date the calendar gives; a later date than today is refused.
    board.cmdGotoProjects_Click();
    // Opens the first project's milestones; Loaded(1, 1) below is project row 1, milestone 1,
    // which is Framing, while ProjectData::Milestones is indexed from 0.
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Complete Milestone");
    EXPECT_TRUE(board.lblAction[0]->isVisibleTo(&board));
    EXPECT_FALSE(board.lblAction[1]->isVisibleTo(&board));
    // The Ok answers the refusal box shown for 3/10, a date after today; the milestone must stay
    // scheduled and one beep is recorded.
    Script().Queue(MsgAnswer::Ok);
    ClickDate(board.MSCal, Day(10));
    EXPECT_EQ(Script().Beeps(), 1);
    ASSERT_FALSE(Script().Shown().isEmpty()) << "refused without a word";
    EXPECT_EQ(Script().Shown().last().Title, "Completion Date");
    EXPECT_EQ(Loaded(1, 1).Status, StatusScheduled);
    // A completion on 3/5 moves the scheduled date to 3/5 and frees Framing's booking on 3/16 and
    // 3/17.
    ClickDate(board.MSCal, Day(5));
    EXPECT_EQ(Loaded(1, 1).Status, StatusCompleted);
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(5));
    EXPECT_EQ(Loaded(1, 1).CompletedDate, "3/5/2026");
    EXPECT_EQ(board.fgMilestones->TextMatrix(1, 4), "3/5/2026");
    EXPECT_EQ(board.fgMilestones->TextMatrix(1, 2), "Completed");
    // The summary follows the file: the completion date as start, and the day total from it.
    EXPECT_EQ(board.fgMilestones->TextMatrix(1, 3), "3/5/2026");
    // The day total runs from the new start 3/5 to Survey on 3/20: daysTo gives 15.
    EXPECT_EQ(board.lblProDays->text(), QString::number(Day(5).daysTo(Day(20))));
    EXPECT_TRUE(SlotsOf(Day(16), "Pj5-1-Framing").isEmpty());
    EXPECT_TRUE(SlotsOf(Day(17), "Pj5-1-Framing").isEmpty());
    // Dated last week: its day stays as the record of the work.
    Select(board, 1, 2);
    board.mnuComplete_Click();
    board.MSCal_DateClick(Day(4));
    EXPECT_EQ(Loaded(1, 2).Status, StatusCompleted);
    EXPECT_EQ(SlotsOf(Day(2), "Pj5-1-Permit").size(), 8);

    // All past-due milestones at once: today as their completion date, their dates kept, and
    // what a milestone begun last week still holds from today on given back.
    Script().Queue(MsgAnswer::Yes);
    board.cmdCompleteAll_Click();
    const std::optional<ProjectData> first = ReadProjectFile(ProjectFilePath("Pj5-1"));
    const std::optional<ProjectData> second = ReadProjectFile(ProjectFilePath("Pj5-2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Milestones[2].Status, StatusCompleted);
    // Completed today, but ScheduledDate keeps 3/6, so the 3/6 booking stays while 3/9 and 3/10
    // are freed.
    EXPECT_EQ(first->Milestones[2].CompletedDate, "3/9/2026");
    EXPECT_EQ(first->Milestones[2].ScheduledDate, Day(6));
    // The Permit completed earlier keeps its own date; completing everything past due must not
    // overwrite it with today.
    EXPECT_EQ(first->Milestones[1].CompletedDate, "3/4/2026");
    EXPECT_EQ(first->Milestones[3].Status, StatusScheduled);
    EXPECT_EQ(second->Milestones[0].CompletedDate, "3/9/2026");
    EXPECT_EQ(SlotsOf(Day(6), "Pj5-1-Cleanup").size(), 8);
    EXPECT_TRUE(SlotsOf(Monday, "Pj5-1-Cleanup").isEmpty());
    EXPECT_TRUE(SlotsOf(Day(10), "Pj5-1-Cleanup").isEmpty());
    EXPECT_TRUE(board.fraProjects->isVisible());
    EXPECT_EQ(board.fgCompleted->Rows(), 2);
}

// Every action that would free days is refused as a whole when one of the affected team day files
// cannot be read.
TEST_F(ProjectCompletionTest, ADayThatCannotBeReadStopsEveryActionThatWouldFreeIt)
{
    // Gives the account that the project records name a customer line.
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3)});
    WriteProject("Pj8-2", {Milestone("Cleanup", 2, Day(6), "Days", 3, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj8-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(6), 3, "Pj8-2-Cleanup"));
    // Each project's last day can no longer be read (a link that leads to itself): it may
    // still hold the booking.
    for (const QDate& day : {Day(17), Day(10)}) {
        // Each team day file is addressed by year, team number and day of year; the link that
        // points to itself makes any later open of it fail.
        const std::filesystem::path path(FullPath(TeamDayFilePath("2026", 1, day.dayOfYear())).toStdString());
        std::filesystem::remove(path);
        std::filesystem::create_symlink(path, path);
    }
    const QByteArray projectFile = ReadFile(ProjectFilePath("Pj8-1"));
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    // Team 1's schedule is named Framers in these messages; every refusal must also say that
    // nothing was changed.
    const QString refused = "The Schedule of Framers for 3/17/2026 can not be read\nNothing was changed";
    // Checks the last box shown and that both projects still hold a full day of 8 slots on their
    // first days, so a refusal leaves no day half freed.
    const auto expectRefused = [&](const QString& prompt) {
        ASSERT_FALSE(Script().Shown().isEmpty());
        EXPECT_EQ(Script().Shown().last().Title, "Schedule File Error");
        EXPECT_EQ(Script().Shown().last().Prompt, prompt);
        EXPECT_EQ(SlotsOf(Day(16), "Pj8-1-Framing").size(), 8);
        EXPECT_EQ(SlotsOf(Monday, "Pj8-2-Cleanup").size(), 8);
    };

    board.cmdGotoProjects_Click();
    // Yes confirms the deletion and Ok closes the error; the project file must stay byte for byte.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseFromRowMenu(board.fgProjects, ProjectRow(board, "Pj8-1"), "Delete Project");
    expectRefused(refused);
    EXPECT_EQ(ReadFile(ProjectFilePath("Pj8-1")), projectFile);

    // The board opened on the past-due list again.
    board.cmdGotoProjects_Click();
    ChooseFromRowMenu(board.fgProjects, ProjectRow(board, "Pj8-1"), "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    Script().Queue(MsgAnswer::Ok);
    // A reschedule would free 3/16 and 3/17, and the unreadable 3/17 stops it before 3/23 is
    // booked or the milestone's date changes.
    ClickDate(board.MSCal, Day(23));
    expectRefused(refused);
    EXPECT_TRUE(SlotsOf(Day(23), "Pj8-1-Framing").isEmpty());
    EXPECT_EQ(Loaded(ProjectRow(board, "Pj8-1"), 1).ScheduledDate, Day(16));

    ClickButton(board.cmdCalButtons[0]);
    ChooseFromRowMenu(board.fgProjects, ProjectRow(board, "Pj8-1"), "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Complete Milestone");
    Script().Queue(MsgAnswer::Ok);
    // Completion on Monday (3/9) would free the same days and is refused the same way.
    ClickDate(board.MSCal, Monday);
    expectRefused(refused);
    EXPECT_EQ(Loaded(ProjectRow(board, "Pj8-1"), 1).Status, StatusScheduled);

    // The past-due milestone still holds today and tomorrow: nothing is completed.
    const QByteArray pastDueFile = ReadFile(ProjectFilePath("Pj8-2"));
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    // Pj8-2's Cleanup is past due and still holds 3/9 and 3/10, so completing all stops at the
    // unreadable 3/10 and completes nothing, Pj8-2 included.
    board.cmdCompleteAll_Click();
    expectRefused("The Schedule of Framers for 3/10/2026 can not be read\nNothing was changed");
    EXPECT_EQ(ReadFile(ProjectFilePath("Pj8-2")), pastDueFile);
    EXPECT_EQ(Loaded(ProjectRow(board, "Pj8-2"), 1).Status, StatusScheduled);
}

// A write failure partway through freeing days books the freed days again and leaves the project
// in place.
TEST_F(ProjectCompletionTest, AWriteThatFailsWhileDaysAreFreedBooksThemAgain)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-3", {Milestone("Siding", 2, Day(19), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(19), 2, "Pj8-3-Siding"));
    // The second day reads, but its write fails as on a full disk.
    const QString friday = FullPath(TeamDayFilePath("2026", 1, Day(20).dayOfYear()));
    // The predicate fails only writes to the 3/20 file; reads still succeed, so the 3/19 write
    // goes through first and must be undone.
    FailingWrites() = [&friday](const QString& path) { return path == friday; };
    // The destructor clears the hook at the end of the test even when an ASSERT returns early, so
    // later tests see no failing writes.
    const struct Healed {
        ~Healed() { FailingWrites() = nullptr; }
    } healed;
    frmProjectControl& board = OpenBoard();
    board.fgProjects->setCurrentCell(0, 0);
    // Yes confirms the deletion, Ok closes the error; with the default failure the message ends
    // with the disk-full hint.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    board.mnuDeleteProject_Click();
    EXPECT_EQ(Script().Shown().last().Prompt, "The Schedule of Framers for 3/20/2026 can not be written\nNothing was changed\n"
                                              "The disk is full: make room on it.");
    EXPECT_TRUE(Exists(ProjectFilePath("Pj8-3")));
    EXPECT_EQ(SlotsOf(Day(19), "Pj8-3-Siding").size(), 8);
    EXPECT_EQ(SlotsOf(Day(20), "Pj8-3-Siding").size(), 8);
}

// When a freed day cannot be booked again after a later failure, the message names that day so the
// user knows its booking is lost.
TEST_F(ProjectCompletionTest, DaysThatCannotBeBookedAgainAreNamed)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-3", {Milestone("Siding", 2, Day(19), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(19), 2, "Pj8-3-Siding"));
    // The second day's write fails, and so does the first day's when it is booked again.
    const QString thursday = FullPath(TeamDayFilePath("2026", 1, Day(19).dayOfYear()));
    const QString friday = FullPath(TeamDayFilePath("2026", 1, Day(20).dayOfYear()));
    int thursdayWrites = 0;
    // Writes to 3/20 always fail. Writes to 3/19 succeed the first time, when the day is freed,
    // and fail from the second write on, when it is booked again: ++thursdayWrites reaches 2.
    FailingWrites() = [&](const QString& path) {
        return path == friday || (path == thursday && ++thursdayWrites > 1);
    };
    const struct Healed {
        ~Healed() { FailingWrites() = nullptr; }
    } healed;
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseFromRowMenu(board.fgProjects, 1, "Delete Project");
    EXPECT_EQ(Script().Shown().last().Prompt, "The Schedule of Framers for 3/20/2026 can not be written\n"
                                              "These days could not be booked again: Framers 3/19/2026\n"
                                              "The disk is full: make room on it.");
    EXPECT_TRUE(Exists(ProjectFilePath("Pj8-3")));
    // The project file stays, but 3/19 is left empty, which is why the message names Framers
    // 3/19/2026.
    EXPECT_TRUE(SlotsOf(Day(19), "Pj8-3-Siding").isEmpty());
}

// A completed milestone whose team is empty has no days to give back, so deleting its project
// needs no team day file.
TEST_F(ProjectCompletionTest, ACompletedMilestoneOfADeletedTeamHoldsNoDays)
{
    // Completed ahead of its date; its team was deleted since, which left its team empty.
    MilestoneRecord framing = Milestone("Framing", 2, Day(16), "Days", 2, 3);
    framing.Status = StatusCompleted;
    framing.CompletedDate = "3/6/2026";
    // The empty team is what a team deletion leaves; the delete must not look for a team schedule
    // for it.
    framing.Team.clear();
    WriteProject("Pj8-4", {framing, Milestone("Permit", 1, Day(12))});
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    Script().Queue(MsgAnswer::Yes);
    ChooseFromRowMenu(board.fgProjects, 1, "Delete Project");
    // Only the confirmation box is shown: no schedule error, and the file is removed.
    EXPECT_EQ(Script().Shown().size(), 1);
    EXPECT_FALSE(Exists(ProjectFilePath("Pj8-4")));
}

// Delete All Projects either refuses before changing anything or, if a write fails midway, stops
// there and lists the projects it deleted and the ones it kept.
TEST_F(ProjectCompletionTest, DeleteAllProjectsDeletesThemAllOrSaysWhichWereKept)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj9-1", {Milestone("Framing", 2, Day(16), "Days", 1, 3)});
    WriteProject("Pj9-2", {Milestone("Roofing", 2, Day(18), "Days", 2, 3)});
    WriteProject("Pj9-3", {Milestone("Siding", 2, Day(23), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 1, "Pj9-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(18), 2, "Pj9-2-Roofing"));
    ASSERT_TRUE(ScheduleDays(Day(23), 2, "Pj9-3-Siding"));
    // A folder stands in the place of the last project's last day.
    const QString lastDay = TeamDayFilePath("2026", 1, Day(24).dayOfYear());
    const QByteArray lastDayBytes = ReadFile(lastDay);
    QFile::remove(FullPath(lastDay));
    MakeFolders(lastDay);
    // For each project listed, the file and a full 8-slot first day must remain; for each project
    // not listed, both must be gone.
    const auto expectKept = [&](const QStringList& projects) {
        for (const auto& [projectNo, day, key] : {std::tuple{"Pj9-1", Day(16), "Pj9-1-Framing"},
                                                  std::tuple{"Pj9-2", Day(18), "Pj9-2-Roofing"},
                                                  std::tuple{"Pj9-3", Day(23), "Pj9-3-Siding"}}) {
            const bool keep = projects.contains(projectNo);
            EXPECT_EQ(Exists(ProjectFilePath(projectNo)), keep) << projectNo;
            EXPECT_EQ(SlotsOf(day, key).size(), keep ? 8 : 0) << projectNo;
        }
    };
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    // Two Yes answers pass the routine's two questions; Ok closes the error box.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseMenu(&board, "Routines", "Delete All Projects");
    // The unreadable 3/24 is found before any project goes, so all three are kept.
    EXPECT_EQ(Script().Shown().last().Prompt, "The Schedule of Framers for 3/24/2026 can not be read\nNothing was changed");
    expectKept({"Pj9-1", "Pj9-2", "Pj9-3"});

    // With the day back, a write that still fails midway stops the routine there and says so.
    QDir(FullPath(lastDay)).removeRecursively();
    WriteFile(lastDay, lastDayBytes);
    const QString roofingDay = FullPath(TeamDayFilePath("2026", 1, Day(19).dayOfYear()));
    // Roofing from 3/18 ends on 3/19. Pj9-1 is deleted first; Pj9-2's 3/19 write then fails, and
    // the routine stops before Pj9-3.
    FailingWrites() = [&roofingDay](const QString& path) { return path == roofingDay; };
    // Declared here, so the hook stays set until the test ends.
    const struct Healed {
        ~Healed() { FailingWrites() = nullptr; }
    } healed;
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseMenu(&board, "Routines", "Delete All Projects");
    EXPECT_EQ(Script().Shown().last().Title, "Delete All Projects");
    EXPECT_EQ(Script().Shown().last().Prompt, "The Schedule of Framers for 3/19/2026 can not be written\n"
                                              "The disk is full: make room on it.\n"
                                              "Projects deleted: Pj9-1\nProjects kept: Pj9-2, Pj9-3");
    expectKept({"Pj9-2", "Pj9-3"});
    // The board stays open and reloaded: its first row is now Pj9-2.
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "Pj9-2");
}

// Delete All Projects changes nothing when the records file cannot be rewritten, and afterwards
// keeps the records of projects that no longer have files.
TEST_F(ProjectCompletionTest, DeleteAllProjectsChangesNothingWhenTheProjectRecordsCannotBeChanged)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj9-1", {Milestone("Framing", 2, Day(16), "Days", 1, 3)});
    WriteProject("Pj9-2", {Milestone("Roofing", 2, Day(18), "Days", 1, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 1, "Pj9-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(18), 1, "Pj9-2-Roofing"));
    // A record of a project deleted before stays.
    WriteFile(ProjectRecordsPath, EventRecord("Pj9-1", "Framing") + EventRecord("Pj7-1", "Permit") +
                                      EventRecord("Pj9-2", "Roofing"));
    const QByteArray records = ReadFile(ProjectRecordsPath);
    const QString recordsFile = FullPath(ProjectRecordsPath);
    // True only where the unchangeable flag can be both set and cleared on this machine.
    const bool flagsWork = SetImmutable(recordsFile, true) && SetImmutable(recordsFile, false);
    // Clears the flag at the end of the test, so the fixture can remove the file even after a
    // failed assertion.
    const struct Healed {
        QString file;
        ~Healed() { SetImmutable(file, false); }
    } healed{recordsFile};
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    // Queues two Yes answers for the routine's questions, then one Ok per error box expected.
    const auto deleteAll = [&](int boxes) {
        for (int k = 0; k < 2 + boxes; ++k)
            Script().Queue(k < 2 ? MsgAnswer::Yes : MsgAnswer::Ok);
        ChooseMenu(&board, "Routines", "Delete All Projects");
    };

    // First the new copy of the records cannot be written, then, where the machine allows it,
    // the records file is unchangeable: one box, and every file as it was.
    for (const bool unchangeable : {false, true}) {
        SCOPED_TRACE(unchangeable ? "unchangeable" : "copy not written");
        // GTEST_SKIP returns from the whole test, so on such machines the final delete below is
        // not run either.
        if (unchangeable && !flagsWork)
            GTEST_SKIP() << "files cannot be made unchangeable here";
        // EACCES selects the permission hint that ends the expected message.
        FailingWriteError() = EACCES;
        if (unchangeable)
            SetImmutable(recordsFile, true);
        else
            FailingWrites() = [](const QString& path) { return path.endsWith("/TemporaryFile.txt"); };
        const qsizetype shown = Script().Shown().size();
        deleteAll(1);
        FailingWrites() = nullptr;
        SetImmutable(recordsFile, false);
        // Three boxes: the two questions and one error.
        ASSERT_EQ(Script().Shown().size(), shown + 3);
        EXPECT_EQ(Script().Shown().last().Title, "Delete All Projects");
        EXPECT_EQ(Script().Shown().last().Prompt,
                  "The Project Records file cannot be changed: /ProjectRecords.txt\nNothing was changed\n"
                  "Writing in the program folder is not permitted: ask for permission to write in it.");
        EXPECT_TRUE(Exists(ProjectFilePath("Pj9-1")));
        EXPECT_TRUE(Exists(ProjectFilePath("Pj9-2")));
        EXPECT_EQ(SlotsOf(Day(16), "Pj9-1-Framing").size(), 8);
        EXPECT_EQ(SlotsOf(Day(18), "Pj9-2-Roofing").size(), 8);
        EXPECT_EQ(ReadFile(ProjectRecordsPath), records);
        // The temporary copy must not be left behind after the failure.
        EXPECT_FALSE(Exists(TemporaryFilePath));
        EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "Pj9-1");
    }

    // Changeable again, everything goes but the other project's record.
    deleteAll(0);
    EXPECT_FALSE(Exists(ProjectFilePath("Pj9-1")));
    EXPECT_FALSE(Exists(ProjectFilePath("Pj9-2")));
    EXPECT_TRUE(SlotsOf(Day(18), "Pj9-2-Roofing").isEmpty());
    EXPECT_EQ(RecordTexts(), QStringList{"Pj7-1:Permit"});
    EXPECT_FALSE(Exists(TemporaryFilePath));
}

// Completing a project prints its summary with today as the completion date, creates an invoice
// record with the next invoice number, and removes the project.
TEST_F(ProjectCompletionTest, ACompletedProjectLeavesItsSummaryAndAnInvoiceRecord)
{
    MilestoneRecord permit = Milestone("Permit", 1, Day(2));
    permit.Status = StatusCompleted;
    permit.CompletedDate = "3/2/2026";
    WriteProject("Pj7-1", {permit, Milestone("Framing", 2, Day(16), "Days", 2, 3)});
    WriteProject("Pj7-2", {Milestone("Permit", 1, Day(12))});
    WriteProject("Pj7-3", {Milestone("Permit", 1, Day(12))});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj7-1-Framing"));
    // An empty file at the invoicer's path is enough for the invoice question to be offered;
    // removing it later turns the offer off.
    WriteFile(InvoicerProgramPath, "");
    // The invoice number file holds the next number; a successful record must use 20260042 and
    // store 20260043.
    WriteFile(InvoiceNumberPath, "20260042\r\n");
    MakeFolders(IncompleteInvoicesFolder);
    // Answers the printer dialog that the summary opens.
    DialogScript dialogs;
    frmProjectControl& board = OpenBoard();

    // Another project's move, not yet written, survives the reload that follows.
    LoadedMilestone(2, 1).ScheduledDate = Day(13);
    LoadedProjects().Projects[2].ProjectChanged = true;
    // The calendar holds a reschedule's future date; completion is today.
    board.MSCal->setSelectedDate(Day(20));
    board.fgProjects->setCurrentCell(0, 0);
    // The first project row is Pj7-1; setCurrentCell takes rows one less than TextMatrix does.
    Script().Queue(MsgAnswer::Yes); // complete every milestone
    Script().Queue(MsgAnswer::Yes); // print a summary
    dialogs.QueuePrinter();
    Script().Queue(MsgAnswer::Yes); // create an invoice record
    Script().Queue(MsgAnswer::Ok);  // its number
    board.mnuCompleteProject_Click();
    ASSERT_EQ(Script().Shown().size(), 4);
    EXPECT_EQ(Script().Shown()[0].Prompt, "Click YES to complete all Project Milestones\nClick  NO to exit Project Completion");
    EXPECT_EQ(Script().Shown()[3].Prompt, "A Partial Invoice Record has been created with\nan Invoice Number of 20260042\n"
                                          "Follow the Partial Invoice Routine of Tamsel Invoicer\nto Complete the Invoice");
    ASSERT_EQ(ThePrinter().Documents().size(), 1);
    bool completedToday = false;
    // On the first page, the date column is at x equal to 9 × 1440 and the milestone rows lie
    // below y equal to 2 × 1440. Framing must print today's 3/9/2026 there.
    for (const PrintOperation& op : ThePrinter().Documents()[0].pages[0])
        completedToday |= op.text == "3/9/2026" && op.x == 9.0 * 1440 && op.y > 2 * 1440;
    EXPECT_TRUE(completedToday);
    bool permitKeepsItsDate = false;
    // Permit was completed on 3/2 and must print that date rather than today.
    for (const PrintOperation& op : ThePrinter().Documents()[0].pages[0])
        permitKeepsItsDate |= op.text == "3/2/2026" && op.x == 9.0 * 1440;
    EXPECT_TRUE(permitKeepsItsDate);
    EXPECT_TRUE(Exists(IncompleteInvoicesFolder + "/20260042.txt"));
    EXPECT_EQ(ReadFile(InvoiceNumberPath), "20260043\r\n");
    EXPECT_FALSE(Exists(ProjectFilePath("Pj7-1")));
    EXPECT_TRUE(SlotsOf(Day(16), "Pj7-1-Framing").isEmpty());
    // Two projects are left plus the heading row.
    EXPECT_EQ(board.fgProjects->Rows(), 3);
    EXPECT_EQ(ProjectRow(board, "Pj7-1"), 0);
    EXPECT_EQ(ReadProjectFile(ProjectFilePath("Pj7-2"))->Milestones[0].ScheduledDate, Day(13));

    // A cancelled summary stops the completion: no invoice question, the file stays.
    board.fgProjects->setCurrentCell(ProjectRow(board, "Pj7-2") - 1, 0);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Yes);
    // The printer dialog is cancelled; Ok closes the "will not be Printed" notice, after which the
    // completion stops.
    dialogs.QueueCancel();
    Script().Queue(MsgAnswer::Ok);
    board.mnuCompleteProject_Click();
    EXPECT_EQ(Script().Shown().last().Prompt, "The Report will not be Printed");
    EXPECT_TRUE(Exists(ProjectFilePath("Pj7-2")));

    // Without the invoicer no invoice is offered.
    QFile::remove(FullPath(InvoicerProgramPath));
    board.fgProjects->setCurrentCell(ProjectRow(board, "Pj7-3") - 1, 0);
    const qsizetype shown = Script().Shown().size();
    Script().Queue(MsgAnswer::Yes);
    // No summary, and with no invoicer there is no invoice question, so only two boxes are shown.
    Script().Queue(MsgAnswer::No);
    board.mnuCompleteProject_Click();
    EXPECT_EQ(Script().Shown().size(), shown + 2);
    EXPECT_FALSE(Exists(ProjectFilePath("Pj7-3")));
}

// If the invoice record cannot be created, the project is kept and no invoice number is used up.
TEST_F(ProjectCompletionTest, AnInvoiceRecordThatCannotBeWrittenKeepsTheProject)
{
    WriteProject("Pj9-1", {Milestone("Permit", 1, Day(12))});
    WriteFile(InvoicerProgramPath, "");
    // A plain file where the invoicer's folder would be makes creating the record fail.
    WriteFile("/TamselInvoicer", "not a folder");
    frmProjectControl& board = OpenBoard();
    board.fgProjects->setCurrentCell(0, 0);
    // Answers, in order: complete, no summary, create an invoice record, close the error.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::No);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    board.mnuCompleteProject_Click();
    EXPECT_EQ(Script().Shown().last().Title, "Invoice Record");
    EXPECT_EQ(Script().Shown().last().Prompt, "The Partial Invoice Record could not be created\nThe Project remains in the Project List");
    EXPECT_TRUE(Exists(ProjectFilePath("Pj9-1")));
    // The number file was never written, so the failure came before a number was used up.
    EXPECT_FALSE(Exists(InvoiceNumberPath));
}

// Deleting a project frees its days, in whole days and in hour slots, and drops its records; the
// last records take the file with them, and deleting every project returns to the start menu.
TEST_F(ProjectCompletionTest, DeletedProjectsGiveBackTheirDaysAndDropTheirRecords)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3), Milestone("Wiring", 2, Day(10), "Hours", 2, 1)});
    WriteProject("Pj8-12", {Milestone("Permit", 1, Day(12)), Milestone("Framing", 2, Day(18), "Days", 1, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj8-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(18), 1, "Pj8-12-Framing"));
    // Books slots 1 and 2 of 3/10 for the hourly Wiring milestone.
    Book(Day(10), "Pj8-1-Wiring", {1, 2});
    // Records of Pj8-12 and Pj8-1 interleave; Pj8-1 is a prefix of Pj8-12, so only whole keys may
    // match.
    WriteFile(ProjectRecordsPath, EventRecord("Pj8-12", "first") + EventRecord("Pj8-1", "a") +
                                      EventRecord("Pj8-12", "second") + EventRecord("Pj8-1", "b"));
    frmProjectControl& board = OpenBoard();
    // Pj8-12's move, pending in memory, is written before the tables are read again.
    LoadedMilestone(2, 1).ScheduledDate = Day(13);
    LoadedProjects().Projects[2].ProjectChanged = true;

    board.fgProjects->setCurrentCell(0, 0);
    Script().Queue(MsgAnswer::Yes);
    board.mnuDeleteProject_Click();
    EXPECT_EQ(Script().Shown().last().Prompt, "Click YES to Delete Project Pj8-1\nClick  NO to exit Project Deletion");
    EXPECT_FALSE(Exists(ProjectFilePath("Pj8-1")));
    EXPECT_TRUE(SlotsOf(Day(16), "Pj8-1-Framing").isEmpty());
    EXPECT_TRUE(SlotsOf(Day(10), "Pj8-1-Wiring").isEmpty());
    EXPECT_EQ(SlotsOf(Day(18), "Pj8-12-Framing").size(), 8);
    EXPECT_EQ(RecordTexts(), (QStringList{"Pj8-12:first", "Pj8-12:second"}));
    ASSERT_EQ(LoadedProjects().ProjectCount, 1);
    // Pj8-12 is now the only project, at row 1, and it carries the 3/13 move read back from its
    // file.
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(13));
    EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "Pj8-12");

    // The last records of the file go with the file.
    board.fgProjects->setCurrentCell(0, 0);
    Script().Queue(MsgAnswer::Yes);
    board.mnuDeleteProject_Click();
    // Deleting the last project that has records leaves none, and the records file itself is
    // removed.
    EXPECT_FALSE(Exists(ProjectRecordsPath));
    EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "");

    // Deleting every project leaves the menu without the project routines.
    WriteProject("Pj9-1", {Milestone("Framing", 2, Day(19), "Days", 1, 3)});
    WriteProject("Pj9-2", {Milestone("Permit", 1, Day(12))});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(19), 1, "Pj9-1-Framing"));
    // Clearing the loaded flag makes ActivateBoard read the two new project files from disk.
    LoadedProjects().ProjectsLoaded = false;
    board.ActivateBoard();
    ASSERT_TRUE(board.mnuClearAll->isEnabled());
    Script().Queue(MsgAnswer::Yes);
    // Yes then No: the second question cancels the routine, and the file must still be there.
    Script().Queue(MsgAnswer::No);
    board.mnuClearAll_Click();
    EXPECT_TRUE(Exists(ProjectFilePath("Pj9-1")));
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Yes);
    board.mnuClearAll_Click();
    EXPECT_FALSE(Exists(ProjectFilePath("Pj9-1")));
    EXPECT_FALSE(Exists(ProjectFilePath("Pj9-2")));
    EXPECT_TRUE(SlotsOf(Day(19), "Pj9-1-Framing").isEmpty());
    // With every project gone, the board is unloaded and the start menu is shown with routines 9
    // and 3 disabled.
    EXPECT_FALSE(IsScreenLoaded<frmProjectControl>());
    frmStartup& menu = ScreenInstance<frmStartup>();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.optProgramRoutine[9]->isEnabled());
    EXPECT_FALSE(menu.optProgramRoutine[3]->isEnabled());
}

// A delete drops only records whose whole project number matches, even where a stored key has been
// cut.
TEST_F(ProjectCompletionTest, ADeleteDropsOnlyRecordsOfItsOwnWholeNumber)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    // The key field holds ten bytes: the longer number is stored cut to the shorter one.
    WriteProject("Pj366-1000", {Milestone("Framing", 2, Day(16), "Days", 1, 3)});
    // "Pj366-10000" is eleven characters, so its record key is stored as "Pj366-1000", the same
    // text as the other project's key.
    WriteProject("Pj366-10000", {Milestone("Permit", 1, Day(12)), Milestone("Roofing", 2, Day(18), "Days", 1, 3)});
    WriteProject("Pj36-1000", {Milestone("Framing", 2, Day(19), "Days", 1, 3)});
    WriteFile(ProjectRecordsPath, EventRecord("Pj366-10000", "Roofing") + EventRecord("Pj366-1000", "Framing") +
                                      EventRecord("Pj36-1000", "Framing"));
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    // Confirms the delete from the row menu and requires the project file to be gone before the
    // records are checked.
    const auto deleteProject = [&](const QString& projectNo) {
        Script().Queue(MsgAnswer::Yes);
        ChooseFromRowMenu(board.fgProjects, ProjectRow(board, projectNo), "Delete Project");
        ASSERT_FALSE(Exists(ProjectFilePath(projectNo)));
    };
    deleteProject("Pj366-1000");
    // The cut record of Pj366-10000 reads back as "Pj366-1000:Roofing" yet must survive the delete
    // of Pj366-1000.
    EXPECT_EQ(RecordTexts(), (QStringList{"Pj366-1000:Roofing", "Pj36-1000:Framing"}));
    deleteProject("Pj366-10000");
    EXPECT_EQ(RecordTexts(), QStringList{"Pj36-1000:Framing"});
}

// A project whose file cannot be removed keeps its days, its records and its board row under both
// delete and complete.
TEST_F(ProjectCompletionTest, AProjectWhoseFileCannotGoKeepsItsDaysAndRecords)
{
    WriteProject("Pj8-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj8-1-Framing"));
    WriteFile(ProjectRecordsPath, EventRecord("Pj8-1", "a"));
    // Needs the permission to set the undeletable flag; without it the test is skipped.
    if (!SetImmutable(FullPath(ProjectFilePath("Pj8-1")), true))
        GTEST_SKIP() << "files cannot be made undeletable here";
    frmProjectControl& board = OpenBoard();

    // Neither a delete nor a completion frees what the file, staying, would still name.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "delete");
        board.fgProjects->setCurrentCell(0, 0);
        // Yes answers the confirmation, Ok closes the error.
        Script().Queue(MsgAnswer::Yes);
        Script().Queue(MsgAnswer::Ok);
        complete ? board.mnuCompleteProject_Click() : board.mnuDeleteProject_Click();
        EXPECT_EQ(Script().Shown().last().Title, complete ? "Project Completion" : "Project Deletion");
        EXPECT_EQ(SlotsOf(Day(16), "Pj8-1-Framing").size(), 8);
        EXPECT_EQ(RecordTexts(), QStringList{"Pj8-1:a"});
        EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "Pj8-1");
        EXPECT_EQ(Loaded(1, 1).Status, StatusScheduled);
    }
    SetImmutable(FullPath(ProjectFilePath("Pj8-1")), false);
}

// A completion whose file removal fails at the very end books the freed days again and leaves the
// file and board as before.
TEST_F(ProjectCompletionTest, ACompletionWhoseFileCannotGoAtTheEndBooksItsDaysAgain)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-5", {Milestone("Framing", 2, Day(16), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj8-5-Framing"));
    const QString file = FullPath(ProjectFilePath("Pj8-5"));
    const QByteArray before = ReadFile(ProjectFilePath("Pj8-5"));
    // True only where the unchangeable flag can be set and cleared here; otherwise the second pass
    // is skipped.
    const bool flagsWork = SetImmutable(file, true) && SetImmutable(file, false);
    const struct Healed {
        QString file;
        ~Healed() { SetImmutable(file, false); }
    } healed{file};

    // The file is held by another program from the moment the summary question is shown:
    // first as the removal fails, then, where the machine allows it, as an undeletable file.
    for (const bool undeletable : {false, true}) {
        SCOPED_TRACE(undeletable ? "undeletable" : "removal fails");
        if (undeletable && !flagsWork)
            GTEST_SKIP() << "files cannot be made undeletable here";
        // EACCES selects the permission hint in the expected message.
        FailingWriteError() = EACCES;
        // Runs while each box is up; the failure is armed only when the Project Summary question
        // shows, after the completion has begun.
        Script().WhileShown = [&](const ShownMessage& box) {
            if (box.Title != "Project Summary")
                return;
            if (undeletable)
                SetImmutable(file, true);
            else
                FailingRemovals() = [&file](const QString& path) { return path == file; };
        };
        // The board is opened again in each pass, so each pass starts from the files as they are.
        frmProjectControl& board = OpenBoard();
        board.resize(1280, 1024);
        Script().Queue(MsgAnswer::Yes); // complete every milestone
        Script().Queue(MsgAnswer::No);  // no summary
        Script().Queue(MsgAnswer::Ok);
        ChooseFromRowMenu(board.fgProjects, 1, "Complete Project");
        // Hooks are cleared before the assertions, so a failed ASSERT leaves nothing armed.
        Script().WhileShown = nullptr;
        FailingRemovals() = nullptr;
        SetImmutable(file, false);
        ASSERT_EQ(Script().Shown().last().Title, "Project Completion");
        EXPECT_EQ(Script().Shown().last().Prompt,
                  "The Project's file could not be removed: /ConstructionProjects/Pj8-5.txt\n"
                  "The Project was not completed: its days are booked again.\n"
                  "Writing in the program folder is not permitted: ask for permission to write in it.");
        // The project is open on file and on the board, and holds its days.
        EXPECT_EQ(ReadFile(ProjectFilePath("Pj8-5")), before);
        EXPECT_EQ(SlotsOf(Day(16), "Pj8-5-Framing").size(), 8);
        EXPECT_EQ(SlotsOf(Day(17), "Pj8-5-Framing").size(), 8);
        EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "Pj8-5");
        EXPECT_EQ(Loaded(1, 1).Status, StatusScheduled);
        // Leaving the board writes no completion into it.
        ClickButton(board.cmdMenu);
        EXPECT_EQ(ReadFile(ProjectFilePath("Pj8-5")), before);
    }
}

// When a delete is refused, the milestone's earlier move stays in memory and is written when the
// board is left.
TEST_F(ProjectCompletionTest, ARefusedDeleteKeepsTheProjectsOwnMove)
{
    WriteFile("/CustomerData.txt", QByteArray("SMITH01").leftJustified(328, ' '));
    WriteProject("Pj8-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj8-1-Framing"));
    WriteFile(ProjectRecordsPath, EventRecord("Pj8-1", "Framing"));
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    // Moves Framing to 3/18 for two days; 3/19 is then booked, while the file still holds 3/16.
    ClickDate(board.MSCal, Day(18));
    ASSERT_EQ(SlotsOf(Day(19), "Pj8-1-Framing").size(), 8);
    // Needs the permission to set the undeletable flag; without it the test is skipped.
    if (!SetImmutable(FullPath(ProjectFilePath("Pj8-1")), true))
        GTEST_SKIP() << "files cannot be made undeletable here";

    ClickButton(board.cmdPJSHide);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseFromRowMenu(board.fgProjects, 1, "Delete Project");
    // The flag is cleared before the board is left, so the move can be saved.
    SetImmutable(FullPath(ProjectFilePath("Pj8-1")), false);
    EXPECT_EQ(Script().Shown().last().Title, "Project Deletion");
    // The refused delete keeps the move to 3/18 in the loaded data.
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(18));
    // Leaving the board writes the move its days already hold.
    ClickButton(board.cmdMenu);
    const std::optional<ProjectData> saved = ReadProjectFile(ProjectFilePath("Pj8-1"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Milestones[0].ScheduledDate, Day(18));
    EXPECT_TRUE(SlotsOf(Day(16), "Pj8-1-Framing").isEmpty());
    EXPECT_EQ(SlotsOf(Day(18), "Pj8-1-Framing").size(), 8);
    EXPECT_EQ(RecordTexts(), QStringList{"Pj8-1:Framing"});
}

} // namespace

