#include "core/FileChange.h"

#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

struct Killed {};

// A change of two files, A.txt and B.txt, killed just before B's copy takes its place: A holds
// its new contents, B its old ones, both copies of B and the old copy of A are beside them.
class FileChangeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kind_.MarkerPath = QStringLiteral("/CHANGE.MRK");
        kind_.NewCopyOf = [](const QString& path) { return path + QStringLiteral(".new"); };
        kind_.OldCopyOf = [](const QString& path) { return path + QStringLiteral(".old"); };
        WriteFile("/A.txt", "a old\r\n");
        WriteFile("/B.txt", "b old\r\n");
        QList<FileChangeStep> steps(2);
        ASSERT_TRUE(PrepareFileStep(kind_, "/A.txt", "a old\r\n", "a new\r\n", steps[0]));
        ASSERT_TRUE(PrepareFileStep(kind_, "/B.txt", "b old\r\n", "b new\r\n", steps[1]));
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

    void ExpectTidy()
    {
        for (const char* path : {"/CHANGE.MRK", "/A.txt.new", "/A.txt.old", "/B.txt.new", "/B.txt.old"})
            EXPECT_FALSE(Exists(path)) << path;
    }

    FileChangeKind kind_;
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

} // namespace
