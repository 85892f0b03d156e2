/*
 * Drives the settings screen's milestone catalogue through its add, delete, move, clear and save
 * buttons and its attribute wizard, then checks the catalogue file, the grid and the combo list.
 * Each test writes the catalogue file before the screen instance exists, so the screen reads that
 * file as it loads. Message boxes take their answers from the fixture's script in the order they
 * were queued, and the script records each box shown and each beep. Each file line holds a quoted
 * name and four numbers; the grid shows the third number as the name at that list position, so B's
 * 1 shows A, and 0 shows None.
 */
#include "core/QtPrinters.h"
#include "app/frmSetup.h"
#include "core/Settings.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "support/ScreenFixture.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Three entries whose attributes all differ, so a moved or lost attribute shows.
const QByteArray ThreeEntries = "\"A\",1,1,0,5\r\n\"B\",2,2,1,10\r\n\"C\",1,3,2,15\r\n";

class MilestoneCatalogueTest : public ScreenFixture {
protected:
    // The file is written before the screen instance is fetched, because the screen reads the
    // catalogue when it loads; a later rewrite needs ReloadCharacteristics.
    frmSetup& LoadWithCatalogue(const QByteArray& characteristics)
    {
        WriteFile(CharacteristicsPath, characteristics);
        return ScreenInstance<frmSetup>();
    }

    // Reads the first four columns of one grid row. Entries start at row 1, so row 2 holds the
    // second entry, B in ThreeEntries.
    static QStringList GridRow(const frmSetup& setup, int row)
    {
        QStringList cells;
        for (int col = 0; col < 4; ++col)
            cells.append(setup.fgMilestones->TextMatrix(row, col));
        return cells;
    }

    // Sets the index the way a pick from the list would. A name typed with setEditText is not a
    // pick, and the delete button refuses it.
    static void Choose(frmSetup& setup, int index) { setup.cboMilestones->setCurrentIndex(index); }

    // Accepts the entry shown; from the second step on the wizard asks first.
    void Accept(frmSetup& setup, MsgAnswer verify = MsgAnswer::Yes)
    {
        // The answer is queued before the click because a box raised during the click takes the
        // next queued answer.
        Script().Queue(verify);
        setup.cmdCharContinue_Click();
    }

    // Gives the prompts in the order their boxes were shown, so value(n) is the prompt of box n +
    // 1.
    QStringList Prompts()
    {
        QStringList prompts;
        for (const ShownMessage& box : Script().Shown())
            prompts.append(box.Prompt);
        return prompts;
    }
};

TEST_F(MilestoneCatalogueTest, DeletingAnEntryClearsEveryEntrysAttributes)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    // Before any delete, B's stored 2,2,1,10 shows as Technical, depending on A, with 10 days.
    EXPECT_EQ(GridRow(setup, 2), (QStringList{"B", "Technical", "A", "10"}));

    Choose(setup, 1);
    // Cancel on the confirmation leaves both the file and the list as they were.
    Script().Queue(MsgAnswer::Cancel);
    setup.cmdDeleteMilestone_Click();
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries);
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"A", "B", "C"}));

    Choose(setup, 1);
    Script().Queue(MsgAnswer::Ok);
    setup.cmdDeleteMilestone_Click();
    // There are two boxes in all: the cancelled confirmation and this answered one.
    ASSERT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Shown()[1].Title, "Delete Warning");
    // Deleting B zeroes the numbers of every remaining entry, not only those of the removed one,
    // so A loses 1,1,0,5 and C loses 1,3,2,15.
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"A\",0,0,0,0\r\n\"C\",0,0,0,0\r\n");
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"A", "C"}));
    // The grid has three rows: the row above the entries, then A and C.
    EXPECT_EQ(setup.fgMilestones->Rows(), 3);
    EXPECT_EQ(GridRow(setup, 1), (QStringList{"A", "Technical", "None", "0"}));
    EXPECT_EQ(GridRow(setup, 2), (QStringList{"C", "Technical", "None", "0"}));
}

