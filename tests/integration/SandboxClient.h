#pragma once
// A test-only client of the sandbox: request packs written element by element by
// the test itself, the two wire forms, and reply reading. It shares no code with
// the sandbox's request handling, so a test states the protocol on its own.

#include <httplib.h>
#include <pugixml.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "SandboxProcess.h"
#include "core/common/GbkCodec.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"

namespace zer::test {

inline std::string Md5Of(std::string text) {
  TMd5Encrypt::Md5Str(text);
  return text;
}

// One request pack in the order the test writes it.
class PackWriter {
 public:
  PackWriter& Add(std::string_view name, std::string_view value) {
    body_ += "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
    return *this;
  }
  PackWriter& Code(std::string_view code) {
    body_ += "<code> <![CDATA[" + std::string(code) + "]]></code>";
    return *this;
  }
  // crc = MD5 of the salt and the inputs, appended inline.
  PackWriter& Sign(const std::string& salt, std::initializer_list<std::string_view> inputs) {
    return Add("crc", Digest(salt, inputs));
  }
  // The line form: the crc element between line breaks.
  PackWriter& SignLine(const std::string& salt, std::initializer_list<std::string_view> inputs) {
    body_ += "\r\n<crc>" + Digest(salt, inputs) + "</crc>\r\n";
    return *this;
  }
  std::string Xml() const {
    return "<?xml version='1.0' encoding='gb2312'?><xml>" + body_ + "</xml>";
  }

 private:
  static std::string Digest(const std::string& salt,
                            std::initializer_list<std::string_view> inputs) {
    std::string text = salt;
    for (std::string_view input : inputs) text += input;
    return Md5Of(text);
  }
  std::string body_;
};

enum class WireForm {
  Double,      // the primary client: the pack percent-encoded, then every "%" again
  Single,      // the fallback client: encoded once
  SingleCrLf,  // the fallback client's form line with its line break
};

inline std::string FormBody(int tp, const std::string& packXml, WireForm form) {
  std::string once = UrlEncode(packXml);  // GBK bytes, letters and digits kept
  std::string pack;
  if (form == WireForm::Double) {
    for (char c : once) pack += c == '%' ? std::string("%25") : std::string(1, c);
  } else {
    pack = once;
  }
  std::string body = "tp=" + std::to_string(tp) + "&RequestPack=" + pack;
  return form == WireForm::SingleCrLf ? body + "\r\n" : body;
}

using Row = std::map<std::string, std::string>;

// The rows of a packed payload: one map of attributes per child (with attributes)
// of its root, or of the root's child named nested.
inline std::vector<Row> UnpackRows(const std::string& packed, const char* nested = nullptr) {
  std::vector<Row> rows;
  std::string text, error;
  if (packed.empty() || !TGZip::UnpackPayload(packed, text, error)) return rows;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return rows;
  pugi::xml_node parent = doc.document_element();
  if (nested) parent = parent.child(nested);
  for (pugi::xml_node node : parent.children()) {
    if (!node.first_attribute()) continue;
    Row row;
    for (pugi::xml_attribute a : node.attributes()) row[a.name()] = a.value();
    rows.push_back(row);
  }
  return rows;
}

struct TestReply {
  bool parsed = false;
  std::string tp;
  std::string state;
  std::string des;
  std::map<std::string, std::string> values;
  std::string raw;

  bool Ok() const { return parsed && state == "1"; }
  std::string operator[](const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
};

inline TestReply ReadReply(const std::string& body) {
  TestReply reply;
  reply.raw = body;
  pugi::xml_document doc;
  if (!doc.load_string(body.c_str())) return reply;
  pugi::xml_node root = doc.document_element();
  reply.parsed = true;
  reply.tp = root.attribute("tp").value();
  for (pugi::xml_node child : root.children()) reply.values[child.name()] = child.child_value();
  reply.state = reply.values["state"];
  reply.des = reply.values["des"];
  return reply;
}

class SandboxClient {
 public:
  explicit SandboxClient(const SandboxProcess& sandbox) : http_("127.0.0.1", sandbox.Port()) {
    std::string error;
    LoadServiceSettings(sandbox.AppDir(), settings_, error);
    http_.set_read_timeout(60);
  }

  const std::string& Salt() const { return settings_.requestSalt; }
  const std::string& WebSalt() const { return settings_.webSalt; }
  const ServiceSettings& Settings() const { return settings_; }

  TestReply Post(int tp, const PackWriter& pack, WireForm form = WireForm::Double) {
    return PostBody(FormBody(tp, pack.Xml(), form));
  }

  TestReply PostBody(const std::string& body) {
    auto result = RawPost(body);
    if (!result) return {};
    return ReadReply(result->body);
  }

  httplib::Result RawPost(const std::string& body) {
    return http_.Post("/buyserver/RequestCenter.aspx", body, "application/x-www-form-urlencoded");
  }

  httplib::Result Get(const std::string& path) { return http_.Get(path.c_str()); }

  // A form post to one of the sandbox's own endpoints.
  httplib::Result PostForm(const std::string& path, const std::string& form) {
    return http_.Post(path.c_str(), form, "application/x-www-form-urlencoded");
  }

 private:
  httplib::Client http_;
  ServiceSettings settings_;
};

}  // namespace zer::test
