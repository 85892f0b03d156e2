/*
 * Drives the project control board through its handlers and through clicks and keys, then checks
 * what the grids, labels and panels show and what ends up in project files and team day files.
 * Tests write projects with WriteProject and book team slots with Book or ScheduleDays before
 * OpenBoard, so the board loads them when it opens. Later loads happen only after ProjectsLoaded
 * is cleared and the board is activated again. Answers for expected message boxes are queued with
 * Script().Queue before the action that raises them, and Script().Shown() keeps every box in
 * order. Results are read back through Loaded, which gives a loaded project's milestone counting
 * from 1, and through SlotsOf, which gives the stored slots of a key on a day.
 */
#include "app/Startup.h"
#include "app/frmStartup.h"
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/Links.h"
#include "platform/Shell.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/FlexGrid.h"
#include "platform/RegionalFormat.h"
#include "projects/frmProjectControl.h"
#include "scheduling/TeamDayStore.h"
#include "projects/BoardFixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

namespace {

using namespace board;
using ProjectControlTest = BoardTest;

TEST_F(ProjectControlTest, OpensOnThePastDueListWhenAMilestoneIsPastDue)
{
    // No project at all: the project routines of the menu and the past-due entry are off.
    {
        frmProjectControl& board = OpenBoard();
        frmStartup& menu = ScreenInstance<frmStartup>();
        EXPECT_FALSE(menu.optProgramRoutine[9]->isEnabled());
        EXPECT_FALSE(menu.optProgramRoutine[3]->isEnabled());
        EXPECT_FALSE(board.mnuPastDue->isEnabled());
        // With no project, the projects grid still has a header row and one blank data row, so
        // Rows() is 2 rather than 1.
        EXPECT_EQ(board.fgProjects->Rows(), 2);
        EXPECT_EQ(board.fgProjects->TextMatrix(1, 0), "");
        EXPECT_TRUE(board.fraProjects->isVisible());
        board.Unload();
        menu.Unload();
    }

    WriteProject("Pj60-1", {Milestone("Permit", 1, Day(20))});
    frmProjectControl& board = OpenBoard();
    EXPECT_TRUE(board.fraProjects->isVisible());
    // The completed list is still a header plus one blank line while Pj60-1, whose only milestone
    // is on Day(20), is the only project loaded.
    EXPECT_EQ(board.fgCompleted->Rows(), 2);
    EXPECT_EQ(board.fgProjects->TextMatrix(0, 4), "Telephone");
    EXPECT_EQ(board.fgProjects->TextMatrix(1, 1), "Kitchen Pj60-1");

    // A project saved by another screen, and a file that cannot be read, show at the next
    // activation; the damaged one is named once.
    WriteProject("Pj61-1", {Milestone("Survey", 1, Day(6)), Milestone("Permit", 1, Day(9))});
    WriteFile(ProjectsFolder + "/Pj62-1.txt", "\"Pj62-1\",\"cut short\"\r\n");
    // Clearing ProjectsLoaded makes the next ActivateBoard read the project folder again. Without
    // it, neither the new Pj61-1 nor the damaged Pj62-1 would be seen.
    LoadedProjects().ProjectsLoaded = false;
    // One Ok is queued for the box that names the file that cannot be read.
    Script().Queue(MsgAnswer::Ok);
    board.ActivateBoard();
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt,
              "These Project Files could not be read\nPj62-1.txt\nThey are not listed and have not been changed");
    // Three rows are the header plus the two readable projects; the damaged Pj62-1 is left out of
    // the list.
    EXPECT_EQ(board.fgProjects->Rows(), 3);
    ASSERT_EQ(board.fgCompleted->Rows(), 3);
    EXPECT_EQ(board.fgCompleted->TextMatrix(1, 2), "Survey");
    EXPECT_EQ(board.fgCompleted->TextMatrix(1, 3), "3/6/2026");
    EXPECT_TRUE(board.fraCompleteMS->isVisible());
    EXPECT_TRUE(board.mnuPastDue->isEnabled());
    // A second reload meets the same damaged file, yet the count of shown boxes stays at one.
    LoadedProjects().ProjectsLoaded = false;
    board.ActivateBoard();
    EXPECT_EQ(Script().Shown().size(), 1);

    // ShellRecorder collects what the board passes to the shell to open, and that is compared with
    // the user manual link.
    ShellRecorder shell;
    board.mnuHelp_Click();
    EXPECT_EQ(shell.Opened(), QStringList{Links::UserManual});

    // Leaving through Menu writes the changed projects and names the one that could not be
    // written; the menu then asks for a first customer.
    LoadedProjects().Projects[1].ProjectChanged = true;
    // A folder put where Pj60-1's file belongs makes the write on leaving fail, which raises the
    // Save Failed box.
    QFile::remove(FullPath(ProjectFilePath("Pj60-1")));
    MakeFolders(ProjectFilePath("Pj60-1"));
    // Two Oks are queued: one for the Save Failed box and one for the menu's question. Shown()[1]
    // is the save box because Shown()[0] still holds the unreadable-file box from the first
    // activation.
    Script().Queue(MsgAnswer::Ok);
    Script().Queue(MsgAnswer::Ok);
    board.cmdMenu_Click();
    EXPECT_EQ(Script().Shown()[1].Title, "Save Failed");
    EXPECT_TRUE(Script().Shown()[1].Prompt.startsWith("These Project Files could not be written:\nPj60-1.txt\n"));
    EXPECT_FALSE(IsScreenLoaded<frmProjectControl>());
    EXPECT_TRUE(ScreenInstance<frmStartup>().isVisible());
}

