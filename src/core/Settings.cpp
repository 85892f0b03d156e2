/*
 * Loads and saves the program's settings files into two process-wide stores: Settings() holds the
 * kept values, and Live() holds what the screens show and print with. Each Load function reads
 * text items through TextInput. A missing file, a short line or an out-of-range value falls back
 * to a default. Each Save function writes one file through TextOutput and returns whether closing
 * it succeeded. SaveAllSettings runs the saves in a fixed order and reloads after several of them,
 * so the stores hold the checked values. It gathers one failure entry per file that was not
 * written.
 */
#include "core/Settings.h"

#include "core/DataUpkeep.h"
#include "core/FileAccess.h"
#include "core/Navigation.h"
#include "core/SharedState.h"
#include "core/Utilities.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

namespace {

// An index past the end gives a shared Null item, so a short line reads as absent fields; being
// static, the returned reference stays valid.
const ReadValue& ItemAt(const QList<ReadValue>& items, int index)
{
    static const ReadValue missing(ReadValue::Kind::Null, QString());
    return index < items.size() ? items.at(index) : missing;
}

qint64 IntegerOr(const ReadValue& item, qint64 fallback)
{
    return item.Integer().value_or(fallback);
}

bool BooleanOr(const ReadValue& item, bool fallback)
{
    return item.Boolean().value_or(fallback);
}

// The fallback is used when the item is not an integer or lies outside 0 to 0xFFFFFF, so -1 and
// 0x1000000 both give the fallback.
quint32 ColourOr(const ReadValue& item, quint32 fallback)
{
    const qint64 value = IntegerOr(item, fallback);
    return value >= 0 && value <= 0xFFFFFF ? quint32(value) : fallback;
}

// The first item of each of the next lines of a file.
QList<ReadValue> FirstItems(TextInput& input, int lines)
{
    QList<ReadValue> items;
    // Stops early at end of file, so the list can be shorter than asked for; callers read it
    // through ItemAt.
    for (int i = 0; i < lines && !input.AtEnd(); ++i)
        items.append(input.ReadLineItems().constFirst());
    return items;
}

double LogoSideOr1440(const ReadValue& item)
{
    // A side must be above 0 and at most 2880; zero, a negative value, 3000 or a non-number all
    // give 1440.
    const double side = item.Number().value_or(1440);
    return side > 0 && side <= 2880 ? side : 1440;
}

} // namespace

SettingsValues& Settings()
{
    static SettingsValues values;
    return values;
}

LiveSettings& Live()
{
    static LiveSettings live;
    return live;
}

void ResetSettings()
{
    Settings() = SettingsValues{};
    Live() = LiveSettings{};
}

QString AddressStyleFor(bool businessFileExists, const QString& companyName, const QString& zip)
{
    if (!businessFileExists)
        return InternationalStyleAddress;
    // With a company name, a zip code picks US style and an empty zip picks international style.
    if (!companyName.isEmpty())
        return zip.isEmpty() ? InternationalStyleAddress : UsaStyleAddress;
    // Without a name, an empty or numeric zip gives US style, and any other zip gives
    // international style.
    return zip.isEmpty() || ReadsAsNumber(zip) ? UsaStyleAddress : InternationalStyleAddress;
}

void LoadBusinessData()
{
    const bool exists = FileExists(BusinessDataPath);
    if (exists) {
        TextInput input = OpenForInput(BusinessDataPath);
        const QList<ReadValue> items = input.ReadLineItems();
        SettingsValues& s = Settings();
        // The field order matches the items of the file's line, and SaveBusinessData writes the
        // fields in the same order.
        QString* fields[] = {&s.BusinessName, &s.BusinessStreet, &s.BusinessAddress2,
                             &s.BusinessCity, &s.BusinessState, &s.BusinessZip,
                             &s.BusinessPhone, &s.BusinessFax, &s.BusinessExtra};
        for (int i = 0; i < 9; ++i)
            *fields[i] = ItemAt(items, i).Text();
    }
    // The style is set even when there is no file, and it is then always international.
    Live().AddressStyle = AddressStyleFor(exists, Settings().BusinessName, Settings().BusinessZip);
}

