// The customer screen's record: the boxes of the customer shown, its load, save, add and delete,
// and the billing files rebuilt for the customers on file.
#include "accounts/frmCustomer.h"

#include "accounts/CustomerRecords.h"
#include "core/FileAccess.h"
#include "core/Settings.h"
#include "core/Utilities.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/TextBox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
// Declared ahead so SaveCustomer, ShowCustomerFileFault and the helpers below can build the
// restore message before its definition.
QString NotRestoredCause(const QString& path, const QString& thenWhat);
} // namespace

// Box 4 is null and skipped by the check. The state list is left as it is; LoadCustomer,
// NewCustomer and ShowEmptyFile set it afterwards.
void frmCustomer::ClearCustomerFields()
{
    for (TextBox* box : txtCustomer)
        if (box)
            box->clear();
    SetComboText(cboCity, QString());
    // The title too, or a new customer takes over the one shown before.
    SetComboText(cboTitle, QString());
    txtAdd3->clear();
    txtAdd4->clear();
}

// Reads record CurrentRec into the shared CustomerRec. shownAccountNo_ is set only when CurrentRec
// lies within the file, so a slot past the end counts as not on file for
// SettleAndFindShownCustomer.
void frmCustomer::LoadCustomer()
{
    ClearCustomerFields();
    const CustomerRecord record = ReadCustomer(CurrentRec);
    CustomerRec() = record;
    shownAccountNo_.reset();
    if (CurrentRec <= CustomerCount())
        shownAccountNo_ = record.AccountNo.trimmed();
    txtCustomer[0]->setText(record.AccountNo.trimmed());
    txtCustomer[1]->setText(record.AccountName.trimmed());
    txtCustomer[2]->setText(record.Address1.trimmed());
    txtCustomer[3]->setText(record.Address2.trimmed());
    SetComboText(cboCity, record.City.trimmed());
    txtAdd3->setText(record.City.trimmed());
    SetComboText(cboStates, record.State.trimmed());
    // Falls back to Zip2 when Zip is empty, as the non-USA style of SaveCustomer keeps its postal
    // code in Zip2.
    txtCustomer[5]->setText(record.Zip.trimmed().isEmpty() ? record.Zip2.trimmed() : record.Zip.trimmed());
    txtAdd4->setText(record.Zip2.trimmed());
    txtCustomer[6]->setText(record.Telephone.trimmed());
    txtCustomer[7]->setText(record.FaxEmail.trimmed());
    txtCustomer[8]->setText(record.FirstName.trimmed());
    // Box 9 is always emptied; the middle initial lives only in the record and is used just for
    // the name built below.
    txtCustomer[9]->clear();
    txtCustomer[10]->setText(record.LastName.trimmed());
    txtCustomer[11]->setText(record.Cell.trimmed());
    SetComboText(cboTitle, record.Title.trimmed());
    lbLType->setText(record.AccountType.trimmed());
    SetAccountType(lbLType->text());
    // A record with no account name shows a name built from its title, first name, middle initial
    // and last name, with focus left on the account number.
    if (txtCustomer[1]->text().isEmpty()) {
        txtCustomer[0]->setFocus();
        txtCustomer[1]->setText(JoinNameParts(record.Title, record.FirstName, record.MiddleInitial, record.LastName));
    }
    // This must follow the boxes: AuxAccount and AuxAccountLine read the account number and name
    // boxes just filled.
    LoadAuxData();
    LoadContractRecord(CurrentRec);
    LoadCycleRecord(CurrentRec);
}

