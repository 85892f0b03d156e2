/*
 * Tests the customer screen against its three record files, CustomerData.txt, ContractInfo.txt and
 * CycleInfo.txt, whose records pair up by record number. The first group covers the first customer
 * on an empty folder, refused saves, billing records that stay with their customer, adding,
 * cancelling, navigating, name completion and delete. The second group checks that the three files
 * stay paired when one cannot be written, cannot be restored from Backup, or an interrupted delete
 * cannot be settled. Each message box the screen raises must have an answer queued on Script();
 * the tests then compare titles and prompts in order, and check the file bytes directly.
 */
#include "accounts/frmCustomer.h"

#include "accounts/CustomerRecords.h"
#include "app/frmStartup.h"
#include "core/FileAccess.h"
#include "core/QtPrinters.h"
#include "core/Settings.h"
#include "platform/TextBox.h"
#include "support/CustomerFiles.h"
#include "support/CustomerScreenFixture.h"
#include "support/FileFlags.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>

#include <cerrno>
#include <filesystem>

namespace {

// Fixture with the business address that a new customer starts from, and helpers that read or
// check all three customer files at once.
class CustomerScreenTest : public CustomerScreenFixture {
protected:
    void SetUp() override
    {
        CustomerScreenFixture::SetUp();
        // These are the values a blank record shows; the business phone "217-555-0100" shows as
        // "217-555-" in a new record's phone box.
        Settings().BusinessCity = "Springfield";
        Settings().BusinessState = "IL";
        Settings().BusinessZip = "62701";
        Settings().BusinessPhone = "217-555-0100";
    }

    // The screen on a folder without customers, its three boxes answered.
    frmCustomer& ShowOnEmptyFolder()
    {
        // An empty folder raises three messages, "Create Customers" and "No Customer File Found"
        // twice, and each needs a queued answer.
        for (int i = 0; i < 3; ++i)
            Script().Queue(MsgAnswer::Ok);
        return ShowScreen();
    }

    // Boxes 0, 8 and 10 hold the account number, first name and last name; typing them with key
    // clicks runs the same handlers a user's keys would.
    static void TypeIndividual(frmCustomer& screen, const QString& accountNo, const QString& first, const QString& last)
    {
        QTest::keyClicks(screen.txtCustomer[0], accountNo);
        QTest::keyClicks(screen.txtCustomer[8], first);
        QTest::keyClicks(screen.txtCustomer[10], last);
    }


    void ExpectNoCustomerFiles() const
    {
        for (const char* path : {"/CustomerData.txt", "/ContractInfo.txt", "/CycleInfo.txt"})
            EXPECT_FALSE(Exists(path)) << path;
    }

