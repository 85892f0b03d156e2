/*
 * Tests the account data part of the customer screen: six text boxes per account, each kept in its
 * own Data.txt under /AuxFiles/<account>/AuxFile<box>/, and six headings shared by every account
 * in /AuxHeadings.txt. The tests drive the screen through its cmdSaveAux buttons: [2] writes the
 * boxes, [3] reloads them, [7] and [8] save and step to the next or previous customer, [0] writes
 * the headings, and [4] to [6] work the large editor. Each test starts from two seeded customers,
 * company A1 and individual A2, opened with mnuAux. The checks compare box texts and file bytes
 * directly.
 */
#include "accounts/AuxData.h"

#include "accounts/CustomerRecords.h"
#include "accounts/frmCustomer.h"
#include "core/FileAccess.h"
#include "platform/TextBox.h"
#include "support/CustomerFiles.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

// Fixture that adds two known customers on top of the screen fixture and clears the shared
// customer buffers around each test, so one test's loaded record never leaks into the next.
class AuxDataTest : public ScreenFixture {
protected:
    // The base set-up runs first, so the two seeded customers land in the folder it prepares.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The buffers are cleared before seeding, so no record read by an earlier test is written
        // back with the seeded ones.
        ResetCustomerBuffers();
        // Record 1 is a company, so its label shows the account name "Acme Builders"; record 2 has
        // a blank name and shows as " Ann Jones", with a leading blank.
        SeedCustomer(1, "A1", "Acme Builders");
        SeedCustomer(2, "A2", "", "Ann", "Jones");
    }
    void TearDown() override
    {
        ScreenFixture::TearDown();
        ResetCustomerBuffers();
    }

    // Opens record 1 and then its data boxes; mnuAux must come after Show so the boxes belong to a
    // loaded customer.
    static frmCustomer& ShowBoxes()
    {
        frmCustomer& screen = ScreenInstance<frmCustomer>();
        screen.Show();
        screen.mnuAux->trigger();
        return screen;
    }

    // Collects the six box texts in box order, so a whole screen compares as one list.
    static QStringList Boxes(const frmCustomer& screen)
    {
        QStringList texts;
        for (const MultiLineTextBox* box : screen.txtAux)
            texts.append(box->toPlainText());
        return texts;
    }

    // Joins the bytes of every box file for an account with a "|" after each, so one comparison
    // covers all boxes and shows where one file ends.
    QByteArray BoxFiles(const QString& accountNo) const
    {
        QByteArray all;
        for (int i = 0; i < AuxBoxCount; ++i)
            all += ReadFile(QStringLiteral("/AuxFiles/%1/AuxFile%2/Data.txt").arg(accountNo, QString::number(i))) + "|";
        return all;
    }
};

// Checks that awkward box text round-trips through the files unchanged, and that repeated load and
// save cycles never add bytes.
TEST_F(AuxDataTest, BoxTextsComeBackAsTypedAndTheFilesDoNotGrow)
{
    frmCustomer& screen = ShowBoxes();
    EXPECT_EQ(screen.lblAccount->text(), "Acme Builders");
    const QStringList texts = {"Smith, John, \"Jr\"", "\"a quoted phrase\"", "   three leading blanks",
                               "first line\nsecond line", "ends with a break\n", ""};
    for (int i = 0; i < AuxBoxCount; ++i)
        screen.txtAux[size_t(i)]->setPlainText(texts[i]);

    // Each box file holds the text with every line break written as CR LF, plus one closing CR LF;
    // for example "ends with a break\n" becomes "ends with a break\r\n\r\n", and an empty box
    // becomes "\r\n".
    screen.cmdSaveAux[2]->click();
    const QByteArray files = BoxFiles("A1");
    EXPECT_EQ(files, "Smith, John, \"Jr\"\r\n|\"a quoted phrase\"\r\n|   three leading blanks\r\n|"
                     "first line\r\nsecond line\r\n|ends with a break\r\n\r\n|\r\n|");

    // Three reload and save rounds must leave the bytes identical, so a save never adds another
    // closing line break to text that already ends with one.
    for (int cycle = 0; cycle < 3; ++cycle) {
        screen.cmdSaveAux[3]->click();
        EXPECT_EQ(Boxes(screen), texts) << cycle;
        // The data screen is opened again between the reload and the save, as a user returning to
        // it would.
        screen.mnuAux->trigger();
        screen.cmdSaveAux[2]->click();
        EXPECT_EQ(BoxFiles("A1"), files) << cycle;
    }

    // An account that is not on file still gets its box written; text without a final break gets
    // exactly one CR LF appended.
    ASSERT_TRUE(WriteAuxBox("A9", 4, "x\r\ny"));
    EXPECT_EQ(ReadFile("/AuxFiles/A9/AuxFile4/Data.txt"), "x\r\ny\r\n");
    // None of these saves or loads may raise a message box.
    EXPECT_TRUE(Script().Shown().isEmpty());
}

