/*
 * Checks the backing up, restoring and clearing of the team day files, and the undoing of a
 * project's day bookings. The fixture names two teams, sets 2026 as the running year, and makes
 * live and /Backup team folders for 2026 to 2028. Its helpers book days through ScheduleDays and
 * read back every team file. Each test books days and takes a backup, then changes or breaks
 * files. It then checks that the live and backup folders hold exactly the expected bytes.
 */
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/ProgramFolder.h"
#include "scheduling/TeamDayStore.h"
#include "scheduling/TeamFileBackup.h"
#include "core/QtPrinters.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class TeamFileBackupTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Index 0 holds a placeholder, so a team's number is its index: Framers is team 1 and
        // Roofers is team 2.
        Shared().TeamNames = {QStringLiteral("populated"), QStringLiteral("Framers"), QStringLiteral("Roofers")};
        Shared().CurrentYear = QStringLiteral("2026");
        // Only teams 1 and 2 get folders here. Teams appended later in a test start with no live
        // or backup folder, which the first test relies on.
        for (int year = 2026; year <= 2028; ++year)
            for (int team = 1; team <= 2; ++team) {
                MakeFolders(TeamFolderPath(QString::number(year), team));
                MakeFolders(QStringLiteral("/Backup") + TeamFolderPath(QString::number(year), team));
            }
    }

    // Every file of the live (or backup) team folders with its bytes, by path below the year.
    QMap<QString, QByteArray> TeamFiles(bool live) const
    {
        // Backup files are keyed by their live path, so a live map and a backup map compare
        // directly.
        QMap<QString, QByteArray> files;
        for (int year = 2026; year <= 2028; ++year)
            for (int team = 1; team <= Shared().TeamCount(); ++team) {
                const QString folder = TeamFolderPath(QString::number(year), team);
                const QString root = live ? folder : QStringLiteral("/Backup") + folder;
                for (const QString& name : QDir(FullPath(root)).entryList(QDir::Files))
                    files.insert(folder + '/' + name, ReadFile(root + '/' + name));
            }
        return files;
    }

    void Book(const QDate& day, int team, const QString& text, int days = 1)
    {
        // ScheduleDays takes no team argument, so the team is chosen through CurrentTeam first. If
        // the assertion fails, only this helper returns and the test carries on.
        TeamDay().CurrentTeam = TeamText(team);
        ASSERT_TRUE(ScheduleDays(day, days, text));
    }

    // Builds a milestone as UndoDaysEvents takes it, with the team and duration stored as text.
    static MilestoneRecord Milestone(const QString& name, const QDate& date, int team, const QString& unit, int duration)
    {
        MilestoneRecord m;
        m.MilestoneName = name;
        m.PersonnelType = 2;
        m.ScheduledDate = date;
        m.Team = QString::number(team);
        m.Unit = unit;
        m.Duration = QString::number(duration);
        return m;
    }
};