TEST_F(MilestoneCatalogueTest, DeleteAndAddRefuseWhatTheyCannotUse)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);

    // Typed but not chosen from the list, then nothing at all.
    setup.cboMilestones->setEditText(QStringLiteral("B"));
    // Text typed into the box but not picked from the list is refused the same way as an empty
    // box. Each gets the same prompt and one beep.
    Script().Queue(MsgAnswer::Ok);
    setup.cmdDeleteMilestone_Click();
    setup.cboMilestones->setEditText(QString());
    Script().Queue(MsgAnswer::Ok);
    setup.cmdDeleteMilestone_Click();
    EXPECT_EQ(Prompts(), QStringList(2, "Select a Milestone from the List to the Left"));
    EXPECT_EQ(Script().Beeps(), 2);

    Script().Queue(MsgAnswer::Ok);
    // Pressing Add with an empty box gives its own prompt, which is the third box shown.
    setup.cmdAddMilestone_Click();
    EXPECT_EQ(Prompts().value(2), "Enter a New Milestone in the Box to the Left");

    setup.cboMilestones->setEditText(QStringLiteral("C"));
    // A name already in the list is dropped without a box. The edit text is cleared, the box count
    // stays at three and the file is unchanged.
    setup.cmdAddMilestone_Click();
    EXPECT_EQ(setup.cboMilestones->currentText(), "");
    EXPECT_EQ(Script().Shown().size(), 3);
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries);

    // A new name keeps the others' attributes and starts with none.
    setup.cboMilestones->setEditText(QStringLiteral("c"));
    // Names are compared case by case, so a lowercase c counts as new. It is appended with all
    // four numbers 0, and the other entries keep theirs.
    setup.cmdAddMilestone_Click();
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries + "\"c\",0,0,0,0\r\n");
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"A", "B", "C", "c"}));
}

TEST_F(MilestoneCatalogueTest, ANameIsKeptAndComparedAsTheFileHoldsIt)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    setup.Show();
    ShowAtRealSize(&setup);
    QTabBar* tabs = setup.tabSetup->tabBar();
    // The tab is reached by a real click on its centre, so focus lands where a user's click would
    // put it.
    ClickAt(tabs, tabs->tabRect(frmSetup::MilestonesTab).center());
    for (int i = 0; i < 2; ++i) {
        ClickAt(setup.cboMilestones);
        // The clipboard text holds double quotes and two characters the box cannot take. Ctrl+V
        // pastes it through the box the same way typing would.
        QGuiApplication::clipboard()->setText(QStringLiteral("Tile \"\u0141azienka\" \U0001F642"));
        // Each paste raises one box that names the characters left out.
        Script().Queue(MsgAnswer::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        ClickButton(setup.cmdAddMilestone);
    }
    // The name is kept as the box holds it: the double quotes became single quotes and the two
    // characters are gone. The second pass adds no line because that name already exists.
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries + "\"Tile 'azienka' \",0,0,0,0\r\n");
    EXPECT_EQ(Prompts(), QStringList(2, QStringLiteral("2 characters were left out, as this box cannot take them: "
                                                       "\"\u0141\", \"\U0001F642\".")));
}

TEST_F(MilestoneCatalogueTest, MovedNamesLeaveTheirAttributesBehind)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    Choose(setup, 2);
    // C gets three moves up. Two bring it to the top, and the third does nothing there.
    setup.updnMilestone->ClickUp();
    setup.updnMilestone->ClickUp();
    setup.updnMilestone->ClickUp();
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"C", "A", "B"}));
    // Moving writes nothing.
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries);

    // Saving writes the names in the new order, but the numbers stay with their line positions, so
    // C takes A's former 1,1,0,5. The combo then goes back to the first entry.
    setup.cmdSaveMilestones_Click();
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"C\",1,1,0,5\r\n\"A\",2,2,1,10\r\n\"B\",1,3,2,15\r\n");
    EXPECT_EQ(setup.cboMilestones->currentIndex(), 0);

    // The last entry does not move further down.
    Choose(setup, 2);
    // B is last, so this press leaves C, A, B as they are. The next press, on C, swaps it with A.
    setup.updnMilestone->ClickDown();
    Choose(setup, 0);
    setup.updnMilestone->ClickDown();
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"A", "C", "B"}));
}

TEST_F(MilestoneCatalogueTest, ClearingOrEmptyingTheListWritesNothing)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    Script().Queue(MsgAnswer::Ok);
    // Clear asks under the title Clear Milestones. Once it is answered, the list is empty and the
    // attributes tab is disabled.
    setup.cmdClear_Click();
    EXPECT_EQ(Script().Shown().value(0).Title, "Clear Milestones");
    EXPECT_EQ(setup.cboMilestones->count(), 0);
    EXPECT_FALSE(setup.tabSetup->isTabEnabled(frmSetup::AttributesTab));
    // Saving an empty list leaves the file as it was.
    setup.cmdSaveMilestones_Click();
    EXPECT_EQ(ReadFile(CharacteristicsPath), ThreeEntries);

    // The wizard has nothing to work on.
    Script().Queue(MsgAnswer::Ok);
    // Switching to the attributes tab with no names shows a prompt and sends the screen back to
    // the milestones tab.
    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    EXPECT_EQ(Prompts().value(1), "You need to Create Milestones\r\nBefore Assigning Attributes");
    EXPECT_EQ(setup.tabSetup->currentIndex(), frmSetup::MilestonesTab);

    WriteFile(CharacteristicsPath, "\"A\",2,3,0,7\r\n");
    setup.ReloadCharacteristics();
    Choose(setup, 0);
    Script().Queue(MsgAnswer::Ok);
    // Deleting the only entry empties the list but leaves the file untouched. Deleting one of
    // several entries rewrites the file instead.
    setup.cmdDeleteMilestone_Click();
    EXPECT_EQ(setup.cboMilestones->count(), 0);
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"A\",2,3,0,7\r\n");
}