    // The files are joined with "|" so that a change in any one of them, or a file that is missing
    // or empty, shows in a single comparison.
    QByteArray AllFiles() const
    {
        return ReadFile("/CustomerData.txt") + "|" + ReadFile("/ContractInfo.txt") + "|" + ReadFile("/CycleInfo.txt");
    }
};

TEST_F(CustomerScreenTest, EmptyFolderOffersAFirstCustomerAndCreatesNoFile)
{
    // The USA style is what makes the city and state boxes take the business city and state.
    Live().AddressStyle = UsaStyleAddress;
    frmCustomer& screen = ShowOnEmptyFolder();
    ASSERT_EQ(Titles(), QStringList({"Create Customers", "No Customer File Found", "No Customer File Found"}));
    EXPECT_EQ(Script().Shown()[0].Prompt, "Your Customer File is Empty\nCreate your First Customer Now");
    ExpectNoCustomerFiles();
    EXPECT_EQ(QStringList({screen.cboCity->currentText(), screen.cboStates->currentText(),
                           screen.txtCustomer[5]->text(), screen.txtCustomer[6]->text()}),
              QStringList({"Springfield", "IL", "62701", "217-555-"}));
    // With no record, neither the next-record button nor delete is offered.
    EXPECT_FALSE(screen.cmdNav[2]->isEnabled() || screen.mnuDelete->isEnabled());

    // The first customer, typed straight in and saved, is record 1 of all three files.
    TypeIndividual(screen, "C1", "John", "Smith");
    // On success RecordValid becomes -1; a refused save leaves 0, as the refusals test shows.
    screen.SaveCustomer();
    ASSERT_EQ(screen.RecordValid, -1);
    // The first save also writes a default contract and cycle record, so all three files start
    // with record 1.
    EXPECT_EQ(ReadFile("/ContractInfo.txt") + ReadFile("/CycleInfo.txt"),
              ContractRecord::Defaults().ToBytes() + CycleRecord::Defaults().ToBytes());
    const CustomerRecord saved = ReadCustomer(1);
    EXPECT_EQ(ReadFile("/CustomerData.txt"), saved.ToBytes());
    // A customer entered with no account name but a first and last name is saved with the type
    // "Individual".
    EXPECT_EQ(QStringList({saved.AccountNo, saved.FirstName, saved.LastName, saved.AccountType, saved.City,
                           saved.State, saved.Zip2, saved.Telephone}),
              QStringList({"C1", "John", "Smith", "Individual", "Springfield", "IL", "62701", "217-555-"}));
    EXPECT_EQ(screen.DisplayName, "John Smith");
    EXPECT_EQ(screen.RecordCount, 1);

    // A customer added afterwards goes after it, not over it.
    screen.cmdNew->click();
    TypeIndividual(screen, "C2", "Ann", "Jones");
    screen.SaveCustomer();
    // CustomerMarks lists each record's account number, contract mark and cycle mark; default
    // billing records carry no marks, hence "C1" followed by two blanks.
    EXPECT_EQ(CustomerMarks(), QStringList({"C1  ", "C2  "}));
}

TEST_F(CustomerScreenTest, AMissingCustomerFileWhoseBackupCannotBeUsedIsNotTakenForAnEmptyOne)
{
    // A folder stands where the backup copy belongs; it is left as it is.
    MakeFolders("/Backup/CustomerData.txt/in the way");
    // One more answer for the "File Not Restored" message, raised ahead of the usual three.
    Script().Queue(MsgAnswer::Ok);
    frmCustomer& screen = ShowOnEmptyFolder();
    ASSERT_EQ(Titles(), QStringList({"File Not Restored", "Create Customers", "No Customer File Found",
                                     "No Customer File Found"}));
    EXPECT_EQ(Script().Shown()[0].Prompt, "Your Customer File is missing and its Backup copy could not be used\n"
                                          "The Backup copy, Backup/CustomerData.txt, is not a file: move it away, "
                                          "then open this screen again");
    // The folder standing in the backup's place is left where it is.
    EXPECT_TRUE(IsFolder("/Backup/CustomerData.txt/in the way"));

    // A backup copy that cannot be put back is the only good copy: the first customer's save
    // makes no file over it, and says why.
    screen.Hide();
    // Now the backup is a real file but a folder stands where CustomerData.txt belongs, so the
    // backup cannot be copied back.
    std::filesystem::remove_all(FullPath("/Backup/CustomerData.txt").toStdString());
    const QByteArray backup = QByteArray("A1").leftJustified(CustomerRecord::Length, ' ');
    WriteFile("/Backup/CustomerData.txt", backup);
    MakeFolders("/CustomerData.txt");
    Script().Queue(MsgAnswer::Ok);
    ShowOnEmptyFolder();
    // The first four titles came from the first opening, so the new ones start at index 4.
    EXPECT_EQ(Titles().mid(4, 2), QStringList({"File Not Restored", "Create Customers"}));
    TypeIndividual(screen, "C1", "John", "Smith");
    Script().Queue(MsgAnswer::Ok);
    screen.SaveCustomer();
    EXPECT_EQ(Script().Shown().last().Prompt,
              "The Customer could not be saved: CustomerData.txt is missing and its Backup copy could not be put back\n"
              "Something that is not a file stands in its place: move CustomerData.txt away, then try again");
    // The refused save leaves the only good copy of the customers, the backup, as it was.
    EXPECT_EQ(ReadFile("/Backup/CustomerData.txt"), backup);
}

TEST_F(CustomerScreenTest, TwoNewIndividualsInARowAreBothKeptWithoutAGap)
{
    frmCustomer& screen = ShowOnEmptyFolder();
    screen.cmdNew->click();
    TypeIndividual(screen, "C1", "John", "Smith");
    // Starting another add while one is being typed saves the first, and the next add opens as
    // record 2.
    screen.cmdNew->click(); // saves the first
    EXPECT_EQ(screen.CurrentRec, 2);
    TypeIndividual(screen, "C2", "Ann", "Jones");
    screen.SaveCustomer();
    EXPECT_EQ(CustomerMarks(), QStringList({"C1  ", "C2  "}));
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), ContractRecord::Defaults().ToBytes().repeated(2));
    // Only the three empty-folder messages appear: neither save raised a validation message.
    EXPECT_EQ(Script().Shown().size(), 3); // no validation message on the way
}

TEST_F(CustomerScreenTest, ANewCustomerStartsWithoutTheTitleShownBefore)
{
    CustomerRecord shown;
    shown.AccountNo = "A1";
    shown.Title = "Mr.";
    shown.FirstName = "John";
    shown.LastName = "Smith";
    shown.AccountType = IndividualType;
    // The customer and its billing records are written directly, and the buffers are then cleared
    // so the screen reads everything from the files.
    ASSERT_TRUE(WriteCustomer(1, shown) && SaveContractRecord(1) && SaveCycleRecord(1));
    ResetCustomerBuffers();
    frmCustomer& screen = ShowScreen();
    ShowAtRealSize(&screen);
    // The title box shows the stored "Mr." before the add.
    ASSERT_EQ(screen.cboTitle->currentText(), "Mr.");

    ClickAt(screen.cmdNew);
    EXPECT_EQ(screen.cboTitle->currentText(), "");
    TypeIndividual(screen, "A2", "Ann", "Jones");
    screen.SaveCustomer();
    EXPECT_EQ(ReadCustomer(2).Title.trimmed(), "");
}