// RecordValid ends -1 on success and 0 on any refusal or failed write; NewCustomer reads it to
// decide whether to go on.
void frmCustomer::SaveCustomer()
{
    RecordValid = -1;
    const bool business = lbLType->text() == BusinessType;
    if (business && txtCustomer[1]->text().isEmpty()) {
        MsgBox(QStringLiteral("The Account Name Cannot be Blank"));
        RecordValid = 0;
        txtCustomer[1]->setFocus();
        return;
    }
    if (!business && (txtCustomer[8]->text().isEmpty() || txtCustomer[10]->text().isEmpty())) {
        MsgBox(QStringLiteral("Enter Account 1st and Last Name"));
        RecordValid = 0;
        txtCustomer[8]->setFocus();
        return;
    }
    // The account number names the customer's folders and the invoicer's file.
    const QString accountNo = txtCustomer[0]->text().trimmed();
    // Each fault gets its own message, and any other fault keeps the general list of forbidden
    // characters.
    const PathPartFault fault = CheckPathPart(accountNo);
    if (fault != PathPartFault::None) {
        QString why = QStringLiteral("The Account Number cannot contain / \\ * ? \" : < > | or ..\nEnter a different Number");
        if (fault == PathPartFault::Empty)
            why = QStringLiteral("The Account Number cannot be blank");
        else if (fault == PathPartFault::DeviceName)
            why = QStringLiteral("The Account Number (%1) is the name of a device\nEnter a different Number").arg(accountNo);
        else if (fault == PathPartFault::TrailingDotOrBlank)
            why = QStringLiteral("The Account Number cannot end with a dot\nEnter a different Number");
        MsgBox(why, MsgButtons::OkOnly, MsgIcon::None, QStringLiteral("Invalid Account Number"));
        RecordValid = 0;
        txtCustomer[0]->setFocus();
        return;
    }
    // The file keeps the number in its code page, where a character it lacks becomes "?": two
    // numbers could become one, and a folder named as typed could not be found from the file.
    if (!FitsCodePage(accountNo)) {
        // Names the first character that fails the code page test on its own.
        const auto unfit = std::find_if(accountNo.cbegin(), accountNo.cend(), [](QChar c) { return !FitsCodePage(QString(c)); });
        MsgBox(QStringLiteral("The Account Number cannot hold the character (%1)\nEnter a different Number").arg(*unfit),
               MsgButtons::OkOnly, MsgIcon::None, QStringLiteral("Invalid Account Number"));
        RecordValid = 0;
        txtCustomer[0]->setFocus();
        return;
    }
    // Settling a cut-short delete may move records, and CurrentRec with them, so this must come
    // before the count and the duplicate check.
    if (!SettleAndFindShownCustomer()) {
        RecordValid = 0;
        return;
    }
    RecordCount = CustomerCount();
    // For example, a file that shrank to 8 records while a new customer was typed at slot 11 makes
    // CurrentRec 9, the slot just past the end.
    if (CurrentRec > RecordCount + 1)
        CurrentRec = RecordCount + 1;
    if (IsDuplicateAccount(accountNo, CurrentRec)) {
        MsgBox(QStringLiteral("The Account Number has been duplicated\nEnter a different Number"), MsgButtons::OkOnly,
               MsgIcon::None, QStringLiteral("Duplicate Account Number"));
        RecordValid = 0;
        txtCustomer[0]->setFocus();
        return;
    }

    CustomerRecord& record = CustomerRec();
    record.AccountNo = accountNo;
    record.AccountName = txtCustomer[1]->text().trimmed();
    record.Address1 = txtCustomer[2]->text().trimmed();
    record.Address2 = txtCustomer[3]->text().trimmed();
    // CityCopy takes the city list's text in both address styles, unlike City below.
    record.CityCopy = cboCity->currentText().trimmed();
    record.Zip = txtCustomer[5]->text();
    record.Telephone = txtCustomer[6]->text().trimmed();
    record.FaxEmail = txtCustomer[7]->text().trimmed();
    record.FirstName = txtCustomer[8]->text().trimmed();
    record.MiddleInitial.clear();
    record.LastName = txtCustomer[10]->text().trimmed();
    record.Cell = txtCustomer[11]->text().trimmed();
    record.Title = cboTitle->currentText().trimmed();
    record.AccountType = lbLType->text();
    // USA style takes city, state and postal code from the lists and box 5. The other style takes
    // city and postal code from the free boxes and clears the state; Zip holds box 5 untrimmed
    // either way.
    if (USAStyle() == -1) {
        record.City = cboCity->currentText().trimmed();
        record.State = cboStates->currentText().trimmed();
        record.Zip2 = txtCustomer[5]->text().trimmed();
    } else {
        record.City = txtAdd3->text().trimmed();
        record.State.clear();
        record.Zip2 = txtAdd4->text().trimmed();
    }

    // The billing records go with the customer: those on file for it, defaults for a new one.
    PrepareBillingRecordsFor(CurrentRec);
    // RecordCount is refreshed whether or not the save worked, as the file may have grown or
    // stayed.
    const bool saved = SaveCustomerRecords(CurrentRec, record);
    RecordCount = CustomerCount();
    if (!saved) {
        // A file whose backup copy could not be put back is not made anew; the write did not fail.
        if (const QString notRestored = UnrestoredCustomerFileName(); !notRestored.isEmpty())
            MsgBox(QStringLiteral("The Customer could not be saved: %1 is missing and its Backup copy could not be put back\n")
                           .arg(notRestored)
                       + NotRestoredCause(QLatin1Char('/') + notRestored, QStringLiteral("try again")),
                   MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("File Not Restored"));
        else
            ShowWriteFailure(QStringLiteral("The Customer could not be saved."));
        RecordValid = 0;
        return;
    }
    // The saved number becomes the shown one, so a later save finds this record again by it.
    shownAccountNo_ = accountNo;
    DisplayName = BuildAccountName(business);
    AddCity(record.City);
    EnableNavButtons(true);
    EnableFindButtons(true);
    ResetBillingRecords();
    EnableRecordMenus(true);
}

