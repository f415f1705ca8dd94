// The Settings dialog against the settings file: what Load_Settings puts
// into the controls and variables, what Save_Settings writes, and the
// dialog's handlers.
#include "app/ColorBox.h"
#include "app/Graphic_Editor.h"
#include "session/EditorSession.h"
#include "app/Settings.h"
#include "support/ScopedEnv.h"
#include "support/ScratchMount.h"
#include "support/MainControls.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using testing_support::readAll;
using testing_support::writeAll;

namespace {

class SettingsDialogTest : public ::testing::Test {
protected:
    SettingsDialogTest() : folder(testing_support::folderOf(dir)), form(EditorContext{folder, &prompter})
    {
        ui.Timer1->stop();
    }

    void load(const QByteArray& ini)
    {
        writeAll(folder + "Lumaro.ini", ini);
        ui.Form2->Load_Settings();
    }

    QByteArray saved()
    {
        session.settings().setStartupDone(true);
        EXPECT_TRUE(ui.Form2->Save_Settings());
        return readAll(folder + "Lumaro.ini");
    }

    QTemporaryDir dir;
    QString folder;
    ScriptedPrompter prompter;
    TForm1 form;
    vexel::EditorSession& session = form.session(); // what the window works on
    testing_support::MainControls ui{form};
};

TEST_F(SettingsDialogTest, NoFileGivesTheDefaultsAndTheGridOffAlthoughTickedByDesign)
{
    ASSERT_TRUE(ui.Form2->CheckBox1->isChecked());
    ui.Form2->Load_Settings();
    TForm2& d = *ui.Form2;
    EXPECT_FALSE(d.CheckBox1->isChecked());
    EXPECT_EQ(session.settings().gridInset(), 0);
    EXPECT_FALSE(d.ColorBox3->isEnabled());
    EXPECT_FALSE(d.Label7->isEnabled());
    EXPECT_EQ(session.settings().boardWidth(), 96);
    EXPECT_EQ(session.settings().boardHeight(), 24);
    EXPECT_EQ(ui.SpinEdit1->value(), 10);
    EXPECT_EQ(session.settings().backColor(), 0u);
    EXPECT_EQ(session.settings().ledColor(), 255u);
    EXPECT_EQ(session.settings().gridColor(), 0x808080u);
    EXPECT_TRUE(d.Rounded_Leds());
    EXPECT_FALSE(d.Frame_Bounds());
    EXPECT_EQ(d.ComboBox1->currentText(), "COM1");
    EXPECT_EQ(d.ComboBox2->currentText(), "19200");
    EXPECT_EQ(session.settings().timeOut(), 1000);
    EXPECT_EQ(session.settings().flashDelay(), 500);
    EXPECT_EQ(session.document().folder(), folder);
    EXPECT_TRUE(session.document().fileName().isEmpty());
    EXPECT_EQ(ui.ListBox2->count(), 0);
    EXPECT_FALSE(session.settings().loading());
}

struct RangeCase {
    const char* ini;
    int width, height, zoom;
};

class SettingsRanges : public SettingsDialogTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SettingsRanges, FileValuesAreClampedByTheFields)
{
    const RangeCase c = GetParam();
    load(QByteArray("[Settings]\n") + c.ini);
    EXPECT_EQ(ui.Form2->SpinEdit2->value(), c.width);
    EXPECT_EQ(session.settings().boardWidth(), c.width);
    EXPECT_EQ(ui.Form2->SpinEdit3->value(), c.height);
    EXPECT_EQ(session.settings().boardHeight(), c.height);
    EXPECT_EQ(ui.SpinEdit1->value(), c.zoom);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsRanges,
                         ::testing::Values(RangeCase{"Tb_W=0\nTb_H=0\nDt_=0\n", 1, 1, 1},
                                           RangeCase{"Tb_W=1000\nTb_H=500\nDt_=500\n", 488, 100, 100},
                                           RangeCase{"Tb_W=489\nTb_H=101\nDt_=101\n", 488, 100, 100},
                                           RangeCase{"Tb_W=-5\nTb_H=$20\nDt_=0x0A\n", 1, 32, 10},
                                           RangeCase{"Tb_W=488\nTb_H=100\nDt_=1\n", 488, 100, 1}));