TEST_F(CustomerScreenTest, ActivationRebuildsMissingBillingFilesForEveryCustomer)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), "", "Ann", "Jones");
    QFile::remove(FullPath("/ContractInfo.txt"));
    QFile::remove(FullPath("/CycleInfo.txt"));
    QByteArray states;
    // A states list of sixty quoted names is written; the state box is expected to hold fifty of
    // them, with the quotes removed.
    for (int i = 1; i <= 60; ++i)
        states += "\"S" + QByteArray::number(i) + "\"\r\n";
    WriteFile("/StatesList.txt", states);
    Script().Queue(MsgAnswer::Ok);
    frmCustomer& screen = ShowScreen();

    // Rebuilding both missing billing files raises only this one message, and each of the three
    // customers gets default records.
    EXPECT_EQ(Titles(), QStringList({"Building Billing Info"}));
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), ContractRecord::Defaults().ToBytes().repeated(3));
    EXPECT_EQ(ReadFile("/CycleInfo.txt"), CycleRecord::Defaults().ToBytes().repeated(3));
    EXPECT_EQ(screen.cboStates->count(), 50);
    EXPECT_EQ(screen.cboStates->itemText(49), "S50");
}

// Each case below must be refused with its own message and must leave all three files unchanged.
TEST_F(CustomerScreenTest, RefusedSavesLeaveTheFilesUntouched)
{
    SeedCustomer(1, "A1", "Acme Builders");
    SeedCustomer(2, "A2", "", "Ann", "Jones");
    frmCustomer& screen = ShowScreen();
    const QByteArray before = AllFiles();

    // Each case gives the record to load, the box to change, the new text, and the title expected,
    // or the prompt where the message has no title.
    const struct {
        int record, box;
        QString text, shown; // the box's new text; the title, or the prompt of an untitled box
    } cases[] = {
        {1, 1, "", "The Account Name Cannot be Blank"},
        {2, 10, "", "Enter Account 1st and Last Name"},
        {2, 8, "", "Enter Account 1st and Last Name"},
        {2, 0, "A1 ", "Duplicate Account Number"},
        {1, 0, "../x", "Invalid Account Number"},
        {1, 0, "12/3", "Invalid Account Number"},
        {1, 0, "..\\x", "Invalid Account Number"},
        {1, 0, "  ", "Invalid Account Number"},
        {1, 0, "A\u03A91", "Invalid Account Number"}, // stored as "A?1"
        {1, 0, "com\u00B9", "Invalid Account Number"},   // a device where the siblings run
        {1, 0, "A1.", "Invalid Account Number"},
        {2, 0, "a1", "Duplicate Account Number"},        // one folder with "A1" where the siblings run
    };
    // Every case reloads its record first, so the edit from the case before does not carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.shown.toStdString());
        screen.CurrentRec = c.record;
        screen.LoadCustomer();
        screen.txtCustomer[size_t(c.box)]->setText(c.text);
        Script().Queue(MsgAnswer::Ok);
        screen.SaveCustomer();
        EXPECT_EQ(screen.RecordValid, 0);
        const ShownMessage& box = Script().Shown().last();
        // Titled refusals are compared by title and the others by prompt; for instance "Enter
        // Account 1st and Last Name" is the prompt of a message whose title does not contain
        // "Account".
        EXPECT_EQ(box.Title.contains("Account") ? box.Title : box.Prompt, c.shown);
        EXPECT_EQ(AllFiles(), before);
    }
    // Exactly one message per case: no refusal raises a second box.
    EXPECT_EQ(Script().Shown().size(), std::size(cases));
    EXPECT_EQ(Script().Shown()[3].Prompt, "The Account Number has been duplicated\nEnter a different Number");
    // The prompt names the character exactly as typed, even though the record would store it as
    // "?".
    EXPECT_EQ(Script().Shown().value(8).Prompt, "The Account Number cannot hold the character (\u03A9)\nEnter a different Number");
    EXPECT_EQ(Script().Shown().value(9).Prompt, "The Account Number (com\u00B9) is the name of a device\nEnter a different Number");
    EXPECT_EQ(Script().Shown().value(10).Prompt, "The Account Number cannot end with a dot\nEnter a different Number");

}

TEST_F(CustomerScreenTest, SavesKeepEachCustomersBillingRecords)
{
    SeedCustomer(1, "A1", "Acme Builders");
    SeedCustomer(2, "A2", "Best Roofing");
    frmCustomer& screen = ShowScreen();

    // A refused save, then an add with nothing to save yet: the new record opens as any other.
    screen.txtCustomer[1]->clear();
    Script().Queue(MsgAnswer::Ok);
    screen.cmdNav[2]->click(); // "The Account Name Cannot be Blank"
    ASSERT_EQ(screen.RecordValid, 0);
    // After the refusal an add still opens record 3 and offers the cancel button.
    screen.cmdNew->click();
    EXPECT_EQ(screen.CurrentRec, 3);
    EXPECT_FALSE(screen.cmdCustomer->isHidden());
    TypeIndividual(screen, "A3", "Bob", "Brown");
    screen.SaveCustomer();
    // Default billing records, not those of customer 1 that the buffers held from its load.
    EXPECT_EQ(CustomerMarks(), QStringList({"A1 C1 Y1", "A2 C2 Y2", "A3  "}));

    screen.cmdNav[0]->click();
    screen.txtCustomer[1]->setText("Acme Builders");
    // With three customers these two buttons find no target, so each saves record 1 and stays on
    // it; the marks show the billing records were saved unchanged.
    screen.cmdNav[4]->click(); // fewer than four customers: saves and stays, twice
    screen.cmdNav[6]->click();
    EXPECT_EQ(screen.CurrentRec, 1);
    EXPECT_EQ(CustomerMarks(), QStringList({"A1 C1 Y1", "A2 C2 Y2", "A3  "}));
}

