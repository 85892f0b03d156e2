/*
 * Exercises the frmBlock screen, which reserves or restores workdays for one team or all teams by
 * writing twelve-line day files. SetUp fixes today on Thursday 2026-03-05 and sets up three named
 * teams, the 2026 year folders and a customer file. The Request helper enters input in the order a
 * user does and queues the message-box answers before Accept. The tests then compare day files
 * byte for byte, check the prompts shown and the state the screen resets to. Failures are injected
 * through the FailingWrites hook and through folders, pipes or unreadable files put in a day
 * file's place.
 */
#include "scheduling/BlockedDays.h"

#include "app/Startup.h"
#include "app/frmStartup.h"
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/QtPrinters.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/MonthCalendar.h"
#include "platform/TextBox.h"
#include "scheduling/TeamDayStore.h"
#include "scheduling/frmBlock.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// 2026-03-05 is a Thursday; the work week is Monday to Friday.
const QDate Thursday(2026, 3, 5);
// Friday, Monday, Tuesday and Wednesday follow Thursday. A three-workday request from Friday skips
// the weekend of the 7th and 8th, so it covers Friday, Monday and Tuesday.
const QDate Friday(2026, 3, 6);
const QDate Monday(2026, 3, 9);
const QDate Tuesday(2026, 3, 10);
const QDate Wednesday(2026, 3, 11);

// Joins the lines as Latin-1 text, each ended by CR LF, which is the byte form day files are
// compared in. For example, {"a", "b"} gives "a\r\nb\r\n", and an empty list gives an empty array.
QByteArray Lines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A day file whose twelve slots all hold the reason unquoted, which is exactly what a block
// writes. With NoEventScheduled it is also what a restore leaves behind.
QByteArray BlockedDay(const QString& reason)
{
    return Lines(QStringList(12, reason));
}

class BlockedDaysTest : public ScreenFixture {
protected:
    // The clock is fixed on Thursday before any screen reads today. The first entry of TeamNames
    // is not offered as a team: with these four names the team list shows Framers, Roofers,
    // Painters and "All Assignments" in rows 0 to 3.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        SetToday(Thursday);
        ResetTeamDayState();
        InitTimeSlotNames();
        Shared().TeamNames = {"populated", "Framers", "Roofers", "Painters"};
        Shared().CurrentYear = "2026";
        CreateYearFolders("2026");
        // The main menu, shown on leaving, wants a customer file.
        WriteFile("/CustomerData.txt", QByteArray(328, ' '));
    }
    void TearDown() override
    {
        // The write hook is cleared first, so a test stopped by a failed ASSERT cannot leave its
        // failure injector active for the next test.
        FailingWrites() = nullptr;
        ResetTeamDayState();
        ScreenFixture::TearDown();
    }

    // The year comes from the date itself, so a day in 2027 lands in the 2027 folder. The team
    // defaults to 1, which is Framers.
    static QString DayFile(const QDate& day, int team = 1)
    {
        return TeamDayFilePath(QString::number(day.year()), team, day.dayOfYear());
    }

    // ScreenInstance hands back one shared form, so later calls in a test reuse the screen with
    // whatever state the last request left on it.
    static frmBlock& Open()
    {
        frmBlock& screen = ScreenInstance<frmBlock>();
        screen.Show();
        return screen;
    }

    // A request as the user makes it: action, team row, reason, first day, count, then Accept
    // and the answer to the question.
    frmBlock& Request(int teamRow, const QString& reason, const QDate& start, int count,
                      std::initializer_list<MsgAnswer> answers = {MsgAnswer::Yes})
    {
        frmBlock& screen = Open();
        // NoEventScheduled as the reason means a restore. The second action button is checked and
        // the reason list is left alone; the screen then shows NoEventScheduled in it and disables
        // it.
        if (reason == NoEventScheduled)
            screen.optAction[1]->setChecked(true);
        else
            screen.lstReason->setCurrentText(reason);
        screen.lstAssignto->setCurrentRow(teamRow);
        screen.Calender->ClickDate(start);
        // The slider starts at 1 after every reset and moves only by clicks, so a count of 3 takes
        // two ClickUp calls. The count must be between 1 and 30, the values the slider reaches.
        while (screen.sldTimeReq->Value() < count)
            screen.sldTimeReq->ClickUp();
        // Answers are queued before Accept because each box shown takes the next one. Yes
        // confirms, and a request that stops needs a further Ok for its error box.
        for (MsgAnswer answer : answers)
            Script().Queue(answer);
        screen.cmdAccept_Click();
        return screen;
    }

    // Gives an empty string when no box has been shown, so an expectation fails by comparison
    // instead of reaching into an empty list.
    QString LastPrompt() { return Script().Shown().isEmpty() ? QString() : Script().Shown().last().Prompt; }
};

