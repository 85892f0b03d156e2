#include "core/FileChange.h"

#include "core/FileAccess.h"
#include "platform/FolderSync.h"

#include "support/ProgramFolderFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct Killed {};

const QStringList Copies = {"/A.txt.new", "/A.txt.old", "/B.txt.new", "/B.txt.old", "/A.txt.new.remade",
                            "/A.txt.old.remade", "/B.txt.new.remade", "/B.txt.old.remade"};

// A change of two files, A.txt and B.txt, from "a old" and "b old" to "a new" and "b new". The
// rule that makes a step again from a file another program changed turns "old" into "new".
class FileChangeFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kind_.MarkerPath = QStringLiteral("/CHANGE.MRK");
        kind_.NewCopyOf = [](const QString& path) { return path + QStringLiteral(".new"); };
        kind_.OldCopyOf = [](const QString& path) { return path + QStringLiteral(".old"); };
        kind_.MayName = QStringList{"/A.txt", "/B.txt"};
        kind_.ClearLeftovers = [] {
            for (const QString& copy : Copies)
                DeleteFile(copy);
        };
        WriteFile("/A.txt", "a old\r\n");
        WriteFile("/B.txt", "b old\r\n");
    }

    void TearDown() override
    {
        SetFileChangeStepHook(nullptr);
        FailingWrites() = nullptr;
        ProgramFolderTest::TearDown();
    }

    void UseRemake()
    {
        kind_.Remake = [](const QStringList&, const QString&, const QByteArray&, const QByteArray& now) {
            return std::optional<QByteArray>(QByteArray(now).replace("old", "new"));
        };
    }

    QList<FileChangeStep> Prepare()
    {
        QList<FileChangeStep> steps(2);
        EXPECT_TRUE(PrepareFileStep(kind_, "/A.txt", "a old\r\n", "a new\r\n", steps[0]));
        EXPECT_TRUE(PrepareFileStep(kind_, "/B.txt", "b old\r\n", "b new\r\n", steps[1]));
        return steps;
    }

    // Another program appends a line to a file.
    void Append(const QString& path, const QByteArray& line)
    {
        QFile file(FullPath(path));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line);
    }

    // From the next write on, the program is killed at write number `kill`.
    void KillAtWrite(int kill)
    {
        writes_ = 0;
        FailingWrites() = [this, kill](const QString&) -> bool {
            if (++writes_ == kill)
                throw Killed{};
            return false;
        };
    }

    void ExpectTidy()
    {
        EXPECT_FALSE(Exists("/CHANGE.MRK"));
        for (const QString& path : Copies)
            EXPECT_FALSE(Exists(path)) << path.toStdString();
    }

    FileChangeKind kind_;
    int writes_ = 0;
};

// The change killed just before B's copy takes its place: A holds its new contents, B its old
// ones, both copies of B and the old copy of A are beside them.
class FileChangeTest : public FileChangeFixture {
protected:
    void SetUp() override
    {
        FileChangeFixture::SetUp();
        const QList<FileChangeStep> steps = Prepare();
        SetFileChangeStepHook([](const QString& path) {
            if (path == QLatin1String("/B.txt"))
                throw Killed{};
        });
        EXPECT_THROW(RunFileChange(kind_, {"x"}, steps), Killed);
        SetFileChangeStepHook(nullptr);
        ASSERT_EQ(ReadFile("/A.txt"), "a new\r\n");
        ASSERT_EQ(ReadFile("/B.txt"), "b old\r\n");
    }

    // As a kill while the change was being put back leaves its marker.
    void MarkAsUndo()
    {
        QByteArray marker = ReadFile("/CHANGE.MRK");
        ASSERT_TRUE(marker.startsWith("\"Finish\""));
        WriteFile("/CHANGE.MRK", marker.replace(0, 8, "\"Undo\""));
    }

    // The settle from the files as they are now, killed at its first write, then at its second,
    // and so on: each time the next settle ends with A and B as given and nothing left over.
    void ExpectSettledAtEveryKill(const QByteArray& a, const QByteArray& b)
    {
        const QStringList paths = QStringList{"/CHANGE.MRK", "/A.txt", "/B.txt"} + Copies;
        QMap<QString, QByteArray> left;
        for (const QString& path : paths)
            if (Exists(path))
                left[path] = ReadFile(path);
        for (int kill = 1;; ++kill) {
            for (const QString& path : paths)
                QFile::remove(FullPath(path));
            for (auto file = left.cbegin(); file != left.cend(); ++file)
                WriteFile(file.key(), file.value());
            KillAtWrite(kill);
            bool killed = false;
            try {
                EXPECT_TRUE(SettleFileChange(kind_));
            } catch (const Killed&) {
                killed = true;
            }
            FailingWrites() = nullptr;
            if (killed) {
                ASSERT_TRUE(SettleFileChange(kind_)) << kill;
            }
            EXPECT_EQ(ReadFile("/A.txt"), a) << kill;
            EXPECT_EQ(ReadFile("/B.txt"), b) << kill;
            ExpectTidy();
            if (!killed)
                break;
        }
    }
};

