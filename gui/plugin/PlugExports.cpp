// The entry points of zer_avadid.so (the only symbols the module exports, with
// the text allocator of PlugStrings.cpp).

#include <QPointer>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/common/velFunctions.h"
#include "core/lotto/dltCodes.h"
#include "gui/plugin/PlugApi.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/MessageBoxes.h"

namespace {

// The shared code basket lives from the module's loading to its unloading.
[[maybe_unused]] const zer::TBaseCodes& basketAtLoad = zer::BaseCodes();

// The object of the last LoadPlug; it clears itself when FreePlug frees the object.
QPointer<zer::Tfzer_avadidMain>& Remembered() {
  static QPointer<zer::Tfzer_avadidMain> plug;
  return plug;
}

// Answers questions from a fixed list for hosts that run without a user.
class AnswerList : public zer::MessageService {
 public:
  explicit AnswerList(std::string answers) : answers_(std::move(answers)) {}
  bool Show(QWidget*, zer::MessageKind kind, const QString& text) override {
    texts_.push_back(text.toStdString());
    if (kind != zer::MessageKind::Question) return true;
    const bool yes = next_ < answers_.size() && answers_[next_] == 'Y';
    ++next_;
    return yes;
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::string answers_;
  size_t next_ = 0;
  std::vector<std::string> texts_;
};

std::unique_ptr<AnswerList>& Script() {
  static std::unique_ptr<AnswerList> script;
  return script;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void LoadPlug(IPlugBase_filter** plug) {
  // A host that serves another program folder names it as the command-line tools do.
  if (const char* dir = std::getenv("ZER_APP_DIR"); dir && *dir) zer::SetAppFolder(dir);
  auto* object = new zer::Tfzer_avadidMain;
  Remembered() = object;
  if (plug) *plug = object->Interface();
}

__attribute__((visibility("default"))) PlugBool ReleasePlugA(void) {
  delete Remembered().data();
  Remembered().clear();
  return 1;
}

__attribute__((visibility("default"))) void PlugScriptMessages(const char* answers) {
  zer::SetMessageService(nullptr);
  Script().reset();
  if (!answers) return;
  Script() = std::make_unique<AnswerList>(answers);
  zer::SetMessageService(Script().get());
}

__attribute__((visibility("default"))) const char* PlugScriptedText(int32_t index) {
  const auto& script = Script();
  if (!script || index < 0 || static_cast<size_t>(index) >= script->texts().size()) return nullptr;
  return script->texts()[static_cast<size_t>(index)].c_str();
}

}  // extern "C"
