/*
 * Runs the payee ("Payto") screen: a vendor details frame of text boxes and combo boxes,
 * navigation buttons, and the search and vendor list frames below it. Buttons, menus, grid clicks
 * and the state combo are wired to handlers. Each activation clears the fields, reloads the
 * contacts when the vendor file exists, and then shows the current record or asks for a first one.
 * An event filter turns leaving the name box into txtName_LostFocus. It also hands the mouse wheel
 * to whichever grid is clicked and opens the pop-up menu on the found-contacts grid. Leaving by
 * the menu button saves the current contact first.
 */
#include "accounts/frmContacts.h"

#include "accounts/ContactFiles.h"
#include "core/FileAccess.h"
#include "core/GridWheel.h"
#include "core/Navigation.h"
#include "core/Printing.h"
#include "core/Settings.h"
#include "core/Shutdown.h"
#include "core/Utilities.h"
#include "platform/Controls.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmContacts::frmContacts()
{
    setWindowTitle(QStringLiteral("Payto Selection       "));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    mnuView = menuBar->addAction(QStringLiteral("Toggle Vendor Grid"));
    QMenu* files = menuBar->addMenu(QStringLiteral("Files"));
    mnuAdd = files->addAction(QStringLiteral("Add a New Recipient"));
    mnuDelete = files->addAction(QStringLiteral("DELETE This Recipient"));
    mnuPrint = files->addAction(QStringLiteral("Print  Recipient Records"));
    mnupopup = new QMenu(this);
    mnuSelect = mnupopup->addAction(QStringLiteral("Select Recipient"));

    fraContact = new QGroupBox(QStringLiteral("Vendor Information"), this);
    auto* grid = new QGridLayout(fraContact);
    // Each pair is a txtContact index and its maximum length. Indexes 0 to 6, 8 and 9 get a box
    // here.
    const std::pair<int, int> widths[] = {{0, 20}, {1, 30}, {2, 35}, {3, 25}, {4, 2}, {5, 10}, {6, 13}, {8, 30}, {9, 30}};
    for (const auto& [index, width] : widths) {
        txtContact[size_t(index)] = new TextBox(fraContact);
        txtContact[size_t(index)]->SetMaxLength(width);
    }
    // The state box only mirrors the state combo, which copies its text into it through the
    // connection made below.
    txtContact[4]->setReadOnly(true);
    txtContact[4]->setMaximumWidth(40);
    cboCity = NewTextCombo(fraContact, 20);
    cboStates = NewTextCombo(fraContact, 2);
    cboStates->setMinimumWidth(70);
    cboCategory = NewTextCombo(fraContact, 20);
    cboCategory->addItems(ContactCategories);
    // The category list is filled from ContactCategories but starts with blank text.
    SetComboText(cboCategory, QString());

    int row = 0;
    // addRow puts a caption in column 0 and spans the widget over columns 1 to 3, then moves to
    // the next row. The city row is laid out by hand because state and zip share it.
    auto addRow = [&](const QString& caption, QWidget* widget) {
        grid->addWidget(new QLabel(caption, fraContact), row, 0);
        grid->addWidget(widget, row++, 1, 1, 3);
    };
    addRow(QStringLiteral("Your Acct No with this Payto"), txtContact[0]);
    addRow(QStringLiteral("Name"), txtContact[1]);
    addRow(QStringLiteral("Address"), txtContact[2]);
    addRow(QStringLiteral("Apt / PO Box"), txtContact[3]);
    grid->addWidget(new QLabel(QStringLiteral("City"), fraContact), row, 0);
    grid->addWidget(cboCity, row, 1);
    auto* stateRow = new QHBoxLayout;
    stateRow->addWidget(new QLabel(QStringLiteral("State"), fraContact));
    stateRow->addWidget(cboStates);
    stateRow->addWidget(txtContact[4]);
    stateRow->addWidget(new QLabel(QStringLiteral("Zip"), fraContact));
    stateRow->addWidget(txtContact[5]);
    grid->addLayout(stateRow, row++, 2, 1, 2);
    addRow(QStringLiteral("Telephone"), txtContact[6]);
    addRow(QStringLiteral("E-mail"), txtContact[9]);
    addRow(QStringLiteral("Category"), cboCategory);
    addRow(QStringLiteral("Key Contact"), txtContact[8]);
    grid->setColumnStretch(1, 1);

    auto* navigation = new QHBoxLayout;
    const QString captions[4] = {QStringLiteral("|<<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">>|")};
    for (int i = 0; i < 4; ++i) {
        cmdNav[size_t(i)] = new QPushButton(captions[i], fraContact);
        cmdNav[size_t(i)]->setMaximumWidth(48);
        navigation->addWidget(cmdNav[size_t(i)]);
    }
    navigation->addWidget(BuildPhonePicture(fraContact));
    navigation->addStretch();
    Command1[0] = new QPushButton(QStringLiteral("&Search"), fraContact);
    Command1[1] = new QPushButton(QStringLiteral("Cancel &Add New"), fraContact);
    // Cancel Add New starts disabled; ShowEmptyFile enables it when there are no contacts.
    Command1[1]->setEnabled(false);
    navigation->addWidget(Command1[0]);
    navigation->addWidget(Command1[1]);
    grid->addLayout(navigation, row++, 0, 1, 4);
    layout->addWidget(fraContact);

    // The list frames are built before the connections below, which reach widgets this constructor
    // does not create itself, such as fgVendors, optSearch and cmdStartSearch.
    BuildListFrames(layout);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    cmdExit = new QPushButton(QStringLiteral("&Menu"), this);
    bottom->addWidget(cmdExit);
    layout->addLayout(bottom);
    layout->addStretch();

    for (int i = 0; i < 4; ++i)
        connect(cmdNav[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < 8; ++i)
        connect(optSearch[size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            // Only the button that becomes checked runs optSearch_Click, so one choice does not
            // run it again for the button being unchecked.
            if (checked)
                optSearch_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(cmdVendorList[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdVendorList_Click(i); });
    connect(cmdStartSearch, &QPushButton::clicked, this, [this] { cmdStartSearch_Click(); });
    connect(cmdClearSearch, &QPushButton::clicked, this, [this] { cmdClearSearch_Click(); });
    connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
    connect(cmdRetry, &QPushButton::clicked, this, [this] { cmdRetry_Click(); });
    connect(cmdPrintContacts, &QPushButton::clicked, this, [this] { cmdPrintContacts_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(mnuView, &QAction::triggered, this, [this] { mnuView_Click(); });
    connect(mnuAdd, &QAction::triggered, this, [this] { mnuAdd_Click(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { mnuDelete_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuSelect, &QAction::triggered, this, [this] { mnuSelect_Click(); });
    // A click on any vendor grid cell acts as the first vendor list button does.
    connect(fgVendors, &QTableWidget::cellClicked, this, [this] { cmdVendorList_Click(0); });
    connect(cboStates, &QComboBox::editTextChanged, this, [this](const QString& text) { txtContact[4]->setText(text); });
    txtContact[1]->installEventFilter(this);
    fgContactsFound->viewport()->installEventFilter(this);
    // The menu key on the found-contacts grid opens the same pop-up that a right-click does.
    connect(fgContactsFound, &FlexGrid::RowMenuKey, this, [this](const QPoint& place) { mnupopup->popup(place); });
    fgVendors->viewport()->installEventFilter(this);
    resize(720, 560);
}

void frmContacts::Form_Load()
{
    // Starts at record 1 and loads the contacts only when the vendor file is there, so opening the
    // screen creates no file.
    CurrentRec = 1;
    if (FileExists(VendorDataPath))
        LoadContacts();
    // The state list is added here only, so repeated activations do not add it again.
    cboStates->addItems(ReadStatesList());
    SetComboText(cboStates, QString());
}

void frmContacts::Form_Activate()
{
    SetPhonePicture();
    fraContact->show();
    ClearContactFields();
    if (FileExists(VendorDataPath))
        LoadContacts();
    else
        ContactCount = 0;
    // An empty or missing file prepares the first record's entry and says so, and no record is
    // shown.
    if (ContactCount == 0) {
        ShowEmptyFile();
        MsgBox(QStringLiteral("Your Contact File is Empty\r\nCreate your First Contact Now"), MsgButtons::OkOnly,
               MsgIcon::None, QStringLiteral("Create Contacts"));
        return;
    }
    // The record from the last visit is kept when it still exists. For example, CurrentRec 6 with
    // only 5 contacts left goes back to 1.
    if (CurrentRec < 1 || CurrentRec > ContactCount)
        CurrentRec = 1;
    ShowContact();
}

void frmContacts::ShowEmptyFile()
{
    // Sets up for a first contact: record 1 of none, Cancel Add New available, and the cursor in
    // the account number box.
    CurrentRec = 1;
    ContactCount = 0;
    Command1[1]->setEnabled(true);
    txtContact[0]->setFocus();
}

void frmContacts::Form_Deactivate()
{
    // Releases the wheel hook that a grid click set, so the grid does not keep it while another
    // window is active.
    UnhookFlexGrid();
}

void frmContacts::Form_QueryUnload(int unloadMode, bool& cancel)
{
    // cancel is never set, so closing is never refused here.
    Q_UNUSED(cancel);
    UnhookFlexGrid();
    // Only a close by the user reloads the contacts and ends the program; other unload modes just
    // release the grid hook.
    if (unloadMode == UserClosed) {
        if (FileExists(VendorDataPath))
            LoadContacts();
        EndProgram();
    }
}

bool frmContacts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtContact[1]) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that goes to a pop-up or another window is not a real leaving of the name box, so
        // txtName_LostFocus is not run for it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtName_LostFocus();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Either grid takes the mouse wheel once it is clicked.
        if (watched == fgContactsFound->viewport())
            HookFlexGrid(this, fgContactsFound);
        else if (watched == fgVendors->viewport())
            HookFlexGrid(this, fgVendors);
    } else if (event->type() == QEvent::MouseButtonRelease && watched == fgContactsFound->viewport()) {
        // A right-click on the found-contacts grid opens the pop-up at the mouse pointer.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            mnupopup->popup(QCursor::pos());
    }
    // Every event is passed on to Screen::eventFilter, and its result is returned, so nothing is
    // swallowed here.
    return Screen::eventFilter(watched, event);
}

void frmContacts::cmdExit_Click()
{
    // The shown contact is saved before leaving. The search frame is hidden so it is not open when
    // the screen comes back.
    if (CurrentRec > 0)
        SaveContact();
    Hide();
    fraSearch->hide();
    ShowMainMenu();
}
