/*
 * Small helpers shared by the screens: a number test that uses one fixed pattern whatever the
 * regional settings, and the key filter built on it, which beeps when alarms are on and names the
 * refused character; a name joiner; a write-failure message built from what failed and the noted
 * cause's advice; a cutter for long lists in boxes; and a web-page opener.
 */
#include "core/Utilities.h"

#include "core/FileAccess.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/TextBox.h"

#include <QRegularExpression>

bool ReadsAsNumber(const QString& text)
{
    // Example: "1,234.5", "+12", "5." and ".5" match; "12,34" does not, because every comma group
    // needs exactly three digits after the comma.
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)$)"));
    return number.match(text.trimmed()).hasMatch();
}

bool KeyEntryAllowed(int keyAscii, const QString& currentText)
{
    // Key 8 is backspace. The text is the box's text before the key, so a box holding "12" accepts
    // a comma, while one holding "A" refuses it.
    if (keyAscii == 8 || ReadsAsNumber(currentText))
        return true;
    static const QString refused = QStringLiteral(",&.\\*/?");
    return !refused.contains(QChar(keyAscii));
}

int CheckKeyEntry(int keyAscii, TextBox* box)
{
    // A null box is judged as holding empty text, which is no number, so the listed characters are
    // refused.
    if (KeyEntryAllowed(keyAscii, box ? box->text() : QString()))
        return keyAscii;
    RefuseKeyEntry(keyAscii, box);
    return 0;
}

void RefuseKeyEntry(int keyAscii, TextBox* box)
{
    if (Settings().AlarmsOn)
        Beep();
    MsgBox(QStringLiteral("This character, (%1) is invalid for this field").arg(QChar(keyAscii)),
           MsgButtons::OkOnly, MsgIcon::None, QStringLiteral("Invalid Key entry"));
    if (box)
        box->setFocus();
}

void ShowInvalidCalendar()
{
    MsgBox(QStringLiteral("Your Calendar Selection is Invalid"));
}

QString JoinNameParts(const QString& title, const QString& firstName, const QString& middleInitial,
                      const QString& lastName)
{
    Q_UNUSED(middleInitial);
    // Each non-blank part is trimmed; title and first name are each followed by a space. Example:
    // " Mr ", "Ann", "", "Lee" gives "Mr Ann Lee"; without a last name the result ends in a space.
    QString name;
    if (!title.trimmed().isEmpty())
        name += title.trimmed() + QLatin1Char(' ');
    if (!firstName.trimmed().isEmpty())
        name += firstName.trimmed() + QLatin1Char(' ');
    if (!lastName.trimmed().isEmpty())
        name += lastName.trimmed();
    return name;
}

void ShowWriteFailure(const QString& whatFailed, const QString& title)
{
    ShowWriteFailure(LastWriteFault(), whatFailed, title);
}

void ShowWriteFailure(WriteFault cause, const QString& whatFailed, const QString& title)
{
    MsgBox(whatFailed + QLatin1Char('\n') + WriteFailureAdvice(cause), MsgButtons::OkOnly, MsgIcon::Exclamation, title);
}

QString FewLines(const QStringList& lines)
{
    // Example: 8 lines with FewLinesShown at 5 give the first five lines, then "... and 3 more" on
    // a line of its own.
    if (lines.size() <= FewLinesShown)
        return lines.join(QLatin1Char('\n'));
    return lines.first(FewLinesShown).join(QLatin1Char('\n'))
           + QStringLiteral("\n... and %1 more").arg(lines.size() - FewLinesShown);
}

bool OpenWebPage(const QString& address)
{
    // The shortcut file is written first; the answer is only whether the desktop opened the
    // address.
    TextOutput shortcut = OpenForOutput(WebShortcutPath);
    shortcut.WritePlainLine(QStringLiteral("[InternetShortcut]"));
    shortcut.WritePlainLine(QStringLiteral("URL = ") + address);
    shortcut.Close();
    return OpenUrlOnDesktop(address);
}