TEST_F(SettingsDialogTest, HexColourReadsAsItsItemAndIsWrittenInDecimal)
{
    load("[Settings]\nFg_Cl=0x0000FF\nBg_Cl=$FFFFFF\n");
    EXPECT_EQ(session.settings().ledColor(), 255u);
    EXPECT_EQ(ui.Form2->ColorBox2->currentText(), "Red");
    EXPECT_EQ(ui.Form2->ColorBox1->currentText(), "White");
    const QByteArray text = saved();
    EXPECT_TRUE(text.contains("\nFg_Cl=255\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nBg_Cl=16777215\n")) << text.constData();
}

TEST_F(SettingsDialogTest, ColourOutsideTheListIsAddedAndKept)
{
    load("[Settings]\nGr_Cl=1193046\n"); // 0x123456
    ColorBox& box = *ui.Form2->ColorBox3;
    EXPECT_EQ(box.currentText(), "0x123456");
    EXPECT_EQ(session.settings().gridColor(), 0x123456u);
    EXPECT_TRUE(saved().contains("\nGr_Cl=1193046\n"));
    // Picking another colour and coming back finds the same item again.
    const int custom = box.currentIndex();
    box.setSelectedColor(0x000000);
    box.setSelectedColor(0x123456);
    EXPECT_EQ(box.currentIndex(), custom);
}

TEST_F(SettingsDialogTest, WindowsSystemColourShowsAsThisDesktopsColour)
{
    load("[Settings]\nBg_Cl=-16777201\n"); // the button face of a file written on Windows
    EXPECT_EQ(ui.Form2->ColorBox1->currentText(), "Button Face");
    EXPECT_EQ(session.settings().backColor() & 0xFF000000u, 0u);
}

TEST_F(SettingsDialogTest, SendListAndDocumentComeFromTheFile)
{
    load("[Files]\nFile_7=b.img\nFile_2=x=y.img\n\n[Settings]\nData_Filename_Path=/data/signs\n"
         "Data_Filename=route.img\n");
    ASSERT_EQ(ui.ListBox2->count(), 2);
    EXPECT_EQ(ui.ListBox2->item(0)->text(), "b.img");
    EXPECT_EQ(ui.ListBox2->item(1)->text(), "x=y.img");
    // A folder without its separator would run into the file name.
    EXPECT_EQ(session.document().folder(), "/data/signs/");
    EXPECT_EQ(session.document().fileName(), "route.img");
}

TEST_F(SettingsDialogTest, NothingIsWrittenBeforeStartUpOrWhileLoading)
{
    EXPECT_TRUE(ui.Form2->Save_Settings());
    session.settings().setStartupDone(true);
    session.settings().setLoading(true);
    EXPECT_TRUE(ui.Form2->Save_Settings());
    EXPECT_FALSE(QFile::exists(folder + "Lumaro.ini"));
}

TEST_F(SettingsDialogTest, SaveWritesTheControlsAndTheWindow)
{
    ui.Form2->Load_Settings();
    session.settings().setStartupDone(true);
    form.move(40, 50);
    form.resize(900, 700);
    ui.Form2->CheckBox2->setChecked(false);
    ui.Form2->CheckBox3->setChecked(true);
    ui.Form2->ComboBox2->setCurrentText("9600");
    ui.Form2->SpinEdit4->setValue(250);
    EXPECT_EQ(session.settings().timeOut(), 250);
    const QByteArray text = readAll(folder + "Lumaro.ini");
    for (const char* line : {"Left=40", "Top=50", "Width=900", "Height=700", "Time_Out=250", "Rounded_Leds=0",
                             "Frame_bounds=1", "Baud_Rate=9600"})
        EXPECT_TRUE(text.contains(QByteArray("\n") + line + "\n")) << line << "\n" << text.constData();
}

