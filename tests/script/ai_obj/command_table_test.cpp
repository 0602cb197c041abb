// The table of commands in the graphs' README is the compiler's own: a command, a parameter or
// a word that one has and the other lacks fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "script/ai_obj/graph_commands.hpp"

namespace arpg::script::ai_obj {
namespace {

// The README's table: from its header line through the last line of the table.
std::string readmeTable() {
  std::ifstream in(std::string(ARPG_TEST_ASSETS) + "/ai/README.md");
  std::string line, table;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (!inTable && line.rfind("| command |", 0) != 0)
      continue;
    if (inTable && line.rfind("|", 0) != 0)
      break;
    inTable = true;
    table += line + "\n";
  }
  return table;
}

TEST(CommandTable, TheReadmeShowsTheCompilersTable) {
  EXPECT_EQ(readmeTable(), commandTableText())
      << "assets/ai/README.md's table of commands differs from the compiler's; the compiler's "
         "reads:\n"
      << commandTableText();
}

// Every command the table writes out is one the compiler finds by that name, with the kind and
// the parameters written; and each command is written once.
TEST(CommandTable, EveryCommandIsWrittenOnceUnderItsName) {
  const std::string text = commandTableText();
  for (const CommandForm& form : commandForms()) {
    const std::string name = "`" + std::string(form.name) + "`";
    const std::size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos) << form.name;
    EXPECT_EQ(text.find(name, at + 1), std::string::npos) << form.name;
    EXPECT_EQ(findCommand(form.name), &form);
  }
  EXPECT_EQ(findCommand("noSuchCommand"), nullptr);
}

}  // namespace
}  // namespace arpg::script::ai_obj