TEST_F(AuxDataTest, TheDataScreenNamesTheCustomerShownAfterACancelledAdd)
{
    // Box 0 of A1 is given text before the screen opens, so the return to A1 below can show that
    // its own texts come back.
    WriteAuxBox("A1", 0, "Acme's gate code");
    frmCustomer& screen = ScreenInstance<frmCustomer>();
    screen.Show();
    ShowAtRealSize(&screen);
    ClickButton(screen.cmdNew);
    // Keys are typed rather than set, so the screen's per-key handling runs as it would for a
    // user.
    QTest::keyClicks(screen.txtCustomer[0], "C3");
    QTest::keyClicks(screen.txtCustomer[8], "Carl");
    QTest::keyClicks(screen.txtCustomer[10], "Hart");
    // The last-record button saves the new customer; the data screen then opens on it.
    ClickButton(screen.cmdNav[3]);
    // Carl Hart has no title, so the label keeps a leading blank before his name.
    screen.mnuAux->trigger();
    EXPECT_EQ(screen.lblAccount->text(), " Carl Hart");

    // cmdCustomer takes the screen back to A1; the data boxes and label must follow A1 rather than
    // keep the customer shown before.
    ClickButton(screen.cmdCustomer);
    EXPECT_EQ(screen.txtCustomer[0]->text(), "A1");
    EXPECT_EQ(Boxes(screen).value(0), "Acme's gate code");
    EXPECT_EQ(screen.lblAccount->text(), "Acme Builders");
}