TEST_F(BlockedDaysTest, ReservesWorkdaysFromTheClickedDayAndAsksFirst)
{
    // A Saturday click moves the calendar to Monday.
    frmBlock& screen = Open();
    // The 7th is a Saturday, two days after Thursday the 5th.
    screen.Calender->ClickDate(QDate(2026, 3, 7));
    EXPECT_EQ(screen.Calender->Value(), Monday);

    // Answering No writes nothing and returns the count to 1, as the checks below show.
    Request(0, "Holiday", Friday, 3, {MsgAnswer::No});
    EXPECT_EQ(LastPrompt(), "You have Selected to\nPrevent Work Scheduling\nof  3 Consecutive WORKDAYS\n"
                            "Starting on 3/6/2026\nfor Framers");
    EXPECT_EQ(Script().Shown().last().Title, "Action Selection");
    EXPECT_FALSE(Exists(DayFile(Friday)));
    EXPECT_EQ(screen.sldTimeReq->Value(), 1);
    EXPECT_EQ(screen.txtTimeReq->text(), "1");

    // Yes writes Friday, Monday and Tuesday for Framers only. Saturday is skipped, and Roofers'
    // Friday stays absent.
    Request(0, "Holiday", Friday, 3);
    for (const QDate& day : {Friday, Monday, Tuesday})
        EXPECT_EQ(ReadFile(DayFile(day)), BlockedDay("Holiday")) << day.toString().toStdString();
    EXPECT_FALSE(Exists(DayFile(QDate(2026, 3, 7))));
    EXPECT_FALSE(Exists(DayFile(Wednesday)));
    EXPECT_FALSE(Exists(DayFile(Friday, 2)));
    // The calendar moves to the workday after the last blocked day, Tuesday + 1 = Wednesday, and
    // the reason stays selected.
    EXPECT_EQ(screen.Calender->Value(), Wednesday);
    EXPECT_EQ(screen.lstReason->currentText(), "Holiday");
    EXPECT_EQ(screen.TeamFolderPrefix, FullPath("/2026/Team#"));

    // The blocked day is taken for every later booking.
    TeamDay().CurrentTeam = TeamText(1);
    // taken starts true so the check below shows FindOpenDay clearing it. Searching for one day
    // from Friday steps over the blocked Friday, Monday and Tuesday and stops on Wednesday.
    QDate day = Friday;
    bool taken = true;
    FindOpenDay(day, 1, taken);
    EXPECT_FALSE(taken);
    EXPECT_EQ(day, Wednesday);
}