TEST_F(CustomerScreenTest, CancellingAnAddKeepsTheCountOfTheFile)
{
    frmCustomer& screen = ShowOnEmptyFolder();
    screen.cmdNew->click();
    EXPECT_FALSE(screen.cmdCustomer->isHidden());
    screen.cmdCustomer->click();
    // Cancelling an add on an empty folder leaves the count at zero and creates no file.
    EXPECT_EQ(screen.RecordCount, 0);
    EXPECT_TRUE(screen.cmdCustomer->isHidden());
    ExpectNoCustomerFiles();

    // A new customer already written by a navigation button stays counted after a cancel.
    TypeIndividual(screen, "C1", "John", "Smith");
    // This add saves C1, and the move to the first record saves C2, so both are on file before the
    // cancel.
    screen.cmdNew->click();
    TypeIndividual(screen, "C2", "Ann", "Jones");
    screen.cmdNav[0]->click();
    screen.cmdCustomer->click();
    // The cancel keeps the count at 2 because C2 was already written, and the screen shows C1.
    EXPECT_EQ(screen.RecordCount, 2);
    EXPECT_EQ(screen.txtCustomer[0]->text(), "C1");
}

TEST_F(CustomerScreenTest, APastedAccountNumberIsCheckedAsItWillBeStored)
{
    frmCustomer& screen = ShowOnEmptyFolder();
    ShowAtRealSize(&screen);
    // A new customer whose account number is pasted; leaving the box checks it against those on file.
    auto addWithPastedNumber = [&](const QString& pasted) {
        ClickButton(screen.cmdNew);
        ClickAt(screen.txtCustomer[0]);
        QGuiApplication::clipboard()->setText(pasted);
        // Answers the "Invalid Key entry" message raised when the 21-character paste is cut to 20.
        Script().Queue(MsgAnswer::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // Leaving the account box checks the cut number against the customers on file; the first
        // time, none matches.
        ClickAt(screen.txtCustomer[8]);
    };
    addWithPastedNumber(QStringLiteral("DUPACCOUNT0123456789X"));
    TypeText("Ann");
    ClickAt(screen.txtCustomer[10]);
    TypeText("Jones");
    // Answers the "Duplicate Account Number" message: the second paste, once cut, equals the first
    // customer's number.
    Script().Queue(MsgAnswer::Ok);
    addWithPastedNumber(QStringLiteral("DUPACCOUNT0123456789Y"));
    // Each paste is cut at the box's 20 characters, and says so.
    EXPECT_EQ(Titles().mid(3), (QStringList{"Invalid Key entry", "Invalid Key entry", "Duplicate Account Number"}));
    // The duplicate number is cleared from the box, and only the first customer is on file.
    EXPECT_EQ(screen.txtCustomer[0]->text(), "");
    EXPECT_EQ(CustomerMarks(), QStringList{"DUPACCOUNT0123456789  "});
}

TEST_F(CustomerScreenTest, InternationalAddressKeepsLinesThreeAndFour)
{
    frmCustomer& screen = ShowOnEmptyFolder();
    TypeIndividual(screen, "C1", "John", "Smith");
    // The address style is not set to USA here, so the screen uses the international layout.
    screen.txtCustomer[5]->setText(" AB1 2CD");
    screen.txtAdd3->setText("Leeds");
    screen.txtAdd4->setText("West Yorkshire");
    screen.SaveCustomer();
    ASSERT_EQ(screen.RecordValid, -1);
    const QByteArray record = ReadFile("/CustomerData.txt");
    EXPECT_EQ(record.mid(125, 25).trimmed(), "Leeds");
    // Offsets 170 and 172 hold the 2-character state and the 10-character postal code, so a blank
    // state and " AB1 2CD" padded with two blanks read "   AB1 2CD  ".
    EXPECT_EQ(record.mid(170, 12), "   AB1 2CD  "); // no state, the postal code as typed
    EXPECT_EQ(record.mid(182, 25).trimmed(), "West Yorkshire");

    CustomerRecord noZip = ReadCustomer(1);
    noZip.AccountNo = "C2";
    noZip.Zip = "";
    noZip.Zip2 = "Z9 9ZZ";
    // Record 2 has an empty postal code and a line-four value, to show what the screen shows in
    // that case.
    ASSERT_TRUE(WriteCustomer(2, noZip));
    screen.CurrentRec = 2;
    screen.LoadCustomer();
    // With no postal code stored, box 5 and line four both show the Zip2 field.
    EXPECT_EQ(screen.txtCustomer[5]->text(), "Z9 9ZZ");
    EXPECT_EQ(screen.txtAdd4->text(), "Z9 9ZZ");
    EXPECT_EQ(screen.txtAdd3->text(), "Leeds");

    Live().AddressStyle = UsaStyleAddress; // the style is read when it is needed
    // USAStyle returns -1 right after the setting changes, without a reload.
    EXPECT_EQ(screen.USAStyle(), -1);
}

TEST_F(CustomerScreenTest, NameListCompletesTypedTextButNotADeletionAndTabAccepts)
{
    // Record 1 is Ann Jones and record 2 John Smith, so a selection of Smith must load record 2.
    SeedCustomer(1, "A2", "", "Ann", "Jones");
    SeedCustomer(2, "A1", "", "John", "Smith");
    frmCustomer& screen = ShowScreen();
    ShowAtRealSize(&screen);
    ClickAt(screen.Command1[1]);
    QLineEdit* edit = screen.cboAccounts->lineEdit();

    // Keys go where the window system sends them: to the editable combo box.
    TypeText("sm");
    // The completion keeps the letters as typed and selects the remainder, so the next key
    // replaces it.
    EXPECT_EQ(edit->text(), "smith, John");
    EXPECT_EQ(edit->selectedText(), "ith, John");
    // A backspace removes only the selected completion and does not complete again.
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "sm");
    EXPECT_FALSE(edit->hasSelectedText());
    TypeText("i");
    EXPECT_EQ(edit->text(), "smith, John");
    EXPECT_EQ(edit->selectedText(), "th, John");
    PressKey(Qt::Key_Backspace);
    // The first backspace removes the new selection and the second removes the typed "i".
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "sm");

    TypeText("i");
    // Tab accepts the completion, loads that customer and hides the search label.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(screen.CurrentRec, 2);
    EXPECT_EQ(screen.txtCustomer[8]->text(), "John");
    EXPECT_EQ(screen.txtCustomer[10]->text(), "Smith");
    EXPECT_TRUE(screen.lblSearch->isHidden());
}

