/*
 * Checks the program-folder file helpers against a scratch folder that ProgramFolderTest sets up.
 * The helpers cover restoring a missing file from its Backup copy, counting fixed-length records,
 * compacting record files through a scratch file, deleting, making folders, swapping in the
 * scratch file, and writing text lines. Each test writes files with WriteFile and calls a helper
 * with paths that mix "\\" and "/" separators. It then reads the disk back to see what changed. A
 * last group checks which names may become one part of a path, and which fault a refusal reports.
 */
#include "core/FileAccess.h"
#include "support/FileFlags.h"

#include "core/QtPrinters.h"
#include "core/SharedState.h"
#include "platform/FolderSync.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds one record per character of fills, each made of length copies of that character, so
// Records("abc") is 891 bytes and each record's first byte tells which one it is.
QByteArray Records(const QByteArray& fills, int length = 297)
{
    QByteArray bytes;
    for (char fill : fills)
        bytes += QByteArray(length, fill);
    return bytes;
}

using FileAccessTest = ProgramFolderTest;
using Case = std::pair<int, int>; // file length, record count

TEST_F(FileAccessTest, ExistenceTestRestoresFromTheBackupFolderOnly)
{
    WriteFile("/Backup/Assignto.txt", "\"Crew A\"\r\n");
    // Only the backup copy exists: the check copies it into place and returns true, so both copies
    // read the same afterwards.
    EXPECT_TRUE(FileExists("\\Assignto.txt"));
    EXPECT_EQ(ReadFile("/Assignto.txt"), "\"Crew A\"\r\n");
    EXPECT_EQ(ReadFile("/Backup/Assignto.txt"), "\"Crew A\"\r\n");

    MakeFolders("/2026/Team# 1");
    WriteFile("/Backup/2026/Team# 1/45.txt", "day");
    // Mixed separators in one path name the same file, and the restore lands in the existing
    // subfolder.
    EXPECT_TRUE(FileExists("\\2026/Team# 1\\45.txt"));
    EXPECT_EQ(ReadFile("/2026/Team# 1/45.txt"), "day");

    // Neither copy, or a folder of that name: no file, and nothing made.
    EXPECT_FALSE(FileExists("/Slips.txt"));
    EXPECT_FALSE(QFileInfo::exists(FullPath("/Slips.txt")));
    // A folder holding the file's name counts as no file, and the backup is not copied over it.
    MakeFolders("/Meetings.txt");
    WriteFile("/Backup/Meetings.txt", Records("a"));
    EXPECT_FALSE(FileExists("\\Meetings.txt"));
    EXPECT_TRUE(IsFolder("/Meetings.txt"));
}

TEST_F(FileAccessTest, RecordCountRoundsToTheNearestRecord)
{
    // With 297-byte records, 3200/297 ≈ 10.77 gives 11, 3118/297 ≈ 10.498 gives 10, and 3119/297 ≈
    // 10.502 gives 11; the file itself keeps its size.
    for (auto [bytes, count] : {Case{2970, 10}, Case{3200, 11}, Case{2970 + 148, 10}, Case{2970 + 149, 11}}) {
        WriteFile("/Slips.txt", QByteArray(bytes, 'x'));
        GetRecordCount("\\Slips.txt");
        EXPECT_EQ(Shared().SlipRecCount, count) << bytes;
        EXPECT_EQ(Shared().SlipRecNext, count + 1) << bytes;
        EXPECT_EQ(ReadFile("/Slips.txt").size(), bytes);
    }
    // A missing file counts 0 records with next record 1, and is left on disk, made empty.
    GetRecordCount("/ProjectRecords.txt");
    EXPECT_EQ(Shared().SlipRecCount, 0);
    EXPECT_EQ(Shared().SlipRecNext, 1);
    EXPECT_TRUE(Exists("/ProjectRecords.txt"));

    WriteFile("/CustomerData.txt", Records("abcd", 328));
    // GetFileRecordCount takes the record length and returns the count instead of setting
    // Shared().
    EXPECT_EQ(GetFileRecordCount("\\CustomerData.txt", 328), 4);
    // Unlike GetRecordCount, a missing file gives 0 here and is not made.
    EXPECT_EQ(GetFileRecordCount("/ContractInfo.txt", 386), 0);
    EXPECT_FALSE(Exists("/ContractInfo.txt"));
    WriteFile("/Backup/CycleInfo.txt", Records("ab", 69));
    EXPECT_EQ(GetFileRecordCount("/CycleInfo.txt", 69), 2);
    // Half a record rounds to the even count.
    for (auto [bytes, count] : {Case{15, 2}, Case{25, 2}, Case{35, 4}, Case{5, 0}}) {
        // With 10-byte records, 15, 25, 35 and 5 bytes give 1.5, 2.5, 3.5 and 0.5, which round to
        // 2, 2, 4 and 0.
        WriteFile("/Short.txt", QByteArray(bytes, 'x'));
        EXPECT_EQ(GetFileRecordCount("/Short.txt", 10), count) << bytes;
    }
}