// An individual needs only one of first or last name here, while SaveCustomer needs both. With
// just a first name, NewCustomer calls SaveCustomer, which refuses, and NewCustomer returns false.
bool frmCustomer::HasSomethingToSave() const
{
    if (lbLType->text() == BusinessType)
        return !txtCustomer[1]->text().trimmed().isEmpty();
    return !txtCustomer[8]->text().trimmed().isEmpty() || !txtCustomer[10]->text().trimmed().isEmpty();
}

bool frmCustomer::IsNewRecord() const
{
    return CurrentRec > CustomerCount();
}

// Boxes 5 and 6 (postal code and telephone) and box 9 are not looked at; box 4 does not exist.
bool frmCustomer::IsBlankRecord() const
{
    for (int i : {0, 1, 2, 3, 7, 8, 10, 11})
        if (!txtCustomer[size_t(i)]->text().trimmed().isEmpty())
            return false;
    return txtAdd3->text().trimmed().isEmpty() && txtAdd4->text().trimmed().isEmpty();
}

// When the record shown holds a name, it is saved first. A refused or failed save returns false
// with the record and its boxes left as they were.
bool frmCustomer::NewCustomer()
{
    if (HasSomethingToSave()) {
        SaveCustomer();
        if (!RecordValid)
            return false;
    }
    RecordCount = CustomerCount();
    CurrentRec = RecordCount + 1;
    shownAccountNo_.reset();
    CustomerRecord& record = CustomerRec();
    // Spare1 and Spare2 survive the reset to a default record; every other field starts empty.
    const qint16 spare1 = record.Spare1;
    const qint16 spare2 = record.Spare2;
    record = CustomerRecord{};
    record.Spare1 = spare1;
    record.Spare2 = spare2;

    ClearCustomerFields();
    SetAccountType(IndividualType);
    LoadAccountList();
    PrefillFromBusiness();
    // The telephone is emptied after the prefill, whereas ShowEmptyFile writes the business's
    // prefix there.
    txtCustomer[6]->clear();
    txtCustomer[0]->setFocus();
    return true;
}

void frmCustomer::PrefillFromBusiness()
{
    SetComboText(cboCity, Settings().BusinessCity);
    txtCustomer[5]->setText(Settings().BusinessZip);
    SetComboText(cboStates, Settings().BusinessState);
}

namespace {
// A customer file that is missing while what stands in its backup copy's place cannot be used is
// not simply empty: the user is told why, and the backup copy is left as it is.
void TellCustomerFileNotRestored()
{
    // Says nothing unless the file is missing and its backup could not be used.
    if (!MissingWithUnusableBackup(CustomerDataPath))
        return;
    MsgBox(QStringLiteral("Your Customer File is missing and its Backup copy could not be used\n")
               + NotRestoredCause(CustomerDataPath, QStringLiteral("open this screen again")),
           MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("File Not Restored"));
}
} // namespace

