#include "core/FileAccess.h"
#include "core/FileChange.h"

#include "support/ProgramFolderFixture.h"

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

} // namespace