TEST_F(ProjectControlTest, SummaryAndDetailsReadOddDataCalmly)
{
    MilestoneRecord inspection = Milestone("Inspection", 2, Day(12), "Hours", 3, 13, 1);
    inspection.Team = "7";
    MilestoneRecord framing = Milestone("Framing", 2, Day(10), "Days", 2, 3);
    framing.Status = StatusCompleted;
    framing.CompletedDate = "3/10/2026";
    MilestoneRecord roofing = Milestone("Roofing", 2, QDate(2026, 6, 10), "Hours", 4, 3, 2, 2);
    MilestoneRecord permit = Milestone("Permit", 1, QDate(2026, 6, 3));
    WriteProject("Pj70-1", {permit, framing, roofing}, "P-100");
    WriteProject("Pj70-2", {Milestone("Permit", 1, Day(20))}, "");
    WriteProject("Pj70-3", {Milestone("Permit", 1, Day(20)), inspection});
    frmProjectControl& board = OpenBoard();

    struct Case {
        int project;
        QString proposal; // empty: no proposal box
        QString days;
    };
    // Project 3 shows a negative day count because its second milestone, Inspection on Day(12), is
    // dated before its first, on Day(20).
    for (const Case& c : {Case{1, "No. P-100", "9"}, Case{2, "", "0"}, Case{3, "", "-8"}}) {
        Select(board, c.project, 1);
        // isVisibleTo(&board) checks the proposal box against the board itself, so the result does
        // not depend on whether the board window is shown.
        EXPECT_EQ(board.fraProposal->isVisibleTo(&board), !c.proposal.isEmpty()) << c.project;
        EXPECT_EQ(board.lblProposal->text(), c.proposal);
        EXPECT_EQ(board.lblProDays->text(), c.days) << c.project;
        EXPECT_EQ(board.lblCustomer[2]->text(), "Springfield, IL 62701");
    }

    struct Details {
        int project;
        int milestone;
        QStringList texts;
    };
    const QList<Details> details = {
        {1, 1, {"Permit", "Administrative Staff", "Construction", "6/3/2026", "No Time Established", "has no Dependency", "Scheduled", "On Site"}},
        {1, 2, {"Framing", "Framers", "Construction", "3/10/2026 at 08:00", "2 Days", "has no Dependency", "Completed 3/10/2026", "On Site"}},
        {1, 3, {"Roofing", "Framers", "Construction", "6/10/2026 at 08:00", "4 Hours", "Framing", "Scheduled", "On Site"}},
        // A slot beyond the day and a team that is gone.
        {3, 2, {"Inspection", "", "Construction", "3/12/2026", "3 Hours", "Permit", "Scheduled", "On Site"}},
    };
    for (const Details& d : details) {
        Select(board, d.project, d.milestone);
        // A double click on a milestone row opens the detail panel. Its eight lblMSInfo labels are
        // compared in order with the expected texts.
        board.fgMilestones_DblClick();
        ASSERT_TRUE(board.fraMSDetails->isVisible());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(board.lblMSInfo[size_t(i)]->text(), d.texts[i]) << d.project << "/" << d.milestone << " " << i;
    }

    // A completed milestone cannot be moved or completed again.
    Select(board, 1, 2);
    EXPECT_EQ(board.fgMilestones->TextMatrix(0, 4), "Completd Date");
    // Releasing the right button on the milestone grid opens the row menu, whose entries are
    // enabled by the selected milestone's status. Hiding the menu between checks closes the popup,
    // so the next selection starts without it.
    board.fgMilestones_MouseUp(Qt::RightButton);
    EXPECT_FALSE(board.mnuRescheduleMilestone->isEnabled());
    EXPECT_FALSE(board.mnuComplete->isEnabled());
    board.mnuMilestones->hide();
    Select(board, 1, 3);
    board.fgMilestones_MouseUp(Qt::RightButton);
    EXPECT_TRUE(board.mnuRescheduleMilestone->isEnabled());
    board.mnuMilestones->hide();
}

