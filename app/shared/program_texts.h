#pragma once
// The program texts the main window and its parts show, copied once from the program text
// table when the window is first shown. Each copy keeps the length limit of the fixed
// buffer it stands for (the built-in texts all fit).
#include <array>
#include <string>

namespace vorlix {

class TextTable;

struct ProgramTexts {
  // Questions and messages by position: 0 under-ground warning, 1 "Can not load %s",
  // 3 the save question, 5-9 the wire commands' questions.
  std::array<std::string, 10> prompts;
  std::array<std::string, 9> model_messages;  // the calculation-wire builder's messages
  std::array<std::string, 11> labels;         // the view's information panel and legend
  std::string comment_caption;                // the comment editor's caption
  std::array<std::string, 5> table_headers;   // the result tables' header lines
};

ProgramTexts CopyProgramTexts(const TextTable& table);

}  // namespace vorlix
