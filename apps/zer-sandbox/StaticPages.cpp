/*
 * Builds the fixed XML pages served by GET: the sixteen password questions with ids counted from
 * 1, and the three paying-in texts. Each page is written as one raw UTF-8 document through Save.
 */
#include "StaticPages.h"

#include <pugixml.hpp>

#include <sstream>

namespace zer::sandbox {

namespace {

constexpr const char* kQuestions[] = {
    "我的宠物名字?",         "我最喜爱的老师是谁?",
    "我最喜爱的颜色?",       "我最喜爱的电影?",
    "我最喜爱的影星?",       "我最喜爱的歌曲?",
    "我最喜爱的食物?",       "我最大的爱好?",
    "我中学校名全称是什么?", "我的座右铭是什么?",
    "我最喜欢的小说的名字?", "我最喜欢的卡通人物的名字?",
    "我母亲/父亲的生日?",    "我最欣赏的一位名人的名字?",
    "我最喜欢的运动队全称?", "我最喜欢的一句影视台词?",
};

// The declaration is written by hand and pugixml's own is suppressed, so the output starts with
// exactly this declaration and carries no indentation.
std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

std::string QuestionsXml() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("questions");
  int id = 1;
  for (const char* question : kQuestions) {
    pugi::xml_node row = root.append_child("question");
    // ids follow array order, 1 to 16, so reordering kQuestions changes what each id refers to.
    row.append_attribute("id") = id++;
    row.append_attribute("msg") = question;
  }
  return Save(doc);
}

std::string BanksXml() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("banks");
  // Each text holds several parts separated by a vertical bar.
  root.append_child("Bank").text() =
      "中国工商银行  户名：澜星彩票沙盒服务  账号：6222 0000 0000 0001|"
      "中国建设银行  户名：澜星彩票沙盒服务  账号：6227 0000 0000 0002|"
      "转账时请在附言中注明您的用户名，到账后一个工作日内为您充值。";
  root.append_child("Post").text() =
      "收款人：澜星彩票沙盒服务  地址：深圳市福田区测试路1号  邮编：518000|"
      "汇款时请在附言中注明您的用户名。";
  root.append_child("Cash").text() =
      "请到本站各代销点以现金充值，工作时间：9:00-18:00。|"
      "充值时请出示您的用户名。";
  return Save(doc);
}

}  // namespace zer::sandbox