TEST_F(SettingsDialogTest, BoardWidthCutsTheFrameWindow)
{
    ui.Form2->Load_Settings();
    session.document().setFrameRect({4, 0, 90, 24});
    ui.Form2->SpinEdit2->setValue(50);
    EXPECT_EQ(session.settings().boardWidth(), 50);
    EXPECT_EQ(session.document().frameRect().w, 50);
    EXPECT_EQ(session.document().frameRect().x, 4);
    ui.Form2->SpinEdit3->setValue(10);
    EXPECT_EQ(session.document().frameRect().h, 10);
    ui.Form2->SpinEdit2->setValue(60);
    EXPECT_EQ(session.document().frameRect().w, 50);
}

TEST_F(SettingsDialogTest, GridCheckBoxFollowsIntoTheInsetAndTheColourBox)
{
    ui.Form2->Load_Settings();
    ui.Form2->CheckBox1->setChecked(true);
    EXPECT_EQ(session.settings().gridInset(), 1);
    EXPECT_TRUE(ui.Form2->ColorBox3->isEnabled());
    ui.Form2->CheckBox1->setChecked(false);
    EXPECT_EQ(session.settings().gridInset(), 0);
    EXPECT_FALSE(ui.Form2->ColorBox3->isEnabled());
}

TEST_F(SettingsDialogTest, BackgroundColourReachesTheBoardPanel)
{
    ui.Form2->Load_Settings();
    ui.Form2->ColorBox1->setSelectedColor(0xFF0000); // blue
    EXPECT_EQ(session.settings().backColor(), 0xFF0000u);
    EXPECT_EQ(ui.Panel2->palette().color(QPalette::Window), QColor(Qt::blue));
}

TEST_F(SettingsDialogTest, PortBoxTurnsRedWhenThePortDoesNotOpenAndBackWhenItDoes)
{
    ui.Form2->Load_Settings();
    TForm2& d = *ui.Form2;
    d.ComboBox1->setCurrentText(folder + "no-such-port");
    EXPECT_TRUE(d.Port_Box_Red());
    EXPECT_EQ(d.ComboBox1->palette().color(QPalette::Base), QColor(Qt::red));

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    d.ComboBox1->setCurrentText(QString::fromLocal8Bit(ptsname(master)));
    EXPECT_FALSE(d.Port_Box_Red());
    EXPECT_NE(d.ComboBox1->palette().color(QPalette::Base), QColor(Qt::red));
    ::close(master);
}

TEST_F(SettingsDialogTest, PortIsNotOpenedWhileLoading)
{
    load("[Settings]\nCOM_Port=" + folder.toLocal8Bit() + "missing\n");
    EXPECT_FALSE(ui.Form2->Port_Box_Red());
    ui.Form2->ComboBox1Change();
    EXPECT_TRUE(ui.Form2->Port_Box_Red());
}

TEST_F(SettingsDialogTest, UnwritableFileIsReportedAndTheOldOneKept)
{
    // The executable's folder and the user's configuration folder are both
    // read-only: the settings file in the user's folder is read, and cannot
    // be written.
    testing_support::ScratchMount exe;
    testing_support::ScratchMount config;
    if (!exe.valid() || !config.valid())
        GTEST_SKIP() << "no scratch file system";
    const testing_support::ScopedEnv home("XDG_CONFIG_HOME", config.folder().chopped(1).toLocal8Bit());
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/";
    ASSERT_TRUE(userFolder.startsWith(config.folder()));
    ASSERT_TRUE(QDir().mkpath(userFolder));
    const QByteArray old = "[Settings]\nTb_W=120\n";
    writeAll(userFolder + "Lumaro.ini", old);
    ASSERT_TRUE(exe.makeReadOnly());
    ASSERT_TRUE(config.makeReadOnly());
    TForm1 other(EditorContext{exe.folder(), &prompter});
    testing_support::MainControls(other).Timer1->stop();
    testing_support::MainControls(other).Form2->Load_Settings();
    vexel::AppSettings& otherSettings = other.session().settings();
    EXPECT_EQ(otherSettings.boardWidth(), 120);
    otherSettings.setStartupDone(true);
    EXPECT_FALSE(testing_support::MainControls(other).Form2->Save_Settings());
    EXPECT_EQ(prompter.texts("error"), QStringList{"Unable to write to " + userFolder + "Lumaro.ini"});
    EXPECT_EQ(readAll(userFolder + "Lumaro.ini"), old);
}