TEST_F(BlockedDaysTest, AnyOtherTextStopsTheReservationBeforeTheTeamIsWritten)
{
    // stopLabel is the hour printed for the first slot that is not free, one hour per slot: index
    // 0 prints 06:00, index 2 prints 08:00 and index 3 prints 09:00.
    struct Case {
        const char* name;
        QByteArray monday;
        const char* stopLabel; // nullptr: the request goes through
    };
    // Free slots may be written in quotes. Only index 3 holds a booking, so Monday stops at 09:00.
    QStringList booked(12, "\"No Event Scheduled\"");
    booked[3] = "\"Pj45-3-Framing\"";
    // A booking whose text contains the reason still counts as taken, so index 2 gives 08:00.
    QStringList lighting(12, "No Event Scheduled");
    lighting[2] = "\"Pj45-3-Holiday Lighting\"";
    QStringList withEmpty(12, "No Event Scheduled");
    withEmpty[6] = "";
    // The last two cases go through. A blank slot, and a two-line file holding the same reason and
    // a padded NoEventScheduled, count as free, so a block may overwrite them.
    const Case cases[] = {
        {"same reason", BlockedDay("Holiday"), nullptr},
        {"other reason", BlockedDay("Vacation"), "06:00"},
        {"booking", Lines(booked), "09:00"},
        {"booking naming the reason", Lines(lighting), "08:00"},
        {"empty line", Lines(withEmpty), nullptr},
        {"short file", Lines({"Holiday", " No Event Scheduled "}), nullptr},
    };
    // Keeps the last conflict box, which is used after the loop to check how the box is laid out.
    ShownMessage conflict;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Team 1's folder is rebuilt for each case, so files written by an earlier case that went
        // through cannot affect this one.
        QDir(FullPath("/2026/Team# 1")).removeRecursively();
        QDir().mkpath(FullPath("/2026/Team# 1"));
        WriteFile(DayFile(Monday), c.monday);
        // Counting from here isolates this case's boxes: one confirmation when the request passes,
        // a confirmation plus a conflict box when it stops.
        const int shownBefore = int(Script().Shown().size());

        frmBlock& screen = c.stopLabel ? Request(0, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok})
                                       : Request(0, "Holiday", Friday, 3);
        if (!c.stopLabel) {
            EXPECT_EQ(Script().Shown().size(), shownBefore + 1);
            EXPECT_EQ(ReadFile(DayFile(Monday)), BlockedDay("Holiday"));
            EXPECT_EQ(ReadFile(DayFile(Tuesday)), BlockedDay("Holiday"));
            continue;
        }
        ASSERT_EQ(Script().Shown().size(), shownBefore + 2);
        EXPECT_EQ(Script().Shown().last().Title, "Can't Block or UnBlock This Time");
        conflict = Script().Shown().last();
        EXPECT_EQ(LastPrompt(), QString("An Event Exists at ") + c.stopLabel +
                                    " on 3/9/2026\nUse the Reschedule Routine to\nDelete or Rechedule this Attention\n"
                                    "This Request will be aborted.");
        // Monday is byte-for-byte as given and Friday and Tuesday are absent, so every day is
        // checked before any day is written.
        EXPECT_EQ(ReadFile(DayFile(Monday)), c.monday);
        EXPECT_FALSE(Exists(DayFile(Friday)));
        EXPECT_FALSE(Exists(DayFile(Tuesday)));
        // The screen starts over, the calendar on today.
        EXPECT_EQ(screen.Calender->Value(), Thursday);
        // After a stop the reason list returns to "Vacation" and the count returns to 1.
        EXPECT_EQ(screen.lstReason->currentText(), "Vacation");
        EXPECT_EQ(screen.sldTimeReq->Value(), 1);
    }

    // The box as shown on the screen leaves its title room beside the window's buttons.
    const std::unique_ptr<QMessageBox> box = NewMessageBox(conflict.Prompt, conflict.Buttons, conflict.Icon, conflict.Title);
    box->show();
    QApplication::processEvents();
    QFont titleFont = box->font();
    titleFont.setBold(true);
    EXPECT_GT(box->width(), QFontMetrics(titleFont).horizontalAdvance(conflict.Title) + 100);
}