TEST_F(TeamFileBackupTest, ARestoreAfterBookingPutsBackExactlyTheSnapshot)
{
    Book(QDate(2026, 3, 9), 1, "Pj1-1-Framing");
    Book(QDate(2027, 6, 1), 2, "Pj1-1-Roofing");
    // A backup file with no live counterpart, which the backup has to remove.
    WriteFile("/Backup/2026/Team# 1/5.txt", "stale copy\r\n");
    // A file that is not ".txt" in a live folder, which the backup must not copy.
    WriteFile("/2026/Team# 2/notes.dat", "not a day file");
    ASSERT_TRUE(BackupTeamFiles());
    QMap<QString, QByteArray> expectedBackup = TeamFiles(true);
    expectedBackup.remove("/2026/Team# 2/notes.dat");
    EXPECT_EQ(TeamFiles(false), expectedBackup); // the stale copy went, only ".txt" files came

    // A team added since start-up has no backup folder yet.
    Shared().TeamNames.append(QStringLiteral("Painters"));
    Book(QDate(2026, 4, 1), 3, "Pj1-1-Painting");
    ASSERT_TRUE(BackupTeamFiles());
    // Only 2026 was booked for team 3, yet the backup made its 2027 folder as well.
    EXPECT_TRUE(IsFolder("/Backup/2027/Team# 3"));
    QMap<QString, QByteArray> snapshot = TeamFiles(true);
    snapshot.remove("/2026/Team# 2/notes.dat"); // a restore mirrors the copy

    // Everything from here to the restore changes the live days after the snapshot. It adds new
    // day files and rewrites one slot of an existing day.
    Book(QDate(2026, 3, 9), 2, "Pj2-1-Siding");     // a new day file
    Book(QDate(2027, 6, 2), 2, "Pj2-1-Gutters", 3); // more new ones
    TeamDay().CurrentTeam = TeamText(1);
    LoadTeamDay(QDate(2026, 3, 9), TeamText(1));
    TeamDay().DaySlots[1] = "Pj2-1-Early";
    ASSERT_TRUE(SaveTeamDay(QDate(2026, 3, 9), TeamText(1)));
    ASSERT_TRUE(RestoreTeamFiles());
    // The restore removed the added days, put the edited day back and dropped notes.dat, which the
    // copy never held.
    EXPECT_EQ(TeamFiles(true), snapshot);

    // A team whose copy was never made keeps its days.
    Shared().TeamNames.append(QStringLiteral("Glaziers"));
    Book(QDate(2026, 4, 2), 4, "Pj3-1-Glazing");
    ASSERT_TRUE(RestoreTeamFiles());
    // Team 4 is appended after the last backup. Day 92 is April 2: 31 + 28 + 31 + 2.
    EXPECT_TRUE(Exists("/2026/Team# 4/92.txt"));
}

TEST_F(TeamFileBackupTest, AFolderThatCannotBeListedEmptiesNoOtherFolder)
{
    Book(QDate(2026, 3, 9), 1, "Pj1-1-Framing");
    ASSERT_TRUE(BackupTeamFiles());
    const QMap<QString, QByteArray> live = TeamFiles(true), backup = TeamFiles(false);
    // Folders the user running may enter and write but not list.
    const QFile::Permissions noList = QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The first pass makes the backup folder the unlistable source of a restore; the second pass
    // makes the live folder the source of a backup.
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "backup");
        const QString source = FullPath(restore ? "/Backup/2026/Team# 1" : "/2026/Team# 1");
        QFile::setPermissions(source, noList);
        // Some users, such as root, and some file systems ignore the missing read bit, so the
        // setup cannot be produced there.
        if (!QDir(source).entryList(QDir::Files).isEmpty() || QFileInfo(source).isReadable()) {
            QFile::setPermissions(source, all);
            GTEST_SKIP() << "this user lists every folder";
        }
        EXPECT_FALSE(restore ? RestoreTeamFiles() : BackupTeamFiles());
        // Permissions are put back before comparing, so TeamFiles can list the folder again.
        QFile::setPermissions(source, all);
        EXPECT_EQ(TeamFiles(true), live);
        // Neither side changed, so the failing call emptied no target folder before finding that
        // its source could not be listed.
        EXPECT_EQ(TeamFiles(false), backup);
    }
}