// The journal's place and the station's name: typed, finished with Enter.
class SettingsJournalTest : public SettingsDialogTest {
protected:
    void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(SettingsJournalTest, FieldsShowTheFileAndTypedValuesAreKeptAtOnce)
{
    load("[Journal]\nServer=postgresql://ana@db.depot/fleet\n\n[Station]\nName=depot-2\n");
    TForm2& d = *ui.Form2;
    EXPECT_EQ(d.Edit_Journal->text(), "postgresql://ana@db.depot/fleet");
    EXPECT_EQ(d.Edit_Station->text(), "depot-2");
    EXPECT_EQ(d.Label9->buddy(), d.Edit_Journal);
    EXPECT_EQ(d.Label10->buddy(), d.Edit_Station);

    session.settings().setStartupDone(true);
    type(d.Edit_Journal, "postgresql://ben@db2.depot:5433/fleet?sslmode=require");
    type(d.Edit_Station, "  workshop ");
    EXPECT_EQ(session.settings().journalServer(), "postgresql://ben@db2.depot:5433/fleet?sslmode=require");
    EXPECT_EQ(session.settings().stationName(), "workshop");
    const QByteArray text = readAll(folder + "Lumaro.ini");
    EXPECT_TRUE(text.contains("\nServer=postgresql://ben@db2.depot:5433/fleet?sslmode=require\n")) << text.constData();
    EXPECT_TRUE(text.contains("[Station]\nName=workshop\n")) << text.constData();
    EXPECT_EQ(prompter.count("error"), 0);

    // Empty: the journal file on this PC, and the host name for the station.
    type(d.Edit_Journal, "");
    type(d.Edit_Station, "");
    EXPECT_TRUE(session.settings().journalServer().isEmpty());
    EXPECT_TRUE(session.settings().stationName().isEmpty());
    EXPECT_EQ(d.Edit_Station->placeholderText(), QSysInfo::machineHostName());
}

struct RefusedJournal {
    const char* typed;
    const char* told; // a part of the message
};

class SettingsJournalRefusals : public SettingsJournalTest, public ::testing::WithParamInterface<RefusedJournal> {};

TEST_P(SettingsJournalRefusals, AreToldAndNeitherStoredNorLeftShowing)
{
    const RefusedJournal c = GetParam();
    load("[Journal]\nServer=postgresql://ana@db.depot/fleet\n");
    session.settings().setStartupDone(true);
    ASSERT_TRUE(ui.Form2->Save_Settings());
    type(ui.Form2->Edit_Journal, QString::fromUtf8(c.typed));
    const QStringList errors = prompter.texts("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.told))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains("hunter2")) << errors[0].toStdString();
    EXPECT_EQ(session.settings().journalServer(), "postgresql://ana@db.depot/fleet");
    EXPECT_EQ(ui.Form2->Edit_Journal->text(), "postgresql://ana@db.depot/fleet");
    const QByteArray text = readAll(folder + "Lumaro.ini");
    EXPECT_FALSE(text.contains("hunter2")) << text.constData();
    EXPECT_TRUE(text.contains("\nServer=postgresql://ana@db.depot/fleet\n")) << text.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SettingsJournalRefusals,
    ::testing::Values(RefusedJournal{"postgresql://ben:hunter2@db.depot/fleet", "postgresql://ben@db.depot/fleet"},
                      RefusedJournal{"postgresql://ben@db.depot/fleet?password=hunter2", "~/.pgpass"},
                      RefusedJournal{"postgresql://ben@db.depot/fleet?sslpassword=hunter2", "~/.pgpass"},
                      RefusedJournal{"postgresql://ben:hunter2/x@db.depot/fleet", "~/.pgpass"},
                      RefusedJournal{"postgresql://ben@db.depot/fleet?set=City", "Not a server address"},
                      RefusedJournal{"/home/depot/journal.sqlite", "journal file on this PC"}));

} // namespace