TEST_F(ProjectControlTest, ADaysMilestoneMovesWithItsDependants)
{
    // Siding is done already; its day stays as the record of it.
    MilestoneRecord siding = Milestone("Siding", 2, Day(19), "Days", 1, 3, 2, 0);
    siding.Status = StatusCompleted;
    WriteProject("Pj1-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3),
                           Milestone("Roofing", 2, Day(18), "Days", 1, 3, 1, 1),
                           Milestone("Inspection", 1, Day(19), QString(), 0, 1, 2, 1),
                           siding,
                           Milestone("Painting", 2, Day(20), "Days", 1, 3, 0, 0)});
    // ScheduleDays books for TeamDay().CurrentTeam, so team 1 is chosen before the three bookings
    // are made.
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj1-1-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(18), 1, "Pj1-1-Roofing"));
    ASSERT_TRUE(ScheduleDays(Day(19), 1, "Pj1-1-Siding"));
    frmProjectControl& board = OpenBoard();
    ASSERT_EQ(Loaded(1, 4).Status, StatusCompleted);

    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    EXPECT_EQ(board.lblMilestone->text(), "Framing scheduled for 3/16/2026");
    // A Days milestone shows no hour grid; only the calendar is used to move it.
    EXPECT_FALSE(board.fraTime->isVisibleTo(&board));
    // A date gone by is refused with a beep.
    board.MSCal_DateClick(Day(6));
    EXPECT_EQ(Script().Beeps(), 1);
    // Monday is the day the calendar returns to when a past date is refused.
    EXPECT_EQ(board.MSCal->selectedDate(), Monday);
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(16));

    // Thursday and Friday are free but Thursday holds the completed Siding: the run starts on
    // Friday the 20th.
    board.MSCal_DateClick(Day(19));
    EXPECT_TRUE(SlotsOf(Day(16), "Pj1-1-Framing").isEmpty());
    EXPECT_TRUE(SlotsOf(Day(17), "Pj1-1-Framing").isEmpty());
    // Framing needs two consecutive workdays. Thursday the 19th is taken, so the run uses Friday
    // the 20th and, skipping the weekend, Monday the 23rd. Its old Day(16) and Day(17) slots are
    // freed.
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(20));
    // Each full day is booked as slots 3 through 10, eight slots, starting at the 3 given in
    // Framing's record.
    EXPECT_EQ(SlotsOf(Day(20), "Pj1-1-Framing"), (QList<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(SlotsOf(Day(23), "Pj1-1-Framing").size(), 8);
    // Roofing follows a day after Framing, on the first free workday; Inspection after it.
    EXPECT_EQ(Loaded(1, 2).ScheduledDate, Day(24));
    EXPECT_TRUE(SlotsOf(Day(18), "Pj1-1-Roofing").isEmpty());
    EXPECT_EQ(SlotsOf(Day(24), "Pj1-1-Roofing").size(), 8);
    // Inspection follows Roofing's Day(24) on Day(25). Siding is completed and Painting has no
    // dependency, so both keep their dates, and Siding keeps its slots.
    EXPECT_EQ(Loaded(1, 3).ScheduledDate, Day(25));
    EXPECT_EQ(Loaded(1, 4).ScheduledDate, Day(19));
    EXPECT_EQ(SlotsOf(Day(19), "Pj1-1-Siding").size(), 8);
    EXPECT_EQ(Loaded(1, 5).ScheduledDate, Day(20));
    EXPECT_EQ(board.fgMilestones->TextMatrix(2, 3), "3/24/2026");
    EXPECT_FALSE(board.fraMSCal->isVisible());

    // An earlier date, answered No, moves Framing alone.
    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    // No at the Rescheduling Option box moves only the chosen milestone. Framing's two days become
    // Day(10) and Day(11), its Day(20) slots are freed, and Roofing stays on Day(24).
    Script().Queue(MsgAnswer::No);
    board.MSCal_DateClick(Day(10));
    EXPECT_EQ(Script().Shown().last().Title, "Rescheduling Option");
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(10));
    EXPECT_EQ(SlotsOf(Day(11), "Pj1-1-Framing").size(), 8);
    EXPECT_TRUE(SlotsOf(Day(20), "Pj1-1-Framing").isEmpty());
    EXPECT_EQ(Loaded(1, 2).ScheduledDate, Day(24));

    // The moved project's file is written when the board is left.
    Script().Queue(MsgAnswer::Ok);
    board.cmdMenu_Click();
    // The project file is read only after cmdMenu_Click because changes are written on leaving.
    // Milestones counts from 0 here, so index 1 is Roofing, which Loaded calls milestone 2.
    const std::optional<ProjectData> saved = ReadProjectFile(ProjectFilePath("Pj1-1"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Milestones[1].ScheduledDate, Day(24));
}

TEST_F(ProjectControlTest, HoursArePlacedOnTheHourGrid)
{
    WriteProject("Pj45-1", {Milestone("Permit", 2, Day(10), "Hours", 3, 1),
                            Milestone("Inspection", 2, Day(12), "Hours", 2, 4, 1, 1)});
    // Day(10) holds Permit's own slots 1 to 3 and, in slot 4, another project's key that begins
    // with the same text as Permit's.
    Book(Day(10), "Pj45-1-Permit", {1, 2, 3});
    Book(Day(10), "Pj45-12-Permit Inspection", {4});
    Book(Day(11), "Mtg Smith", {7});
    frmProjectControl& board = OpenBoard();

    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    ASSERT_TRUE(board.fraTime->isVisible());
    // Grid rows match slot numbers: row 1 is the first slot, row 12 the last, and row 4 shows the
    // key booked in slot 4.
    EXPECT_EQ(board.fgPJHours->TextMatrix(1, 0), "06:00am");
    EXPECT_EQ(board.fgPJHours->TextMatrix(12, 0), "06:00pm");
    EXPECT_EQ(board.fgPJHours->TextMatrix(4, 1), "Pj45-12-Permit Inspection");

    board.MSCal_DateClick(Day(11));
    EXPECT_EQ(board.lblSelectDate->text(), "3/11/2026");
    EXPECT_FALSE(board.fraProjectSummary->isVisible());
    struct Pick {
        int row;
        QString title; // empty: accepted
    };
    // On Day(11), with Mtg Smith in slot 7 and three slots needed, the picks go as follows. Row 11
    // runs past slot 12. Row 5 would cover 5 to 7 and meet the meeting. Row 7 is the meeting's own
    // slot. Rows 10, 1 and 8 all fit, and the last accepted pick, 8, is the one used.
    for (const Pick& pick : {Pick{11, "Not Enough Time"}, Pick{5, "Event Conflict"}, Pick{7, "Event aready Scheduled Here"},
                             Pick{10, ""}, Pick{1, ""}, Pick{8, ""}}) {
        const qsizetype shown = Script().Shown().size();
        // An Ok is queued only for picks that raise a box, so the Shown count grows by one for
        // exactly those picks.
        if (!pick.title.isEmpty())
            Script().Queue(MsgAnswer::Ok);
        board.fgPJHours_Click(pick.row);
        EXPECT_EQ(Script().Shown().size(), shown + (pick.title.isEmpty() ? 0 : 1)) << pick.row;
        if (!pick.title.isEmpty()) {
            EXPECT_EQ(Script().Shown().last().Title, pick.title);
        }
    }
    EXPECT_EQ(Script().Shown()[0].Prompt,
              "There is not enough Time left in this day\n    for this Event to begin at 05:00pm\n          3 Hours are Required");
    // A date gone by, refused, does not change the day the hours are placed on.
    board.MSCal_DateClick(Day(2));
    // Reschedule places three slots from the last accepted row on Day(11), which gives 8, 9 and 10
    // next to the meeting in slot 7.
    board.cmdReschedule_Click(0);
    EXPECT_EQ(SlotsOf(Day(11), "Pj45-1-Permit"), (QList<int>{8, 9, 10}));
    EXPECT_EQ(SlotsOf(Day(11), "Mtg Smith"), (QList<int>{7}));
    // The old hours are freed; the other project's similar key stays.
    EXPECT_TRUE(SlotsOf(Day(10), "Pj45-1-Permit").isEmpty());
    EXPECT_EQ(SlotsOf(Day(10), "Pj45-12-Permit Inspection"), (QList<int>{4}));
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(11));
    EXPECT_EQ(Loaded(1, 1).StartSlot, "8");
    // Inspection follows a day later from its own start slot.
    EXPECT_EQ(Loaded(1, 2).ScheduledDate, Day(12));
    // Inspection keeps its start slot 4 and its two hours, so it takes slots 4 and 5 on Day(12).
    EXPECT_EQ(SlotsOf(Day(12), "Pj45-1-Inspection"), (QList<int>{4, 5}));
    EXPECT_TRUE(board.fraProjects->isVisible());

    // On the same day the new hours stay; without a pick the old ones stay too.
    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    board.MSCal_DateClick(Day(11));
    // A pick of row 2 on the day Permit already holds replaces its slots 8 to 10 with 2 to 4 on
    // that same day.
    board.fgPJHours_Click(2);
    board.cmdReschedule_Click(0);
    EXPECT_EQ(SlotsOf(Day(11), "Pj45-1-Permit"), (QList<int>{2, 3, 4}));
    EXPECT_EQ(Loaded(1, 1).StartSlot, "2");
    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    board.MSCal_DateClick(Day(13));
    // With a new date and no row picked, the milestone date becomes Day(13). Day(11)'s slots are
    // freed and Day(13) gets no hours.
    board.cmdReschedule_Click(0);
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(13));
    EXPECT_TRUE(SlotsOf(Day(11), "Pj45-1-Permit").isEmpty());
    EXPECT_TRUE(SlotsOf(Day(13), "Pj45-1-Permit").isEmpty());
}

