#include "ui_dump_command.hpp"

#include <filesystem>
#include <system_error>

#include "asset_root_setting.hpp"
#include "engine/director.hpp"
#include "engine/tree_dump.hpp"
#include "runtime/control_escape.hpp"
#include "runtime/file_text.hpp"
#include "shown_text.hpp"

namespace {

// No system opens a longer path; a longer argument is no file name.
constexpr std::size_t kMaxPathBytes = 4096;

}  // namespace

// A layout named as the windows name it (ui_ccbi/x.ccbi, under the assets) or any file. Only a
// regular file of at most kLayoutMaxBytes is read, as the layout loader does: a device or a pipe
// would never end the read.
int uiDumpCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  auto refused = [&err, &file](std::string_view why) {
    err << "arpg: ui-dump: " << arpg::cli::shownArgument(file) << ": " << why << "\n";
    return 2;
  };
  if (file.size() > kMaxPathBytes)
    return refused("not a file name");
  arpg::engine::Director director;
  // Every line the loader writes here is about the file the user named, so each shows, with or
  // without --log; but the dump reads the layout alone, without the windows that register the
  // controller classes, so a controller it names is printed, not missed.
  const std::string controllerMissing = "layout " + file + ": no controller class named ";
  director.setDiagnostics([&err, &controllerMissing](const std::string& line) {
    if (line.rfind(controllerMissing, 0) == 0)
      return;
    err << "log: " << arpg::runtime::escapeControls(line) << "\n";
  });
  // The reader the game's layout-file reader module gives the loader.
  director.layouts().setReader(arpg::engine::sharedLayoutReader());
  director.layouts().setAssetRoot(arpg::cli::assetRoot());
  arpg::engine::LayoutLoader::Result r;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    arpg::runtime::FileText text = arpg::runtime::readFileText(file, arpg::engine::kLayoutMaxBytes);
    if (!text.ok())
      return refused(text.error);
    r = director.layouts().loadText(text.text, file, nullptr);
  } else if (std::filesystem::exists(arpg::cli::assetRoot() / file, ec)) {
    r = director.layouts().loadFile(file, nullptr);
  } else {
    return refused("no such file");
  }
  if (!r.root)
    return 1;
  if (!r.controller.empty())
    out << "controller " << r.controller << "\n";
  out << arpg::engine::dumpTree(*r.root);
  return 0;
}