// tellUser is false when reached from cmdCustomer_Click or SettleAndFindShownCustomer, and true
// after the last customer is deleted.
void frmCustomer::ShowEmptyFile(bool tellUser)
{
    RecordCount = 0;
    CurrentRec = 1;
    shownAccountNo_.reset();
    // Nothing of a customer shown before may pass to the first new one.
    CustomerRec() = CustomerRecord{};
    ResetBillingRecords();
    EnableNavButtons(false);
    EnableFindButtons(false);
    ClearCustomerFields();
    SetComboText(cboTitle, QString());
    SetAccountType(IndividualType);
    PrefillFromBusiness();
    // The first seven characters of the business telephone, followed by a hyphen.
    txtCustomer[6]->setText(Settings().BusinessPhone.left(7) + QLatin1Char('-'));
    txtCustomer[0]->setFocus();
    if (tellUser) {
        TellCustomerFileNotRestored();
        MsgBox(QStringLiteral("Your Customer File is Empty\nCreate your First Customer Now"), MsgButtons::OkOnly,
               MsgIcon::None, QStringLiteral("Create Customers"));
    }
    // With nothing on file there is nothing to delete.
    mnuDelete->setEnabled(false);
}

void frmCustomer::EnableRecordMenus(bool enabled)
{
    mnuAdd->setEnabled(enabled);
    // Compacting two of the three files would pair the customers with the wrong billing records
    // once the third comes back.
    mnuDelete->setEnabled(enabled && UnrestoredCustomerFileName().isEmpty());
    mnuAux->setEnabled(enabled);
}

// On a duplicate, the number box is emptied and refocused and true is returned; false means the
// number is free.
bool frmCustomer::CheckDuplicateAccount(const QString& accountNo)
{
    if (!IsDuplicateAccount(accountNo, CurrentRec))
        return false;
    MsgBox(QStringLiteral("The Account Number has been duplicated\nEnter a different Number"), MsgButtons::OkOnly,
           MsgIcon::None, QStringLiteral("Duplicate Account Number"));
    txtCustomer[0]->clear();
    txtCustomer[0]->setFocus();
    return true;
}

void frmCustomer::txtAccountNo_LostFocus()
{
    // The untrimmed text is checked here, while SaveCustomer checks the trimmed number.
    if (!txtCustomer[0]->text().isEmpty())
        CheckDuplicateAccount(txtCustomer[0]->text());
}

void frmCustomer::txtName_LostFocus()
{
    // Warns only for business accounts whose name has fewer than two characters; for example, "A"
    // warns. Leaving the box is not blocked.
    if (lbLType->text() != BusinessType || txtCustomer[1]->text().size() >= 2)
        return;
    if (Settings().AlarmsOn)
        Beep();
    MsgBox(QStringLiteral("Account Name cannot be blank"), MsgButtons::OkOnly, MsgIcon::None,
           QStringLiteral("No Name Entered"));
}

namespace {
// What the user can do about a backup copy that could not be put back, as far as the cause is known.
QString NotRestoredCause(const QString& path, const QString& thenWhat)
{
    // The mid(1) calls drop the path's first character, the slash that callers put before a bare
    // file name.
    switch (WhyNotRestored(path)) {
    case RestoreFault::BackupUnreadable:
        return QStringLiteral("The Backup copy, %1, cannot be read: check that the program may read it, then ")
                   .arg(BackupPathOf(path).mid(1))
               + thenWhat;
    case RestoreFault::PlaceTaken:
        return QStringLiteral("Something that is not a file stands in its place: move %1 away, then ").arg(path.mid(1))
               + thenWhat;
    case RestoreFault::BackupNotAFile:
        return QStringLiteral("The Backup copy, %1, is not a file: move it away, then ").arg(BackupPathOf(path).mid(1))
               + thenWhat;
    case RestoreFault::HeldByChange:
        return QStringLiteral("A change of the customer files that was cut short is not settled yet. ")
               + WriteFailureAdvice(QStringLiteral("start the program again"));
    // NotWritten leaves the switch and gets the general advice below; every other case returns its
    // own text.
    case RestoreFault::NotWritten:
        break;
    }
    return QStringLiteral("It could not be written. ") + WriteFailureAdvice(thenWhat);
}

// A billing file is rebuilt for the customers on file; without a customer file the user is
// told which file cannot be rebuilt. A backup copy that could not be put back is the file's only
// good copy: it is kept, and the user is told.
bool CanRebuildBillingFile(const QString& fileName, const QString& path)
{
    // A file whose backup could not be put back is checked first, so no rebuild writes over its
    // only good copy.
    if (FileStateOf(path) == FileState::NotRestored) {
        MsgBox(QStringLiteral("The %1 File is missing and its Backup copy could not be put back\n%2\n"
                              "The Backup copy is kept")
                   .arg(fileName, NotRestoredCause(path, QStringLiteral("open this screen again"))),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("File Not Restored"));
        return false;
    }
    if (FileExists(CustomerDataPath))
        return true;
    MsgBox(QStringLiteral("Your Customer Information File is missing\nThe %1 File can not be rebuilt\n"
                          "This is normal when creating your 1st Customer")
               .arg(fileName),
           MsgButtons::OkOnly, MsgIcon::None, QStringLiteral("No Customer File Found"));
    return false;
}
} // namespace