TEST_F(TeamFileBackupTest, ACopyCutShortIsNeverPutBackOverTheLiveDays)
{
    // 150 days for 3 years and 2 teams gives 900 files, so the child's backup has many files to
    // copy when it is killed.
    for (int year = 2026; year <= 2028; ++year)
        for (int team = 1; team <= 2; ++team)
            for (int day = 1; day <= 150; ++day)
                WriteFile(TeamDayFilePath(QString::number(year), team, day), "\"Pj1-1-Framing\"\r\n");
    ASSERT_TRUE(BackupTeamFiles());
    Book(QDate(2026, 3, 9), 1, "Pj2-1-Siding");
    Book(QDate(2027, 7, 1), 2, "Pj2-1-Roofing", 3);
    const QMap<QString, QByteArray> live = TeamFiles(true);

    // A backup killed part way; the next run has made no copy of its own.
    int ready[2];
    // The child writes one byte just before it starts its backup, and the parent blocks on reading
    // it. The kill therefore lands after the backup has begun.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char go = 1;
        (void)!write(ready[1], &go, 1);
        BackupTeamFiles();
        _exit(0);
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    // With the program state reset and set up again, this acts as a fresh run that holds no
    // knowledge of any backup of its own.
    ResetProgramState();
    Shared().TeamNames = {QStringLiteral("populated"), QStringLiteral("Framers"), QStringLiteral("Roofers")};
    Shared().CurrentYear = QStringLiteral("2026");
    // The copy left by the killed backup is refused, and the live days stay as they were.
    EXPECT_FALSE(RestoreTeamFiles());
    EXPECT_EQ(TeamFiles(true), live);

    // A backup in this run that could not copy every file.
    ASSERT_TRUE(BackupTeamFiles());
    // This may fail where the user can read every file, and then the block is skipped.
    if (MakeUnreadableFile("/2027/Team# 1/200.txt")) {
        const QMap<QString, QByteArray> withUnreadable = TeamFiles(true);
        EXPECT_FALSE(BackupTeamFiles());
        // After a backup that failed part way, a restore refuses instead of putting back a partial
        // copy.
        EXPECT_FALSE(RestoreTeamFiles());
        EXPECT_EQ(TeamFiles(true), withUnreadable);
        // The unreadable file is removed so that the next backup can succeed.
        QFile::remove(FullPath("/2027/Team# 1/200.txt"));
    }
    ASSERT_TRUE(BackupTeamFiles());
    Book(QDate(2026, 3, 10), 1, "Pj3-1-Siding");
    ASSERT_TRUE(RestoreTeamFiles());
    // The day booked after the good backup is gone again, and the live days match those captured
    // before the kill.
    EXPECT_EQ(TeamFiles(true), live);
}

TEST_F(TeamFileBackupTest, ABackupCopyThatCannotBeWrittenLeavesTheOldCopyWhole)
{
    WriteFile("/2026/Team# 1/5.txt", "\"Pj1-1-Framing\"\r\n");
    ASSERT_TRUE(BackupTeamFiles());
    WriteFile("/2026/Team# 1/5.txt", "\"Pj2-1-Siding\"\r\n");
    // A full disk: nothing can be written into the backup folder.
    struct Healed {
        ~Healed() { FailingWrites() = nullptr; }
    } healed;
    // Fails every write whose path lies under /Backup/, as a full disk would.
    FailingWrites() = [](const QString& path) { return path.contains(QLatin1String("/Backup/")); };
    EXPECT_FALSE(BackupTeamFiles());
    // The backup does not remove or overwrite the old copy before it has written a new one.
    EXPECT_EQ(ReadFile("/Backup/2026/Team# 1/5.txt"), "\"Pj1-1-Framing\"\r\n");
}

TEST_F(TeamFileBackupTest, ClearingEmptiesTheFoldersAndKeepsThem)
{
    Book(QDate(2026, 3, 9), 1, "Pj1-1-Framing");
    Book(QDate(2028, 1, 4), 2, "Pj1-1-Roofing");
    ASSERT_TRUE(BackupTeamFiles());
    // Going by TeamFiles, false names the backup side and true the live side.
    ASSERT_TRUE(ClearTeamFiles(false));
    EXPECT_TRUE(TeamFiles(false).isEmpty());
    EXPECT_FALSE(TeamFiles(true).isEmpty());
    ASSERT_TRUE(ClearTeamFiles(true));
    EXPECT_TRUE(TeamFiles(true).isEmpty());
    // Clearing removes the files but keeps the year and team folders.
    EXPECT_TRUE(IsFolder("/2028/Team# 2"));
    EXPECT_TRUE(IsFolder("/Backup/2028/Team# 2"));
}

