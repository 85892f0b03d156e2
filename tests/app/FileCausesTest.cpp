#include "app/Startup.h"
#include "core/FileAccess.h"
#include "core/Shutdown.h"
#include "platform/MessageBox.h"
#include "support/ScreenFixture.h"

#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

class FileCausesTest : public ScreenFixture {
protected:
    void TearDown() override
    {
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        ScreenFixture::TearDown();
    }

    bool mounted_ = false;
};

TEST_F(FileCausesTest, TheExitBackupNamesOnlyTheCopiesThatDifferOrAreMissing)
{
    WriteFile("/CustomerData.txt", QByteArray(328, 'n'));
    WriteFile("/Backup/CustomerData.txt", QByteArray(328, 'o'));
    WriteFile("/MyBusinessData.txt", "\"Acme\"\r\n");
    WriteFile("/Backup/MyBusinessData.txt", "\"Acme\"\r\n");
    WriteFile("/Phone.txt", "#TRUE#\r\n1\r\n");
    WriteFile("/PrintColors.txt", "0\r\n");
    // A full disk: no copy can be written.
    FailingWrites() = [](const QString&) { return true; };
    Script().Queue(MsgAnswer::Ok);
    BackupFileList();

    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt,
              "These backup copies could not be brought up to date and still hold the files of an earlier exit:\n"
              "Backup/CustomerData.txt\n"
              "These backup copies could not be made:\n"
              "Backup/Phone.txt\nBackup/PrintColors.txt\n"
              "The disk is full: make room on it.");
}

TEST_F(FileCausesTest, AReadOnlyDiskIsCalledSo)
{
    if (mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "this machine does not let the tests mount a file system: " << std::strerror(errno);
    mounted_ = true;
    Script().Queue(MsgAnswer::Ok);
    EXPECT_FALSE(Main());
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_TRUE(Script().Shown()[0].Prompt.endsWith(
        "\nThe disk or folder is read-only: have it made writable, then start it again."))
        << Script().Shown()[0].Prompt.toStdString();
}

} // namespace
