// Shared set-up of the database layer tests: a fresh folder and company file per test.
#pragma once

#include "platform/db/database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = db::Database::open(file("01.MDB"), db::OpenMode::Create);
    }
    void TearDown() override
    {
        db::closeShared();
        db.reset();
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    static QByteArray contentsOf(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Database> db;
};

// Runs f and gives back the number of the db::Error it throws (0 when it throws none).
inline int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const db::Error &e) {
        return e.number();
    }
    return 0;
}

// Waits (in a second process) until the first leaves a mark file; false after 30 s.
inline bool espera_marca(const QString &marca)
{
    for (int i = 0; i < 3000; ++i) {
        if (QFileInfo::exists(marca))
            return true;
        QThread::msleep(10);
    }
    return false;
}

inline void deja_marca(const QString &marca)
{
    QFile f(marca);
    f.open(QIODevice::WriteOnly);
}