TEST_F(ProjectControlTest, HoursPlacedOnADayAnotherProgramWroteMeanwhileKeepItsSlots)
{
    WriteProject("Pj45-1", {Milestone("Permit", 2, Day(10), "Hours", 2, 1)});
    Book(Day(10), "Pj45-1-Permit", {1, 2});
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ClickDate(board.MSCal, Day(23));
    ASSERT_TRUE(board.fgPJHours->isVisible());
    ASSERT_EQ(board.fgPJHours->TextMatrix(3, 1), NoEventScheduled);
    // With the empty day shown, another program books 08:00 and 05:00pm.
    QByteArray day;
    for (int slot = 1; slot <= 12; ++slot)
        day += '"' + (slot == 3 ? "SA2005 Slip" : slot == 11 ? "Mtg Jones" : NoEventScheduled.toLatin1()) + "\"\r\n";
    const QString file = TeamDayFilePath("2026", 1, Day(23).dayOfYear());
    WriteFile(file, day);

    // Row 2 needs slots 2 and 3, and slot 3 is now taken on disk. The board therefore rereads the
    // day at Reschedule, refuses with a box, leaves the file byte for byte as it was, refreshes
    // the grid and keeps Permit on Day(10).
    ClickRow(board.fgPJHours, 2);
    Script().Queue(MsgAnswer::Ok);
    ClickButton(board.cmdReschedule[0]);
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt, "Event already Scheduled Here");
    EXPECT_EQ(ReadFile(file), day);
    EXPECT_EQ(board.fgPJHours->TextMatrix(3, 1), "SA2005 Slip");
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(10));
    EXPECT_EQ(SlotsOf(Day(10), "Pj45-1-Permit"), (QList<int>{1, 2}));

    // Row 4 needs slots 4 and 5, which are both free, so the move succeeds and the other program's
    // entries in slots 3 and 11 stay.
    ClickRow(board.fgPJHours, 4);
    ClickButton(board.cmdReschedule[0]);
    EXPECT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(SlotsOf(Day(23), "Pj45-1-Permit"), (QList<int>{4, 5}));
    EXPECT_EQ(SlotsOf(Day(23), "SA2005 Slip"), QList<int>{3});
    EXPECT_EQ(SlotsOf(Day(23), "Mtg Jones"), QList<int>{11});
    EXPECT_TRUE(SlotsOf(Day(10), "Pj45-1-Permit").isEmpty());
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(23));
}