// count is not used; the file is rebuilt for the number of customers now on file.
void frmCustomer::BuildContractInfo(int count)
{
    Q_UNUSED(count);
    if (!CanRebuildBillingFile(QStringLiteral("Contract"), ContractInfoPath))
        return;
    if (!RebuildContractFile(CustomerCount()))
        ShowWriteFailure(QStringLiteral("The Contract File could not be rebuilt."));
}

void frmCustomer::BuildCycleInfo(int count)
{
    Q_UNUSED(count);
    if (!CanRebuildBillingFile(QStringLiteral("Cycle"), CycleInfoPath))
        return;
    MsgBox(QStringLiteral("Your Billing Information File will be Built with Default Values"), MsgButtons::OkOnly,
           MsgIcon::None, QStringLiteral("Building Billing Info"));
    if (!RebuildCycleFile(CustomerCount()))
        ShowWriteFailure(QStringLiteral("The Billing Information File could not be rebuilt."));
}

void frmCustomer::cmdNew_Click()
{
    mnuAdd_Click();
}

void frmCustomer::mnuAdd_Click()
{
    // A cut-short delete is settled before the new record is opened. A refused save of the record
    // shown stops here with the menus unchanged.
    if (!CustomerFilesSettled() || !NewCustomer())
        return;
    // The data boxes belong to customers on file.
    fraAux->hide();
    fraBig->hide();
    // cmdCustomer is the way back to record 1 without saving; Add and Delete stay off until
    // SaveCustomer re-enables them.
    cmdCustomer->show();
    ResetBillingRecords();
    mnuAux->setEnabled(false);
    mnuDelete->setEnabled(false);
    mnuAdd->setEnabled(false);
}

// Abandons the record being added and shows the first customer, or the empty-file screen when none
// is on file.
void frmCustomer::cmdCustomer_Click()
{
    RecordCount = CustomerCount();
    CurrentRec = 1;
    cmdCustomer->hide();
    if (RecordCount > 0) {
        LoadCustomer();
        EnableRecordMenus(true);
    } else {
        ShowEmptyFile(false);
        mnuAdd->setEnabled(true);
    }
}

bool frmCustomer::CustomerFilesSettled()
{
    if (RecoverCustomerDelete())
        return true;
    // The marker's path, minus its first character, is named as the file.
    ShowCustomerFileFault({CustomerFileFault::Unsettled, CustomerDeleteMarkerPath.mid(1)});
    return false;
}

