/*
 * Builds the settings screen's tabs, menu and bottom row, then wires each tab's controls through
 * the Connect functions and the remaining signals to their _Click handlers. Form_Load hooks the
 * milestone grid, reads the settings and phone files, and then ShowLoadedSettings puts the loaded
 * values into the controls and resets the tabs. cmdQuit_Click gathers the business boxes, the team
 * and milestone names and a phone-saving callback into one SettingsScreenValues for
 * SaveAllSettings. It then reports each file that failed, and moves on to the start-up screen only
 * when CheckSettingsFiles passes. The grid hook is taken on load and on activation, and released
 * on deactivation and on unload.
 */
#include "app/frmSetup.h"

#include "accounts/ContactRecord.h"
#include "app/Startup.h"
#include "app/frmStartup.h"
#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/GridWheel.h"
#include "core/Links.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Utilities.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"
#include "telephony/PhoneSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmSetup::frmSetup()
{
    setWindowTitle(QStringLiteral("Scheduler Setup Form"));
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuHelp = menuBar->addAction(QStringLiteral("Help"));
    mnuToggle = menuBar->addAction(QStringLiteral("Toggle Grid"));
    // Stays disabled until tabSetup_Click sees the Milestones tab selected.
    mnuToggle->setEnabled(false);

    tabSetup = new QTabWidget(this);
    tabSetup->setToolTip(QStringLiteral("Select Folders and Set Options"));
    tabSetup->addTab(BuildBusinessTab(), QStringLiteral("Business Info"));
    tabSetup->addTab(BuildAssignmentsTab(), QStringLiteral("Assignments"));
    tabSetup->addTab(BuildLogoTab(), QStringLiteral("Logo"));
    tabSetup->addTab(BuildOperationsTab(), QStringLiteral("Operations"));
    tabSetup->addTab(BuildMilestonesTab(), QStringLiteral("Milestones"));
    tabSetup->addTab(BuildAttributesTab(), QStringLiteral("Attributes"));
    tabSetup->addTab(BuildHelpTab(), QStringLiteral("Help"));
    layout->addWidget(tabSetup, 1);

    auto* bottom = new QHBoxLayout;
    auto* toggleLabel = new QLabel(QStringLiteral("Click toToggle Tabs >"), this);
    bottom->addWidget(toggleLabel);
    Image1 = new PictureBox(this);
    Image1->setPixmap(ProductLogo(40));
    bottom->addWidget(Image1);
    bottom->addStretch();
    cmdQuit = new QPushButton(QStringLiteral("Save Changes - Return to Main &Menu"), this);
    bottom->addWidget(cmdQuit);
    layout->addLayout(bottom);

    // The Connect calls run after every Build function has created its widgets, since each
    // connects to those pointers.
    ConnectBusiness();
    ConnectOperations();
    ConnectTeams();
    ConnectMilestones();
    ConnectLogo();
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    connect(Image1, &PictureBox::clicked, this, [this] { Image1_Click(); });
    connect(mnuHelp, &QAction::triggered, this, [this] { mnuHelp_Click(); });
    connect(mnuToggle, &QAction::triggered, this, [this] { mnuToggle_Click(); });
    // tabSetup_Click reads currentIndex itself, so the signal's index argument is dropped.
    connect(tabSetup, &QTabWidget::currentChanged, this, [this](int) { tabSetup_Click(); });
    resize(760, 520);
}

void frmSetup::Form_Load()
{
    HookFlexGrid(this, fgMilestones);
    LoadSettingsFiles();
    LoadPhoneSettings();
    ShowPhoneSettings();
    // Runs last because it reads the values that the settings and phone loads above have just
    // filled.
    ShowLoadedSettings();
}

void frmSetup::ShowLoadedSettings()
{
    ShowBusinessData();
    const SettingsValues& s = Settings();
    // Setting the controls runs their handlers, which keep the settings as loaded.
    const bool promptsOn = s.PromptsOn;
    const bool alarmsOn = s.AlarmsOn;
    ckPrompts->setChecked(promptsOn);
    ckAlarms->setChecked(alarmsOn);

    // Each value is copied before its control is set, so a handler that writes back to the
    // settings cannot change a value still waiting to be shown.
    const quint8 startHour = s.StartHour;
    const quint8 workWeek = s.WorkWeek;
    const bool daysOn = s.DaysOn;
    (startHour == 7 ? ck7 : ck8)->setChecked(true);
    // The codes 61, 62 and 7 each pick their own button; any other value, 0 included, shows optMF.
    switch (workWeek) {
    case 61:
        optMS->setChecked(true);
        break;
    case 62:
        optSF->setChecked(true);
        break;
    case 7:
        optSS->setChecked(true);
        break;
    default:
        optMF->setChecked(true);
        break;
    }
    ckDays->setChecked(daysOn);

    const LiveSettings live = Live();
    SetSwatch(txtBorders, live.BorderColor);
    SetSwatch(txtData, live.TextColor);
    lblFont->setText(live.FontName);
    ckColor->setChecked(live.ColorPrinting);
    FillCopiesList();
    ShowLogo();
    FillAssignmentsList();
    // The load has just read the catalogue file.
    ShowCatalogue();
    // Runs after the catalogue is shown, because the Attributes tab is enabled from the milestone
    // list's count.
    ResetSetupTabs();
}