TEST_F(CustomerScreenTest, DeletingTheOnlyCustomerShowsTheEmptyFile)
{
    SeedCustomer(1, "A1", "", "John", "Smith");
    WriteFile("/TIActiveAccounts/A1.txt", "x");
    frmCustomer& screen = ShowScreen();
    // The first answer confirms the delete question; the second answers the message that follows.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    screen.mnuDelete_Click();

    EXPECT_EQ(Script().Shown().first().Prompt, "Delete this Customer");
    EXPECT_EQ(Script().Shown().first().Buttons, MsgButtons::YesNo);
    // Deleting the only customer leaves all three files present but empty, and removes the
    // invoicer's file for A1.
    EXPECT_EQ(AllFiles(), "||");
    EXPECT_FALSE(Exists("/TIActiveAccounts/A1.txt"));
    EXPECT_EQ(screen.RecordCount, 0);
    EXPECT_FALSE(screen.cmdNav[0]->isEnabled() || screen.mnuDelete->isEnabled());
    // The blank record shown afterwards carries the business defaults: no account number, and the
    // phone prefix "217-555-".
    EXPECT_EQ(screen.txtCustomer[0]->text() + screen.txtCustomer[6]->text(), "217-555-");
    EXPECT_EQ(CustomerRec().AccountNo, ""); // the deleted customer is no longer the one shown

    // The next customer takes record 1.
    TypeIndividual(screen, "C9", "Ann", "Jones");
    screen.SaveCustomer();
    EXPECT_EQ(CustomerMarks(), QStringList({"C9  "}));
}

TEST_F(CustomerScreenTest, ExitFromABlankNewRecordLeavesWithoutSaving)
{
    SeedCustomer(1, "A1", "", "John", "Smith");
    frmCustomer& screen = ShowScreen();
    screen.cmdNew->click();
    const QByteArray before = AllFiles();
    // Exit from an untouched new record raises no message, unloads the screen and shows the
    // startup screen.
    screen.cmdExit->click();

    EXPECT_TRUE(Script().Shown().isEmpty());
    EXPECT_FALSE(IsScreenLoaded<frmCustomer>());
    EXPECT_TRUE(ScreenInstance<frmStartup>().isVisible());
    EXPECT_EQ(AllFiles(), before);
}

} // namespace

