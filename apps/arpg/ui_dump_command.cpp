#include "ui_dump_command.hpp"

#include <fstream>
#include <sstream>

#include "asset_root_setting.hpp"
#include "engine/director.hpp"
#include "engine/tree_dump.hpp"

// A layout named as the windows name it (ui_ccbi/x.ccbi, under the assets) or any file.
int uiDumpCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  arpg::engine::Director director;
  director.setDiagnostics([&err](const std::string& line) { err << "log: " << line << "\n"; });
  // The reader the game's layout-file reader module gives the loader.
  director.layouts().setReader(arpg::engine::sharedLayoutReader());
  director.layouts().setAssetRoot(arpg::cli::assetRoot());
  arpg::engine::LayoutLoader::Result r;
  if (std::ifstream in(file, std::ios::binary); in) {
    std::stringstream text;
    text << in.rdbuf();
    r = director.layouts().loadText(text.str(), file, nullptr);
  } else {
    r = director.layouts().loadFile(file, nullptr);
  }
  if (!r.root)
    return 1;
  if (!r.controller.empty())
    out << "controller " << r.controller << "\n";
  out << arpg::engine::dumpTree(*r.root);
  return 0;
}