// The customer is found either at its old place, at its number's new place (which updates
// CurrentRec and RecordCount), or not at all. A record not on file yet has nothing to find.
bool frmCustomer::SettleAndFindShownCustomer()
{
    if (!CustomerFilesSettled())
        return false;
    if (!shownAccountNo_)
        return true;
    if (CurrentRec <= CustomerCount() && ReadCustomer(CurrentRec).AccountNo.trimmed() == *shownAccountNo_)
        return true;
    // The snapshot is taken once, and the scan reads every number from it. For example, a customer
    // shown at record 5 whose record 3 was removed is found at 4, and CurrentRec becomes 4.
    const CustomerFileSnapshot customers;
    auto numberAt = [&customers](int n) { return customers.Field(n, &CustomerRecord::AccountNo).trimmed(); };
    // Records moved since the customer was loaded: it is wherever its number is now.
    if (!shownAccountNo_->isEmpty()) {
        for (int n = 1; n <= customers.Count(); ++n) {
            if (numberAt(n) == *shownAccountNo_) {
                CurrentRec = n;
                RecordCount = customers.Count();
                LoadAccountList();
                return true;
            }
        }
    }
    MsgBox(QStringLiteral("This Customer (%1) was deleted when a Customer delete that had been cut short was finished\n"
                          "The changes shown cannot be saved")
               .arg(*shownAccountNo_),
           MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Customer Deleted"));
    // The found list shows record numbers that the finished delete has moved.
    fraCustomersFound->hide();
    RecordCount = customers.Count();
    CurrentRec = 1;
    LoadAccountList();
    if (RecordCount > 0)
        LoadCustomer();
    else
        ShowEmptyFile(false);
    return false;
}

void frmCustomer::ShowCustomerFileFault(const CustomerFileOutcome& outcome)
{
    switch (outcome.Fault) {
    case CustomerFileFault::None:
        return;
    case CustomerFileFault::Missing:
    case CustomerFileFault::NotRestored: {
        // Missing means there is no backup copy; NotRestored means one exists but could not be put
        // back.
        const bool noBackup = outcome.Fault == CustomerFileFault::Missing;
        MsgBox(QStringLiteral("The Customer cannot be deleted while %1 is missing\n%2")
                   .arg(outcome.File, noBackup ? QStringLiteral("There is no Backup copy of it to put back")
                                               : QStringLiteral("Its Backup copy could not be put back\n")
                                                     + NotRestoredCause(QLatin1Char('/') + outcome.File,
                                                                        QStringLiteral("try again"))),
               MsgButtons::OkOnly, MsgIcon::Exclamation,
               noBackup ? QStringLiteral("File Missing") : QStringLiteral("File Not Restored"));
        return;
    }
    case CustomerFileFault::NotWritten:
        ShowWriteFailure(QStringLiteral("The Customer could not be deleted: %1 could not be written.").arg(outcome.File),
                         QStringLiteral("Delete Failed"));
        return;
    case CustomerFileFault::ChangedMeanwhile:
        MsgBox(QStringLiteral("The Customer was not deleted: another program changed %1 meanwhile\n"
                              "Every Customer File is as it was. Try again").arg(outcome.File),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Failed"));
        return;
    case CustomerFileFault::Unsettled:
        MsgBox(QStringLiteral("A Customer delete that was cut short is not settled: the Customer Files are held, and no "
                              "Customer is saved or deleted until it is.\n"
                              "Start the program again: it finishes or undoes the delete, or offers to set it aside."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Customer Files"));
        return;
    }
}

void frmCustomer::mnuDelete_Click()
{
    if (!SettleAndFindShownCustomer())
        return;
    // The files as they are now, the backup copies tried, not as the screen found them.
    if (const CustomerFileOutcome missing = CheckCustomerFilesThere(); !missing) {
        ShowCustomerFileFault(missing);
        return;
    }
    if (MsgBox(QStringLiteral("Delete this Customer"), MsgButtons::YesNo) != MsgAnswer::Yes) {
        txtCustomer[0]->setFocus();
        return;
    }
    // A record not on file yet is left alone even after a Yes, as there is nothing to delete.
    if (IsNewRecord())
        return;
    const CustomerFileOutcome deleted = DeleteCustomer(CurrentRec);
    if (!deleted) {
        ShowCustomerFileFault(deleted);
        return;
    }
    // The delete counts as done; the message only names backup copies that still hold the
    // customer.
    if (!deleted.NotRemoved.isEmpty())
        MsgBox(QStringLiteral("The Customer was deleted, but these backup copies still hold it and could not be removed:\n%1")
                   .arg(FewLines(deleted.NotRemoved)),
               MsgButtons::OkOnly, MsgIcon::Exclamation, QStringLiteral("Delete Customer"));
    // The lists show record numbers, which the delete has moved.
    fraCustomersFound->hide();
    RecordCount = CustomerCount();
    CurrentRec = 1;
    // Deleting the last customer leads to the empty-file screen, which tells the user the file is
    // empty.
    if (RecordCount == 0) {
        LoadAccountList();
        ShowEmptyFile(true);
        return;
    }
    LoadAccountList();
    LoadCustomer();
    txtCustomer[0]->setFocus();
}
