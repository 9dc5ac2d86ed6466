#pragma once
// The one result of every input rule: the message to show and the input that
// takes the focus, or nothing when the inputs pass.

#include <string>

namespace zer {

template <typename Field>
struct [[nodiscard]] TInputCheck {
  std::string message;  // empty when the input passed
  Field field{};        // the input that takes the focus

  bool Passed() const { return message.empty(); }

  static TInputCheck Pass() { return {}; }
  static TInputCheck Refuse(std::string text, Field focus) { return {std::move(text), focus}; }
};

}  // namespace zer