void LoadPrompts()
{
    SettingsValues& s = Settings();
    // Both start on, so a missing file or a missing item leaves them on.
    s.PromptsOn = true;
    s.AlarmsOn = true;
    if (FileExists(PromptsPath)) {
        TextInput input = OpenForInput(PromptsPath);
        const QList<ReadValue> items = input.ReadLineItems();
        s.PromptsOn = BooleanOr(ItemAt(items, 0), true);
        s.AlarmsOn = BooleanOr(ItemAt(items, 1), true);
    }
}

void LoadConstructionSettings()
{
    SettingsValues& s = Settings();
    qint64 startHour = 8;
    qint64 workWeek = 5;
    bool daysOn = true;
    if (FileExists(ConstructionSettingsPath())) {
        TextInput input = OpenForInput(ConstructionSettingsPath());
        const QList<ReadValue> lines = FirstItems(input, 5);
        startHour = IntegerOr(ItemAt(lines, 0), 8);
        workWeek = IntegerOr(ItemAt(lines, 1), 5);
        daysOn = BooleanOr(ItemAt(lines, 4), true);
    }
    // Any start hour other than 7 becomes 8, and any work week other than 5, 61, 62 or 7 becomes
    // 5; for example, 6 becomes 5.
    s.StartHour = startHour == 7 ? 7 : 8;
    s.WorkWeek = (workWeek == 5 || workWeek == 61 || workWeek == 62 || workWeek == 7) ? quint8(workWeek) : 5;
    s.DaysOn = daysOn;
}

void LoadPrintColors()
{
    quint32 border = 0;
    quint32 text = 0;
    QString font = QStringLiteral("Arial");
    bool colour = true;
    qint64 copies = 3;
    if (FileExists(PrintColorsPath)) {
        TextInput input = OpenForInput(PrintColorsPath);
        const QList<ReadValue> lines = FirstItems(input, 5);
        border = ColourOr(ItemAt(lines, 0), 0);
        text = ColourOr(ItemAt(lines, 1), 0);
        // The font is taken only when the third line holds non-blank text; otherwise Arial stays.
        if (lines.size() > 2 && !lines.at(2).Text().trimmed().isEmpty())
            font = lines.at(2).Text();
        colour = BooleanOr(ItemAt(lines, 3), true);
        copies = IntegerOr(ItemAt(lines, 4), 3);
    }
    SettingsValues& s = Settings();
    s.BorderColor = border;
    s.ColorPrinting = colour;
    // Copies outside 1 to 255 become 3, which keeps the value inside quint8.
    s.PrintCopies = copies >= 1 && copies <= 255 ? quint8(copies) : 3;

    LiveSettings& live = Live();
    live.BorderColor = border;
    live.TextColor = text;
    live.FontName = font;
    live.ColorPrinting = colour;
    // Live gets the clamped copy count, not the raw one.
    live.Copies = s.PrintCopies;
}

void LoadCharacteristics()
{
    SettingsValues& s = Settings();
    // The count resets before the file check; without a file, the name and number lists keep their
    // earlier contents.
    s.TplCount = 0;
    s.AttributesLoaded = false;
    if (!FileExists(CharacteristicsPath))
        return;

    // Each list starts with one placeholder, so the entry from the file's k-th entry line sits at
    // index k, and TplCount counts only file entries.
    s.TplName = {QString()};
    s.TplPersonnelType = {0};
    s.TplPhase = {0};
    s.TplDependency = {0};
    s.TplInterval = {0};
    s.AttributesLoaded = true;

    TextInput input = OpenForInput(CharacteristicsPath);
    while (!input.AtEnd()) {
        const QList<ReadValue> items = input.ReadLineItems();
        // A blank line carries no entry.
        if (items.size() == 1 && items.first().Text().isEmpty())
            continue;
        s.TplName.append(ItemAt(items, 0).Text());
        s.TplPersonnelType.append(qint16(IntegerOr(ItemAt(items, 1), 0)));
        s.TplPhase.append(qint16(IntegerOr(ItemAt(items, 2), 0)));
        s.TplDependency.append(qint16(IntegerOr(ItemAt(items, 3), 0)));
        s.TplInterval.append(qint16(IntegerOr(ItemAt(items, 4), 0)));
        ++s.TplCount;
    }
}

