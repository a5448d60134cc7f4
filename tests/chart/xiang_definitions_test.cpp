/*
 * Tests LoadAspectDefinitions, which reads aspect items from the xiang section of a GBK-encoded
 * INI file. Keys xiangWei0, xiangWei1 and onward are read in order, and SplitAspectValue splits
 * each value into name, angle, orb and colour. A file with no such keys yields eight defaults, and
 * loading never writes the file.
 */
#include "chart/xiang_definitions.h"

#include <gtest/gtest.h>
#include <string>

#include "platform/file_util.h"
#include "platform/text_codec.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::TempFolder;

class AspectDefinitionsTest : public ::testing::Test {
  protected:
    // The test text is written as UTF-8 and converted to GBK, the encoding the loader reads. The
    // names come back as UTF-8, as the comparisons in ExpectItem show.
    void Write(const std::string& utf8) {
        ASSERT_TRUE(WriteFileAtomically(path_, Utf8ToGbk(utf8)));
    }

    TempFolder folder_;
    std::string path_ = folder_.File("dat/set.ini");
};

void ExpectItem(const TXiangItem& item, std::string_view name, int angle, int orb, int colour) {
    EXPECT_EQ(std::string_view(item.name), name);
    EXPECT_EQ(item.angle, angle);
    EXPECT_EQ(item.orb, orb);
    EXPECT_EQ(item.colour, colour);
}

// Reading is never a reason to write: the user's file stays as they left it.
TEST_F(AspectDefinitionsTest, AFileWithoutDefinitionsGetsTheEightDefaultsAndStaysAsItWas) {
    const TXiangRelate missing = LoadAspectDefinitions(IniFile(path_));
    EXPECT_FALSE(ReadFileBytes(path_));
    const std::string own = "; mine\r\n[tavrel]\r\nmgong=1\r\n";
    Write(own);
    const TXiangRelate relate = LoadAspectDefinitions(IniFile(path_));
    EXPECT_EQ(ReadFileBytes(path_), Utf8ToGbk(own));
    for (const TXiangRelate* read : {&missing, &relate}) {
        ASSERT_EQ(read->count, 8);
        ExpectItem(read->items[0], "守", 0, 3, 0);
        ExpectItem(read->items[2], "刑", 45, 3, 16744703);
        ExpectItem(read->items[5], "拱", 120, 3, 16711680);
        ExpectItem(read->items[6], "刑", 135, 3, 16744703);
        ExpectItem(read->items[7], "对", 180, 3, 255);
    }
}

TEST_F(AspectDefinitionsTest, ReadingStopsAtTheFirstMissingKey) {
    Write(
        "[xiang]\nxiangWei0=a*1*1*1\nxiangWei1=b*2*1*1\nxiangWei2=c*3*1*1\nxiangWei3=d*4*1*1\n"
        "xiangWei4=e*5*1*1\nxiangWei7=h*8*1*1\n");
    IniFile ini(path_);
    // xiangWei5 is absent, so reading stops after xiangWei4 and never reaches xiangWei7.
    const TXiangRelate relate = LoadAspectDefinitions(ini);
    ASSERT_EQ(relate.count, 5);
    ExpectItem(relate.items[4], "e", 5, 1, 1);
}

TEST_F(AspectDefinitionsTest, ShortValuesAreSkippedAndTheNextKeysStillRead) {
    Write(
        "[xiang]\nxiangWei0=守*0*3*0\nxiangWei1=夹*30*3\nxiangWei2=\nxiangWei3=拱*x*3*255*9\n"
        "xiangWei4=*刑*45* 4 *-1\n");
    IniFile ini(path_);
    const TXiangRelate relate = LoadAspectDefinitions(ini);
    // Values with fewer than four parts, such as 夹*30*3 and the empty xiangWei2, are dropped
    // without ending the scan. A non-numeric angle reads as 0, a fifth part is ignored, and spaces
    // around a number are allowed.
    ASSERT_EQ(relate.count, 3);
    ExpectItem(relate.items[0], "守", 0, 3, 0);
    ExpectItem(relate.items[1], "拱", 0, 3, 255);
    // Because a part's first character never splits, the leading star stays in the name *刑.
    ExpectItem(relate.items[2], "*刑", 45, 4, -1);
    // Loading adds no key to the file.
    EXPECT_EQ(IniFile(path_).ReadString("xiang", "xiangWei5", "none"), "none");
}

TEST_F(AspectDefinitionsTest, NoMoreThanThirtyAndLongNamesCutAtACharacter) {
    std::string text = "[xiang]\n";
    for (int i = 0; i < 32; ++i) {
        const std::string name = i == 0    ? std::string(40, 'n')
                                 : i == 29 ? "一二三四五六七八九十一二"
                                           : "n";
        text += "xiangWei" + std::to_string(i) + "=" + name + "*" + std::to_string(i) + "*2*3\n";
    }
    Write(text);
    IniFile ini(path_);
    const TXiangRelate relate = LoadAspectDefinitions(ini);
    // Only thirty items are kept, although thirty-two keys exist.
    ASSERT_EQ(relate.count, 30);
    // Names are cut to 31 bytes. The 40-letter name keeps 31 letters. The twelve three-byte
    // characters keep ten (30 bytes), since an eleventh would need 33.
    EXPECT_EQ(std::string_view(relate.items[0].name), std::string(31, 'n'));
    ExpectItem(relate.items[29], "一二三四五六七八九十", 29, 2, 3);
}

TEST(SplitAspectValue, SplitsOnlyAfterTheFirstCharacter) {
    using Parts = std::vector<std::string_view>;
    // A part's own first character is never taken as a separator, so a leading star stays in its
    // part. An empty trailing part is dropped, and an empty value gives no parts.
    EXPECT_EQ(SplitAspectValue("守*0*3*0"), (Parts{"守", "0", "3", "0"}));
    EXPECT_EQ(SplitAspectValue("*a*1"), (Parts{"*a", "1"}));
    EXPECT_EQ(SplitAspectValue("a**1*"), (Parts{"a", "*1"}));
    EXPECT_EQ(SplitAspectValue(""), Parts{});
}

}  // namespace
}  // namespace tavrel