TEST_F(FileChangeTest, AFileAnotherProgramChangedBeforeTheSettleIsNotWrittenOver)
{
    // Before the next start the other program adds a line to B, which the change never replaced.
    WriteFile("/B.txt", "b old\r\nb added\r\n");
    ASSERT_TRUE(SettleFileChange(kind_));
    // B's copy was made from what B held before: the change goes back instead.
    EXPECT_EQ(ReadFile("/A.txt"), "a old\r\n");
    EXPECT_EQ(ReadFile("/B.txt"), "b old\r\nb added\r\n");
    ExpectTidy();
}

TEST_F(FileChangeTest, WhatWasAddedToAReplacedFileGoesBackWithItsOldContents)
{
    // The change was being put back when it was killed, and the other program has since added
    // a line to A, which the change had replaced.
    MarkAsUndo();
    WriteFile("/A.txt", "a new\r\na added\r\n");
    ASSERT_TRUE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/A.txt"), "a old\r\na added\r\n");
    EXPECT_EQ(ReadFile("/B.txt"), "b old\r\n");
    ExpectTidy();
}

TEST_F(FileChangeTest, AReplacedFileCutShortSinceIsLeftAsItIsWithTheMarker)
{
    // A file shorter than what the change put there cannot go back without losing something:
    // every file stays as it is, the marker too.
    MarkAsUndo();
    WriteFile("/A.txt", "a\r\n");
    EXPECT_FALSE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/A.txt"), "a\r\n");
    EXPECT_EQ(ReadFile("/A.txt.old"), "a old\r\n");
    EXPECT_TRUE(Exists("/CHANGE.MRK"));
}

TEST_F(FileChangeTest, AWriteToAFileAChangeHoldsNamesThatCause)
{
    // A change that cannot be settled (A was cut short since it was replaced) holds its files: a
    // write to one is refused, and the cause a box gives is the change, not the folder's rights.
    MarkAsUndo();
    WriteFile("/A.txt", "a\r\n");
    ASSERT_FALSE(SettleFileChange(kind_));
    RegisterFileChange(kind_);
    TextOutput output = OpenForOutput("/B.txt");
    output.WritePlainLine("b other");
    EXPECT_FALSE(output.Close());
    ClearRegisteredFileChanges();
    EXPECT_EQ(ReadFile("/B.txt"), "b old\r\n");
    EXPECT_EQ(WriteFailureAdvice(), "B.txt is held by a change of several files that was cut short and is not settled: "
                                    "nothing is written to it until it is. Start the program again: it settles the "
                                    "change or offers to set it aside.");
}

TEST_F(FileChangeTest, AMarkerCutShortAtALineEndIsNeverActedOn)
{
    const QByteArray marker = ReadFile("/CHANGE.MRK");
    const QList<QByteArray> lines = marker.split('\n');
    ASSERT_EQ(lines.size(), 5);
    // Cut after its first line, after A's step, after B's step: each time every file stays as
    // it is, and both files the change may name are held.
    for (int kept = 1; kept <= 3; ++kept) {
        const QByteArray cut = lines.mid(0, kept).join('\n') + '\n';
        WriteFile("/CHANGE.MRK", cut);
        EXPECT_FALSE(SettleFileChange(kind_)) << kept;
        EXPECT_EQ(ReadFile("/CHANGE.MRK"), cut);
        EXPECT_EQ(ReadFile("/A.txt"), "a new\r\n");
        EXPECT_EQ(ReadFile("/B.txt"), "b old\r\n");
        for (const char* copy : {"/A.txt.old", "/B.txt.new", "/B.txt.old"})
            EXPECT_TRUE(Exists(copy)) << copy;
        EXPECT_EQ(FilesHeldBy(kind_), (QStringList{"/A.txt", "/B.txt"}));
    }
    // Whole again, it settles.
    WriteFile("/CHANGE.MRK", marker);
    ASSERT_TRUE(SettleFileChange(kind_));
    EXPECT_EQ(ReadFile("/B.txt"), "b new\r\n");
    ExpectTidy();
}

