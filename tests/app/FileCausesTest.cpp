/*
 * Checks that the startup, exit-backup and settings-save paths report file problems in message
 * boxes that name each affected file and the cause that actually holds. Each test lays out files
 * in the fixture's folder, queues answers for the scripted boxes, runs the code, and compares the
 * recorded prompts word for word. FailingWrites() takes a predicate on the full path: when it
 * returns true, that write fails, and the expected text reports a full disk. One test mounts a
 * read-only file system over the folder, and mounted_ tells TearDown to detach it.
 */
#include "app/Startup.h"
#include "accounts/CustomerRecords.h"
#include "app/frmSetup.h"
#include "core/FileAccess.h"
#include "core/Shutdown.h"
#include "platform/MessageBox.h"
#include "support/ScreenFixture.h"
#include "support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

class FileCausesTest : public ScreenFixture {
protected:
    void TearDown() override
    {
        // The folder is unmounted before ScreenFixture::TearDown runs, so that step sees the
        // folder itself rather than the read-only file system over it. MNT_DETACH lets the unmount
        // go through even while something still has a file open there.
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        ScreenFixture::TearDown();
    }

    bool mounted_ = false;

    // Returns the prompt of the first recorded box with this title, or an empty string when none
    // was shown, so a missing box shows up as a failed comparison.
    QString PromptTitled(const QString& title) const
    {
        for (const ShownMessage& box : script_->Shown())
            if (box.Title == title)
                return box.Prompt;
        return QString();
    }
};

TEST_F(FileCausesTest, TheExitBackupNamesOnlyTheCopiesThatDifferOrAreMissing)
{
    // The customer file differs from its backup, the business file matches its backup, and Phone
    // and PrintColors have no backup at all. So the expected prompt lists CustomerData as out of
    // date and the other two as not made, and it leaves out MyBusinessData.
    WriteFile("/CustomerData.txt", QByteArray(328, 'n'));
    WriteFile("/Backup/CustomerData.txt", QByteArray(328, 'o'));
    WriteFile("/MyBusinessData.txt", "\"Acme\"\r\n");
    WriteFile("/Backup/MyBusinessData.txt", "\"Acme\"\r\n");
    WriteFile("/Phone.txt", "#TRUE#\r\n1\r\n");
    WriteFile("/PrintColors.txt", "0\r\n");
    // A full disk: no copy can be written.
    FailingWrites() = [](const QString&) { return true; };
    // One answer for the single box asserted below.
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

// Each box gives the cause that is so: a file that cannot be read, a folder in a file's place, a
// cause of this save rather than an earlier one.
TEST_F(FileCausesTest, BoxesNameTheFileAndTheCauseThatIsSo)
{
    // The skip covers machines where MakeUnreadableFile reports failure.
    if (!MakeUnreadableFile(CustomerDataPath))
        GTEST_SKIP() << "no unreadable file can be made here";
    MakeFolders("/Phone.txt");
    if (!MakeUnreadableFile("/CallID.txt"))
        GTEST_SKIP() << "no unreadable file can be made here";
    // Four answers are queued so that no box during startup goes without one.
    for (int i = 0; i < 4; ++i)
        Script().Queue(MsgAnswer::Ok);
    ASSERT_TRUE(Main());
    EXPECT_EQ(PromptTitled("Files Not Read"),
              "These files cannot be read, and nothing is written to them in this run:\n"
              "CustomerData.txt\nPhone.txt\nCallID.txt\n"
              "Check that the program may read them (a folder or anything else in a file's place cannot be read), "
              "then start the program again.");

    // A customer file that could not be read is never written.
    CustomerRecord customer;
    customer.AccountNo = QStringLiteral("A1");
    // The refused save must explain itself with the startup read failure, not with the fallback
    // text passed to WriteFailureAdvice, and it must leave no file at ContractInfoPath.
    EXPECT_FALSE(SaveCustomerRecords(1, customer));
    EXPECT_EQ(WriteFailureAdvice(QStringLiteral("try again")),
              "CustomerData.txt could not be read when the program started, and nothing is written to it in this "
              "run: check that the program may read it, then start the program again.");
    EXPECT_FALSE(QFileInfo::exists(FullPath(ContractInfoPath)));

    // The settings: each file not saved, with the cause of this save.
    frmSetup& setup = ScreenInstance<frmSetup>();
    // Only boxes shown after `before` are searched, so a "Save Failed" box from an earlier save is
    // not returned again.
    auto save = [&] {
        setup.Show();
        ShowAtRealSize(&setup);
        const qsizetype before = Script().Shown().size();
        for (int i = 0; i < 3; ++i)
            Script().Queue(MsgAnswer::Ok);
        ClickButton(setup.cmdQuit);
        for (qsizetype i = before; i < Script().Shown().size(); ++i)
            if (Script().Shown()[i].Title == "Save Failed")
                return Script().Shown()[i].Prompt;
        return QString();
    };
    // Only PrintColors fails to write. Phone.txt, a folder, and CallID.txt, unreadable, are
    // refused for their read cause instead.
    FailingWrites() = [](const QString& fullPath) { return fullPath.endsWith("/PrintColors.txt"); };
    EXPECT_EQ(save(), "Some settings could not be saved.\n"
                      "Phone.txt: It could not be read, so it is not written over: check that the program may read "
                      "it, then start the program again.\n"
                      "CallID.txt: It could not be read, so it is not written over: check that the program may read "
                      "it, then start the program again.\n"
                      "PrintColors.txt: The disk is full: make room on it.");
    // With writes working again, the PrintColors line goes away while the two unread files are
    // still refused, so the box reports the causes of this save only.
    FailingWrites() = nullptr;
    EXPECT_EQ(save(), "Some settings could not be saved.\n"
                      "Phone.txt: It could not be read, so it is not written over: check that the program may read "
                      "it, then start the program again.\n"
                      "CallID.txt: It could not be read, so it is not written over: check that the program may read "
                      "it, then start the program again.");
}

TEST_F(FileCausesTest, AReadOnlyDiskIsCalledSo)
{
    // The read-only 1 MB tmpfs hides the prepared folder. Mounting needs privileges, so on failure
    // the test is skipped with the errno text.
    if (mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "this machine does not let the tests mount a file system: " << std::strerror(errno);
    // Set only after a successful mount, so TearDown never unmounts something this test did not
    // mount.
    mounted_ = true;
    Script().Queue(MsgAnswer::Ok);
    EXPECT_FALSE(Main());
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_TRUE(Script().Shown()[0].Prompt.endsWith(
        "\nThe disk or folder is read-only: have it made writable, then start it again."))
        << Script().Shown()[0].Prompt.toStdString();
}

} // namespace