TEST_F(FileAccessTest, CompactionKeepsOrderClosesGapsAndDropsTheBackup)
{
    WriteFile("/ProjectRecords.txt", Records("abcde"));
    WriteFile("/Backup/ProjectRecords.txt", Records("abcde"));
    WriteFile("/TemporaryFile.txt", Records("zzzzzzzz")); // left behind by a broken run
    // The predicate keeps records whose first byte is neither b nor d; none of the stale scratch
    // file's z records reach the result.
    EXPECT_TRUE(CompactRecordFile("\\ProjectRecords.txt", 297,
                                  [](const QByteArray& record, qint64) { return record[0] != 'b' && record[0] != 'd'; }));
    EXPECT_EQ(ReadFile("/ProjectRecords.txt"), Records("ace"));
    EXPECT_FALSE(Exists("/Backup/ProjectRecords.txt"));
    EXPECT_FALSE(Exists("/TemporaryFile.txt"));

    WriteFile("/CycleInfo.txt", Records("abc", 69));
    // The last argument names the scratch file; dropping every record leaves an empty file in
    // place, not a missing one.
    EXPECT_TRUE(CompactRecordFile("/CycleInfo.txt", 69, [](const QByteArray&, qint64) { return false; }, "/Temp.txt"));
    EXPECT_FALSE(Exists("/Temp.txt"));
    EXPECT_TRUE(Exists("/CycleInfo.txt"));
    EXPECT_TRUE(ReadFile("/CycleInfo.txt").isEmpty());
}

TEST_F(FileAccessTest, ACompactionThatCannotReadARecordLeavesTheFileAlone)
{
    // The file is cut short while it is being copied (another program of the business writes
    // it too): the records that are gone must not come back as blanks.
    WriteFile("/Meetings.txt", Records("abc"));
    WriteFile("/Backup/Meetings.txt", Records("abc"));
    const QString path = FullPath("/Meetings.txt");
    // The predicate cuts the file to one record when n is 1, so a later read comes up short and
    // the compaction returns false.
    EXPECT_FALSE(CompactRecordFile("/Meetings.txt", 297, [&path](const QByteArray&, qint64 n) {
        if (n == 1)
            QFile::resize(path, 297);
        return true;
    }));
    // The file keeps what the cut left and the backup keeps all three records: the short read ends
    // the run before anything is replaced.
    EXPECT_EQ(ReadFile("/Meetings.txt"), Records("a"));
    EXPECT_EQ(ReadFile("/Backup/Meetings.txt"), Records("abc"));
    EXPECT_FALSE(Exists("/TemporaryFile.txt"));

    // A file that cannot be opened to be read, or whose folder lets nothing take its place (both
    // marked unchangeable), stays as it is, and leaves no scratch file behind.
    WriteFile("/Held/Meetings.txt", Records("abc"));
    // First the file, then its folder is made immutable; the flag is cleared before the
    // expectations so a failure does not leave the fixture folder locked.
    for (const QString& held : {QString("/Held/Meetings.txt"), QString("/Held")}) {
        if (!SetImmutable(FullPath(held), true))
            GTEST_SKIP() << "files cannot be made unchangeable here";
        const bool compacted = CompactRecordFile("/Held/Meetings.txt", 297, [](const QByteArray&, qint64 n) { return n != 2; });
        SetImmutable(FullPath(held), false);
        EXPECT_FALSE(compacted) << held.toStdString();
        EXPECT_EQ(ReadFile("/Held/Meetings.txt"), Records("abc"));
        EXPECT_FALSE(Exists("/TemporaryFile.txt")) << held.toStdString();
    }
}

