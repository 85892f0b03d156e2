#include "telephony/PhoneSettings.h"

#include "core/DialService.h"
#include "core/FileAccess.h"
#include "core/Settings.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialPort.h"
#include "telephony/Modem.h"

#include <QFileInfo>

void ResetPhoneSettings()
{
    PhoneSettings() = PhoneSettingsValues{};
    ModemState() = ModemStateValues{};
    DialRequest() = DialRequestValues{};
    MSComm1().SetPortOpen(false);
    MSComm1().SetCommPort(0);
    SetModemAnswerWindow(DefaultAnswerWindowMs);
}

void LoadPhoneSettings()
{
    CheckModem();
    PhoneSettingsValues& phone = PhoneSettings();
    // Something that is not a file in Phone.txt's place cannot be read either.
    phone.PhoneFileUnreadable = QFileInfo::exists(AppPath(PhonePath)) && !IsPlainFile(PhonePath);
    if (phone.PhoneFileUnreadable || !FileExists(PhonePath)) {
        phone.PhoneOn = false;
    } else {
        TextInput input = OpenForInput(PhonePath);
        phone.PhoneFileUnreadable = !input.IsOpen();
        // An item that cannot be read leaves the phone off and the probed port.
        phone.PhoneOn = input.ReadLineItems().value(0).Boolean().value_or(false);
        const std::optional<qint64> port =
            input.AtEnd() ? std::nullopt : input.ReadLineItems().value(0).Integer();
        if (port && *port >= 0 && *port <= 16)
            phone.ModemPort = int(*port);
    }
    ModemState().PhoneTicked = phone.PhoneOn;
    ReadCallIDSetting();
}

void ReadCallIDSetting()
{
    PhoneSettingsValues& phone = PhoneSettings();
    phone.CallIdFileUnreadable = QFileInfo::exists(AppPath(CallIdPath)) && !IsPlainFile(CallIdPath);
    if (!phone.CallIdFileUnreadable && FileExists(CallIdPath)) {
        TextInput input = OpenForInput(CallIdPath);
        phone.CallIdFileUnreadable = !input.IsOpen();
        if (const std::optional<bool> on = input.ReadLineItems().value(0).Boolean())
            phone.CallerIdOn = *on;
    }
    ModemState().CallerIdTicked = phone.CallerIdOn;
}

namespace {

// The file replaced whole; its backup copy goes once the new file is in place, so a failed
// write leaves both.
bool WriteSettingsFile(const QString& path, std::initializer_list<WriteItem> lines)
{
    TextOutput output = OpenForOutput(path);
    for (const WriteItem& line : lines)
        output.WriteItems({line});
    if (!output.Close())
        return false;
    DeleteFile(BackupPathOf(path));
    return true;
}

// A file that was there but could not be read is left as it is, and counts as not saved.
bool SavePhoneFile(const QString& path, bool unreadable, std::initializer_list<WriteItem> lines,
                   QList<FileNotSaved>* notSaved)
{
    NoteWriteFailure(0);
    if (!unreadable && WriteSettingsFile(path, lines))
        return true;
    if (notSaved)
        notSaved->append({path.mid(1), unreadable ? UnreadableFileAdvice() : WriteFailureAdvice()});
    return false;
}

} // namespace

bool SavePhoneSettings(QList<FileNotSaved>* notSaved)
{
    const PhoneSettingsValues& phone = PhoneSettings();
    const bool phoneSaved = SavePhoneFile(PhonePath, phone.PhoneFileUnreadable, {phone.PhoneOn, phone.ModemPort}, notSaved);
    return SaveCallIDSetting(notSaved) && phoneSaved;
}

bool SaveCallIDSetting(QList<FileNotSaved>* notSaved)
{
    return SavePhoneFile(CallIdPath, PhoneSettings().CallIdFileUnreadable, {PhoneSettings().CallerIdOn}, notSaved);
}
