// Zip archives: what is written is listed and read back byte for byte; failures are errors.
#include "platform/archive/archive.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE needs a void function and, on failure, returns from this helper only, so the calling
// test runs on. The bytes are flushed when f is destroyed at the end.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened reads as empty, so a missing file and an empty one look alike here.
// Callers compare with non-empty bytes or check existence separately.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Archive, CreatedArchiveListsAndExtractsItsEntryAndPassesUnzipTest)
{
    QTemporaryDir dir;
    QByteArray bytes;
    // The pattern runs through 0 to 250 and repeats every 251 bytes: i = 1 gives 7, i = 36 gives
    // 252 % 251 = 1.
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7 % 251));
    writeFile(dir.filePath("01.MDB"), bytes);
    const QString zipPath = dir.filePath("01.ZIP");
    archive::create(zipPath, {{"01.MDB", dir.filePath("01.MDB")}});

    EXPECT_EQ(archive::list(zipPath), QStringList{"01.MDB"});
    archive::extract(zipPath, "01.MDB", dir.filePath("back"));
    EXPECT_EQ(readFile(dir.filePath("back")), bytes);

    QProcess unzip;
    // Needs an unzip program on the search path. If it can't start or takes over 30 seconds,
    // waitForFinished returns false and the test stops before reading an exit code.
    unzip.start("unzip", {"-t", zipPath});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
}

TEST(Archive, ReplacingAnArchiveKeepsOnlyTheNewEntries)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a"), "uno");
    writeFile(dir.filePath("b"), "dos");
    const QString zipPath = dir.filePath("x.zip");
    archive::create(zipPath, {{"a", dir.filePath("a")}});
    // The same path again: the second call must start afresh, so "a" may not survive beside "b".
    archive::create(zipPath, {{"b", dir.filePath("b")}});
    EXPECT_EQ(archive::list(zipPath), QStringList{"b"});
}

TEST(Archive, FailuresAreErrorsAndLeaveNoPartialFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("a"), "uno");
    writeFile(dir.filePath("nozip.zip"), "this is not a zip archive at all");
    const QString zipPath = dir.filePath("x.zip");
    archive::create(zipPath, {{"a", dir.filePath("a")}});

    EXPECT_THROW(archive::create(dir.filePath("y.zip"), {{"a", dir.filePath("missing")}}), archive::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("y.zip")));
    EXPECT_THROW(archive::create(dir.filePath("no/such/folder/y.zip"), {{"a", dir.filePath("a")}}), archive::Error);
    EXPECT_THROW(archive::list(dir.filePath("nozip.zip")), archive::Error);
    EXPECT_THROW(archive::list(dir.filePath("missing.zip")), archive::Error);
    // The archive is good but has no entry "b"; the failure must come without leaving an empty
    // target behind.
    EXPECT_THROW(archive::extract(zipPath, "b", dir.filePath("out")), archive::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
    // An existing target is never written over.
    writeFile(dir.filePath("keep"), "mine");
    EXPECT_THROW(archive::extract(zipPath, "a", dir.filePath("keep")), archive::Error);
    EXPECT_EQ(readFile(dir.filePath("keep")), QByteArray("mine"));
}

TEST(Archive, DamagedEntryIsRefused)
{
    QTemporaryDir dir;
    QByteArray bytes(50000, 'z');
    for (int i = 0; i < bytes.size(); i += 3)
        bytes[i] = char(i % 97);
    writeFile(dir.filePath("a"), bytes);
    const QString zipPath = dir.filePath("x.zip");
    archive::create(zipPath, {{"a", dir.filePath("a")}});
    // The archive must be longer than 120 bytes for the flips to land inside it. Inverting every
    // bit guarantees that each touched byte really changes.
    QByteArray z = readFile(zipPath);
    // Flip bytes in the middle of the compressed data.
    for (int i = 100; i < 120; ++i)
        z[i] = char(~z[i]);
    writeFile(zipPath, z);
    EXPECT_THROW(archive::extract(zipPath, "a", dir.filePath("out")), archive::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("out")));
}
