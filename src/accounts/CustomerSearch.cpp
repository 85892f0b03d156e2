/*
 * Searches the customer file for the customers screens. One snapshot of the file is taken, and
 * each record in turn has its chosen field checked for the trimmed, upper-cased search text. Each
 * hit is cut down to a display name, telephone, street, city and its 1-based record number, in
 * file order.
 */
#include "accounts/CustomerSearch.h"

#include "accounts/CustomerRecords.h"

// A record whose trimmed type is exactly "Business" shows its account name. Any other type gets
// title, first and last name, so a blank title leaves a leading blank: "", "Ann", "Lee" gives "
// Ann Lee".
QString FoundCustomerName(const CustomerRecord& record)
{
    if (record.AccountType.trimmed() == BusinessType)
        return record.AccountName.trimmed();
    return record.Title.trimmed() + QLatin1Char(' ') + record.FirstName.trimmed() + QLatin1Char(' ')
         + record.LastName.trimmed();
}

namespace {

// Maps a search option to the record field it looks in; a postal-code search looks in Zip2, the
// trimmed code. ListAllCustomers and any other number give nullptr.
QString CustomerRecord::*SearchMember(int option)
{
    switch (option) {
    case SearchByBusinessName:
        return &CustomerRecord::AccountName;
    case SearchByAddress1:
        return &CustomerRecord::Address1;
    case SearchByAddress2:
        return &CustomerRecord::Address2;
    case SearchByCity:
        return &CustomerRecord::City;
    case SearchByState:
        return &CustomerRecord::State;
    case SearchByZip:
        return &CustomerRecord::Zip2;
    case SearchByTelephone:
        return &CustomerRecord::Telephone;
    case SearchByLastName:
        return &CustomerRecord::LastName;
    case SearchByAccountNumber:
        return &CustomerRecord::AccountNo;
    default:
        return nullptr;
    }
}

} // namespace

QList<FoundCustomer> SearchCustomerRecords(int option, const QString& searchText)
{
    QList<FoundCustomer> found;
    const QString wanted = searchText.trimmed().toUpper();
    const CustomerFileSnapshot customers;
    const CustomerFileSnapshot::Member searched = SearchMember(option);
    for (int n = 1; n <= customers.Count(); ++n) {
        // With ListAllCustomers every record is a hit without its field being read.
        if (option != ListAllCustomers
            && !(searched ? customers.Field(n, searched) : QString()).trimmed().toUpper().contains(wanted))
            continue;
        // Only the eight fields that the name and the result columns need are decoded from the
        // snapshot.
        const CustomerRecord record =
            customers.Fields(n, {&CustomerRecord::AccountType, &CustomerRecord::AccountName, &CustomerRecord::Title,
                                 &CustomerRecord::FirstName, &CustomerRecord::LastName, &CustomerRecord::Telephone,
                                 &CustomerRecord::Address1, &CustomerRecord::City});
        found.append({FoundCustomerName(record), record.Telephone.trimmed(), record.Address1.trimmed(),
                      record.City.trimmed(), n});
    }
    return found;
}