TEST_F(TeamFileBackupTest, ADayGivenBackKeepsWhatAnotherProgramWroteJustAfter)
{
    // The copy holds the day free, in bare lines; the booking is given back, and just after its
    // write another program books the 06:00 slot.
    const QDate monday(2026, 3, 16);
    // Day 75 of 2026 (31 + 28 + 16).
    const QString live = TeamDayFilePath("2026", 1, monday.dayOfYear());
    // Twelve slots of the free text without quotes, the bare form that the backup copy holds.
    WriteFile(live, QByteArray("No Event Scheduled\r\n").repeated(12));
    ASSERT_TRUE(BackupTeamFiles());
    Book(monday, 1, "Pj45-3-Framing");
    const QByteArray slip = "\"SA2005 Slip\"\r\n" + QByteArray("\"No Event Scheduled\"\r\n").repeated(11);
    bool written = false;
    QObject hook;
    // Fires each time day slots are shown. The first time the booking is already gone from the
    // file, it writes another program's booking into the day once.
    QObject::connect(&TeamDayEvents::Instance(), &TeamDayEvents::DaySlotsShown, &hook, [&] {
        if (!written && !ReadFile(live).contains("Pj45-3-Framing")) {
            written = true;
            WriteFile(live, slip);
        }
    });
    ASSERT_TRUE(UndoDaysEvents("Pj45-3", {Milestone("Framing", monday, 1, "Days", 1)}));
    EXPECT_TRUE(written);
    // The undo did not write the day again after the other program's booking.
    EXPECT_EQ(ReadFile(live), slip);
}

TEST_F(TeamFileBackupTest, UndoFreesOnlyTheExactBookingsOnTheBookedDays)
{
    const QDate friday(2026, 3, 13), saturday(2026, 3, 14), monday(2026, 3, 16), tuesday(2026, 3, 17),
        wednesday(2026, 3, 18);
    // A three-day booking from a Friday. The checks below show it covers Friday, Monday and
    // Tuesday, leaving Saturday's file untouched.
    Book(friday, 1, "Pj45-3-Framing", 3);
    Book(wednesday, 1, "Pj45-3-Framing"); // beyond the three days: not this milestone's
    // Another project's milestone whose booking contains this one's.
    TeamDay().CurrentTeam = TeamText(2);
    LoadTeamDay(monday, TeamText(2));
    // Shares the "Pj45-3" prefix but is not "Pj45-3-Framing", so it has to survive the undo.
    TeamDay().DaySlots[1] = "Pj45-30-Framing Inspection";
    TeamDay().DaySlots[2] = "Pj45-3-Framing";
    // The same project's other milestone, which is not in the list passed to the undo.
    TeamDay().DaySlots[3] = "Pj45-3-Roof";
    ASSERT_TRUE(SaveTeamDay(monday, TeamText(2)));
    const QByteArray saturdayBefore = ReadFile(TeamDayFilePath("2026", 1, saturday.dayOfYear()));

    QList<MilestoneRecord> scheduled = {Milestone("Framing", friday, 1, "Days", 3),
                                        Milestone("Framing", monday, 2, "Hours", 1),
                                        Milestone("Framing", monday, 7, "Hours", 1)}; // no such team
    MilestoneRecord admin = Milestone("Permit", monday, 2, "", 0);
    admin.PersonnelType = 1;
    scheduled.append(admin);
    ASSERT_TRUE(UndoDaysEvents("Pj45-3", scheduled));

    for (const QDate& day : {friday, monday, tuesday}) {
        LoadTeamDay(day, TeamText(1));
        // All twelve slots of each booked day are free again.
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(TeamDay().DaySlots[size_t(slot)], NoEventScheduled) << day.toString().toStdString();
    }
    LoadTeamDay(wednesday, TeamText(1));
    EXPECT_EQ(TeamDay().DaySlots[3], "Pj45-3-Framing");
    EXPECT_EQ(ReadFile(TeamDayFilePath("2026", 1, saturday.dayOfYear())), saturdayBefore);
    LoadTeamDay(monday, TeamText(2));
    EXPECT_EQ(TeamDay().DaySlots[1], "Pj45-30-Framing Inspection");
    EXPECT_EQ(TeamDay().DaySlots[2], NoEventScheduled);
    EXPECT_EQ(TeamDay().DaySlots[3], "Pj45-3-Roof");
    EXPECT_FALSE(IsFolder("/2026/Team# 7"));
}

} // namespace
