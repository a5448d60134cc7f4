#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "case_window_fixture.h"
#include "presentation/chart_picture.h"
#include "presentation/chart_view.h"
#include "presentation/recording_canvas.h"
#include "tools/xiang_angle_window.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;

// The texts of the chart image on show, drawn as the chart page draws it.
std::vector<std::string> ChartTexts(MainWindow& window) {
    const DiskGeometry& g = window.View().State().geometry;
    RecordingCanvas canvas(g.imageWidth, g.imageHeight);
    ChartDrawState state = window.View().State();
    DrawChartPicture(canvas, window.Chart(), state);
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut) texts.push_back(call.text);
    }
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

using PairChartWindowTest = CaseWindowTest;

TEST_F(PairChartWindowTest, ACaseChosenAsTheSecondPersonShowsThePairChartAndItsAngles) {
    Seed({SeedCase("李四", "家人", 1970, 3, 4)});
    Open();
    Select(1);
    Tree().Menu().pairCase->trigger();
    EXPECT_EQ(messages_.LastText(), kCastFirst.text);
    EXPECT_EQ(Tree().Menu().pairCase->text(), QStringLiteral("合盘：选为第二人"));

    CastNew("张三");
    QTest::mouseClick(Find<QAbstractButton>("BtoHePan"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), kChooseSecondPerson.text);

    Select(1);
    Tree().Menu().pairCase->trigger();
    EXPECT_EQ(window_->View().State().chartKind, static_cast<int>(ChartKind::kPair));
    const std::vector<std::string> texts = ChartTexts(*window_);
    EXPECT_TRUE(Holds(texts, "合盘"));
    EXPECT_TRUE(Holds(texts, "合盘：张三（内圈） 李四（外圈）"));
    EXPECT_TRUE(Holds(texts, "姓名:张三"));

    emit window_->AspectAngleRequested();
    auto* angles = window_->findChild<AspectAngleWindow*>(QStringLiteral("FrmXiangAngle"));
    ASSERT_NE(angles, nullptr);
    auto* pairs = angles->findChild<QComboBox*>(QStringLiteral("CboPanel"));
    ASSERT_EQ(pairs->count(), kAnglePairCount);
    EXPECT_EQ(pairs->currentIndex(), kPairAnglePair);
    EXPECT_EQ(pairs->currentText(), QStringLiteral("本命-合盘"));
    angles->accept();

    // Back to the natal chart and to the pair again with the kind buttons.
    QTest::mouseClick(Find<QAbstractButton>("BtoBenMingPan"), Qt::LeftButton);
    EXPECT_FALSE(Holds(ChartTexts(*window_), "合盘：张三（内圈） 李四（外圈）"));
    QTest::mouseClick(Find<QAbstractButton>("BtoHePan"), Qt::LeftButton);
    EXPECT_TRUE(Holds(ChartTexts(*window_), "合盘：张三（内圈） 李四（外圈）"));
}

// The panel's entry as the second person: the chart on show stays the first person's.
TEST_F(PairChartWindowTest, ThePanelsEntryIsTheSecondPerson) {
    Open();
    QTest::mouseClick(Find<QAbstractButton>("BtnHePan"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), kCastFirst.text);

    CastNew("张三");
    Find<QLineEdit>("EdtName")->setText(QStringLiteral("王五"));
    Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1990"));
    QTest::mouseClick(Find<QAbstractButton>("BtnHePan"), Qt::LeftButton);
    EXPECT_EQ(window_->View().State().chartKind, static_cast<int>(ChartKind::kPair));
    const std::vector<std::string> texts = ChartTexts(*window_);
    EXPECT_TRUE(Holds(texts, "合盘：张三（内圈） 王五（外圈）"));
    EXPECT_TRUE(Holds(texts, "姓名:张三"));
    EXPECT_EQ(window_->Chart().PairRequest().year, 1990);
}

// Zooming redraws the chart on show at the new size, whatever its kind: the pair chart keeps its
// second person, the annual chart the year chosen on the timeline, the selection stays; nothing
// falls back to the natal chart.
TEST_F(PairChartWindowTest, ZoomRedrawsEveryKindOfChartOnShowWithItsSecondPersonAndMoment) {
    Seed({SeedCase("李四", "家人", 1970, 3, 4)});
    Open();
    CastNew("张三");
    Select(1);
    Tree().Menu().pairCase->trigger();
    window_->CastYearAnnualChart(2001);
    const double annualMoment = window_->Chart().Annual().jdBeijing;
    auto* image = Find<QWidget>("Img");
    const struct {
        const char* button;
        ChartKind kind;
    } kinds[] = {{"BtoHePan", ChartKind::kPair},
                 {"Button2", ChartKind::kAnnual},
                 {"Button3", ChartKind::kMoving},
                 {"BtoBenMingPan", ChartKind::kNatal}};
    for (const auto& [button, kind] : kinds) {
        SCOPED_TRACE(button);
        QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
        // A palace group selected (a second press on it would clear it).
        if (window_->View().State().selectedSector != 3) window_->View().SelectSector(3);
        const std::vector<std::string> before = ChartTexts(*window_);
        const int size = window_->View().State().geometry.fontSize;
        const int width = image->width();
        for (const int delta : {+1, -1}) {
            QTest::keyClick(window_, delta > 0 ? Qt::Key_Equal : Qt::Key_Minus,
                            Qt::ControlModifier);
            EXPECT_EQ(window_->View().State().geometry.fontSize, size + (delta > 0 ? 1 : 0));
            EXPECT_EQ(window_->View().State().chartKind, static_cast<int>(kind));
            EXPECT_EQ(window_->View().State().selectedSector, 3);
            EXPECT_TRUE(window_->Chart().HasPairChart());
            EXPECT_EQ(window_->Chart().PairRequest().name, "李四");
            EXPECT_EQ(window_->Chart().Annual().jdBeijing, annualMoment);
            EXPECT_EQ(ChartTexts(*window_), before);
            if (delta > 0) {
                EXPECT_GT(image->width(), width);
            }
        }
        EXPECT_EQ(image->width(), width);
    }
    QTest::mouseClick(Find<QAbstractButton>("BtoHePan"), Qt::LeftButton);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();

    // A cast of a date that does not exist leaves the chart on show as it was.
    Find<QComboBox>("cbod")->setCurrentIndex(29);
    QTest::mouseClick(Find<QAbstractButton>("Btnpai"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), "不存在这个日期");
    EXPECT_TRUE(window_->ChartValid());
    EXPECT_EQ(window_->View().State().chartKind, static_cast<int>(ChartKind::kPair));
    EXPECT_EQ(window_->Chart().PairRequest().name, "李四");
    EXPECT_EQ(window_->Chart().Annual().jdBeijing, annualMoment);
}

}  // namespace
}  // namespace tavrel