void LoadLogoSettings()
{
    LiveSettings& live = Live();
    if (FileExists(LogoSettingsPath)) {
        TextInput input = OpenForInput(LogoSettingsPath);
        const QList<ReadValue> items = input.ReadLineItems();
        live.LogoWidth = LogoSideOr1440(ItemAt(items, 0));
        live.LogoHeight = LogoSideOr1440(ItemAt(items, 1));
    } else {
        live.LogoWidth = 1440;
        live.LogoHeight = 1440;
        SaveLogoSettings();
    }
}

void LoadLogo()
{
    LiveSettings& live = Live();
    // Cleared first, so a logo that fails to load leaves no earlier picture behind.
    live.LogoPath.clear();
    live.Logo = QImage();
    live.AdjustedLogo = QImage();
    if (!FileExists(CompanyLogoPath))
        return;
    TextInput input = OpenForInput(CompanyLogoPath);
    const QString path = input.ReadLineItems().constFirst().Text();
    live.LogoPath = path;
    // A picture that is gone or cannot be decoded means no logo, without a word.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImage picture(path);
    if (picture.isNull())
        return;
    live.Logo = picture;
    live.AdjustedLogo = picture;
}

void LoadSettingsFiles()
{
    LoadBusinessData();
    LoadPrompts();
    LoadConstructionSettings();
    LoadCharacteristics();
    LoadPrintColors();
    LoadLogoSettings();
    // LoadLogo runs only when the logo file exists; otherwise the Live logo fields keep their
    // previous contents.
    if (FileExists(CompanyLogoPath))
        LoadLogo();
}

bool SaveBusinessData(const std::array<QString, 9>& businessBoxes)
{
    SettingsValues& s = Settings();
    QString* fields[] = {&s.BusinessName, &s.BusinessStreet, &s.BusinessAddress2,
                         &s.BusinessCity, &s.BusinessState, &s.BusinessZip,
                         &s.BusinessPhone, &s.BusinessFax, &s.BusinessExtra};
    QList<WriteItem> items;
    for (int i = 0; i < 9; ++i) {
        *fields[i] = businessBoxes[size_t(i)];
        items.append(*fields[i]);
    }
    TextOutput output = OpenForOutput(BusinessDataPath);
    output.WriteItems(items);
    return output.Close();
}

bool SavePrompts()
{
    TextOutput output = OpenForOutput(PromptsPath);
    output.WriteItems({Settings().PromptsOn, Settings().AlarmsOn});
    return output.Close();
}

bool SaveConstructionSettings()
{
    // When the settings file already exists, the legacy settings file is deleted with a backup
    // before writing.
    if (FileExists(ConstructionSettingsPath()))
        DeleteWithBackup(LegacySettingsPath);
    const SettingsValues& s = Settings();
    TextOutput output = OpenForOutput(ConstructionSettingsPath());
    // Five lines are written in the order LoadConstructionSettings reads them.
    output.WriteItems({int(s.StartHour)});
    output.WriteItems({int(s.WorkWeek)});
    output.WriteItems({QString()});
    output.WriteItems({QString()});
    output.WriteItems({s.DaysOn});
    const bool written = output.Close();
    // Reloading applies the start-hour and work-week rules to the values just written.
    LoadConstructionSettings();
    return written;
}

bool SavePrintColors()
{
    SettingsValues& s = Settings();
    const LiveSettings& live = Live();
    // What the Printing tab shows is what is kept.
    s.BorderColor = live.BorderColor;
    s.ColorPrinting = live.ColorPrinting;
    s.PrintCopies = live.Copies >= 1 && live.Copies <= 255 ? quint8(live.Copies) : 3;

    TextOutput output = OpenForOutput(PrintColorsPath);
    output.WriteItems({qint64(s.BorderColor)});
    output.WriteItems({qint64(live.TextColor)});
    output.WriteItems({live.FontName});
    output.WriteItems({s.ColorPrinting});
    output.WriteItems({int(s.PrintCopies)});
    if (!output.Close())
        return false;
    // The backup is removed only after a successful close.
    DeleteFile(BackupPathOf(PrintColorsPath));
    return true;
}

