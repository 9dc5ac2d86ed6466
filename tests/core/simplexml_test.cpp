#include <gtest/gtest.h>

#include "core/common/velSimpleXml.h"

using namespace zer;

TEST(SimpleXmlRead, OnlyDepthZeroOfEachRangeIsSearched) {
  const std::string s = "<a><b>1</b></a><b>2</b>";
  EXPECT_EQ(TSimpleXml::ReadValue(s, {"a", "b"}), "1");
  EXPECT_EQ(TSimpleXml::ReadValue(s, {"b"}), "2");
  EXPECT_EQ(TSimpleXml::ReadValue(s, {"A", "B"}), "1");  // names ignore case
  EXPECT_EQ(TSimpleXml::ReadValue(s, {}), "");
  EXPECT_EQ(TSimpleXml::ReadValue("<a></a>", {"a"}), "");
  EXPECT_EQ(TSimpleXml::ReadValue("<a x=\"1\">v</a>", {"a"}), "");  // attributes never match
  EXPECT_EQ(TSimpleXml::ReadValueDef("<a></a>", {"a"}, "d"), "d");
  EXPECT_EQ(TSimpleXml::ReadInt("<n> 12 </n>", {"n"}, -1), 12);
  EXPECT_EQ(TSimpleXml::ReadInt("<n>x</n>", {"n"}, -1), -1);
}

TEST(SimpleXmlFind, DeepestLevelTellsHowFarThePathMatched) {
  const TXmlFind f = TSimpleXml::FindPath("<a><b>1</b></a>", {"a", "c"});
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.deepest, 0);
  const TXmlFind g = TSimpleXml::FindPath("<a><b>1</b></a>", {"a", "b"});
  EXPECT_TRUE(g.found);
  EXPECT_EQ(g.contentStart, 7);
  EXPECT_EQ(g.contentEnd, 7);
  EXPECT_EQ(g.openLength, 3);
  EXPECT_EQ(g.closeLength, 4);
}

TEST(SimpleXmlFind, StrayClosingTagsNeverReadOutsideTheText) {
  // "</a>" closes an element whose opening tag never matched.
  EXPECT_FALSE(TSimpleXml::FindPath("<x></a>", {"a", "b"}).found);
  EXPECT_EQ(TSimpleXml::ReadValue("</a><b>1</b>", {"a", "b"}), "");
  std::string s = "<x></a>";
  TSimpleXml::WriteValue(s, {"a", "b"}, "v");
  EXPECT_FALSE(TSimpleXml::DeleteNode(s, {"q"}));
}

TEST(SimpleXmlWrite, LayoutOfAppendedAndNestedElements) {
  struct Case {
    std::string before;
    TXmlPath path;
    std::string value;
    std::string after;
  } cases[] = {
      {"<a>1</a>", {"crc"}, "x", "<a>1</a>\r\n<crc>x</crc>\r\n"},
      {"<a>1</a>\r\n<crc>x</crc>\r\n", {"b"}, "2", "<a>1</a>\r\n<crc>x</crc>\r\n<b>2</b>\r\n"},
      {"", {"xml"}, "<a>1</a>", "<xml><a>1</a></xml>"},
      {"", {"r", "s", "t"}, "v", "<r>\r\n  <s>\r\n    <t>v</t>\r\n  </s>\r\n</r>"},
      {"<r>\r\n  <s>1</s>\r\n</r>", {"r", "t"}, "2", "<r>\r\n  <s>1</s>\r\n  <t>2</t>\r\n</r>"},
      {"<a>1</a>", {"a"}, "22", "<a>22</a>"},
      {"<a></a>", {"a"}, "5", "<a>5</a>"},
  };
  for (const Case& c : cases) {
    std::string s = c.before;
    TSimpleXml::WriteValue(s, c.path, c.value);
    EXPECT_EQ(s, c.after) << c.before;
    EXPECT_EQ(TSimpleXml::ReadValue(s, c.path), c.value) << c.before;
  }
}

TEST(SimpleXmlWrite, EmptyValueDeletesWithTheBlanksBefore) {
  std::string s = "<a>1</a>\r\n  <b>2</b>\r\n<c>3</c>";
  TSimpleXml::WriteValue(s, {"b"}, "");
  EXPECT_EQ(s, "<a>1</a>\r\n<c>3</c>");
  EXPECT_FALSE(TSimpleXml::DeleteNode(s, {"b"}));
  std::string t = "<a>1</a>";
  EXPECT_TRUE(TSimpleXml::DeleteNode(t, {"a"}));
  EXPECT_EQ(t, "");
}

TEST(SimpleXmlWrite, IntsAndSettingsFileRoundTrip) {
  std::string s;
  TSimpleXml::WriteInt(s, {"Width"}, 1000);
  TSimpleXml::WriteInt(s, {"Height"}, 700);
  TSimpleXml::WriteInt(s, {"MyBuyIndex"}, 2);
  EXPECT_EQ(s, "<Width>1000</Width>\r\n<Height>700</Height>\r\n<MyBuyIndex>2</MyBuyIndex>\r\n");
  EXPECT_EQ(TSimpleXml::ReadInt(s, {"Height"}, 0), 700);
}
