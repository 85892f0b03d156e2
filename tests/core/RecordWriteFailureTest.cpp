#include "accounts/ContactFiles.h"
#include "accounts/CustomerRecords.h"
#include "core/FileAccess.h"
#include "core/RecordFile.h"
#include "core/Shutdown.h"
#include "platform/MessageBox.h"
#include "scheduling/EventRecords.h"
#include "scheduling/SlipRecord.h"
#include "telephony/CallLog.h"
#include "support/CustomerFiles.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

class RecordWriteFailureTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        ProgramFolderTest::TearDown();
    }

    // The program folder on a small file system of its own; false where the machine does not
    // let this process mount one.
    bool MountSmallDisk(const char* size)
    {
        mounted_ = mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, size) == 0;
        return mounted_;
    }

    // Takes every block left on the disk: a file written until the disk refuses even one byte.
    void FillDisk()
    {
        QFile filler(FullPath("/Filler.bin"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
    }

    // Customer A2 added as record 2 on a disk that takes half of it and then refuses even the
    // cut back: the piece stays in CustomerData.txt, which is held from then on.
    CustomerRecord AddSecondCustomerThatCannotBeCutBack()
    {
        CustomerRecord second;
        second.AccountNo = QStringLiteral("A2");
        FailingWrites() = [name = FullPath("/CustomerData.txt")](const QString& fullPath) { return fullPath == name; };
        FailingCutBacks() = FailingWrites();
        ResetBillingRecords();
        EXPECT_FALSE(SaveCustomerRecords(2, second));
        FailingWrites() = nullptr;
        FailingCutBacks() = nullptr;
        return second;
    }

    bool mounted_ = false;
};

TEST_F(RecordWriteFailureTest, ACustomerAddedOnAFullDiskLeavesTheThreeFilesAsTheyWere)
{
    if (!MountSmallDisk("size=1m"))
        GTEST_SKIP() << "this machine does not let the tests mount a small file system: " << std::strerror(errno);
    for (int n = 1; n <= 24; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Business %1").arg(n));
    const QByteArray customers = ReadFile("/CustomerData.txt"), contracts = ReadFile("/ContractInfo.txt"),
                     cycles = ReadFile("/CycleInfo.txt");
    ASSERT_EQ(customers.size(), 24 * CustomerRecord::Length);
    FillDisk();

    CustomerRecord added;
    added.AccountNo = QStringLiteral("A25");
    ResetBillingRecords();
    EXPECT_FALSE(SaveCustomerRecords(25, added));
    EXPECT_EQ(LastWriteFault(), WriteFault::DiskFull);
    EXPECT_EQ(ReadFile("/CustomerData.txt"), customers);
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), contracts);
    EXPECT_EQ(ReadFile("/CycleInfo.txt"), cycles);
    EXPECT_EQ(CustomerCount(), 24);

    // With room made, the same save goes through: nothing of the failed one is in the way.
    ASSERT_TRUE(QFile::remove(FullPath("/Filler.bin")));
    EXPECT_TRUE(SaveCustomerRecords(25, added));
    EXPECT_EQ(CustomerMarks().size(), 25);
    EXPECT_EQ(CustomerMarks().last(), QStringLiteral("A25  "));
}

