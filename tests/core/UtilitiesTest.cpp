/*
 * Tests the key rule that decides which characters a box takes, the refusal that swallows a key
 * with a message, paste and undo in a TextBox driven by that rule, JoinNameParts, and OpenWebPage.
 * The screen tests share the fixture's message script: each refusal box needs an answer queued
 * with Script().Queue before it appears, and Shown() and Beeps() count across the whole test.
 */
#include "core/Utilities.h"

#include "core/Settings.h"
#include "platform/Shell.h"
#include "platform/TextBox.h"
#include "support/ScreenFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

TEST(KeyEntryTest, RefusesNameBreakingCharactersUnlessTheBoxHoldsANumber)
{
    struct Case {
        int key;
        const char* boxText;
        bool allowed;
    };
    // Key 8 and ordinary letters pass into any box; '/', ',', '&', '\\', '*', '?' and '.' are
    // refused, except when the box text already reads as a number, as with "12", "-3" and
    // "1,234.5" but not "A1".
    const Case cases[] = {
        {8, "", true},         {8, "Smith", true},    {'/', "", false},     {'/', "Smith", false},
        {'.', "12", true},     {'/', "12", true},     {'a', "Smith", true}, {',', "Smith", false},
        {'&', "Smith", false}, {'\\', "", false},     {'*', "", false},     {'?', "", false},
        {'.', "A1", false},    {'.', "-3", true},     {'?', "1,234.5", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyEntryAllowed(c.key, QString::fromLatin1(c.boxText)), c.allowed)
            << "key " << c.key << " into \"" << c.boxText << "\"";

    // A number may carry thousands commas, a sign, a point and outer spaces; a lone sign or point,
    // two points or an inner space fail.
    for (const char* number : {"1,234.5", "-3", " 12 ", "+7", "0.5"})
        EXPECT_TRUE(ReadsAsNumber(QString::fromLatin1(number))) << number;
    for (const char* other : {"", " ", "12a", "-", ".", "1.2.3", "1 2"})
        EXPECT_FALSE(ReadsAsNumber(QString::fromLatin1(other))) << other;
}

class UtilitiesScreenTest : public ScreenFixture {};

TEST_F(UtilitiesScreenTest, RefusedKeyIsSwallowedWithAMessageAndABeepOnlyWhenAlarmsAreOn)
{
    TextBox box;
    box.SetKeyRule(KeyEntryAllowed, [&box](int key) { RefuseKeyEntry(key, &box); });
    box.setText("Smith");

    Settings().AlarmsOn = true;
    Script().Queue(MsgAnswer::Ok);
    // A refused key comes back as 0, which swallows it.
    EXPECT_EQ(CheckKeyEntry('/', &box), 0);
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt, "This character, (/) is invalid for this field");
    EXPECT_EQ(Script().Shown()[0].Title, "Invalid Key entry");
    EXPECT_EQ(Script().Shown()[0].Buttons, MsgButtons::OkOnly);
    EXPECT_EQ(Script().Beeps(), 1);

    // Typed into the box: the refused key never arrives, the others do.
    Settings().AlarmsOn = false;
    Script().Queue(MsgAnswer::Ok);
    // With alarms off the '?' still brings a message, so Shown() grows to 2, but Beeps() stays at
    // 1.
    QTest::keyClicks(&box, "A?B");
    EXPECT_EQ(box.text(), "SmithAB");
    EXPECT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Beeps(), 1);
}

TEST_F(UtilitiesScreenTest, APasteGoesInAsTypedLeavingOutAndNamingWhatTheKeyRuleRefuses)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new TextBox(&window);
    box->SetKeyRule(KeyEntryAllowed, [box](int key) { RefuseKeyEntry(key, box); });
    layout->addWidget(box);
    ShowAtRealSize(&window);
    box->setFocus();
    const auto paste = [](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    };

    // One box names every character left out; the rest goes in.
    Script().Queue(MsgAnswer::Ok);
    // Judged one at a time, "&" and "." are left out while ',' and '"' go in, giving one message
    // for both.
    paste(QStringLiteral("937,&.\"55-01"));
    EXPECT_EQ(box->text(), QStringLiteral("937,\"55-01"));
    ASSERT_EQ(Script().Shown().size(), 1);
    EXPECT_EQ(Script().Shown()[0].Prompt, "2 characters were left out, as this box cannot take them: \"&\", \".\".");
    EXPECT_EQ(Script().Shown()[0].Title, "Invalid Key entry");

    // Each character is judged with those before it in, as if typed: a number keeps its comma
    // and point; over a selection the first is judged with the selection still there.
    box->setText(QStringLiteral("12"));
    box->end(false);
    // "12" reads as a number, so the comma and point after it are kept.
    paste(QStringLiteral(",345.5"));
    EXPECT_EQ(box->text(), QStringLiteral("12,345.5"));
    box->setText(QStringLiteral("Smith"));
    box->selectAll();
    Script().Queue(MsgAnswer::Ok);
    // Against "Jones" the comma and both points are refused: the count is of characters, 3, while
    // each refused character is named once.
    paste(QStringLiteral("Jones, A.B."));
    EXPECT_EQ(box->text(), QStringLiteral("Jones AB"));
    ASSERT_EQ(Script().Shown().size(), 2);
    EXPECT_EQ(Script().Shown()[1].Prompt, "3 characters were left out, as this box cannot take them: \",\", \".\".");

    // An undo brings back what the box held, whatever the rule says of it now.
    box->setText(QString());
    // The '/' gets in because "1" reads as a number; against "1a" it would be refused, yet the
    // undo restores "1/a" with no message.
    QTest::keyClicks(box, "1/a");
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->text(), QStringLiteral("1a"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1/a"));
    EXPECT_EQ(Script().Shown().size(), 2);
}

TEST(JoinNamePartsTest, JoinsTrimmedPartsAndLeavesOutTheMiddleInitial)
{
    EXPECT_EQ(JoinNameParts("Mr", "John", "Q", "Smith"), "Mr John Smith");
    EXPECT_EQ(JoinNameParts("  Mr ", " John  ", "", "  Smith "), "Mr John Smith");
    EXPECT_EQ(JoinNameParts("", "John", "", "Smith"), "John Smith");
    // An empty last name still leaves the space after the first name.
    EXPECT_EQ(JoinNameParts("Mr", "John", "", ""), "Mr John ");
    EXPECT_EQ(JoinNameParts(" ", " ", " ", " "), "");
}

class OpenWebPageTest : public ProgramFolderTest {};

TEST_F(OpenWebPageTest, WritesTheShortcutAndHandsTheAddressToTheBrowser)
{
    ShellRecorder shell;
    EXPECT_TRUE(OpenWebPage("https://www.example.com/first"));
    // Every call rewrites Temp.url whole, so the shorter second address leaves nothing of the
    // first behind.
    EXPECT_EQ(ReadFile("/Temp.url"), "[InternetShortcut]\r\nURL = https://www.example.com/first\r\n");
    EXPECT_TRUE(OpenWebPage("https://www.example.com/b"));
    EXPECT_EQ(ReadFile("/Temp.url"), "[InternetShortcut]\r\nURL = https://www.example.com/b\r\n");
    EXPECT_EQ(shell.Opened(), (QStringList{"https://www.example.com/first", "https://www.example.com/b"}));
}

} // namespace