TEST_F(ProjectControlTest, NewHoursTakenBackKeepWhatAnotherProgramWroteMeanwhile)
{
    WriteProject("Pj45-1", {Milestone("Permit", 2, Day(10), "Hours", 2, 1)});
    Book(Day(10), "Pj45-1-Permit", {1, 2});
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ClickDate(board.MSCal, Day(23));
    // While the user picks the hours another program books 08:00; the old day then cannot be
    // written, so the new hours go again.
    QByteArray day;
    for (int slot = 1; slot <= 12; ++slot)
        day += '"' + (slot == 3 ? "SA2005 Slip" : NoEventScheduled.toLatin1()) + "\"\r\n";
    WriteFile(TeamDayFilePath("2026", 1, Day(23).dayOfYear()), day);
    const QString oldDay = FullPath(TeamDayFilePath("2026", 1, Day(10).dayOfYear()));
    // Every write to the old Day(10) file is made to fail, so freeing Permit's old slots cannot be
    // saved.
    FailingWrites() = [&oldDay](const QString& path) { return path == oldDay; };
    ClickRow(board.fgPJHours, 4);
    Script().Queue(MsgAnswer::Ok);
    ClickButton(board.cmdReschedule[0]);
    // The failing write is cleared right after the click, so the checks below read and write files
    // normally.
    FailingWrites() = nullptr;
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt, "The Schedule of Framers for 3/10/2026 can not be written\nNothing was changed\n"
                                          "The disk is full: make room on it.");
    // The new hours on Day(23) are taken back, the slip written meanwhile in slot 3 survives, and
    // Permit keeps slots 1 and 2 on Day(10).
    EXPECT_EQ(SlotsOf(Day(23), "SA2005 Slip"), QList<int>{3});
    EXPECT_TRUE(SlotsOf(Day(23), "Pj45-1-Permit").isEmpty());
    EXPECT_EQ(SlotsOf(Day(10), "Pj45-1-Permit"), (QList<int>{1, 2}));
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(10));
}

TEST_F(ProjectControlTest, ADayThatCannotBeReadShowsNoHours)
{
    WriteProject("Pj45-1", {Milestone("Permit", 2, Day(10), "Hours", 2, 1)});
    Book(Day(10), "Pj45-1-Permit", {1, 2});
    // A folder stands in the place of the day's file.
    MakeFolders(TeamDayFilePath("2026", 1, Day(23).dayOfYear()));
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ASSERT_TRUE(board.fgPJHours->isVisible());
    Script().Queue(MsgAnswer::Ok);
    // Reading the folder fails and the error box is answered. The day then counts as taken, so the
    // hour grid is hidden and nothing moves.
    ClickDate(board.MSCal, Day(23));
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Title, "Schedule File Error");
    EXPECT_EQ(Script().Shown()[0].Prompt, "The Schedule of Framers for 3/23/2026 can not be read\nThat Day counts as Taken");
    EXPECT_FALSE(board.fgPJHours->isVisible());
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(10));
    EXPECT_EQ(SlotsOf(Day(10), "Pj45-1-Permit"), (QList<int>{1, 2}));
}