// Every record file: a record whose write stops short (part of it on the disk) leaves the file as
// it was, an append and an overwrite alike; of the three customer files, the ones that took their
// record are taken back too.
TEST_F(RecordWriteFailureTest, ARecordWrittenShortLeavesEveryRecordFileAsItWas)
{
    SeedCustomer(1, "A1", "One");
    SeedCustomer(2, "A2", "Two");
    ContactRecord contact;
    contact.VendorName = QStringLiteral("Plumber");
    ASSERT_TRUE(WriteContact(1, contact));
    ASSERT_GT(AppendCall({QStringLiteral("Caller"), QStringLiteral("555-123-4567"), QStringLiteral("10:00 am")}), 0);
    SlipRec().EventText = QStringLiteral("Meeting");
    ASSERT_TRUE(AppendRecord("/Meetings.txt"));

    const QStringList files = {"/CustomerData.txt", "/ContractInfo.txt", "/CycleInfo.txt", "/VendorData.txt",
                               "/TelCall.txt", "/Meetings.txt"};
    CustomerRecord third;
    third.AccountNo = QStringLiteral("A3");
    const std::pair<QString, std::function<bool()>> writes[] = {
        {"/CustomerData.txt", [&] { return SaveCustomerRecords(3, third); }},
        {"/ContractInfo.txt", [&] { return SaveCustomerRecords(3, third); }},
        {"/CycleInfo.txt", [&] { return SaveCustomerRecords(3, third); }},
        {"/CustomerData.txt", [&] { return WriteCustomer(2, third); }},
        {"/VendorData.txt", [&] { return WriteContact(2, contact); }},
        {"/VendorData.txt", [&] { return WriteContact(1, ContactRecord()); }},
        {"/TelCall.txt", [] { return AppendCall({QStringLiteral("Other"), QString(), QString()}) > 0; }},
        {"/Meetings.txt", [] { return AppendRecord("/Meetings.txt"); }},
    };
    for (const auto& [failing, write] : writes) {
        SCOPED_TRACE(failing.toStdString());
        QMap<QString, QByteArray> before;
        for (const QString& file : files)
            before[file] = ReadFile(file);
        FailingWrites() = [name = FullPath(failing)](const QString& fullPath) { return fullPath == name; };
        ResetBillingRecords();
        EXPECT_FALSE(write());
        FailingWrites() = nullptr;
        EXPECT_EQ(LastWriteFault(), WriteFault::DiskFull);
        for (const QString& file : files)
            EXPECT_EQ(ReadFile(file), before[file]) << file.toStdString();
    }
}

// A record file that cannot even be cut back is held: no record goes into it for the rest of the
// run, and the box that tells of the failure names it.
TEST_F(RecordWriteFailureTest, AFileThatCannotBeCutBackIsHeldAndNamed)
{
    SeedCustomer(1, "A1", "One");
    const QByteArray contracts = ReadFile("/ContractInfo.txt");
    const CustomerRecord second = AddSecondCustomerThatCannotBeCutBack();
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), contracts);
    EXPECT_EQ(WriteFailureAdvice(QStringLiteral("try again")),
              QStringLiteral("CustomerData.txt could not be put back as it was, and nothing more is written to it "
                             "in this run: make room on the disk, then end the program and start it again."));

    EXPECT_FALSE(WriteCustomer(1, second));
    EXPECT_EQ(LastWriteFault(), WriteFault::Held);
    // The piece of a record is cut away as soon as the cut goes through; the file stays held.
    EXPECT_EQ(ReadFile("/CustomerData.txt").size(), CustomerRecord::Length);
    EXPECT_EQ(ReadCustomer(1).AccountNo, QStringLiteral("A1"));
}

// What the box says to do (make room, end the program, start it again) leaves no piece of a
// record for the next start to take for a customer, even with no write tried in between.
TEST_F(RecordWriteFailureTest, APieceOfARecordLeftByAHeldFileGoesWhenTheProgramEnds)
{
    SeedCustomer(1, "A1", "One");
    const CustomerRecord second = AddSecondCustomerThatCannotBeCutBack();
    ASSERT_GT(ReadFile("/CustomerData.txt").size(), CustomerRecord::Length);

    ASSERT_TRUE(QDir().mkdir(FullPath("/Backup")));
    MessageScript script;
    SetProgramEndAction([] {});
    EndProgram();
    SetProgramEndAction(nullptr);
    ResetShutdownState();
    EXPECT_EQ(ReadFile("/CustomerData.txt").size(), CustomerRecord::Length);
    EXPECT_EQ(ReadFile("/Backup/CustomerData.txt").size(), CustomerRecord::Length);
    EXPECT_TRUE(script.Shown().isEmpty());
}

} // namespace
