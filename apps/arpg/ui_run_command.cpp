/*
 * Runs a session file line by line through one UiSession and stops at the first line that answers
 * a fault. The arguments and the file are checked before the session is built, so a mistake there
 * costs no start-up. All lines act on the same session, so each one builds on what the earlier
 * ones did.
 */
#include "ui_run_command.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "asset_root_setting.hpp"
#include "command_log.hpp"
#include "runtime/file_text.hpp"
#include "script/modules.hpp"
#include "shown_text.hpp"
#include "sim/session.hpp"
#include "startup_check.hpp"
#include "ui_session.hpp"

namespace {

// A session is a short script a person writes; a larger file is no session.
constexpr std::uintmax_t kSessionMaxBytes = 1 << 20;

// Returns 2, the exit code that bad arguments, an unreadable file and a bad line share.
int bad(std::ostream& err, std::string_view message) {
  err << "arpg: ui-run: " << message << "\n";
  return 2;
}

}  // namespace

int uiRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 bool log) {
  std::optional<std::string> file;
  bool trace = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--trace") {
      trace = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return bad(err, "unknown option: " + arpg::cli::shownArgument(args[i]));
    } else if (file) {
      return bad(err, "one session file at a time: " + arpg::cli::shownArgument(args[i]));
    } else {
      file = args[i];
    }
  }
  if (!file)
    return bad(err, "ui-run needs a session file");
  arpg::runtime::FileText text = arpg::runtime::readFileText(*file, kSessionMaxBytes);
  if (!text.ok())
    return bad(err, arpg::cli::shownArgument(*file) + ": " + text.error);

  arpg::sim::SessionOptions options;
  options.trace = trace;
  options.assetRoot = arpg::cli::assetRoot();
  arpg::cli::CommandLog commandLog(err, log);
  options.logSink = commandLog.sink();
  arpg::sim::Session session(arpg::script::allModules(), std::move(options));
  if (!arpg::cli::startedOrSaid(session, err, commandLog))
    return 1;
  arpg::cli::UiSession ui(session, out);
  std::string_view rest = text.text;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    std::size_t end = rest.find('\n');
    // Without a newline `end` is npos and substr takes all that is left, so a last line needs no
    // newline.
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string fault = ui.step(line);
    if (!fault.empty()) {
      // Pushes out what the earlier steps printed before the error line is written to the other
      // stream.
      out.flush();
      return bad(err, arpg::cli::shownArgument(*file) + ":" + std::to_string(number) + ":" +
                          std::to_string(ui.faultColumn()) + ": " + fault);
    }
  }
  return 0;
}