TEST_F(MilestoneCatalogueTest, WizardWalksTheCatalogueAndWritesItAtTheEnd)
{
    frmSetup& setup = LoadWithCatalogue("\"A\",1,1,0,0\r\n\"B\",0,0,0,0\r\n\"C\",0,0,1,0\r\n");
    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    // Entering the tab shows the first entry without a box. With no earlier entry to depend on,
    // the dependency frame stays hidden.
    EXPECT_EQ(setup.txtMilestone->text(), "A");
    EXPECT_TRUE(Script().Shown().isEmpty());
    EXPECT_TRUE(setup.fraDependencies->isHidden());

    // Answering No to Verify Attributes keeps the wizard on A.
    Accept(setup, MsgAnswer::No);
    EXPECT_EQ(Script().Shown().value(0).Title, "Verify Attributes");
    EXPECT_EQ(setup.txtMilestone->text(), "A");

    Accept(setup);
    EXPECT_EQ(setup.txtMilestone->text(), "B");
    EXPECT_FALSE(setup.fraDependencies->isHidden());
    // B's dependency list offers only the entries above it, here A. Nothing is selected because
    // B's stored dependency is 0.
    ASSERT_EQ(setup.lstDependencies->count(), 1);
    EXPECT_TRUE(setup.lstDependencies->selectedItems().isEmpty());
    setup.optTech->setChecked(true);
    setup.optdCon->setChecked(true);

    // At C the list holds A and B. C's stored dependency 1 selects item 0, which is A, and shows
    // the lead-time frame. C's stored first number 1 leaves Administrative checked.
    Accept(setup);
    EXPECT_EQ(setup.txtMilestone->text(), "C");
    ASSERT_EQ(setup.lstDependencies->count(), 2);
    EXPECT_EQ(setup.lstDependencies->item(0)->text(), "A");
    EXPECT_EQ(setup.lstDependencies->item(1)->text(), "B");
    EXPECT_EQ(setup.lstDependencies->currentRow(), 0);
    EXPECT_TRUE(setup.lstDependencies->item(0)->isSelected());
    EXPECT_FALSE(setup.fraLeadTime->isHidden());
    EXPECT_TRUE(setup.optAdmin->isChecked());
    setup.optaCon->setChecked(true);
    // Four presses up and one down from C's stored 0 leave 3 days.
    for (int i = 0; i < 4; ++i)
        setup.UpDnDays->ClickUp();
    setup.UpDnDays->ClickDown();
    EXPECT_EQ(setup.txtDays->text(), "3");

    // The last step takes a Yes to verify, then an Ok for the closing message. Only then does it
    // write the file and move to the help tab.
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    setup.cmdCharContinue_Click();
    EXPECT_EQ(Prompts().last(), "The Milestone Characteristics have been Created");
    EXPECT_EQ(setup.tabSetup->currentIndex(), frmSetup::HelpTab);
    // B's Technical choice is written as 2,2, and C's dependency on A as 1 with 3 days. A is
    // unchanged.
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"A\",1,1,0,0\r\n\"B\",2,2,0,0\r\n\"C\",1,3,1,3\r\n");
    EXPECT_EQ(GridRow(setup, 2), (QStringList{"B", "Technical", "None", "0"}));
    EXPECT_EQ(GridRow(setup, 3), (QStringList{"C", "Administrative", "A", "3"}));
}