TEST_F(FileAccessTest, DeletingMakingAndReplacing)
{
    WriteFile("/2025/Team# 1/1.txt", "a");
    WriteFile("/2025/Team# 1/Sub/3.txt", "c");
    // "*.*" removes each file directly in the folder but leaves subfolders and their contents.
    EXPECT_TRUE(DeleteFile("\\2025\\Team# 1\\*.*"));
    EXPECT_EQ(QDir(FullPath("/2025/Team# 1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Sub"});
    EXPECT_TRUE(Exists("/2025/Team# 1/Sub/3.txt"));
    // A missing folder or file is no failure: both deletes return true.
    EXPECT_TRUE(DeleteFile("/2024/Team# 1/*.*"));
    EXPECT_TRUE(DeleteFile("/Missing.txt"));

    WriteFile("/Meetings.txt", "m");
    WriteFile("/Backup/Meetings.txt", "m");
    // With both copies gone, FileExists has nothing to restore.
    EXPECT_TRUE(DeleteWithBackup("\\Meetings.txt"));
    EXPECT_FALSE(FileExists("/Meetings.txt"));

    EXPECT_TRUE(MakeFolder("\\2026"));
    EXPECT_TRUE(IsFolder("/2026"));
    // Only one level is made: a missing parent gives false.
    EXPECT_FALSE(MakeFolder("/2027/Team# 1"));
    WriteFile("/2028", "not a folder");
    // A file already holding the name gives false and keeps its contents.
    EXPECT_FALSE(MakeFolder("/2028"));
    EXPECT_EQ(ReadFile("/2028"), "not a folder");

    WriteFile("/Slips.txt", "old");
    WriteFile("/Backup/Slips.txt", "old");
    WriteFile("/TemporaryFile.txt", "new");
    // TemporaryFile.txt takes the name, the backup of the old contents is dropped, and no scratch
    // file remains.
    EXPECT_TRUE(ReplaceWithTemp("\\Slips.txt"));
    EXPECT_EQ(ReadFile("/Slips.txt"), "new");
    EXPECT_FALSE(Exists("/Backup/Slips.txt"));
    EXPECT_FALSE(Exists("/TemporaryFile.txt"));
    // Without a scratch file the original and its backup stay as they are.
    WriteFile("/Backup/Slips.txt", "backup");
    EXPECT_FALSE(ReplaceWithTemp("/Slips.txt"));
    EXPECT_EQ(ReadFile("/Slips.txt"), "new");
    EXPECT_EQ(ReadFile("/Backup/Slips.txt"), "backup");
}

TEST_F(FileAccessTest, OutputReplacesAndAppendAddsAtTheEnd)
{
    WriteFile("/PurgedDate.txt", "1234567890\r\n1234567890\r\n");
    // Opening for output empties the file first; WriteItems ends its line with CR LF.
    OpenForOutput("\\PurgedDate.txt").WriteItems({44});
    EXPECT_EQ(ReadFile("/PurgedDate.txt"), "44\r\n");

    OpenForAppend("/Log.txt").WritePlainLine("one");
    // Strings are quoted and items comma-separated; each append goes after the earlier line.
    OpenForAppend("/Log.txt").WriteItems({"two", 2});
    EXPECT_EQ(ReadFile("/Log.txt"), "one\r\n\"two\",2\r\n");
}

TEST_F(FileAccessTest, AFileWhoseNameDidNotReachTheDiskIsNotWritten)
{
    // An earlier write ran into a full disk; now the folder of the renamed file cannot be synced,
    // so a power cut could still bring the old file back.
    NoteWriteFailure(ENOSPC);
    // Every folder sync now fails, so the rename of the written file may not last.
    FailingFolderSyncs() = [](const QString&) { return true; };
    TextOutput output = OpenForOutput("/PurgedDate.txt");
    output.WriteItems({44});
    // Close reports the failure, and the recorded fault is Other, not the earlier full-disk one.
    EXPECT_FALSE(output.Close());
    EXPECT_EQ(LastWriteFault(), WriteFault::Other);
}

} // namespace

namespace {

TEST(PathPartTest, OnlyPlainNamesMayBecomePartOfAPath)
{
    // Names that only begin like a device name, such as COM10, LPT0 and AUXILIARY.1, pass.
    for (const char* safe : {"SMITH01", "12-345", "A B", "Pj45-3", "CONRAD", "COM10", "LPT0", "AUXILIARY.1"})
        EXPECT_TRUE(IsSafePathPart(QString::fromLatin1(safe))) << safe;
    // Refused: empty or blank names, dot names, separators, wildcards, colons, control characters,
    // a trailing dot or blank, and device names in any case, with or without extensions.
    for (const char* unsafe : {"", " ", ".", "..", "../x", "a/b", "a\\b", "x*", "what?", "a:b", "end.", "end ", "tab\there",
                              "CON", "con", "Prn.txt", "AUX", "NUL.tar.gz", "COM1", "com9.log", "LPT5", "NUL .x"})
        EXPECT_FALSE(IsSafePathPart(QString::fromLatin1(unsafe))) << unsafe;

    // The device names of the sibling programs' platform, superscript digits included, and the
    // reason a refusal gives.
    for (const QString& device : {QStringLiteral("CONIN$"), QStringLiteral("conout$.txt"), QStringLiteral("COM\u00B9"),
                                  QStringLiteral("com\u00B2.log"), QStringLiteral("LPT\u00B3")})
        EXPECT_EQ(CheckPathPart(device), PathPartFault::DeviceName) << device.toStdString();
    // Only the $ makes CONIN a device name; CONINS is an ordinary name.
    EXPECT_TRUE(IsSafePathPart(QStringLiteral("CONINS")));
    EXPECT_EQ(CheckPathPart("end."), PathPartFault::TrailingDotOrBlank);
    EXPECT_EQ(CheckPathPart("end "), PathPartFault::TrailingDotOrBlank);
    // With both a separator and a trailing dot, the character fault is the one reported.
    EXPECT_EQ(CheckPathPart("a/b."), PathPartFault::Characters);
    // A name of blanks only is reported as Empty rather than as a trailing blank.
    EXPECT_EQ(CheckPathPart(" "), PathPartFault::Empty);
}

} // namespace