TEST_F(FileChangeTest, WhatOtherProgramsWroteBeforeTheSettleFollowsTheChange)
{
    // Before the next start another program takes A's line away (A was replaced) and adds a
    // line to B (not replaced yet). B's step is made again, as the running change would; a kill
    // at any write of that leaves what the next settle finishes.
    UseRemake();
    WriteFile("/A.txt", "");
    WriteFile("/B.txt", "b old\r\nb added\r\n");
    ExpectSettledAtEveryKill("", "b new\r\nb added\r\n");
}

TEST_F(FileChangeTest, WhatWasAddedToAReplacedFileByTheOldRuleIsNotLeftBehindByIt)
{
    // Before the next start another program adds a line to A, by the rule the change undoes
    // (A's list still said "old"). Going on would leave that line as it is: the change goes back
    // with it, whole at every write.
    UseRemake();
    WriteFile("/A.txt", "a new\r\nx old\r\n");
    ExpectSettledAtEveryKill("a old\r\nx old\r\n", "b old\r\n");
}

TEST_F(FileChangeFixture, AKillWhileAStepIsMadeAgainLeavesAStateTheSettleTakesWhole)
{
    UseRemake();
    for (int kill = 1;; ++kill) {
        WriteFile("/A.txt", "a old\r\n");
        WriteFile("/B.txt", "b old\r\n");
        const QList<FileChangeStep> steps = Prepare();
        // Another program adds a line to B before its step, which is made again from it; the
        // program is killed at one of the writes from then on.
        SetFileChangeStepHook([this, kill](const QString& path) {
            if (path != QLatin1String("/B.txt"))
                return;
            Append("/B.txt", "b added\r\n");
            KillAtWrite(kill);
        });
        bool killed = false;
        try {
            EXPECT_EQ(RunFileChange(kind_, {"x"}, steps).Result, FileChangeRun::Outcome::Done);
        } catch (const Killed&) {
            killed = true;
        }
        SetFileChangeStepHook(nullptr);
        FailingWrites() = nullptr;
        if (killed) {
            ASSERT_TRUE(SettleFileChange(kind_)) << kill;
        }
        // The added line is kept, and the change is finished or undone in both files.
        const bool finished = ReadFile("/A.txt") == "a new\r\n";
        EXPECT_EQ(ReadFile("/A.txt"), finished ? "a new\r\n" : "a old\r\n") << kill;
        EXPECT_EQ(ReadFile("/B.txt"), finished ? "b new\r\nb added\r\n" : "b old\r\nb added\r\n") << kill;
        ExpectTidy();
        if (!killed)
            break;
    }
}

TEST_F(FileChangeFixture, ACopyGoneBeforeItsStepStopsTheRunningChange)
{
    QList<FileChangeStep> steps(2);
    ASSERT_TRUE(PrepareFileStep(kind_, "/A.txt", "a old\r\n", "a new\r\n", steps[0]));
    // Another copy's start clears what looks like a change stopped before its marker.
    ASSERT_TRUE(SettleFileChange(kind_));
    ASSERT_TRUE(PrepareFileStep(kind_, "/B.txt", "b old\r\n", "b new\r\n", steps[1]));
    const FileChangeRun run = RunFileChange(kind_, {"x"}, steps);
    EXPECT_EQ(run.Result, FileChangeRun::Outcome::Undone);
    EXPECT_EQ(run.Problem, "/A.txt.new");
    EXPECT_TRUE(run.ChangedMeanwhile);
    EXPECT_EQ(ReadFile("/A.txt"), "a old\r\n");
    EXPECT_EQ(ReadFile("/B.txt"), "b old\r\n");
    ExpectTidy();
}

// A folder whose entries cannot be put on the disk never lets the change count as done: before
// the marker nothing is begun, after the renames the files go back to what they were.
TEST_F(FileChangeFixture, AFolderThatCannotBeSyncedSendsTheChangeBack)
{
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        const QList<FileChangeStep> steps = Prepare();
        int syncs = 0;
        FailingFolderSyncs() = [&syncs, failing](const QString&) { return ++syncs == failing; };
        const FileChangeRun run = RunFileChange(kind_, {"x"}, steps);
        FailingFolderSyncs() = nullptr;
        EXPECT_EQ(run.Result, FileChangeRun::Outcome::Undone);
        EXPECT_FALSE(run.Problem.isEmpty());
        EXPECT_EQ(ReadFile("/A.txt"), "a old\r\n");
        EXPECT_EQ(ReadFile("/B.txt"), "b old\r\n");
        ExpectTidy();
    }
}

} // namespace