namespace {

// Same fixture, for the tests on keeping the three files paired.
class CustomerFilesStayPairedTest : public CustomerScreenTest {};

TEST_F(CustomerFilesStayPairedTest, ARebuiltBillingFileKeepsItsDefaultsThroughTheFirstSave)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    QFile::remove(FullPath("/ContractInfo.txt"));
    // Removing the contract file raises no message when the screen opens, but the missing cycle
    // file does, and this answers it.
    Script().Queue(MsgAnswer::Ok); // no message for the contract file; this answers the cycle file's
    QFile::remove(FullPath("/CycleInfo.txt"));
    frmCustomer& screen = ShowScreen();
    // The move saves record 1, which must keep the defaults of the rebuilt files rather than be
    // written with zeros.
    screen.cmdNav_Click(2);
    EXPECT_EQ(ContractRecord::FromBytes(ReadFile("/ContractInfo.txt").left(ContractRecord::Length)).ContractField01,
              "None Selected");
    // -1 is the cycle default's value at this field, as the record defaults show.
    EXPECT_EQ(CycleRecord::FromBytes(ReadFile("/CycleInfo.txt").left(CycleRecord::Length)).CycleField6, -1);
}

TEST_F(CustomerFilesStayPairedTest, BillingRecordsPastTheEndOfTheirFilesAreSavedAsDefaults)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    // The contract file ends after customer 1, the cycle file after customer 2.
    WriteFile("/ContractInfo.txt", ReadFile("/ContractInfo.txt").left(ContractRecord::Length));
    // The cut leaves one whole contract record and two whole cycle records, so customers 2 and 3
    // have no contract record and customer 3 no cycle record.
    WriteFile("/CycleInfo.txt", ReadFile("/CycleInfo.txt").left(2 * CycleRecord::Length));
    frmCustomer& screen = ShowScreen();
    screen.cmdNav[3]->click(); // to customer 3
    // Moving to the first record saves customer 3, which extends both files.
    screen.cmdNav[0]->click(); // saves it

    // Customer 2 keeps its cycle mark, but its contract record, past the end of the file, is
    // written as defaults.
    EXPECT_EQ(CustomerMarks(), QStringList({"A1 C1 Y1", "A2  Y2", "A3  "}));
    // A new customer's defaults, not zeros (dates of 30 December 1899), also for customer 2 between.
    EXPECT_EQ(ReadFile("/ContractInfo.txt").mid(ContractRecord::Length), ContractRecord::Defaults().ToBytes().repeated(2));
    EXPECT_EQ(ReadFile("/CycleInfo.txt").mid(2 * CycleRecord::Length), CycleRecord::Defaults().ToBytes());
}

TEST_F(CustomerFilesStayPairedTest, ABackupThatCannotBePutBackIsKeptAndNothingIsRebuiltOverIt)
{
    for (int n = 1; n <= 2; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    const QByteArray contracts = ReadFile("/ContractInfo.txt");
    WriteFile("/Backup/ContractInfo.txt", contracts);
    QFile::remove(FullPath("/ContractInfo.txt"));
    // A folder stands where the contract file belongs, so its backup cannot be copied back.
    MakeFolders("/ContractInfo.txt"); // the copy back cannot be written, as on a full disk
    Script().Queue(MsgAnswer::Ok);
    ShowScreen();

    EXPECT_EQ(Titles(), QStringList({"File Not Restored"}));
    // A direct rebuild is refused too, so no default file is built over the backup.
    EXPECT_FALSE(RebuildContractFile(2));
    EXPECT_EQ(ReadFile("/Backup/ContractInfo.txt"), contracts);
}

TEST_F(CustomerFilesStayPairedTest, NoDeleteWhileABillingFileCannotBePutBack)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    frmCustomer& screen = ShowScreen();
    // Delete is offered while all three files are in place.
    ASSERT_TRUE(screen.mnuDelete->isEnabled());
    // The cycle file goes while the screen is shown, and its backup cannot be copied back.
    const QByteArray cycles = ReadFile("/CycleInfo.txt");
    WriteFile("/Backup/CycleInfo.txt", cycles);
    QFile::remove(FullPath("/CycleInfo.txt"));
    MakeFolders("/CycleInfo.txt");
    const QByteArray customers = ReadFile("/CustomerData.txt");
    const QByteArray contracts = ReadFile("/ContractInfo.txt");

    Script().Queue(MsgAnswer::Ok);
    // The delete stops on the "File Not Restored" message before asking to confirm.
    screen.mnuDelete->trigger();
    ASSERT_EQ(Titles(), QStringList({"File Not Restored"}));
    EXPECT_TRUE(Script().Shown().last().Prompt.contains("CycleInfo.txt"));
    // Calling the delete directly is refused as well, and no file changes.
    EXPECT_FALSE(DeleteCustomer(2));
    EXPECT_EQ(ReadFile("/CustomerData.txt"), customers);
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), contracts);
    EXPECT_EQ(ReadFile("/Backup/CycleInfo.txt"), cycles);

    // Shown again, the screen does not offer the delete.
    screen.Hide();
    Script().Queue(MsgAnswer::Ok);
    // Opening the screen again reports the same missing file and no longer offers delete.
    screen.Show();
    EXPECT_EQ(Titles().last(), "File Not Restored");
    EXPECT_FALSE(screen.mnuDelete->isEnabled());
}