TEST_F(AuxDataTest, HeadingsAreSixWholeLinesSharedByEveryAccount)
{
    // Only three headings are on file; the other three get the numbered defaults, and commas,
    // leading blanks and quotes must survive as typed.
    WriteFile("/AuxHeadings.txt", "Gate code, side door\r\n  Dog's name\r\n\"Quoted\"\r\n");
    frmCustomer& screen = ShowBoxes();
    QStringList shown;
    for (const TextBox* heading : screen.txtHeading)
        shown.append(heading->text());
    EXPECT_EQ(shown, QStringList({"Gate code, side door", "  Dog's name", "\"Quoted\"", "Heading #4", "Heading #5",
                                  "Heading #6"}));

    // A leftover backup of the headings file must be gone after the save, so an old copy can never
    // replace the new headings.
    WriteFile(BackupPathOf(AuxHeadingsPath), "stale\r\n");
    screen.txtHeading[3]->setText("Paint, colours");
    // A pasted line break is left out: the heading stays one line.
    QApplication::clipboard()->setText("Roof\r\npitch");
    // The window must be large and active for the real mouse click and key presses below to reach
    // the heading box.
    screen.resize(1280, 1024);
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    QTest::mouseClick(screen.txtHeading[4], Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), screen.txtHeading[4]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // Answers one message box that may appear during the paste.
    Script().Queue(MsgAnswer::Ok);
    // Pasted at the end of "Heading #5", "Roof\r\npitch" is stored as "Heading #5Roofpitch".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    screen.cmdSaveAux[0]->click();
    EXPECT_EQ(ReadFile("/AuxHeadings.txt"), "Gate code, side door\r\n  Dog's name\r\n\"Quoted\"\r\nPaint, colours\r\n"
                                            "Heading #5Roofpitch\r\nHeading #6\r\n");
    EXPECT_FALSE(Exists(BackupPathOf(AuxHeadingsPath)));
    EXPECT_EQ(ReadAuxHeadings(), shown.replaceInStrings("Heading #4", "Paint, colours")
                                     .replaceInStrings("Heading #5", "Heading #5Roofpitch"));

    // A file with eight lines still yields exactly six headings, the first six.
    WriteFile("/AuxHeadings.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
    EXPECT_EQ(ReadAuxHeadings(), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_F(AuxDataTest, RetainedTextsGoToTheNextAccount)
{
    // Ann's box 0 has its own text on file, which the move to her record must show when RETAIN is
    // off.
    ASSERT_TRUE(WriteAuxBox("A2", 0, "Ann's own"));
    frmCustomer& screen = ShowBoxes();
    screen.txtAux[0]->setPlainText("Acme's notes");
    screen.txtAux[5]->setPlainText("Acme, last box");

    // Without RETAIN the next account shows its own texts.
    screen.cmdSaveAux[7]->click();
    EXPECT_EQ(screen.CurrentRec, 2);
    EXPECT_EQ(screen.lblAccount->text(), " Ann Jones");
    EXPECT_EQ(Boxes(screen), QStringList({"Ann's own", "", "", "", "", ""}));
    // Going back shows Acme's texts, so the step to Ann saved them before it moved.
    screen.cmdSaveAux[8]->click();
    EXPECT_EQ(screen.CurrentRec, 1);
    EXPECT_EQ(Boxes(screen), QStringList({"Acme's notes", "", "", "", "", "Acme, last box"}));

    // With RETAIN checked, the texts shown go with the screen to the next account instead of being
    // replaced by that account's own.
    screen.ckSaveAux->setChecked(true);
    screen.cmdSaveAux[7]->click();
    // The last name confirms that record 2 was loaded and not just relabelled.
    EXPECT_EQ(screen.txtCustomer[10]->text(), "Jones");
    screen.cmdSaveAux[2]->click();
    // After the save, Ann's six files match Acme's byte for byte, so her own box 0 text has been
    // replaced.
    EXPECT_EQ(BoxFiles("A2"), BoxFiles("A1"));
    EXPECT_EQ(ReadFile("/AuxFiles/A2/AuxFile5/Data.txt"), "Acme, last box\r\n");
}

TEST_F(AuxDataTest, APercentSignInAnAccountNumberNamesNoOtherAccount)
{
    // With chained QString::arg calls, the box number would also replace the %2 inside "AB%2", so
    // box 3 of AB%2 would name AB3's folder; these two numbers make that visible.
    SeedCustomer(1, "AB%2", "Percent Builders");
    SeedCustomer(2, "AB3", "Three Builders");
    ASSERT_TRUE(WriteAuxBox("AB3", 3, "AB3's own"));
    frmCustomer& screen = ShowBoxes();
    ShowAtRealSize(&screen);
    // AB%2 shows empty boxes even though AB3 has text in box 3.
    EXPECT_EQ(Boxes(screen), QStringList({"", "", "", "", "", ""}));

    ClickAt(screen.txtAux[3]);
    TypeText("Percent's notes");
    ClickButton(screen.cmdSaveAux[7]); // saves the boxes, shows AB3
    EXPECT_EQ(screen.txtCustomer[0]->text(), "AB3");
    EXPECT_EQ(Boxes(screen), QStringList({"", "", "", "AB3's own", "", ""}));
    // Each account's box 3 file holds only its own text.
    EXPECT_EQ(ReadFile("/AuxFiles/AB3/AuxFile3/Data.txt"), "AB3's own\r\n");
    EXPECT_EQ(ReadFile("/AuxFiles/AB%2/AuxFile3/Data.txt"), "Percent's notes\r\n");
    ClickButton(screen.cmdSaveAux[8]);
    EXPECT_EQ(Boxes(screen), QStringList({"", "", "", "Percent's notes", "", ""}));
}

TEST_F(AuxDataTest, UnsafeAccountNumberNeverNamesAFolder)
{
    // The account number typed below is never saved as a customer; it only reaches the data box
    // paths.
    frmCustomer& screen = ShowBoxes();
    screen.txtCustomer[0]->setText("../x");
    screen.txtAux[0]->setPlainText("escaped");
    Script().Queue(MsgAnswer::Ok);
    screen.cmdSaveAux[2]->click();
    // The save raises exactly one "Account Data" message and writes nothing.
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Title, "Account Data");

    // Told once: loading and saving again, or with no number, stay silent.
    screen.cmdSaveAux[3]->click();
    screen.txtAux[0]->setPlainText("escaped");
    screen.cmdSaveAux[2]->click();
    screen.txtCustomer[0]->setText("");
    screen.cmdSaveAux[2]->click();
    EXPECT_EQ(Script().Shown().size(), 1);
    // The program folder holds only the three seeded customer files, so no AuxFiles folder was
    // created at any step.
    EXPECT_EQ(QDir(FullPath("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"ContractInfo.txt", "CustomerData.txt", "CycleInfo.txt"}));
}

TEST_F(AuxDataTest, UnsafeStoredAccountNumberIsReportedOncePerRun)
{
    // The bad number is written straight into the stored record, as if the file had been edited
    // outside the screen.
    CustomerRecord stored = ReadCustomer(2);
    stored.AccountNo = "A*2";
    ASSERT_TRUE(WriteCustomer(2, stored));
    frmCustomer& screen = ShowBoxes();
    Script().Queue(MsgAnswer::Ok);
    screen.cmdSaveAux[7]->click(); // loads customer 2
    ASSERT_EQ(Script().Shown().size(), 1);
    // The screen is unloaded and a fresh instance is made, so the once-per-run notice must be kept
    // outside the screen object.
    screen.Unload();

    // The customer screen again, later in the same run.
    frmCustomer& again = ShowBoxes();
    again.CurrentRec = 2;
    again.LoadCustomer();
    EXPECT_EQ(Script().Shown().size(), 1);
}

TEST_F(AuxDataTest, LargeWindowEditsOneBox)
{
    frmCustomer& screen = ShowBoxes();
    // Ann has no title, so the editing label below holds two blanks before her name.
    screen.cmdSaveAux[7]->click(); // Ann Jones, no title
    screen.txtHeading[2]->setText("Access, keys");
    screen.txtAux[2]->setPlainText("side gate\nkey under mat");

    // A double-click on the box's viewport opens the large editor for that box; AuxBoxIndex is
    // zero-based, while the label counts from 1.
    QTest::mouseDClick(screen.txtAux[2]->viewport(), Qt::LeftButton);
    EXPECT_EQ(screen.AuxBoxIndex, 2);
    EXPECT_FALSE(screen.fraBig->isHidden());
    EXPECT_EQ(screen.lblEditing->text(), "Editing Data Box # 3 - Access, keys - for  Ann Jones");
    EXPECT_EQ(screen.txtBig->toPlainText(), "side gate\nkey under mat");

    screen.txtBig->setPlainText("changed");
    // Reload discards the edit and shows box 2's text again.
    screen.cmdSaveAux[6]->click(); // Oops, Reload
    EXPECT_EQ(screen.txtBig->toPlainText(), "side gate\nkey under mat");
    // cmdSaveAux[5] empties the large editor.
    screen.cmdSaveAux[5]->click();
    EXPECT_EQ(screen.txtBig->toPlainText(), "");
    screen.txtBig->setPlainText("front gate\ncode 1234");
    // Hiding the editor copies its text back into box 2 only; the other boxes stay empty.
    screen.cmdSaveAux[4]->click(); // Hide
    EXPECT_TRUE(screen.fraBig->isHidden());
    EXPECT_EQ(Boxes(screen), QStringList({"", "", "front gate\ncode 1234", "", "", ""}));
}

} // namespace
