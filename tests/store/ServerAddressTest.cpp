// Server addresses: the parts read from a libpq connection URI, the address
// shown without its password, and every malformed address refused by why.
#include "store/ServerAddress.h"

#include <gtest/gtest.h>

using namespace vexel;

namespace {

struct Good {
    const char* text;
    const char* user;
    const char* host;
    int port;
    const char* database;
    const char* set;
    const char* shown;
};

} // namespace

TEST(ServerAddress, ReadsTheUriFormsLibpqWrites)
{
    const Good cases[] = {
        {"postgresql://depot.example.org/fleet?set=city_bus", "", "depot.example.org", 0, "fleet", "city_bus",
         "postgresql://depot.example.org/fleet?set=city_bus"},
        {"postgresql://ana:s%40cret@10.0.0.5:5433/fleet?set=b1&sslmode=verify-full", "ana", "10.0.0.5", 5433, "fleet",
         "b1", "postgresql://ana@10.0.0.5:5433/fleet?sslmode=verify-full&set=b1"},
        {"postgresql://vexel@/fleet?host=/run/postgresql&port=5432&set=b1", "vexel", "/run/postgresql", 5432, "fleet",
         "b1", "postgresql://vexel@/fleet?host=/run/postgresql&port=5432&set=b1"},
        {"postgres://[::1]:6000/fleet?set=night_2", "", "::1", 6000, "fleet", "night_2",
         "postgresql://[::1]:6000/fleet?set=night_2"},
        {"postgresql://h/d%20b?set=x&password=pw&connect_timeout=9", "", "h", 0, "d b", "x",
         "postgresql://h/d%20b?connect_timeout=9&set=x"},
    };
    for (const Good& c : cases) {
        const Expected<ServerAddress> a = ServerAddress::parse(QString::fromUtf8(c.text), ServerAddress::SetName::Required);
        ASSERT_TRUE(a.ok()) << c.text << ": " << a.error().toStdString();
        EXPECT_EQ(a->user, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(a->host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
        EXPECT_EQ(a->database, QString::fromUtf8(c.database)) << c.text;
        EXPECT_EQ(a->set, QString::fromUtf8(c.set)) << c.text;
        EXPECT_EQ(a->shown(), QString::fromUtf8(c.shown)) << c.text;
        // What is shown reads back as the same address, less the password.
        const Expected<ServerAddress> again = ServerAddress::parse(a->shown(), ServerAddress::SetName::Required);
        ASSERT_TRUE(again.ok()) << again.error().toStdString();
        EXPECT_EQ(again->shown(), a->shown());
        EXPECT_TRUE(again->password.isEmpty());
    }
    EXPECT_EQ(ServerAddress::parse(QStringLiteral("postgresql://ana:s%40cret@h/fleet?set=b1"),
                                   ServerAddress::SetName::Required)
                  ->password,
              QStringLiteral("s@cret"));
    EXPECT_TRUE(ServerAddress::isServer(QStringLiteral("PostgreSQL://h/d")));
    EXPECT_FALSE(ServerAddress::isServer(QStringLiteral("/home/depot/fleet.vxset")));
}

TEST(ServerAddress, RefusesWhatItCannotUseAndNeverEchoesThePassword)
{
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://h?set=b1", "names no database"},
        {"postgresql://h/?set=b1", "names no database"},
        {"postgresql://h/fleet", "names no set"},
        {"postgresql://h/fleet?set=", "set's name"},
        {"postgresql://h/fleet?set=Bus-1", "set's name"},
        {"postgresql://h/fleet?set=pg_catalog", "set's name"},
        {"postgresql://h/fleet?set=1bus", "set's name"},
        {"postgresql:///fleet?set=b1", "names no host"},
        {"postgresql://h:99999/fleet?set=b1", "port must be a whole number"},
        {"postgresql://h:+5/fleet?set=b1", "port must be a whole number"},
        {"postgresql://h/fleet?set=b1&options=-cfoo", "\"options\" is not one"},
        {"postgresql://h/fleet?set=b1&sslrootcert=a;b", "cannot hold ;"},
        {"postgresql://h/fle%0Aet?set=b1", "control character"},
        {"postgresql://h/fleet%zz?set=b1", "% not followed"},
        {"postgresql://a,b/fleet?set=b1", "more than one host"},
        {"postgresql://u@/fleet?host=:run/pg&set=b1", "neither a name, an address nor a socket folder"},
        {"postgresql://d%C3%A9p%C3%B4t/fleet?set=b1", "neither a name"},
        {"postgresql://h/fleet?set=b1&host=g", "host twice"},
        {"postgresql://[::1/fleet?set=b1", "not closed"},
        {"postgresql://h/fleet?set=b1&sslmode", "no name=value"},
        {"mysql://h/fleet?set=b1", "must begin with postgresql://"},
    };
    for (const auto& [text, reason] : cases) {
        const Expected<ServerAddress> a = ServerAddress::parse(QString::fromUtf8(text), ServerAddress::SetName::Required);
        ASSERT_FALSE(a.ok()) << text;
        EXPECT_NE(a.error().toStdString().find(reason), std::string::npos) << text << ": " << a.error().toStdString();
    }
    const Expected<ServerAddress> db =
        ServerAddress::parse(QStringLiteral("postgresql://h/fleet?set=b1"), ServerAddress::SetName::Forbidden);
    EXPECT_NE(db.error().toStdString().find("leave out set="), std::string::npos) << db.error().toStdString();

    // A broken password is refused without a word of it.
    const Expected<ServerAddress> bad = ServerAddress::parse(QStringLiteral("postgresql://ana:hunter%2@h/fleet?set=b1"),
                                                             ServerAddress::SetName::Required);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().toStdString().find("hunter"), std::string::npos) << bad.error().toStdString();

    // A password with a / or ? not written %XX leaves its end unclear: no
    // part of the text is named, and shown, it loses all up to its @.
    const std::pair<const char*, const char*> unclear[] = {
        {"postgresql://postgres:secAA/secBB@/pw?host=/run&set=b1", "postgresql:///pw?host=/run&set=b1"},
        {"postgresql://ana:secAA/x?port=secBB@h/fleet", "postgresql://h/fleet"},
        {"postgresql://ana@h/fleet?sslpassword=secAA&set=Bad", "postgresql://h/fleet?set=Bad"},
        {"postgresql://h/fleet?pass%77ord=secAA", "postgresql://h/fleet"},
    };
    for (const auto& [text, shown] : unclear) {
        const Expected<ServerAddress> a = ServerAddress::parse(QString::fromUtf8(text), ServerAddress::SetName::Required);
        ASSERT_FALSE(a.ok()) << text;
        EXPECT_FALSE(a.error().contains("sec")) << a.error().toStdString();
        EXPECT_EQ(ServerAddress::hidden(QString::fromUtf8(text)), QString::fromUtf8(shown));
    }
    EXPECT_EQ(ServerAddress::hidden(QStringLiteral("postgresql://ana:pw@h/fleet?sslpassword=k&set=b1")),
              QStringLiteral("postgresql://ana@h/fleet?set=b1"));
}
