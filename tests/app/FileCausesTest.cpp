#include "core/FileAccess.h"
#include "core/Shutdown.h"
#include "platform/MessageBox.h"
#include "support/ScreenFixture.h"

namespace {

class FileCausesTest : public ScreenFixture {};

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

} // namespace