bool SaveCharacteristics(const QStringList& milestoneNames)
{
    // An empty list writes nothing and counts as success.
    if (milestoneNames.isEmpty())
        return true;
    const SettingsValues& s = Settings();
    // Index i + 1 skips the placeholder entry; a value missing from a list is written as 0.
    auto at = [](const QList<qint16>& list, qsizetype i) { return i < list.size() ? int(list.at(i)) : 0; };
    TextOutput output = OpenForOutput(CharacteristicsPath);
    for (qsizetype i = 0; i < milestoneNames.size(); ++i)
        output.WriteItems({milestoneNames.at(i), at(s.TplPersonnelType, i + 1), at(s.TplPhase, i + 1),
                           at(s.TplDependency, i + 1), at(s.TplInterval, i + 1)});
    return output.Close();
}

bool SaveAssignments(const QStringList& teamNames)
{
    // Refuses while the team list could not be read, so the unread list is never overwritten.
    if (Shared().TeamListUnreadable)
        return false;
    TextOutput output = OpenForOutput(AssignmentsPath);
    for (const QString& name : teamNames)
        output.WriteItems({name});
    return output.Close();
}

bool SaveLogoSettings()
{
    const LiveSettings& live = Live();
    if (live.AdjustedLogo.isNull())
        return true;
    TextOutput output = OpenForOutput(LogoSettingsPath);
    // The sizes are narrowed to single precision before they are written.
    output.WriteItems({double(float(live.LogoWidth)), double(float(live.LogoHeight))});
    return output.Close();
}

bool SaveLogo(const QString& chosenFileName)
{
    if (chosenFileName.isEmpty())
        return true;
    TextOutput output = OpenForOutput(CompanyLogoPath);
    output.WriteItems({chosenFileName});
    if (!output.Close())
        return false;
    DeleteFile(BackupPathOf(CompanyLogoPath));
    // The result is that of SaveLogoSettings once the logo path is saved.
    return SaveLogoSettings();
}

bool SaveAllSettings(const SettingsScreenValues& screen, QList<FileNotSaved>* notSaved)
{
    QList<FileNotSaved> failed;
    // Each file gets the cause of its own write in this save, never one an earlier write left.
    auto save = [&failed](const QString& path, const std::function<bool()>& write) {
        // Clearing the noted cause before each write makes WriteFailureAdvice describe only this
        // file's failure; mid(1) drops the path's first character from the name reported.
        NoteWriteFailure(0);
        if (!write())
            failed.append({path.mid(1), WriteFailureAdvice()});
    };
    save(BusinessDataPath, [&screen] { return SaveBusinessData(screen.BusinessBoxes); });
    // Reloading sets the address style from the values just saved.
    LoadBusinessData();

    // The list is never written over while it cannot be read; the folder may well be writable.
    if (Shared().TeamListUnreadable)
        failed.append({AssignmentsPath.mid(1), UnreadableFileAdvice()});
    else
        save(AssignmentsPath, [&screen] { return SaveAssignments(screen.Assignments); });
    // The team list is reread and its change announced whether or not the write succeeded.
    ReadAssignments();
    TeamListChanged();

    // SavePhone is optional and appends its own failures to the same list.
    if (screen.SavePhone)
        screen.SavePhone(failed);

    save(ConstructionSettingsPath(), &SaveConstructionSettings);
    save(PromptsPath, &SavePrompts);
    save(PrintColorsPath, &SavePrintColors);
    // The construction settings are reloaded once more after the prompt and print saves.
    LoadConstructionSettings();

    if (!screen.Milestones.isEmpty()) {
        save(CharacteristicsPath, [&screen] { return SaveCharacteristics(screen.Milestones); });
        LoadCharacteristics();
    } else if (Settings().AlarmsOn) {
        // With no milestones to save, the program beeps when alarms are on.
        Beep();
    }
    // notSaved is optional; the return value alone tells whether every file was saved.
    if (notSaved)
        *notSaved = failed;
    return failed.isEmpty();
}