TEST_F(ProjectControlTest, AnOpenCalendarPanelKeepsToItsMilestoneWhateverIsClicked)
{
    // In each project milestone 1 is team 1's and milestone 2 team 2's, whose day 10 also holds
    // a service slip.
    MakeFolders("/2026/Team# 2");
    const auto teamTwo = [](MilestoneRecord m) {
        m.Team = "2";
        return m;
    };
    WriteProject("Pj45-1", {Milestone("Permit", 2, Day(10), "Hours", 2, 1), teamTwo(Milestone("Siding", 2, Day(10), "Hours", 2, 6))});
    WriteProject("Pj45-2", {Milestone("Framing", 2, Day(11), "Days", 1, 3), teamTwo(Milestone("Roofing", 2, Day(12), "Days", 1, 3))});
    WriteProject("Pj45-3", {Milestone("Permit", 1, Day(11)), Milestone("Survey", 1, Day(12))});
    WriteProject("Pj45-4", {Milestone("Wiring", 2, Day(16), "Days", 1, 3), teamTwo(Milestone("Drywall", 2, Day(17), "Days", 1, 3))});
    Book(Day(10), "Pj45-1-Permit", {1, 2});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(11), 1, "Pj45-2-Framing"));
    ASSERT_TRUE(ScheduleDays(Day(16), 1, "Pj45-4-Wiring"));
    TeamDay().CurrentTeam = TeamText(2);
    ASSERT_TRUE(ScheduleDays(Day(12), 1, "Pj45-2-Roofing"));
    ASSERT_TRUE(ScheduleDays(Day(17), 1, "Pj45-4-Drywall"));
    // Team 2's Day(10) is loaded, given a slip in slot 3 and Siding in slots 6 and 7, and saved.
    // Its bytes are kept so a later check can show that the hours move left that file untouched.
    LoadTeamDay(Day(10), TeamText(2));
    TeamDay().DaySlots[3] = "SA 1234 Smith";
    TeamDay().DaySlots[6] = TeamDay().DaySlots[7] = "Pj45-1-Siding";
    ASSERT_TRUE(SaveTeamDay(Day(10), TeamText(2)));
    const QString teamTwoDay10 = TeamDayFilePath("2026", 2, Day(10).dayOfYear());
    const QByteArray slipDay = ReadFile(teamTwoDay10);
    frmProjectControl& board = OpenBoard();
    board.resize(1280, 1024);
    board.cmdGotoProjects_Click();
    // openProject opens the summary of the row whose first column holds the number. project maps a
    // number to its index in LoadedProjects and returns 0 when the number is absent.
    const auto openProject = [&board](const QString& projectNo) {
        for (int r = 1; r < board.fgProjects->Rows(); ++r)
            if (board.fgProjects->TextMatrix(r, 0) == projectNo)
                ChooseFromRowMenu(board.fgProjects, r, "View Project Details");
        ASSERT_TRUE(board.fraProjectSummary->isVisible());
        ASSERT_EQ(board.lblPJSProNo->text(), projectNo);
    };
    const auto project = [](const QString& projectNo) {
        for (int p = 1; p <= LoadedProjects().ProjectCount; ++p)
            if (LoadedProjects().Projects.at(p).Header.ProjectNo == projectNo)
                return p;
        return 0;
    };

    // Hours: a pick on the hour grid, the other milestone's row, then Reschedule.
    openProject("Pj45-1");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ASSERT_TRUE(board.fgPJHours->isVisible());
    // Row 8 is picked for Permit and then milestone 2's row is clicked. Reschedule still moves
    // Permit to slots 8 and 9, and Siding's start slot and team 2's day file stay as they were.
    ClickRow(board.fgPJHours, 8);
    ClickRow(board.fgMilestones, 2);
    ClickButton(board.cmdReschedule[0]);
    EXPECT_EQ(ReadFile(teamTwoDay10), slipDay);
    EXPECT_EQ(SlotsOf(Day(10), "Pj45-1-Permit"), (QList<int>{8, 9}));
    EXPECT_EQ(Loaded(project("Pj45-1"), 1).StartSlot, "8");
    EXPECT_EQ(Loaded(project("Pj45-1"), 2).StartSlot, "6");

    // Days: the date click moves the milestone the panel was opened for.
    openProject("Pj45-2");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    // A click on Roofing's row does not retarget the panel. The date moves Framing to Day(13),
    // while Roofing stays on Day(12) and keeps its booking in team 2's day.
    ClickRow(board.fgMilestones, 2);
    ClickDate(board.MSCal, Day(13));
    EXPECT_EQ(Loaded(project("Pj45-2"), 1).ScheduledDate, Day(13));
    EXPECT_EQ(SlotsOf(Day(13), "Pj45-2-Framing").size(), 8);
    EXPECT_EQ(Loaded(project("Pj45-2"), 2).ScheduledDate, Day(12));
    EXPECT_EQ(board.fgMilestones->TextMatrix(2, 3), "3/12/2026");
    LoadTeamDay(Day(12), TeamText(2));
    EXPECT_EQ(TeamDay().DaySlots[5], "Pj45-2-Roofing");

    // Administrative.
    ClickButton(board.cmdPJSHide);
    openProject("Pj45-3");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ClickRow(board.fgMilestones, 2);
    // No answers the administrative box, so only Permit moves, to Day(16), and Survey keeps
    // Day(12).
    Script().Queue(MsgAnswer::No);
    ClickDate(board.MSCal, Day(16));
    EXPECT_EQ(Loaded(project("Pj45-3"), 1).ScheduledDate, Day(16));
    EXPECT_EQ(Loaded(project("Pj45-3"), 2).ScheduledDate, Day(12));

    // Complete.
    ClickButton(board.cmdPJSHide);
    openProject("Pj45-4");
    ChooseFromRowMenu(board.fgMilestones, 1, "Complete Milestone");
    ClickRow(board.fgMilestones, 2);
    // Completing with Monday finishes Wiring and frees its Day(16) booking, while Drywall, whose
    // row was clicked, stays scheduled and booked.
    ClickDate(board.MSCal, Monday);
    EXPECT_EQ(Loaded(project("Pj45-4"), 1).Status, StatusCompleted);
    EXPECT_TRUE(SlotsOf(Day(16), "Pj45-4-Wiring").isEmpty());
    EXPECT_EQ(Loaded(project("Pj45-4"), 2).Status, StatusScheduled);
    LoadTeamDay(Day(17), TeamText(2));
    EXPECT_EQ(TeamDay().DaySlots[5], "Pj45-4-Drywall");
}

TEST_F(ProjectControlTest, TheGreyedListUnderAnOpenPanelLeavesItsCaptionAlone)
{
    WriteProject("Pj45-1", {Milestone("Framing", 2, Day(11), "Days", 1, 3), Milestone("Roofing", 2, Day(12), "Days", 1, 3),
                            Milestone("Siding", 2, Day(13), "Days", 1, 3)});
    frmProjectControl& board = OpenBoard();
    ShowAtRealSize(&board);
    board.cmdGotoProjects_Click();
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ASSERT_TRUE(board.fraMSCal->isVisible());
    const QString caption = board.lblMilestone->text();
    ASSERT_EQ(caption, "Framing scheduled for 3/11/2026");

    // The list stays readable beside the panel: every row whole in view.
    QApplication::processEvents();
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(board.fgMilestones->viewport()->rect().contains(
            board.fgMilestones->visualRect(board.fgMilestones->model()->index(r - 1, 1))))
            << "row " << r;

    // A right click on row 2 opens its menu, and Escape closes it without choosing. currentRow()
    // counts model rows, so 0 is Framing, the milestone the panel was opened for.
    ClickRow(board.fgMilestones, 2, Qt::RightButton);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(board.lblMilestone->text(), caption);
    EXPECT_EQ(board.fgMilestones->currentRow(), 0);
}