TEST_F(CustomerFilesStayPairedTest, ADeleteThatCannotCopyEveryFileChangesNothing)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    const QStringList before = CustomerMarks();
    // A folder where the cycle file's scratch copy belongs stops the delete before any file is
    // replaced.
    MakeFolders("/Temp.txt"); // the cycle file's scratch copy cannot be made
    frmCustomer& screen = ShowScreen();
    screen.CurrentRec = 2;
    screen.LoadCustomer();
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    screen.mnuDelete_Click();
    EXPECT_EQ(Script().Shown().last().Title, "Delete Failed");
    // The message names the scratch file that could not be written, no record is removed, and no
    // scratch copy of the customers is left behind.
    EXPECT_TRUE(Script().Shown().last().Prompt.contains("Temp.txt could not be written"));
    EXPECT_EQ(CustomerMarks(), before);
    EXPECT_FALSE(Exists("/CUSTOMER.TMP"));
}

TEST_F(CustomerFilesStayPairedTest, ASaveThatCannotReachEveryFileWritesNone)
{
    SeedCustomer(1, "A1", "Firm1");
    frmCustomer& screen = ShowScreen();
    const QByteArray customers = ReadFile("/CustomerData.txt");
    const QByteArray contracts = ReadFile("/ContractInfo.txt");
    QFile::remove(FullPath("/CycleInfo.txt"));
    // With the cycle record unwritable, the save is refused, and the customer and contract files
    // keep their bytes.
    MakeFolders("/CycleInfo.txt"); // the cycle record cannot be written
    screen.txtCustomer[1]->setText("Firm1 renamed");
    Script().Queue(MsgAnswer::Ok);
    screen.SaveCustomer();
    EXPECT_EQ(screen.RecordValid, 0);
    EXPECT_EQ(Script().Shown().last().Title, "Save Failed");
    EXPECT_EQ(ReadFile("/CustomerData.txt"), customers);
    EXPECT_EQ(ReadFile("/ContractInfo.txt"), contracts);
}

TEST_F(CustomerFilesStayPairedTest, AFailedSaveNamesTheCauseOfThatFailure)
{
    SeedCustomer(1, "A1", "Firm1");
    frmCustomer& screen = ShowScreen();
    const QByteArray before = ReadFile("/CustomerData.txt");
    const QString customers = FullPath("/CustomerData.txt");
    // Every write to the customer file fails through this hook, while writes to the other files go
    // through.
    FailingWrites() = [&customers](const QString& path) { return path == customers; };
    screen.txtCustomer[1]->setText("Firm1 renamed");
    auto saveFailure = [&] {
        Script().Queue(MsgAnswer::Ok);
        screen.SaveCustomer();
        return Script().Shown().last().Prompt;
    };
    // With no error code set on the hook, the failure is reported as a full disk.
    EXPECT_EQ(saveFailure(), "The Customer could not be saved.\nThe disk is full: make room on it.");
    // With EACCES the message asks for permission to write in the program folder.
    FailingWriteError() = EACCES;
    EXPECT_EQ(saveFailure(), "The Customer could not be saved.\n"
                             "Writing in the program folder is not permitted: ask for permission to write in it.");
    // A folder in a file's place is neither: the cause of the failure before is not repeated.
    FailingWrites() = nullptr;
    QFile::remove(FullPath("/CycleInfo.txt"));
    MakeFolders("/CycleInfo.txt");
    EXPECT_EQ(saveFailure(), "The Customer could not be saved.\nCheck that the program folder may be written to.");
    // None of the three failed saves changed the customer file.
    EXPECT_EQ(ReadFile("/CustomerData.txt"), before);
}

TEST_F(CustomerFilesStayPairedTest, ADeleteIsRefusedWhileAFileIsGoneAtTheMomentOfTheDelete)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    frmCustomer& screen = ShowScreen();
    const QByteArray customers = ReadFile("/CustomerData.txt");
    const QByteArray cycles = ReadFile("/CycleInfo.txt");
    // While the question is up the contract file goes, and its backup copy cannot be put back.
    Script().WhileShown = [this](const ShownMessage& shown) {
        if (shown.Prompt != "Delete this Customer")
            return;
        QFile::remove(FullPath("/ContractInfo.txt"));
        MakeFolders("/Backup/ContractInfo.txt/in the way");
    };
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    ChooseMenu(&screen, "Files", "DELETE This customer");
    // Only the question and the "File Missing" message appear, and the customer and cycle files
    // are unchanged.
    ASSERT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Shown().last().Title, "File Missing");
    EXPECT_TRUE(Script().Shown().last().Prompt.contains("ContractInfo.txt"));
    EXPECT_EQ(ReadFile("/CustomerData.txt"), customers);
    EXPECT_EQ(ReadFile("/CycleInfo.txt"), cycles);
    EXPECT_FALSE(Exists("/ContractInfo.txt"));
    // The screen still shows the first customer; nothing was deleted.
    EXPECT_EQ(screen.txtCustomer[0]->text(), "A1");

    // Tried again, it is refused before the question.
    Script().Queue(MsgAnswer::Ok);
    ChooseMenu(&screen, "Files", "DELETE This customer");
    // The second attempt adds a single message: it is refused before the question is asked.
    ASSERT_EQ(Script().Shown().size(), 3);
    EXPECT_EQ(Script().Shown().last().Title, "File Missing");
    EXPECT_EQ(ReadFile("/CustomerData.txt"), customers);
}