TEST_F(MilestoneCatalogueTest, ADependencyClickedWithTheMouseAsksForItsInterval)
{
    frmSetup& setup = LoadWithCatalogue("\"A\",1,1,0,0\r\n\"B\",2,2,0,0\r\n\"C\",2,2,0,0\r\n");
    setup.Show();
    ShowAtRealSize(&setup);
    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    Accept(setup);
    Accept(setup);
    ASSERT_EQ(setup.txtMilestone->text(), "C");
    // C's stored dependency is 0, so the lead-time frame starts hidden.
    ASSERT_TRUE(setup.fraLeadTime->isHidden());

    QListWidget* list = setup.lstDependencies;
    ClickAt(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_FALSE(setup.fraLeadTime->isHidden());
    PressKey(Qt::Key_Up); // the arrow keys choose too
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(setup.fraLeadTime->isHidden());
    // Two clicks on the spin control's first tool button bring the days from C's stored 0 to 2.
    ClickAt(setup.UpDnDays->findChildren<QToolButton*>().value(0));
    ClickAt(setup.UpDnDays->findChildren<QToolButton*>().value(0));
    EXPECT_EQ(setup.txtDays->text(), "2");

    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    setup.cmdCharContinue_Click();
    // Item 0, which is A, was the last selection, so it is written as dependency 1 with 2 days.
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"A\",1,1,0,0\r\n\"B\",2,2,0,0\r\n\"C\",2,2,1,2\r\n");
}

TEST_F(MilestoneCatalogueTest, WizardShowsStoredValuesOutsideItsRangeWithoutChangingThem)
{
    frmSetup& setup = LoadWithCatalogue("\"A\",1,1,0,0\r\n\"B\",2,2,1,120\r\n\"C\",2,3,7,4\r\n");
    // The grid shows stored values as they are: 120 days, and None for a dependency of 7 when
    // there are only three entries.
    EXPECT_EQ(GridRow(setup, 2), (QStringList{"B", "Technical", "A", "120"}));
    EXPECT_EQ(GridRow(setup, 3), (QStringList{"C", "Technical", "None", "4"}));

    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    Accept(setup);
    EXPECT_EQ(setup.txtMilestone->text(), "B");
    // The days control shows 90 for B's stored 120.
    EXPECT_EQ(setup.UpDnDays->Value(), 90);
    EXPECT_EQ(setup.txtDays->text(), "90");
    setup.lblReset_Click();
    EXPECT_EQ(setup.txtDays->text(), "0");

    // C: a dependency beyond the list selects nothing; Reset drops it.
    Accept(setup);
    EXPECT_TRUE(setup.lstDependencies->selectedItems().isEmpty());
    EXPECT_EQ(setup.txtDays->text(), "4");
    // Reset hides the lead-time frame. C is then written with dependency 0 but keeps its 4 days.
    setup.cmdResetDepend_Click();
    EXPECT_TRUE(setup.fraLeadTime->isHidden());

    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    setup.cmdCharContinue_Click();
    EXPECT_EQ(ReadFile(CharacteristicsPath), "\"A\",1,1,0,0\r\n\"B\",2,2,1,120\r\n\"C\",2,3,0,4\r\n");
}

TEST_F(MilestoneCatalogueTest, WizardTakesTheNamesInTheListsOrder)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    Choose(setup, 2);
    setup.updnMilestone->ClickUp();
    setup.updnMilestone->ClickUp();
    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    // After two moves up the list reads C, A, B, and the wizard starts at C.
    EXPECT_EQ(setup.txtMilestone->text(), "C");
    Accept(setup);
    EXPECT_EQ(setup.txtMilestone->text(), "A");
    // A's dependency list holds the entries before it in list order, so C comes first.
    EXPECT_EQ(setup.lstDependencies->item(0)->text(), "C");
}

TEST_F(MilestoneCatalogueTest, ACatalogueThatCannotBeWrittenIsReported)
{
    frmSetup& setup = LoadWithCatalogue(ThreeEntries);
    // A folder where the catalogue file has to go.
    ASSERT_TRUE(QFile::remove(FullPath(CharacteristicsPath)));
    // A folder now stands at the catalogue's path, so writing the catalogue fails.
    MakeFolders(CharacteristicsPath);

    // The last step tells of the failure and claims nothing more.
    setup.tabSetup->setCurrentIndex(frmSetup::AttributesTab);
    Accept(setup);
    Accept(setup);
    Script().Queue(MsgAnswer::Yes);
    Script().Queue(MsgAnswer::Ok);
    setup.cmdCharContinue_Click();
    // There are four boxes: two Verify boxes from the Accept calls, the final Verify, and one box
    // reporting the failure instead of the success message.
    EXPECT_EQ(Script().Shown().size(), 4);
    EXPECT_FALSE(Prompts().contains("The Milestone Characteristics have been Created"));

    // Save Positions tells of it too, and the list keeps its new order.
    const qsizetype shown = Script().Shown().size();
    Choose(setup, 2);
    setup.updnMilestone->ClickUp();
    Script().Queue(MsgAnswer::Ok);
    setup.cmdSaveMilestones_Click();
    // Save Positions shows exactly one more box, for its failed write.
    EXPECT_EQ(Script().Shown().size(), shown + 1);
    EXPECT_EQ(setup.MilestoneNames(), (QStringList{"A", "C", "B"}));
}

} // namespace