void frmSetup::ResetSetupTabs()
{
    tabSetup->setCurrentIndex(BusinessTab);
    SSTab1->setCurrentIndex(0);
    // An empty milestone list leaves the Attributes tab disabled until milestones exist.
    tabSetup->setTabEnabled(AttributesTab, cboMilestones->count() > 0);
    optbCon->setChecked(true);
    optAdmin->setChecked(true);
    ApplyAddressStyle(Live().AddressStyle);
}

void frmSetup::Form_Activate()
{
    HookFlexGrid(this, fgMilestones);
    tabSetup->setCurrentIndex(BusinessTab);
    txtBusiness[0]->setFocus();
    // The subcontractors are read again on each activation, but only when the vendor data file
    // exists.
    if (FileExists(VendorDataPath))
        LoadSubContractors();
}

void frmSetup::Form_Deactivate()
{
    UnhookFlexGrid();
}

void frmSetup::Form_QueryUnload(int unloadMode, bool& cancel)
{
    // cancel is never set, so closing cannot be refused here.
    Q_UNUSED(cancel);
    UnhookFlexGrid();
    // Only a close by the user ends the program; other unload modes just release the grid hook.
    if (unloadMode == UserClosed)
        EndProgram();
}

void frmSetup::ShowSettingsSaveFailure(const QString& whatFailed)
{
    // The list is never written over while it cannot be read; the folder may well be writable.
    if (Shared().TeamListUnreadable)
        MsgBox(whatFailed + QStringLiteral("\nThe team list, Assignto.txt, cannot be read: the teams are not saved "
                                           "until it can be read."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Save Failed"));
    else
        ShowWriteFailure(whatFailed);
}

void frmSetup::cmdQuit_Click()
{
    // The backup year folders are created before any settings file is written.
    CreateBackupYearFolders();

    SettingsScreenValues values;
    for (size_t i = 0; i < txtBusiness.size(); ++i)
        values.BusinessBoxes[i] = txtBusiness[i]->text();
    values.Assignments = AssignmentNames();
    values.Milestones = MilestoneNames();
    // The phone files are saved through a callback, so SaveAllSettings runs SavePhoneChoices at
    // its own point in the save and collects its failures in the same list.
    values.SavePhone = [this](QList<FileNotSaved>& notSaved) { SavePhoneChoices(notSaved); };
    QList<FileNotSaved> notSaved;
    // Two failed files, for example, give two "file: cause" lines under the heading line.
    if (!SaveAllSettings(values, &notSaved)) {
        // Each file with the cause of its own write in this save.
        QString prompt = QStringLiteral("Some settings could not be saved.");
        for (const FileNotSaved& file : notSaved)
            prompt += QLatin1Char('\n') + file.File + QStringLiteral(": ") + file.Cause;
        MsgBox(prompt, MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Save Failed"));
    }
    // The boxes are shown again from the globals so that they match what the save kept.
    ShowBusinessData();
    ApplyAddressStyle(Live().AddressStyle);

    // When a required file is missing, the screen stays open and returns to the Business tab.
    if (CheckSettingsFiles()) {
        Hide();
        ScreenInstance<frmStartup>().Show();
        return;
    }
    MsgBox(QStringLiteral("You Have Not Created All Required Files"));
    tabSetup->setCurrentIndex(BusinessTab);
}

void frmSetup::tabSetup_Click()
{
    // Disabled first, so that only the Milestones case turns it back on.
    mnuToggle->setEnabled(false);
    switch (tabSetup->currentIndex()) {
    case AssignmentsTab:
        // On entry to the Assignments tab, rename and delete stay off until a team is picked.
        cmdSave->setEnabled(true);
        cmdChange[4]->setEnabled(false);
        cmdDelete->setEnabled(false);
        cboAssignments->setFocus();
        break;
    case MilestonesTab:
        mnuToggle->setEnabled(true);
        cboMilestones->setFocus();
        break;
    case AttributesTab:
        // The wizard starts again every time the Attributes tab is selected.
        StartAttributeWizard();
        break;
    default:
        break;
    }
}

void frmSetup::Image1_Click()
{
    const int tab = tabSetup->currentIndex();
    // Steps through the tabs from Business to Milestones and then wraps: index 3 goes to 4, and 4
    // goes back to 0. Attributes (5) steps to Help (6), and Help wraps to Business.
    tabSetup->setCurrentIndex(tab == HelpTab || tab == MilestonesTab ? BusinessTab : tab + 1);
}

void frmSetup::mnuHelp_Click()
{
    OpenWebPage(Links::UserManual);
}

QWidget* frmSetup::BuildHelpTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    const QStringList lines = {
        QStringLiteral("Business Info: your company's name, address and telephone, printed on work orders and reports."),
        QStringLiteral("Assignments: the teams (an Individual, a Team, a Truck Route, a Territory, etc.) that work is booked to."),
        QStringLiteral("Logo: the picture printed at the top of work orders."),
        QStringLiteral("Operations: the work days and start time, the phone connection, printing and assistance options."),
        QStringLiteral("Milestones and Attributes: the steps of a construction project and how each is scheduled."),
        QStringLiteral("Click \"Save Changes - Return to Main Menu\" when you are done."),
    };
    for (const QString& line : lines) {
        auto* label = new QLabel(line, page);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}
