// The store's scoped connection (named once, closed and removed with its
// owner, handed on by release) and a set's address read once.
#include "store/ScopedConnection.h"
#include "store/SetAddress.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vexel;

namespace {

bool exists(const QString& name) { return QSqlDatabase::contains(name); }

} // namespace

TEST(ScopedConnection, IsRemovedWithItsOwnerAndNamedApartFromEveryOther)
{
    QString first;
    {
        const ScopedConnection a = ScopedConnection::sqlite("test", QStringLiteral(":memory:"));
        const ScopedConnection b = ScopedConnection::sqlite("test", QStringLiteral(":memory:"));
        first = a.name();
        EXPECT_NE(a.name(), b.name());
        EXPECT_TRUE(a.valid());
        EXPECT_TRUE(exists(first));
    }
    EXPECT_FALSE(exists(first));

    // Moved, it closes once, with its last owner.
    ScopedConnection kept;
    {
        ScopedConnection moved = ScopedConnection::sqlite("test", QStringLiteral(":memory:"));
        first = moved.name();
        kept = std::move(moved);
        EXPECT_TRUE(moved.isNull());
    }
    EXPECT_TRUE(exists(first));
    kept.reset();
    EXPECT_FALSE(exists(first));

    // Released, it stays for whoever took its name.
    QString released;
    {
        ScopedConnection handed = ScopedConnection::sqlite("test", QStringLiteral(":memory:"));
        released = handed.release();
        EXPECT_TRUE(handed.isNull());
    }
    EXPECT_TRUE(exists(released));
    QSqlDatabase::removeDatabase(released);
}

TEST(ScopedConnection, OpensAFileWithItsOptionsAndSaysWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.sqlite"));
    {
        Expected<ScopedConnection> writer = ScopedConnection::openSqlite("test", path, false, 100);
        ASSERT_TRUE(writer) << writer.error().toStdString();
        EXPECT_EQ(writer.value().db().connectOptions(), QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        QSqlQuery q(writer.value().db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (x)")));
    }
    Expected<ScopedConnection> reader = ScopedConnection::openSqlite("test", path, true, 100);
    ASSERT_TRUE(reader) << reader.error().toStdString();
    EXPECT_EQ(reader.value().db().connectOptions(),
              QStringLiteral("QSQLITE_BUSY_TIMEOUT=100;QSQLITE_OPEN_READONLY"));
    QSqlQuery q(reader.value().db());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO t VALUES (1)")));

    // Without a busy limit no option is set at all.
    const ScopedConnection plain = ScopedConnection::sqlite("test", path);
    EXPECT_TRUE(plain.db().connectOptions().isEmpty());

    const QString missing = dir.filePath(QStringLiteral("none/t.sqlite"));
    const Expected<ScopedConnection> failed = ScopedConnection::openSqlite(
        "test", missing, true, 100, [](const QSqlError&) { return QStringLiteral("described"); });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), QStringLiteral("described"));
}

TEST(SetAddress, IsReadOnceAndShownWithoutThePassword)
{
    const Expected<SetAddress> file = SetAddress::parse(QStringLiteral("sets/city.vxset"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->isServer());
    EXPECT_EQ(file->path(), QStringLiteral("sets/city.vxset"));
    EXPECT_EQ(file->shown(), QStringLiteral("sets/city.vxset"));

    const Expected<SetAddress> server =
        SetAddress::parse(QStringLiteral("postgresql://ana:s%40cret@depot:5433/fleet?set=city"));
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->isServer());
    EXPECT_EQ(server->server().password, QStringLiteral("s@cret"));
    EXPECT_EQ(server->server().set, QStringLiteral("city"));
    EXPECT_EQ(server->shown(), QStringLiteral("postgresql://ana@depot:5433/fleet?set=city"));
    EXPECT_FALSE(server->shown().contains(QStringLiteral("cret")));

    // A server address must name its set; the refusal is the address's own.
    const Expected<SetAddress> noSet = SetAddress::parse(QStringLiteral("postgresql://depot/fleet"));
    ASSERT_FALSE(noSet);
    EXPECT_EQ(noSet.error(), QStringLiteral("Not a server address: it names no set: add ?set=NAME"));
    EXPECT_TRUE(SetAddress().isEmpty());
}
