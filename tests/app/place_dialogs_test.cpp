/*
 * Tests the custom-place dialog and the coordinate editor by driving their named child widgets and
 * checking three things: the recorded message boxes, the place passed in, and the INI files
 * written to a temporary folder. The small helpers look up a child by object name, and every
 * lookup also fails the test when no such child exists. Most dialogs are built fresh in each block
 * or loop pass, so one check's edits never leak into the next. Reading files back through a new
 * IniFile or as raw bytes shows what actually reached the disk, not only what the dialog holds.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "places/city_editor_dialog.h"
#include "places/custom_place_dialog.h"
#include "places/world_place_edits.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using Box = testing::RecordedMessages::Box;

// Reads the whole file in binary mode so that carriage returns survive and byte-for-byte
// comparisons hold.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Records a test failure naming the missing child, but still returns null; callers that
// dereference the result rely on the dialog having that child.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void SetText(QWidget& parent, const char* name, const char* text) {
    Child<QLineEdit>(parent, name)->setText(QString::fromUtf8(text));
}

std::string TextOf(QWidget& parent, const char* name) {
    return Child<QLineEdit>(parent, name)->text().toStdString();
}

void Click(QWidget& parent, const char* name) {
    // Clicks through QTest so the button's clicked signal fires just as it would for a user.
    QTest::mouseClick(Child<QAbstractButton>(parent, name), Qt::LeftButton);
}

// The custom-place dialog on a settings file that holds only a window section.
class CustomPlaceDialogTest : public ::testing::Test {
  protected:
    // Writes a window section with CRLF line ends and a comment line, so later checks can see that
    // saving the common place keeps foreign sections untouched.
    static std::string Written(const std::string& path) {
        std::ofstream(path) << "[winpos]\r\n; kept as it is\r\nleft=10\r\n";
        return path;
    }

    // Members initialise in declaration order: the application exists before any widget, and the
    // file is written before settings opens it.
    QApplication& application = testing::QtApplication();
    testing::RecordedMessages messages;
    testing::TempFolder folder;
    std::string path = Written(folder.File("tavrelinit.ini"));
    IniFile settings{path};
    // Longitude -(73 + 58/60) and latitude 40.7 are shown in degrees and minutes, as "-73 58" and
    // "40 42" (0.7 × 60 = 42).
    CustomPlace place{"纽约", -(73 + 58 / 60.0f), 40.7f, "America/New_York"};
};

TEST_F(CustomPlaceDialogTest, ShowsTheCustomPlaceInItsNotation) {
    CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "自定义地点、经纬度");
    EXPECT_EQ(TextOf(dialog, "EdtAddress"), "纽约");
    EXPECT_EQ(TextOf(dialog, "EdtLong"), "-73 58");
    EXPECT_EQ(TextOf(dialog, "EdtLat"), "40 42");
    EXPECT_EQ(Child<QLineEdit>(dialog, "EdtAddress")->maxLength(), 150);
    EXPECT_EQ(Child<QPushButton>(dialog, "Button1")->toolTip().toStdString(), "保存为常用地");
    EXPECT_EQ(Child<QToolButton>(dialog, "BtoCommonly")->toolTip().toStdString(), "恢复常用地");
}

// Both ends of each range are refused: ±180 for longitude and 90 for latitude. A blank name made
// of spaces counts as empty.
TEST_F(CustomPlaceDialogTest, RefusalsNameTheFieldAndKeepTheDialogOpen) {
    const struct {
        const char* name;
        const char* longitude;
        const char* latitude;
        const char* message;
        const char* focus;
    } cases[] = {
        {"  ", "116 30", "39 54", "请输入地名！", "EdtAddress"},
        {"北京", "180 0", "39 54", "经度数据在-180到180之间！", "EdtLong"},
        {"北京", "-180", "39 54", "经度数据在-180到180之间！", "EdtLong"},
        {"北京", "116 30", "90", "纬度数据在-90到90之间！", "EdtLat"},
    };
    for (const auto& c : cases) {
        CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
        SetText(dialog, "EdtAddress", c.name);
        SetText(dialog, "EdtLong", c.longitude);
        SetText(dialog, "EdtLat", c.latitude);
        // The OK button and the save-as-common button run the same check, and each must leave the
        // dialog open with the offending field focused.
        for (const char* button : {"BitBtn1", "Button1"}) {
            messages.Clear();
            Click(dialog, button);
            ASSERT_EQ(messages.Boxes().size(), 1u) << c.message;
            EXPECT_EQ(messages.Boxes()[0].text, c.message);
            EXPECT_EQ(messages.Boxes()[0].title, "提示");
            EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), c.focus);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        // A refused OK leaves the caller's place as it was.
        EXPECT_EQ(place.name, "纽约");
    }
    // No refused save may create the common-place section.
    EXPECT_FALSE(settings.SectionExists("CommAddr"));
}

// Cancel is tried first on its own dialog, so the accepted dialog afterwards starts from the
// untouched place.
TEST_F(CustomPlaceDialogTest, OkTakesThePlaceAndCancelLeavesIt) {
    {
        CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
        SetText(dialog, "EdtAddress", "北京");
        Click(dialog, "BitBtn2");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(place.name, "纽约");
    }
    CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
    // The name is trimmed. "116.30" reads as 116° 30′ = 116.5, and "39,54" also takes a comma as
    // the separator, giving 39 + 54/60 = 39.9.
    SetText(dialog, "EdtAddress", " 北京 ");
    SetText(dialog, "EdtLong", "116.30");  // degrees and minutes, not a decimal
    SetText(dialog, "EdtLat", "39,54");
    Click(dialog, "BitBtn1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(place.name, "北京");
    EXPECT_FLOAT_EQ(place.longitude, 116.5f);
    EXPECT_FLOAT_EQ(place.latitude, 39.9f);
    EXPECT_EQ(place.tz, "") << "a place typed in has no zone";
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(CustomPlaceDialogTest, TheSearchFillsAWorldPlaceWithItsZone) {
    {
        CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
        // Typing into the search field fills the list with atlas matches. Each row shows name,
        // English name with region, country code and zone.
        QTest::keyClicks(Child<QLineEdit>(dialog, "EdtFindPlace"), "new york");
        auto* list = Child<QListWidget>(dialog, "LstWorldPlaces");
        ASSERT_GT(list->count(), 0);
        EXPECT_EQ(list->item(0)->text().toStdString(),
                  "美国纽约 New York City（纽约州）  US  America/New_York");
        // Clicking the first row copies its name and its coordinates, in degrees and minutes, into
        // the edit fields.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(TextOf(dialog, "EdtAddress"), "美国纽约");
        EXPECT_EQ(TextOf(dialog, "EdtLong"), "-74 0");
        EXPECT_EQ(TextOf(dialog, "EdtLat"), "40 43");
        Click(dialog, "Button1");  // kept as the common place with its zone
        Click(dialog, "BitBtn1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(place.name, "美国纽约");
        EXPECT_EQ(place.tz, "America/New_York");
        // A fresh IniFile on the same path proves that the zone reached the disk, not only the
        // open settings object.
        EXPECT_EQ(IniFile(path).ReadString("CommAddr", "tz", ""), "America/New_York");
    }
    {
        // Enter takes the best match and closes: a half-hour zone comes along. Only a shown
        // dialog has a visible default button to press.
        CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
        dialog.show();
        QTest::keyClicks(Child<QLineEdit>(dialog, "EdtFindPlace"), "Adelaide");
        QTest::keyClick(Child<QLineEdit>(dialog, "EdtFindPlace"), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(place.tz, "Australia/Adelaide");
        EXPECT_NEAR(place.latitude, -34.93, 0.02);
    }
    {
        // A coordinate changed by hand is no longer the atlas's place; a click on it brings
        // the place back.
        CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
        // setText without typing also starts the search, and setCurrentRow fills the fields just
        // as a click does.
        Child<QLineEdit>(dialog, "EdtFindPlace")->setText(QStringLiteral("东京"));
        auto* list = Child<QListWidget>(dialog, "LstWorldPlaces");
        list->setCurrentRow(0);
        EXPECT_EQ(TextOf(dialog, "EdtAddress"), "日本东京");
        const std::string longitude = TextOf(dialog, "EdtLong");
        // Appending "5" changes the longitude. The click that follows must put back the atlas
        // value it had before.
        QTest::keyClicks(Child<QLineEdit>(dialog, "EdtLong"), "5");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        EXPECT_EQ(TextOf(dialog, "EdtLong"), longitude);
        // This second edit is kept, so OK takes the name but drops the zone.
        QTest::keyClicks(Child<QLineEdit>(dialog, "EdtLong"), "5");
        Click(dialog, "BitBtn1");
        EXPECT_EQ(place.name, "日本东京");
        EXPECT_EQ(place.tz, "");
    }
    // Across all three dialogs the only box shown is the confirmation from the save in the first
    // block.
    EXPECT_EQ(messages.Boxes().size(), 1u) << "only 已保存！";
}

TEST_F(CustomPlaceDialogTest, TheCommonPlaceIsSavedAsTypedAndRestored) {
    CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
    // Restoring before anything is saved reports that there is no common-place data.
    Click(dialog, "BtoCommonly");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, "没有常用地数据！");

    SetText(dialog, "EdtAddress", " 福州 ");
    // The trailing space is trimmed, but "119.18" is stored as typed and not converted to a
    // decimal.
    SetText(dialog, "EdtLong", "119.18 ");
    SetText(dialog, "EdtLat", "26 5");
    Click(dialog, "Button1");
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[1].text, "已保存！");
    EXPECT_EQ(place.name, "纽约");  // saving is not choosing
    const IniFile reread(path);
    EXPECT_EQ(reread.ReadString("CommAddr", "name", ""), "福州");
    EXPECT_EQ(reread.ReadString("CommAddr", "long", ""), "119.18");
    EXPECT_EQ(reread.ReadString("CommAddr", "lat", ""), "26 5");
    // The original window section, comment and CRLF ends must still open the file byte for byte.
    EXPECT_EQ(FileBytes(path).rfind("[winpos]\r\n; kept as it is\r\nleft=10\r\n", 0), 0u);

    // A new dialog shows the caller's place. Only the restore button brings in the saved common
    // place, and it does so without a message.
    CustomPlaceDialog again(place, settings, folder.File("address.ini"));
    EXPECT_EQ(TextOf(again, "EdtAddress"), "纽约");
    Click(again, "BtoCommonly");
    EXPECT_EQ(TextOf(again, "EdtAddress"), "福州");
    EXPECT_EQ(TextOf(again, "EdtLong"), "119.18");
    EXPECT_EQ(TextOf(again, "EdtLat"), "26 5");
    EXPECT_EQ(messages.Boxes().size(), 2u);
}

TEST_F(CustomPlaceDialogTest, AFileThatCannotBeWrittenIsNotReportedAsSaved) {
    // A folder where the file should be: the new file cannot take its place.
    std::filesystem::remove(path);
    // A directory in place of the settings file makes the write fail, and the failure must be
    // reported with the path and an error icon.
    std::filesystem::create_directory(path);
    CustomPlaceDialog dialog(place, settings, folder.File("address.ini"));
    Click(dialog, "Button1");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "错误");
    EXPECT_EQ(messages.Boxes()[0].text, "无法写入文件：" + path);
    EXPECT_EQ(messages.Boxes()[0].icon, MessageIcon::kError);
}

// The coordinate editor on a small place file.
class CityEditorDialogTest : public ::testing::Test {
  protected:
    // Values take the form degrees:minutes*degrees:minutes, longitude first. One value, "bad", has
    // no such form, to test how malformed entries are shown.
    void SetUp() override {
        testing::QtApplication();
        // The place file sits in a dat subfolder, so the rename check later can count everything
        // in that folder.
        std::filesystem::create_directory(folder.File("dat"));
        IniFile file(path);
        ASSERT_TRUE(file.WriteString("福建省", "福州", "119:18*26:5"));
        ASSERT_TRUE(file.WriteString("福建省", "厦门", "118:6*24:27"));
        ASSERT_TRUE(file.WriteString("北京市", "北京", "116:28*39:54"));
        ASSERT_TRUE(file.WriteString("北京市", "延庆", "bad"));
    }
    void SetFields(CityEditorDialog& dialog, const char* longitudeDegrees,
                   const char* longitudeMinutes, const char* latitudeDegrees,
                   const char* latitudeMinutes) {
        SetText(dialog, "LedtJingDu", longitudeDegrees);
        SetText(dialog, "LedtJingFen", longitudeMinutes);
        SetText(dialog, "LedtWeiDu", latitudeDegrees);
        SetText(dialog, "LedtWeiFen", latitudeMinutes);
    }
    std::vector<std::string> Fields(CityEditorDialog& dialog) {
        return {TextOf(dialog, "LedtJingDu"), TextOf(dialog, "LedtJingFen"),
                TextOf(dialog, "LedtWeiDu"), TextOf(dialog, "LedtWeiFen")};
    }

    testing::RecordedMessages messages;
    testing::TempFolder folder;
    std::string path = folder.File("dat/address.ini");
};

TEST_F(CityEditorDialogTest, ProvincesAndCitiesFillTheFields) {
    IniFile placeFile(path);
    CityEditorDialog dialog(placeFile);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "经纬度修改");
    QComboBox* provinces = Child<QComboBox>(dialog, "CboSheng");
    QComboBox* cities = Child<QComboBox>(dialog, "CboShi");
    // The province list is fixed at 35 entries whatever the file holds, with the world-place entry
    // last.
    EXPECT_EQ(provinces->count(), 35);
    EXPECT_EQ(provinces->itemText(34).toStdString(), "世界地名");
    EXPECT_EQ(provinces->currentText().toStdString(), "福建省");
    EXPECT_EQ(cities->count(), 2);
    EXPECT_EQ(cities->currentText().toStdString(), "福州");
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"119", "18", "26", "5"}));
    // The arrow key changes the selection as a user would, so the fields refill through the
    // dialog's own signal handling.
    QTest::keyClick(cities, Qt::Key_Down);
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"118", "6", "24", "27"}));
    QTest::keyClick(provinces, Qt::Key_Down);
    EXPECT_EQ(cities->currentText().toStdString(), "北京");
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"116", "28", "39", "54"}));
    QTest::keyClick(cities, Qt::Key_Down);  // a value without the form
    // A value without ':' and '*' lands whole in the first field, and the other three are left
    // blank.
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"bad", "", "", ""}));
    QTest::keyClick(provinces, Qt::Key_Down);  // 天津市: not in this file
    // A province missing from the file gives an empty city list, and an edit with no city then
    // shows no box at all.
    EXPECT_EQ(cities->count(), 0);
    Click(dialog, "BtoEdit");
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(CityEditorDialogTest, AConfirmedEditIsCheckedAndWrittenAtOnce) {
    const std::string before = FileBytes(path);
    IniFile placeFile(path);
    CityEditorDialog dialog(placeFile);
    SetFields(dialog, "119", "20", "26", "6");
    // The question is answered No, so nothing may be written and the file bytes stay the same.
    messages.Answer({false});
    Click(dialog, "BtoEdit");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "注意了");
    EXPECT_EQ(messages.Boxes()[0].text, "确定要修改：福建省福州 的经纬度数据吗？");
    EXPECT_TRUE(messages.Boxes()[0].question);
    EXPECT_EQ(FileBytes(path), before);

    const struct {
        const char* fields[4];
        const char* message;
    } refusals[] = {
        {{"119", "", "26", "6"}, "经度在-180到180之间，分数在0-60之间"},
        {{"180", "0", "26", "6"}, "经度在-180到180之间，分数在0-60之间"},
        {{"119", "60", "26", "6"}, "经度在-180到180之间，分数在0-60之间"},
        {{"119", "20", "26", ""}, "纬度在-90到90之间，分数在0-60之间"},
        {{"119", "20", "-90", "0"}, "纬度在-90到90之间，分数在0-60之间"},
    };
    // Each refusal shows two boxes, the confirmation and then the input error. So the check runs
    // only after the user agrees.
    for (const auto& r : refusals) {
        messages.Clear();
        SetFields(dialog, r.fields[0], r.fields[1], r.fields[2], r.fields[3]);
        Click(dialog, "BtoEdit");
        ASSERT_EQ(messages.Boxes().size(), 2u) << r.message;
        EXPECT_EQ(messages.Boxes()[1].title, "输入错误");
        EXPECT_EQ(messages.Boxes()[1].text, r.message);
    }
    EXPECT_EQ(FileBytes(path), before);

    messages.Clear();
    // Negative degrees within range are accepted and written as "-179:20*-45:6".
    SetFields(dialog, "-179", "20", "-45", "6");  // every value the check takes can be typed
    Click(dialog, "BtoEdit");
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[1].text, "完成");
    EXPECT_EQ(messages.Boxes()[1].title, "提示");
    const IniFile reread(path);
    EXPECT_EQ(reread.ReadString("福建省", "福州", ""), "-179:20*-45:6");
    EXPECT_EQ(reread.ReadString("福建省", "厦门", ""), "118:6*24:27");
    // Rewriting one key keeps the other keys and their order in the section.
    EXPECT_EQ(reread.ReadSection("福建省"), (std::vector<std::string>{"福州", "厦门"}));
    // Written under another name and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("dat")),
                            std::filesystem::directory_iterator()),
              1);
}

// Under 世界地名 the city list finds places of the atlas by name; a corrected place keeps its
// coordinates in the place file, where every user of the atlas reads them.
TEST_F(CityEditorDialogTest, AWorldPlaceIsFoundByNameAndCorrected) {
    IniFile placeFile(path);
    CityEditorDialog dialog(placeFile);
    QComboBox* provinces = Child<QComboBox>(dialog, "CboSheng");
    QComboBox* cities = Child<QComboBox>(dialog, "CboShi");
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // dialog's handler.
    provinces->setCurrentIndex(34);
    emit provinces->activated(34);
    ASSERT_TRUE(cities->isEditable());
    // Once the world-place entry is chosen, the city combo is editable and typing a name fills it
    // with atlas matches.
    QTest::keyClicks(cities->lineEdit(), "New York");
    ASSERT_GT(cities->count(), 0);
    EXPECT_TRUE(cities->itemText(0).startsWith(QStringLiteral("美国纽约")));
    cities->setCurrentIndex(0);
    emit cities->activated(0);
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"-74", "0", "40", "43"}));

    SetFields(dialog, "-73", "58", "40", "45");
    Click(dialog, "BtoEdit");
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[0].text, "确定要修改：美国纽约 的经纬度数据吗？");
    EXPECT_EQ(messages.Boxes()[1].text, "完成");
    const WorldPlace& newYork = *FindWorldPlaces("New York", 1).front();
    const WorldCoordinates at = WorldPlaceCoordinates(IniFile(path), newYork);
    // The correction -73° 58′ reads back as -(73 + 58/60), and 40° 45′ as 40.75.
    EXPECT_NEAR(at.longitude, -(73 + 58 / 60.0), 1e-4);
    EXPECT_NEAR(at.latitude, 40.75, 1e-4);
    EXPECT_EQ(IniFile(path).ReadSection("福建省"), (std::vector<std::string>{"福州", "厦门"}));
    // A place never corrected keeps the atlas's coordinates.
    const WorldPlace& tokyo = *FindWorldPlaces("东京", 1).front();
    EXPECT_EQ(WorldPlaceCoordinates(IniFile(path), tokyo).longitude, tokyo.longitude);
}

TEST_F(CityEditorDialogTest, AFileThatCannotBeWrittenIsNotReportedAsDone) {
    IniFile placeFile(path);
    CityEditorDialog dialog(placeFile);
    // The path becomes a directory only after the dialog has loaded the file. The current city can
    // still be edited, but the write then fails.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Click(dialog, "BtoEdit");
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[1].title, "错误");
    EXPECT_EQ(messages.Boxes()[1].text, "无法写入文件：" + path);
}

}  // namespace
}  // namespace tavrel
