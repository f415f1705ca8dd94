// The send panel's bus number, which Lumaro.ini does not keep, and the
// journal's server, which it keeps in a section of its own.
#include "settings/AppSettings.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The editor's own two sections, key by key in file order.
QStringList editorSections(const QByteArray& text)
{
    IniFile ini;
    ini.loadText(text);
    return ini.sectionValues("Settings") + QStringList{"--"} + ini.sectionValues("Files");
}

const QByteArray Original = "[Settings]\nLeft=12\nTop=34\nWidth=800\nHeight=600\nFlash_delay=-7\nTb_W=120\nTb_H=32\n"
                            "Dt_=6\nBg_Cl=0\nFg_Cl=65280\nGr_Cl=12632256\nData_Filename_Path=/data/signs/\n"
                            "Data_Filename=route.img\nGrid=1\nCOM_Port=/dev/ttyUSB0\nBaud_Rate=9600\nTime_Out=2500\n"
                            "Rounded_Leds=0\nFrame_bounds=1\n\n\n[Files]\nFile_1=a.img\nFile_2=b=c.img\n";

// The bus of yesterday's last send must not name this morning's first one.
TEST(BusNumberSetting, StartsEmptyEachRunAndIsNeverWritten)
{
    QTemporaryDir dir;
    vexel::AppSettings settings;
    vexel::SettingsStore store(settings);
    store.setExecutableFolder(dir.path() + "/");
    vexel::SessionState session;
    store.setSession([&] { return session; }, [&](const vexel::SessionState& s) { session = s; });
    const QByteArray kept = Original + "\n[Journal]\nBus=1042\n"; // as an older editor kept it
    {
        QFile f(store.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    store.load();
    EXPECT_TRUE(settings.busNumber().isEmpty()) << "an old key is ignored";

    settings.setStartupDone(true);
    settings.setBusNumber(" 77 ");
    EXPECT_EQ(settings.busNumber(), "77");
    ASSERT_TRUE(store.save());
    const QByteArray text = fileText(store.path());
    EXPECT_FALSE(text.contains("Bus=77")) << text.toStdString();
    EXPECT_EQ(editorSections(text), editorSections(Original));

    vexel::AppSettings again;
    vexel::SettingsStore reader(again);
    reader.setExecutableFolder(dir.path() + "/");
    reader.load();
    EXPECT_TRUE(again.busNumber().isEmpty());
}

TEST(JournalServerSetting, KeptWithoutItsPasswordBesideTheStationName)
{
    QTemporaryDir dir;
    vexel::AppSettings settings;
    vexel::SettingsStore store(settings);
    store.setExecutableFolder(dir.path() + "/");
    vexel::SessionState session;
    store.setSession([&] { return session; }, [&](const vexel::SessionState& s) { session = s; });
    {
        QFile f(store.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Original + "\n[Journal]\nServer=postgresql://ana:hunter2@db.depot/fleet?sslmode=verify-full\n");
    }
    store.load();
    EXPECT_EQ(settings.journalServer(), "postgresql://ana@db.depot/fleet?sslmode=verify-full");
    settings.setStationName(" depot-2\n[Settings] ");
    settings.setStartupDone(true);
    ASSERT_TRUE(store.save());
    const QByteArray text = fileText(store.path());
    EXPECT_FALSE(text.contains("hunter2")) << text.toStdString();
    EXPECT_EQ(editorSections(text), editorSections(Original + "\n"));
    EXPECT_TRUE(text.endsWith("[Station]\nName=depot-2 [Settings]\n")) << text.toStdString();

    const std::pair<const char*, const char*> addresses[] = {
        {"postgresql://u:p@h/d", "postgresql://u@h/d"},
        {"postgresql://u:p:q@h:5432/d?set=a", "postgresql://u@h:5432/d?set=a"},
        {"postgresql://u@h/d", "postgresql://u@h/d"},
        {"postgresql://h/d?x=a:b@c", "postgresql://h/d?x=a:b@c"},
        {"postgresql://h:5432/d", "postgresql://h:5432/d"},
        {"/home/depot/journal.sqlite", "/home/depot/journal.sqlite"},
        {"postgresql://u@h/d?password=p", "postgresql://u@h/d"},
        {"postgresql://h/d?sslmode=require&password=p&set=a", "postgresql://h/d?sslmode=require&set=a"},
        {"postgresql://u:p@h/d?password=q&sslpassword=k", "postgresql://u@h/d"},
        {"postgresql://h/d?sslmode=require&ssl%70assword=k", "postgresql://h/d?sslmode=require"},
        {"postgresql://postgres:secAA/secBB@/pw?host=/run", "postgresql:///pw?host=/run"},
        {"/home/depot/a?password=b.sqlite", "/home/depot/a?password=b.sqlite"},
    };
    for (const auto& [given, kept] : addresses)
        EXPECT_EQ(vexel::AppSettings::withoutPassword(QString::fromUtf8(given)), QString::fromUtf8(kept)) << given;
}

} // namespace
