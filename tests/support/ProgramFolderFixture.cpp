/*
 * Gives each test its own program folder and a fixed, known program state, and gives tests
 * path-based helpers to write, read and check files inside that folder. SetUp points the program
 * at the folder, fixes the clock and the locale, and clears shared state, settings, loaded
 * projects, the serial port table and phone settings. TearDown undoes the same steps and then
 * deletes the folder. Every helper resolves its relative path through FullPath, so tests see the
 * same locations the program does.
 */
#include "support/ProgramFolderFixture.h"

#include "core/FileAccess.h"
#include "core/FileChange.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/FolderSync.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormat.h"
#include "scheduling/LoadedProjects.h"
#include "scheduling/TeamDayStore.h"
#include "platform/SerialPort.h"
#include "telephony/PhoneSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>

void ProgramFolderTest::SetUp()
{
    // In a void function ASSERT_TRUE returns at once, so nothing else is set up when the folder is
    // not valid.
    ASSERT_TRUE(folder_.isValid());
    SetProgramFolder(folder_.path());
    SetToday(QDate(2026, 3, 7));
    SetRegionalLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ResetProgramState();
    // No test reaches a real serial device; tests that want modems install fake ones.
    SetPortTable(QStringList());
    ResetPhoneSettings();
}

void ProgramFolderTest::TearDown()
{
    ResetPhoneSettings();
    SetPortTable(QStringList());
    ResetProgramState();
    ResetRegionalLocale();
    Clock::Release();
    // The program stops pointing at the folder before the folder is deleted.
    SetProgramFolder(QString());
    // By its bytes: a name that is not UTF-8 cannot be named back to the file system by Qt.
    std::error_code error;
    // The error_code overload reports failures instead of throwing, so a folder that cannot be
    // fully removed does not abort teardown.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(folder_.path()).toStdString()), error);
}

void ProgramFolderTest::ResetProgramState()
{
    ResetSharedState();
    ResetSettings();
    ResetLoadedProjects();
    ResetTeamDayState();
    ClearRegisteredFileChanges();
    // Clears every fault-injection hook, so failing writes, cut-backs, removals or folder syncs
    // set by one test cannot leak into the next. ENOSPC is restored as the error code.
    FailingWrites() = nullptr;
    FailingCutBacks() = nullptr;
    FailingRemovals() = nullptr;
    FailingWriteError() = ENOSPC;
    ReleaseRecordFileHolds();
    FailingFolderSyncs() = nullptr;
    NoteWriteFailure(0);
}

void ProgramFolderTest::SetToday(const QDate& date, const QTime& time)
{
    Clock::Fix(QDateTime(date, time));
}

QString ProgramFolderTest::FullPath(const QString& relativePath) const
{
    return AppPath(relativePath);
}

void ProgramFolderTest::WriteFile(const QString& relativePath, const QByteArray& bytes) const
{
    const QString path = FullPath(relativePath);
    // Creates any missing parent folders, so nested paths such as "/a/b/c.txt" work without an
    // earlier MakeFolders call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // If the open fails, the assertion returns early without writing anything and prints the path
    // it tried.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ProgramFolderTest::ReadFile(const QString& relativePath) const
{
    QFile file(FullPath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool ProgramFolderTest::Exists(const QString& relativePath) const
{
    // False for a folder of the same name; IsFolder checks that case.
    return QFileInfo(FullPath(relativePath)).isFile();
}

bool ProgramFolderTest::IsFolder(const QString& relativePath) const
{
    return QFileInfo(FullPath(relativePath)).isDir();
}

void ProgramFolderTest::MakeFolders(const QString& relativePath) const
{
    QDir().mkpath(FullPath(relativePath));
}

bool ProgramFolderTest::MakeUnreadableFile(const QString& relativePath) const
{
    // Reading a process's memory file from its start fails with an I/O error.
    const QString target = QStringLiteral("/proc/self/mem");
    // Returns false where /proc is absent, so a caller can skip the test.
    if (!QFileInfo(target).isFile())
        return false;
    const QString path = FullPath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::link fails when the link name already exists, so any old file is removed first.
    QFile::remove(path);
    return QFile::link(target, path);
}
