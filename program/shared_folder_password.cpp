#include "program/shared_folder_password.h"

#include <cstdio>
#include <optional>
#include <string>

#include "program/hidden_input.h"
#include "records/folder_sharing.h"
#include "records/password_file.h"

namespace program {

namespace {
constexpr int kTries = 3;
}  // namespace

bool SystemPasswordGiven(std::string_view program) {
  if (!records::InSharedFolder()) return true;
  const std::string name(program);
  const std::string system(records::ReadLogon().SystemPassword.View());
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const std::optional<std::string> typed = ReadHiddenLine("System password of this diary: ");
    if (!typed) {
      std::fprintf(stderr,
                   "%s: this folder is shared: the system password is asked on the terminal, and there is none\n",
                   name.c_str());
      return false;
    }
    if (*typed == system) return true;
    std::fprintf(stderr, "That is not the system password.\n");
  }
  std::fprintf(stderr, "%s: not the system password; nothing read\n", name.c_str());
  return false;
}

}  // namespace program