TEST_F(ProjectControlTest, TheMenuKeyAndShiftF10OpenTheRowMenusOnTheCurrentRow)
{
    WriteProject("Pj45-1", {Milestone("Framing", 2, Day(11), "Days", 1, 3)});
    WriteProject("Pj45-2", {Milestone("Permit", 1, Day(11)), Milestone("Roofing", 2, Day(12), "Days", 1, 3)});
    frmProjectControl& board = OpenBoard();
    ShowAtRealSize(&board);
    board.cmdGotoProjects_Click();
    // The row's menu opens on the key, at the row the keyboard made current; its first entry
    // works on that row.
    const auto openAndChooseFirst = [](FlexGrid* grid, Qt::Key key, Qt::KeyboardModifiers modifiers, QMenu* expected) {
        // The grid must hold keyboard focus, because the key is sent to whichever widget has it.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, grid);
        QTest::keyClick(focus, key, modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, expected);
        // The window system reports the menu active before the user's next key.
        QApplication::processEvents();
        // The current row's rectangle is moved to screen coordinates so it can be compared with
        // the menu's global position.
        const QRect row = grid->visualRect(grid->currentIndex()).translated(grid->viewport()->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(row.contains(menu->pos())) << menu->pos().x() << "," << menu->pos().y();
        // Down highlights the menu's first entry and Return triggers it, which closes the popup.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    // After a click on row 1, Down makes row 2 current, so the menu acts on project 2.
    ClickRow(board.fgProjects, 1);
    PressKey(Qt::Key_Down);
    openAndChooseFirst(board.fgProjects, Qt::Key_Menu, Qt::NoModifier, board.mnuProjects);
    ASSERT_TRUE(board.fraProjectSummary->isVisible());
    EXPECT_EQ(board.SelectedProject, 2);

    // In Pj45-2, Down moves to Roofing, so the first entry opens the detail panel on Roofing.
    ClickRow(board.fgMilestones, 1);
    PressKey(Qt::Key_Down);
    openAndChooseFirst(board.fgMilestones, Qt::Key_F10, Qt::ShiftModifier, board.mnuMilestones);
    ASSERT_TRUE(board.fraMSDetails->isVisible());
    EXPECT_EQ(board.lblMSInfo[0]->text(), "Roofing");
}

TEST_F(ProjectControlTest, TheBoardKeepsOneHeightWhicheverPanelsShow)
{
    QList<MilestoneRecord> milestones = {Milestone("Wiring", 2, Day(11), "Hours", 2, 3), Milestone("Permit", 1, Day(11))};
    for (const char* name : {"Framing", "Roofing", "Siding", "Painting"})
        milestones.append(Milestone(name, 2, Day(12), "Days", 1, 1));
    WriteProject("Pj45-1", milestones);
    frmProjectControl& board = OpenBoard();
    ShowAtRealSize(&board);
    board.cmdGotoProjects_Click();
    QApplication::processEvents();
    const int height = board.height();
    // step waits for pending layout events, then checks that the board's height equals the one
    // measured with only the project list shown.
    const auto step = [&](const char* what) {
        QApplication::processEvents();
        EXPECT_EQ(board.height(), height) << what;
    };
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    step("the summary");
    // Row 2 is Permit, whose calendar shows the administrative label; row 1, Wiring, also brings
    // the hour grid.
    ChooseFromRowMenu(board.fgMilestones, 2, "Reschedule Milestone");
    ASSERT_TRUE(board.Label1[2]->isVisible());
    step("an administrative milestone's calendar over the summary");
    ClickAt(board.cmdCalButtons[0]);
    step("the calendar hidden");
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 1, "Reschedule Milestone");
    ASSERT_TRUE(board.fraTime->isVisible());
    step("the calendar and its hours over the summary");
    ClickDate(board.MSCal, Day(13));
    step("a day's hours");
}

TEST_F(ProjectControlTest, TheGreyedListShowsThePanelsMilestoneWhole)
{
    QList<MilestoneRecord> milestones;
    for (const char* name : {"Survey", "Permit", "Footings", "Framing", "Roofing"})
        milestones.append(Milestone(name, 2, Day(12), "Days", 1, 1));
    milestones.append(Milestone("Siding", 2, Day(13), "Days", 1, 1));
    milestones.append(Milestone("Wiring", 2, Day(16), "Hours", 2, 3));
    milestones.append(Milestone("Painting", 2, Day(17), "Days", 1, 1));
    WriteProject("Pj45-1", milestones);
    frmProjectControl& board = OpenBoard();
    ShowAtRealSize(&board);
    board.cmdGotoProjects_Click();
    // rowWhole reports whether grid row r lies entirely inside the viewport once the layout has
    // settled.
    const auto rowWhole = [&](int r) {
        QApplication::processEvents();
        const QRect row = board.fgMilestones->visualRect(board.fgMilestones->model()->index(r - 1, 1));
        return board.fgMilestones->viewport()->rect().contains(row);
    };
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    // Row 6, Siding, is a Days milestone, and row 7, Wiring, is an Hours one that also shows the
    // hour grid. Each row must stay in full view beside the open panel.
    ChooseFromRowMenu(board.fgMilestones, 6, "Reschedule Milestone");
    EXPECT_TRUE(rowWhole(6));
    ClickAt(board.cmdCalButtons[0]);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    ChooseFromRowMenu(board.fgMilestones, 7, "Reschedule Milestone");
    ASSERT_TRUE(board.fraTime->isVisible());
    EXPECT_TRUE(rowWhole(7));
}

TEST_F(ProjectControlTest, AnAdministrativeMoveCarriesItsDependantsAlong)
{
    MilestoneRecord inspected = Milestone("Inspection", 1, Day(13), QString(), 0, 1, 2, 2);
    inspected.Status = StatusCompleted;
    WriteProject("Pj2-1", {Milestone("Survey", 1, Day(2)),
                           Milestone("Permit", 1, Day(11)),
                           Milestone("Framing", 2, Day(12), "Hours", 2, 4, 2, 1),
                           inspected,
                           Milestone("Cleanup", 2, Day(6), "Days", 2, 3, 1, 1),
                           Milestone("Walkthrough", 1, Day(20))});
    Book(Day(12), "Pj2-1-Framing", {4, 5});
    // Cleanup began last week; its remaining day is today.
    Book(Day(6), "Pj2-1-Cleanup", {3, 4});
    Book(Monday, "Pj2-1-Cleanup", {3, 4});
    frmProjectControl& board = OpenBoard();
    ASSERT_TRUE(board.fraCompleteMS->isVisible());
    board.cmdGotoProjects_Click();

    // Moving Permit from Day(11) to Day(12) with Yes carries its dependant Framing one day on, to
    // Day(13), with slots 4 and 5. The completed Inspection stays on Day(13).
    Select(board, 1, 2);
    board.mnuRescheduleMilestone_Click();
    EXPECT_TRUE(board.Label1[2]->isVisible());
    Script().Queue(MsgAnswer::Yes);
    board.MSCal_DateClick(Day(12));
    EXPECT_EQ(Script().Shown().last().Prompt.left(57), "                 This Event is an Administrative Function");
    EXPECT_EQ(Loaded(1, 2).ScheduledDate, Day(12));
    EXPECT_EQ(Loaded(1, 3).ScheduledDate, Day(13));
    EXPECT_EQ(SlotsOf(Day(13), "Pj2-1-Framing"), (QList<int>{4, 5}));
    EXPECT_TRUE(SlotsOf(Day(12), "Pj2-1-Framing").isEmpty());
    EXPECT_EQ(Loaded(1, 4).ScheduledDate, Day(13));
    EXPECT_EQ(Loaded(1, 4).Status, StatusCompleted);
    // Survey + 1 lies in the past: Cleanup starts today.
    EXPECT_EQ(Loaded(1, 5).ScheduledDate, Monday);
    // Cleanup's past slots on Day(6) stay as they were, and full eight-slot days are booked on
    // Monday and Day(10).
    EXPECT_EQ(SlotsOf(Day(6), "Pj2-1-Cleanup"), (QList<int>{3, 4}));
    EXPECT_EQ(SlotsOf(Monday, "Pj2-1-Cleanup").size(), 8);
    EXPECT_EQ(SlotsOf(Day(10), "Pj2-1-Cleanup").size(), 8);
    EXPECT_FALSE(board.fraMSCal->isVisible());
    EXPECT_TRUE(LoadedProjects().Projects[1].ProjectChanged);

    // Walkthrough, written without a dependency, keeps Day(20).
    EXPECT_EQ(Loaded(1, 6).ScheduledDate, Day(20));

    // The last milestone, answered Yes, has nothing after it to move.
    board.resize(1280, 1024);
    ClickButton(board.cmdPJSHide);
    ChooseFromRowMenu(board.fgProjects, 1, "View Project Details");
    // The total is 18 before the move. Moving the last milestone from Day(20) to Day(27) raises it
    // by seven, to 25.
    EXPECT_EQ(board.lblProDays->text(), "18");
    ChooseFromRowMenu(board.fgMilestones, 6, "Reschedule Milestone");
    Script().Queue(MsgAnswer::Yes);
    ClickDate(board.MSCal, Day(27));
    EXPECT_EQ(Loaded(1, 6).ScheduledDate, Day(27));
    // The day total follows at once, not only when the project is chosen again.
    EXPECT_EQ(board.lblProDays->text(), "25");
    EXPECT_EQ(board.fgMilestones->TextMatrix(6, 3), "3/27/2026");
    EXPECT_EQ(Loaded(1, 5).ScheduledDate, Monday);
}

TEST_F(ProjectControlTest, ABookingThatCannotBeMadeKeepsTheMilestoneAndItsDays)
{
    WriteProject("Pj3-1", {Milestone("Framing", 2, Day(16), "Days", 2, 3),
                           Milestone("Permit", 1, Day(16)),
                           Milestone("Wiring", 2, Day(17), "Hours", 2, 1, 2, 1)});
    TeamDay().CurrentTeam = TeamText(1);
    ASSERT_TRUE(ScheduleDays(Day(16), 2, "Pj3-1-Framing"));
    Book(Day(17), "Pj3-1-Wiring", {1, 2});
    // Every other workday of the next months is full.
    for (QDate day = Day(18); day < Day(18).addDays(120); day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            Book(day, "Blocked", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    frmProjectControl& board = OpenBoard();

    Select(board, 1, 1);
    board.mnuRescheduleMilestone_Click();
    // Framing needs two consecutive workdays, and the scan from Day(18) finds none within 60
    // workdays. After the box, Framing keeps Day(16) and its booked days, and the calendar stays
    // open for another date.
    Script().Queue(MsgAnswer::Ok);
    board.MSCal_DateClick(Day(18));
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Title, "Not enough Consecutive Days");
    EXPECT_EQ(Script().Shown()[0].Prompt, "    60 Workdays have been scanned\n   2 Consecutive Workdays are not Available\n"
                                          "Review the Team Schedules to find ample Days");
    EXPECT_EQ(Loaded(1, 1).ScheduledDate, Day(16));
    EXPECT_EQ(SlotsOf(Day(16), "Pj3-1-Framing").size(), 8);
    EXPECT_EQ(SlotsOf(Day(17), "Pj3-1-Framing").size(), 8);
    EXPECT_TRUE(board.fraMSCal->isVisible());

    // Wiring's hours find no room either: the chain stops on it and names it.
    Select(board, 1, 2);
    board.mnuRescheduleMilestone_Click();
    // Yes answers the administrative box and Ok answers the hours box. Permit still takes Day(18),
    // while Wiring keeps Day(17) and its slots 1 and 2.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    board.MSCal_DateClick(Day(18));
    EXPECT_EQ(Script().Shown().last().Title, "Not enough Consecutive Hours");
    EXPECT_EQ(Loaded(1, 2).ScheduledDate, Day(18));
    EXPECT_EQ(Loaded(1, 3).ScheduledDate, Day(17));
    EXPECT_EQ(SlotsOf(Day(17), "Pj3-1-Wiring"), (QList<int>{1, 2}));
    EXPECT_EQ(board.lblMilestone->text(), "Wiring");
}

} // namespace
