#include "core/FileAccess.h"
#include "core/FileChange.h"

#include "support/ProgramFolderFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct Killed {};

class FileChangeGoBackTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kind_.MarkerPath = QStringLiteral("/CHANGE.MRK");
        kind_.NewCopyOf = [](const QString& path) { return path + QStringLiteral(".new"); };
        kind_.OldCopyOf = [](const QString& path) { return path + QStringLiteral(".old"); };
        kind_.ClearLeftovers = [] {
            for (const char* copy : Copies)
                DeleteFile(QString::fromLatin1(copy));
        };
    }

    void TearDown() override
    {
        SetFileChangeStepHook(nullptr);
        ProgramFolderTest::TearDown();
    }

    static constexpr const char* Copies[] = {"/A.txt.new", "/A.txt.old", "/B.txt.new", "/B.txt.old"};
    // A change that parks the folder T2 and then replaces A, killed after the park and before A.
    void ParkT2ThenKillBeforeA()
    {
        WriteFile("/A.txt", "a old\r\n");
        WriteFile("/T2/140.txt", "days of T2");
        QList<FileChangeStep> steps(1);
        ASSERT_TRUE(PrepareFileStep(kind_, "/A.txt", "a old\r\n", "a new\r\n", steps[0]));
        steps.prepend(FileChangeStep{FileChangeStep::Kind::Park, "/T2", "/T2-parked", 0, 0, 0});
        SetFileChangeStepHook([](const QString& path) {
            if (path == QLatin1String("/A.txt"))
                throw Killed{};
        });
        EXPECT_THROW(RunFileChange(kind_, {"x"}, steps), Killed);
        SetFileChangeStepHook(nullptr);
    }

    FileChangeKind kind_;
};

TEST_F(FileChangeGoBackTest, AKillAtAnyRemovalOnTheWayBackLeavesWhatTheNextStartPutsBackWhole)
{
    // A change of two files, each made shorter as a delete makes them, goes back because another
    // program adds a line to B before B's copy takes its place. It is killed at each file it
    // removes on the way back in turn; the next start must leave A and B as they were before the
    // change, B with the added line, and nothing of the change behind.
    const QByteArray oldA = "a old\r\na two\r\n";
    const QByteArray oldB = "b old\r\nb two\r\n";
    for (int kill = 1;; ++kill) {
        WriteFile("/A.txt", oldA);
        WriteFile("/B.txt", oldB);
        QList<FileChangeStep> steps(2);
        ASSERT_TRUE(PrepareFileStep(kind_, "/A.txt", oldA, "a\r\n", steps[0]));
        ASSERT_TRUE(PrepareFileStep(kind_, "/B.txt", oldB, "b\r\n", steps[1]));
        SetFileChangeStepHook([this, &oldB](const QString& path) {
            if (path == QLatin1String("/B.txt"))
                WriteFile("/B.txt", oldB + "b added\r\n");
        });
        int removals = 0;
        FailingRemovals() = [&removals, kill](const QString&) {
            if (++removals == kill)
                throw Killed{};
            return false;
        };
        bool killed = false;
        try {
            EXPECT_EQ(RunFileChange(kind_, {"x"}, steps).Result, FileChangeRun::Outcome::Undone);
        } catch (const Killed&) {
            killed = true;
        }
        SetFileChangeStepHook(nullptr);
        FailingRemovals() = nullptr;

        ASSERT_TRUE(SettleFileChange(kind_)) << "killed at removal " << kill;
        EXPECT_EQ(ReadFile("/A.txt"), oldA) << "killed at removal " << kill;
        EXPECT_EQ(ReadFile("/B.txt"), oldB + "b added\r\n") << "killed at removal " << kill;
        EXPECT_FALSE(Exists("/CHANGE.MRK")) << "killed at removal " << kill;
        for (const char* copy : Copies)
            EXPECT_FALSE(Exists(copy)) << copy << ", killed at removal " << kill;
        if (!killed)
            break;
    }
}

TEST_F(FileChangeGoBackTest, AFolderMadeSinceInAParkedFolderPlaceGivesWayOnlyWhenEmpty)
{
    // A change parks the folder T2 and then replaces A; it is killed on the way back, after the
    // park and before A. While the change was held, the start made the folder T2 again, empty,
    // as it makes every team's folder.
    auto cutShort = [this] {
        ParkT2ThenKillBeforeA();
        QByteArray marker = ReadFile("/CHANGE.MRK");
        ASSERT_TRUE(marker.startsWith("\"Finish\""));
        WriteFile("/CHANGE.MRK", marker.replace(0, 8, "\"Undo\""));
        ASSERT_TRUE(QDir().mkdir(FullPath("/T2")));
    };

    // The empty folder gives way: T2's days come back under their name.
    cutShort();
    ASSERT_TRUE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/T2/140.txt"), "days of T2");
    EXPECT_FALSE(Exists("/T2-parked"));
    EXPECT_FALSE(Exists("/CHANGE.MRK"));

    // One something was written into since cannot be merged: everything stays as it is.
    ASSERT_TRUE(QDir(FullPath("/T2")).removeRecursively());
    cutShort();
    WriteFile("/T2/141.txt", "written while held");
    EXPECT_FALSE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/T2-parked/140.txt"), "days of T2");
    EXPECT_EQ(ReadFile("/T2/141.txt"), "written while held");
    EXPECT_TRUE(Exists("/CHANGE.MRK"));
}

// While a change that moves folders is pending, none of its folders is made anew (as the start
// makes every team's folder), so settling it never takes a new folder for one it moved.
TEST_F(FileChangeGoBackTest, NoFolderAPendingChangeMovesIsMadeAnew)
{
    ParkT2ThenKillBeforeA();
    RegisterFileChange(kind_);

    EXPECT_FALSE(MakeFolder("/T2"));
    EXPECT_FALSE(Exists("/T2"));
    EXPECT_TRUE(MakeFolder("/T3"));

    ASSERT_TRUE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/A.txt"), "a new\r\n");
    EXPECT_TRUE(MakeFolder("/T2"));
}

} // namespace
