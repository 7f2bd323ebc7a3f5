// The program texts of the main window. The language switch of the program is disabled:
// the texts are always the built-in English ones, whatever language files exist.
#include "app/shared/program_texts.h"

#include "model/text/text_table.h"

namespace vorlix {
namespace {

std::string Limited(std::string_view text, int buffer_size) {
  return std::string(text.substr(0, static_cast<std::size_t>(buffer_size - 1)));
}

template <std::size_t N>
void CopyTextGroup(std::array<std::string, N>& target, const TextTable& table, TextGroup group, int buffer_size) {
  for (std::size_t i = 0; i < N; ++i) target[i] = Limited(table.Text(group, static_cast<int>(i)), buffer_size);
}

}  // namespace

ProgramTexts CopyProgramTexts(const TextTable& table) {
  ProgramTexts texts;
  CopyTextGroup(texts.prompts, table, TextGroup::Prompts, kPromptBufferSize);
  CopyTextGroup(texts.model_messages, table, TextGroup::ModelMessages, kModelMessageBufferSize);
  texts.comment_caption = "Edit Comments";
  CopyTextGroup(texts.table_headers, table, TextGroup::ColumnHeads, kColumnHeadMaxLength + 1);
  CopyTextGroup(texts.labels, table, TextGroup::Labels, kLabelBufferSize);
  return texts;
}

}  // namespace vorlix
