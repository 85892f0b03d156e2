/*
 * Reads, writes, deletes and searches the fixed-length contact records of the vendor data file,
 * which are numbered from 1. It also sorts text that may hold numbers and reads the list of
 * states. A delete copies every record except one into a scratch file, then renames that file over
 * the data file, so the records after the deleted one each move down by one number. A search reads
 * each record in turn and matches a trimmed, upper-cased substring of the chosen field.
 */
#include "accounts/ContactFiles.h"

#include "core/FileAccess.h"
#include "platform/NativePath.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cmath>

#include <filesystem>

int ContactFileCount()
{
    return GetFileRecordCount(VendorDataPath, ContactRecord::Length);
}

ContactRecord ReadContact(qint64 number)
{
    return ContactRecord::FromBytes(ReadRecordAt(VendorDataPath, ContactRecord::Length, number));
}

bool WriteContact(qint64 number, const ContactRecord& record)
{
    RecordFile file = OpenForRandom(VendorDataPath, ContactRecord::Length);
    return file.Write(number, record.ToBytes());
}

bool RenameDataFile(const QString& oldName, const QString& newName)
{
    return RenameOver(oldName, newName);
}

// Example: with 5 records, deleting number 3 copies records 1, 2, 4 and 5 into positions 1 to 4 of
// the scratch file.
bool DeleteContactRecord(qint64 number)
{
    const QString scratch = QStringLiteral("/Contact.TMP");
    // A scratch file left by a broken run must not lend its records to the new file.
    QFile leftover(AppPath(scratch));
    // errno is cleared so that the value passed on comes from this resize and not from an earlier
    // call.
    errno = 0;
    if (leftover.exists() && !leftover.resize(0)) {
        NoteWriteFailure(errno);
        return false;
    }
    const int count = ContactFileCount();
    bool written = true;
    {
        RecordFile copy = OpenForRandom(scratch, ContactRecord::Length);
        written = copy.IsOpen();
        qint64 out = 1;
        // The loop stops at the first read or write that fails, and the scratch file is then
        // removed.
        for (qint64 n = 1; n <= count && written; ++n) {
            if (n == number)
                continue;
            // A record that cannot be read must not go into the copy as a blank one.
            const QByteArray record = ReadRecordAt(VendorDataPath, ContactRecord::Length, n, &written);
            written = written && copy.Write(out++, record);
        }
    }
    // The old file is replaced by the rename, never deleted first; its backup copy stays.
    if (!written || !RenameDataFile(scratch, VendorDataPath)) {
        DeleteFile(scratch);
        return false;
    }
    return true;
}

// An option not listed here yields an empty field, which matches only an empty search text.
QString ContactSearchField(const ContactRecord& record, int option)
{
    switch (option) {
    case ContactByName:
        return record.VendorName;
    case ContactByStreet:
        return record.Address1;
    case ContactByAptOrBox:
        return record.Address2;
    case ContactByCity:
        return record.City;
    case ContactByState:
        return record.State;
    case ContactByZip:
        return record.Zip;
    case ContactByTelephone:
        return record.Telephone;
    case ContactByCategory:
        return record.Category;
    default:
        return QString();
    }
}

// AllContacts returns every record number. For any other option, an empty search text matches
// every record, because every string contains the empty string. Hits come back in ascending record
// order.
QList<int> SearchContactRecords(int option, const QString& searchText)
{
    QList<int> hits;
    const QString wanted = searchText.trimmed().toUpper();
    const int count = ContactFileCount();
    for (int n = 1; n <= count; ++n)
        if (option == AllContacts || ContactSearchField(ReadContact(n), option).trimmed().toUpper().contains(wanted))
            hits.append(n);
    return hits;
}

// Numbers sort by value and come before any text; text sorts case-insensitively. For example, "9"
// comes before "10", and "10" comes before "apple".
bool GenericAscending(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    // The C locale fixes '.' as the decimal point whatever the user's region is, and trimming lets
    // " 12 " count as a number.
    const double aValue = QLocale::c().toDouble(a.trimmed(), &aNumber);
    const double bValue = QLocale::c().toDouble(b.trimmed(), &bNumber);
    // Names such as "Nan" or "Inf" are names, not numbers.
    aNumber = aNumber && std::isfinite(aValue);
    bNumber = bNumber && std::isfinite(bValue);
    if (aNumber && bNumber)
        return aValue < bValue;
    if (aNumber != bNumber)
        return aNumber;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// A missing file gives an empty list, and at most 50 items are read.
QStringList ReadStatesList()
{
    QStringList states;
    if (!FileExists(QStringLiteral("/StatesList.txt")))
        return states;
    TextInput input = OpenForInput(QStringLiteral("/StatesList.txt"));
    while (states.size() < 50 && !input.AtEnd())
        states.append(input.ReadItem().Text());
    return states;
}