TEST_F(CustomerFilesStayPairedTest, NothingIsSavedWhileACutShortDeleteCannotBeSettled)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    frmCustomer& screen = ShowScreen();
    ShowAtRealSize(&screen);
    // A delete stopped on its way: its customer copy is cut short, so it cannot be finished.
    WriteFile(CustomerDeleteMarkerPath, "\"Finish\",\"A2\"\r\n");
    const QByteArray torn = ReadFile("/CustomerData.txt").left(CustomerRecord::Length + 100);
    WriteFile("/CUSTOMER.TMP", torn);
    const QByteArray before = AllFiles();

    ClickAt(screen.txtCustomer[1]);
    PressKey(Qt::Key_End);
    TypeText(" renamed");
    Script().Queue(MsgAnswer::Ok);
    ClickButton(screen.cmdNav[2]); // saves, then moves on
    // The save is refused with one "is not settled" message, and the screen does not move on.
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown().last().Title, "Customer Files");
    EXPECT_TRUE(Script().Shown().last().Prompt.contains("is not settled"));
    EXPECT_EQ(screen.CurrentRec, 1);
    Script().Queue(MsgAnswer::Ok);
    // Adding a customer and deleting one are refused with the same message while the marker
    // stands.
    ClickButton(screen.cmdNew);
    Script().Queue(MsgAnswer::Ok);
    ChooseMenu(&screen, "Files", "DELETE This customer");
    EXPECT_EQ(Titles(), QStringList({"Customer Files", "Customer Files", "Customer Files"}));
    // No refusal changed the files, the torn copy or the marker.
    EXPECT_EQ(AllFiles(), before);
    EXPECT_EQ(ReadFile("/CUSTOMER.TMP"), torn);
    EXPECT_TRUE(Exists(CustomerDeleteMarkerPath));

    // Once the folder is put right the delete is settled and the save goes through.
    QFile::remove(FullPath("/CUSTOMER.TMP"));
    // With the torn copy gone, the next save settles the delete without a message, saves the
    // rename and moves on to record 2.
    ClickButton(screen.cmdNav[2]);
    EXPECT_EQ(Script().Shown().size(), 3);
    EXPECT_FALSE(Exists(CustomerDeleteMarkerPath));
    EXPECT_EQ(ReadCustomer(1).AccountName.trimmed(), "Firm1 renamed");
    EXPECT_EQ(screen.CurrentRec, 2);
}

TEST_F(CustomerFilesStayPairedTest, ADeleteNamesTheBackupCopyThatStillHoldsTheCustomer)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    // The backup copy of the customer file, with the customer in it, cannot be removed.
    WriteFile("/Backup/CustomerData.txt", ReadFile("/CustomerData.txt"));
    // The backup copy is made undeletable; where the platform does not allow this, the test is
    // skipped.
    if (!SetImmutable(FullPath("/Backup/CustomerData.txt"), true))
        GTEST_SKIP() << "files cannot be made undeletable here";
    frmCustomer& screen = ShowScreen();
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    screen.mnuDelete_Click();
    // The flag is cleared before the checks, since a failed ASSERT would return before clearing it
    // and leave a file that cannot be removed.
    SetImmutable(FullPath("/Backup/CustomerData.txt"), false);
    // The customer is still deleted from the live files.
    EXPECT_EQ(CustomerMarks(), QStringList({"A2 C2 Y2", "A3 C3 Y3"}));
    ASSERT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Shown()[1].Title, "Delete Customer");
    // The second message names the backup copy that still holds the deleted customer.
    EXPECT_TRUE(Script().Shown()[1].Prompt.contains("Backup/CustomerData.txt")) << Script().Shown()[1].Prompt.toStdString();
}

TEST_F(CustomerFilesStayPairedTest, ADeleteHidesTheListWhoseNumbersItMoved)
{
    for (int n = 1; n <= 3; ++n)
        SeedCustomer(n, QStringLiteral("A%1").arg(n), QStringLiteral("Firm%1").arg(n));
    frmCustomer& screen = ShowScreen();
    // The print command shows the list of customers found, with their record numbers.
    screen.mnuPrint_Click();
    ASSERT_TRUE(screen.fraCustomersFound->isVisible());
    Script().Queue(MsgAnswer::Yes);
    // The delete moves record numbers, so the list is hidden instead of being left showing numbers
    // that no longer match.
    screen.mnuDelete_Click();
    EXPECT_FALSE(screen.fraCustomersFound->isVisible());

    // The data boxes are not offered for a customer still being added.
    screen.mnuAux_Click();
    ASSERT_TRUE(screen.fraAux->isVisible());
    // Starting an add hides the data boxes, since the new customer is not on file yet.
    screen.mnuAdd_Click();
    EXPECT_FALSE(screen.fraAux->isVisible());
}

} // namespace