TEST_F(BlockedDaysTest, AllTeamsAreBlockedWholeOrNotAtAll)
{
    // Framers' Monday is free but written in another form, Painters (the last team) have a
    // booking on it.
    WriteFile(DayFile(Monday, 1), Lines(QStringList(12, "\"No Event Scheduled\"")));
    WriteFile(DayFile(Friday, 2), BlockedDay("Vacation"));
    QStringList booked(12, "\"No Event Scheduled\"");
    booked[3] = "\"Pj45-3-Framing\"";
    WriteFile(DayFile(Monday, 3), Lines(booked));
    // Takes a snapshot of every file in the three team folders, keyed by path, so a new file as
    // well as a changed one makes the later comparison fail.
    const auto dayFiles = [this] {
        QMap<QString, QByteArray> files;
        for (int team = 1; team <= 3; ++team) {
            const QString folder = TeamFolderPath("2026", team);
            for (const QString& name : QDir(FullPath(folder)).entryList(QDir::Files))
                files.insert(folder + '/' + name, ReadFile(folder + '/' + name));
        }
        return files;
    };
    const QMap<QString, QByteArray> before = dayFiles();

    // As the user does it: the day, "All Assignments", two days, Accept, Yes.
    frmBlock& screen = Open();
    ShowAtRealSize(&screen);
    screen.Calender->ClickDate(Friday);
    // Row 3 is "All Assignments". The click goes through the viewport at the item's centre, as a
    // mouse click would.
    QListWidgetItem* all = screen.lstAssignto->item(3);
    ClickAt(screen.lstAssignto->viewport(), screen.lstAssignto->visualItemRect(all).center());
    ASSERT_EQ(screen.lstAssignto->currentRow(), 3);
    // One click raises the count from 1 to 2.
    screen.sldTimeReq->ClickUp();
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ClickButton(screen.cmdAccept);

    // Only two boxes appear: the confirmation for all teams and the stop naming Painters. After
    // them, no team's files differ from the snapshot.
    ASSERT_EQ(Script().Shown().size(), 2);
    EXPECT_TRUE(Script().Shown()[0].Prompt.endsWith("of  2 Consecutive WORKDAYS\nStarting on 3/6/2026\nfor All Assignments"));
    EXPECT_EQ(LastPrompt(), "An Event Exists at 09:00 on 3/9/2026 for Painters\nUse the Reschedule Routine to\n"
                            "Delete or Rechedule this Attention\nThis Request will be aborted.");
    EXPECT_EQ(dayFiles(), before);

    // Without teams the list holds only "All Assignments" and a request writes nothing.
    QDir(FullPath("/2026")).removeRecursively();
    Shared().TeamNames = {"empty"};
    FillTeamLists();
    Request(0, "Vacation", Monday, 2);
    ASSERT_EQ(screen.lstAssignto->count(), 1);
    EXPECT_EQ(screen.lstAssignto->item(0)->text(), "All Assignments");
    EXPECT_TRUE(LastPrompt().endsWith("for All Assignments"));
    EXPECT_TRUE(QDir(FullPath("/2026")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(BlockedDaysTest, RestoreFreesTheReasonsAndKeepsEveryOtherLine)
{
    // Slots 0, 1 and 11 hold a reason, slots 2 to 9 a booking and slot 10 free text. Only the
    // reason slots are changed by a restore.
    QStringList mixed(12, "Vacation");
    for (int k = 2; k < 10; ++k)
        mixed[k] = "\"Pj45-3-Framing\"";
    mixed[10] = "Mtg with owner, site office";
    WriteFile(DayFile(Friday), Lines(mixed));
    WriteFile(DayFile(Monday), BlockedDay("Holiday"));

    frmBlock& screen = Request(0, NoEventScheduled, Friday, 3);
    EXPECT_EQ(screen.lstReason->currentText(), NoEventScheduled);
    EXPECT_FALSE(screen.lstReason->isEnabled());
    EXPECT_TRUE(LastPrompt().contains("Restore Previous Blocked Days"));

    // Expected result: slots 0, 1 and 11 become NoEventScheduled, while the booking and slot 10
    // are untouched. Monday's all-Holiday file becomes all free, and Tuesday, which had no file,
    // is written all free.
    QStringList restored = mixed;
    for (int k : {0, 1, 11})
        restored[k] = NoEventScheduled;
    EXPECT_EQ(ReadFile(DayFile(Friday)), Lines(restored));
    EXPECT_EQ(ReadFile(DayFile(Monday)), BlockedDay(NoEventScheduled));
    EXPECT_EQ(ReadFile(DayFile(Tuesday)), BlockedDay(NoEventScheduled));

    // Back to reserving: the four reasons only.
    screen.optAction[0]->setChecked(true);
    EXPECT_TRUE(screen.lstReason->isEnabled());
    EXPECT_EQ(ComboItems(screen.lstReason), BlockReasons);
}

TEST_F(BlockedDaysTest, RequestsRunIntoTheNextYearAndPastTheCalendarsLastDay)
{
    // 2026-12-30 is a Wednesday, so the three workdays for Roofers (row 1, team 2) are the 30th,
    // the 31st and 2027-01-01. The calendar then moves to Monday the 4th.
    SetToday(QDate(2026, 12, 30));
    Request(1, "Vacation", QDate(2026, 12, 30), 3);
    EXPECT_EQ(ReadFile(DayFile(QDate(2026, 12, 31), 2)), BlockedDay("Vacation"));
    EXPECT_EQ(ReadFile(DayFile(QDate(2027, 1, 1), 2)), BlockedDay("Vacation"));
    // The new year's folders are made for every team.
    EXPECT_TRUE(IsFolder("/2027/Team# 3"));
    EXPECT_EQ(ScreenInstance<frmBlock>().Calender->Value(), QDate(2027, 1, 4));

    // The calendar ends at today + 730 (a Wednesday); the request still writes its five days.
    const QDate last = QDate(2026, 12, 30).addDays(730);
    frmBlock& screen = Request(0, "Personal Day", last.addDays(-1), 5);
    for (const QDate& day : RequestWorkdays(last.addDays(-1), 5))
        EXPECT_EQ(ReadFile(DayFile(day)), BlockedDay("Personal Day")) << day.toString().toStdString();
    EXPECT_EQ(screen.Calender->Value(), last);
}

TEST_F(BlockedDaysTest, ADayThatCannotBeWrittenStopsTheRequest)
{
    // A folder, then a pipe, in the place of Monday's file: no day that can be read.
    MakeFolders(DayFile(Monday));
    // Yes confirms and Ok closes the read error. Friday is not written, so all days are read
    // before the first write.
    Request(0, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    EXPECT_EQ(LastPrompt(), "The day file of Framers for 3/9/2026 cannot be read.\nThis Request will be aborted.");
    EXPECT_FALSE(Exists(DayFile(Friday)));
    EXPECT_FALSE(Exists(DayFile(Tuesday)));
    QDir(FullPath(DayFile(Monday))).removeRecursively();
    // mkfifo puts a named pipe at Monday's path. A restore must report it as unreadable and leave
    // it in place rather than replace it with a regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FullPath(DayFile(Monday))).constData(), 0644), 0);
    Request(0, NoEventScheduled, Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    EXPECT_EQ(LastPrompt(), "The day file of Framers for 3/9/2026 cannot be read.\nThis Request will be aborted.");
    EXPECT_EQ(QFileInfo(FullPath(DayFile(Monday))).isFile(), false);
    EXPECT_FALSE(Exists(DayFile(Friday)));
    QFile::remove(FullPath(DayFile(Monday)));

    // A day that is there but cannot be read is not free: neither a block nor a restore
    // replaces it.
    QDir(FullPath("/2026/Team# 2")).removeRecursively();
    if (!MakeUnreadableFile(DayFile(Monday, 2)))
        GTEST_SKIP() << "no unreadable file on this system";
    const QString unreadable = "The day file of Roofers for 3/9/2026 cannot be read.\nThis Request will be aborted.";
    Request(1, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    EXPECT_EQ(LastPrompt(), unreadable);
    EXPECT_FALSE(Exists(DayFile(Friday, 2)));
    // A restore stops there too, before the free Friday is written.
    Request(1, NoEventScheduled, Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    EXPECT_EQ(LastPrompt(), unreadable);
    EXPECT_FALSE(Exists(DayFile(Friday, 2)));
    EXPECT_FALSE(Exists(DayFile(Tuesday, 2)));
}

TEST_F(BlockedDaysTest, AWriteThatFailsPutsBackTheDaysWrittenOrNamesThem)
{
    // Friday is there, free, as another program wrote it; Monday's write fails.
    const QByteArray friday = Lines(QStringList(12, "\"No Event Scheduled\""));
    WriteFile(DayFile(Friday), friday);
    const QString monday = FullPath(DayFile(Monday));
    const QString fridayPath = FullPath(DayFile(Friday));
    int fridayWrites = 0;
    bool putBackFails = false;
    // The hook is asked before each write and makes the write fail when it returns true. Friday's
    // first write is the block and its second is the put-back, which fails only when putBackFails
    // is set; Monday's write always fails.
    FailingWrites() = [&](const QString& path) {
        if (path == fridayPath)
            return ++fridayWrites > 1 && putBackFails;
        return path == monday;
    };
    Request(0, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    EXPECT_EQ(LastPrompt(), "The day file of Framers for 3/9/2026 could not be written.\nThe disk is full: make room on it.\n"
                            "This Request will be aborted.");
    // Friday is written twice, once for the block and once for the put-back. It ends in the quoted
    // form it had, not in the screen's own free form.
    EXPECT_EQ(fridayWrites, 2);
    EXPECT_EQ(ReadFile(DayFile(Friday)), friday);
    EXPECT_FALSE(Exists(DayFile(Monday)));

    // When Friday cannot be put back either, the box names it.
    fridayWrites = 0;
    putBackFails = true;
    Request(0, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    FailingWrites() = nullptr;
    EXPECT_EQ(LastPrompt(), "The day file of Framers for 3/9/2026 could not be written.\nThe disk is full: make room on it.\n"
                            "These Days could not be put back and stay Blocked:\nFramers: 3/6/2026\n"
                            "This Request will be aborted.");
    // With the put-back failing, Friday keeps the Holiday block and the box lists it under "stay
    // Blocked".
    EXPECT_EQ(ReadFile(DayFile(Friday)), BlockedDay("Holiday"));
}

TEST_F(BlockedDaysTest, TheBoxNamesTheCauseOfTheFailedWriteNotOfAFailedPutBack)
{
    // Monday may not be written; putting Friday back then runs into a full disk.
    WriteFile(DayFile(Friday), Lines(QStringList(12, "\"No Event Scheduled\"")));
    const QString monday = FullPath(DayFile(Monday));
    const QString fridayPath = FullPath(DayFile(Friday));
    int fridayWrites = 0;
    FailingWrites() = [&](const QString& path) {
        // Monday fails with EACCES and Friday's put-back with ENOSPC. The box gives the permission
        // text, the cause of Monday's failure.
        if (path == monday) {
            FailingWriteError() = EACCES;
            return true;
        }
        if (path == fridayPath && ++fridayWrites > 1) {
            FailingWriteError() = ENOSPC;
            return true;
        }
        return false;
    };
    Request(0, "Holiday", Friday, 3, {MsgAnswer::Yes, MsgAnswer::Ok});
    FailingWrites() = nullptr;
    EXPECT_EQ(LastPrompt(), "The day file of Framers for 3/9/2026 could not be written.\n"
                            "Writing in the program folder is not permitted: ask for permission to write in it.\n"
                            "These Days could not be put back and stay Blocked:\nFramers: 3/6/2026\n"
                            "This Request will be aborted.");
}

TEST_F(BlockedDaysTest, APutBackKeepsWhatAnotherProgramWroteSince)
{
    // A restore frees Friday; while Monday's write fails, another program books a freed hour.
    WriteFile(DayFile(Friday), BlockedDay("Vacation"));
    WriteFile(DayFile(Monday), BlockedDay("Vacation"));
    QStringList slip(12, NoEventScheduled);
    slip[4] = "\"SA2005 Slip\"";
    const QString monday = FullPath(DayFile(Monday));
    // During Monday's failing write the hook writes a slip into Friday's index 4, as another
    // program would between the restore and its put-back.
    FailingWrites() = [&](const QString& path) {
        if (path != monday)
            return false;
        WriteFile(DayFile(Friday), Lines(slip));
        return true;
    };
    Request(0, NoEventScheduled, Friday, 2, {MsgAnswer::Yes, MsgAnswer::Ok});
    FailingWrites() = nullptr;
    // Friday is put back around the other program's hour, and the box says so.
    const QString aroundTheSlip = "The day file of Framers for 3/9/2026 could not be written.\nThe disk is full: make room on it.\n"
                                  "These Days were put back, but for the hours another program wrote there since:\n"
                                  "Framers: 3/6/2026\nThis Request will be aborted.";
    EXPECT_EQ(LastPrompt(), aroundTheSlip);
    // The put-back brings Vacation back only where Friday still holds what the restore wrote, so
    // index 4 keeps the slip. Monday is never written.
    QStringList putBack(12, "Vacation");
    putBack[4] = slip[4];
    EXPECT_EQ(ReadFile(DayFile(Friday)), Lines(putBack));
    EXPECT_EQ(ReadFile(DayFile(Monday)), BlockedDay("Vacation"));

    // A block whose Monday fails: Friday's Holiday goes, the slip written over it meanwhile
    // stays, and Friday is not said to stay Blocked.
    WriteFile(DayFile(Friday), Lines(QStringList(12, NoEventScheduled)));
    QFile::remove(FullPath(DayFile(Monday)));
    // The same holds for a block: the hook leaves Friday as Holiday with a slip at index 4. The
    // put-back frees the Holiday slots, keeps the slip, and the box uses the same "put back, but
    // for the hours" text.
    FailingWrites() = [&](const QString& path) {
        if (path != monday)
            return false;
        QStringList holiday(12, "Holiday");
        holiday[4] = slip[4];
        WriteFile(DayFile(Friday), Lines(holiday));
        return true;
    };
    Request(0, "Holiday", Friday, 2, {MsgAnswer::Yes, MsgAnswer::Ok});
    FailingWrites() = nullptr;
    EXPECT_EQ(LastPrompt(), aroundTheSlip);
    EXPECT_EQ(ReadFile(DayFile(Friday)), Lines(slip));
}

TEST_F(BlockedDaysTest, GridListsTheBlockedDaysOfEveryTeamOverTheRange)
{
    // Today is 2026-12-20 and the search ends 2027-01-10, so the range crosses into 2027, whose
    // folders are made here.
    SetToday(QDate(2026, 12, 20));
    CreateYearFolders("2027");
    WriteFile(DayFile(QDate(2026, 12, 25), 1), BlockedDay("Holiday"));
    WriteFile(DayFile(QDate(2027, 1, 1), 1), BlockedDay("Holiday"));
    WriteFile(DayFile(QDate(2026, 12, 20), 3), BlockedDay("Sick Day"));
    WriteFile(DayFile(QDate(2027, 1, 10), 3), BlockedDay("Vacation"));
    WriteFile(DayFile(QDate(2027, 1, 11), 3), BlockedDay("Vacation"));
    // A booked day, a reason below a booking and a reason in quotes are not blocked days.
    WriteFile(DayFile(QDate(2026, 12, 28), 2), Lines(QStringList(12, "\"Pj3-1-Roofing\"")));
    WriteFile(DayFile(QDate(2026, 12, 29), 2), Lines({"\"Pj3-1-Roofing\"", "Holiday"}));
    // Kept only in the backup folder: the search brings it back.
    WriteFile("/Backup" + DayFile(QDate(2026, 12, 30), 2), BlockedDay("Personal Day"));

    frmBlock& screen = Open();
    EXPECT_TRUE(screen.fraBlockedDays->isHidden());
    screen.DTEndSearch->ClickDate(QDate(2027, 1, 10));
    screen.mnuBlocked->trigger();
    EXPECT_FALSE(screen.fraBlockedDays->isHidden());
    // Rows are grouped by team in team order, then by date. Painters' 1/11 falls after the search
    // end, and the last expected entry is the empty row the grid keeps after its data.
    const QStringList expected = {"Framers|12/25/2026|Holiday", "Framers|1/1/2027|Holiday",
                                  "Roofers|12/30/2026|Personal Day", "Painters|12/20/2026|Sick Day",
                                  "Painters|1/10/2027|Vacation", ""};
    // One header row, five blocked days and one empty row.
    ASSERT_EQ(screen.FGBlocked->Rows(), 5 + 2);
    for (int row = 1; row < screen.FGBlocked->Rows(); ++row)
        EXPECT_EQ(QStringList({screen.FGBlocked->TextMatrix(row, 0), screen.FGBlocked->TextMatrix(row, 1),
                               screen.FGBlocked->TextMatrix(row, 2)})
                      .join('|')
                      .remove(QRegularExpression("^\\|\\|$")),
                  expected.at(row - 1));

    // Clearing leaves the header and one empty row. A second trigger of the menu hides the frame
    // again.
    screen.cmdClearGrid->click();
    EXPECT_EQ(screen.FGBlocked->Rows(), 2);
    EXPECT_EQ(screen.FGBlocked->TextMatrix(1, 0), "");
    screen.mnuBlocked->trigger();
    EXPECT_TRUE(screen.fraBlockedDays->isHidden());
}

TEST_F(BlockedDaysTest, TheGridIsLoadedForTheSearchDatesTyped)
{
    WriteFile(DayFile(QDate(2026, 4, 20), 1), BlockedDay("Vacation"));
    WriteFile(DayFile(QDate(2026, 5, 4), 2), BlockedDay("Holiday"));
    frmBlock& screen = Open();
    ShowAtRealSize(&screen);
    screen.mnuBlocked->trigger();
    // With the default range, today to 31 days on (5 April), neither file is in range, so the grid
    // holds only the header and the empty row.
    ASSERT_EQ(screen.FGBlocked->Rows(), 2);

    // A whole date over the selected text.
    ClickAt(screen.DTEndSearch);
    // Ctrl+A selects the whole date text so the typed date replaces it. The search then takes in
    // 20 April.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeText("4/30/2026");
    ClickButton(screen.cmdSearch);
    EXPECT_EQ(screen.DTEndSearch->Value(), QDate(2026, 4, 30));
    ASSERT_EQ(screen.FGBlocked->Rows(), 3);
    EXPECT_EQ(screen.FGBlocked->TextMatrix(1, 1), "4/20/2026");

    // A click on the month selects it for the digit typed.
    ClickAt(screen.DTEndSearch, QPoint(6, screen.DTEndSearch->height() / 2));
    TypeText("5");
    PressKey(Qt::Key_Tab);
    ClickButton(screen.cmdSearch);
    EXPECT_EQ(screen.DTEndSearch->Value(), QDate(2026, 5, 30));
    EXPECT_EQ(screen.FGBlocked->Rows(), 4);
    EXPECT_TRUE(Script().Shown().isEmpty());
}

TEST_F(BlockedDaysTest, InvalidSearchDatesGiveTheMessageAndTheDefaultRange)
{
    frmBlock& screen = Open();
    // Two Oks are queued; the second is taken by the box from the later click on yesterday.
    Script().Queue(MsgAnswer::Ok);
    Script().Queue(MsgAnswer::Ok);
    screen.DTStartSearch->ClickDate(QDate(2026, 3, 20));
    // An end before the start is refused with a message and a beep, and both pickers reset: the
    // start to today and the end to today + 31 days, 5 April.
    screen.DTEndSearch->ClickDate(QDate(2026, 3, 19));
    EXPECT_EQ(LastPrompt(), "Your Calendar Selection is Invalid");
    EXPECT_EQ(Script().Beeps(), 1);
    EXPECT_EQ(screen.DTStartSearch->Value(), Thursday);
    EXPECT_EQ(screen.DTEndSearch->Value(), QDate(2026, 4, 5));

    // Left open past midnight, the start picker still offers yesterday.
    SetToday(Friday);
    Settings().AlarmsOn = false;
    screen.DTStartSearch->ClickDate(Thursday);
    EXPECT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Beeps(), 1);
    EXPECT_EQ(screen.DTStartSearch->Value(), Friday);
    EXPECT_EQ(screen.DTEndSearch->Value(), QDate(2026, 4, 6));

    // A date set from code runs no handler.
    screen.DTEndSearch->SetValue(QDate(2026, 3, 1));
    screen.Calender->SetValue(QDate(2026, 3, 14));
    EXPECT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(screen.Calender->Value(), QDate(2026, 3, 14));
}

TEST_F(BlockedDaysTest, RoutineEightOpensTheScreenAndMenuReturnsToTheMainMenu)
{
    // The routine screens must be registered before routine 8 can be shown. ForgetRoutines at the
    // end undoes the registration.
    RegisterRoutineScreens();
    ASSERT_TRUE(ShowRoutineScreen(8));
    frmBlock& screen = ScreenInstance<frmBlock>();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.windowTitle(), "Holiday and Vacation Days");
    // Three teams plus "All Assignments".
    EXPECT_EQ(screen.lstAssignto->count(), 4);
    EXPECT_EQ(screen.lstAssignto->item(3)->text(), "All Assignments");

    // The spinner and the box stop at 30.
    for (int i = 0; i < 40; ++i)
        screen.sldTimeReq->ClickUp();
    screen.txtTimeReq_Click();
    EXPECT_EQ(screen.txtTimeReq->text(), "30");

    // Exit hides the screen and shows the startup menu, which needs the customer file written in
    // SetUp.
    screen.cmdExit->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(ScreenInstance<frmStartup>().isVisible());
    ForgetRoutines();
}

} // namespace
