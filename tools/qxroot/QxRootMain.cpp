// qxroot: the command-line host of the runtime.
#include <exception>
#include <iostream>

#include "QxToolCommands.h"
#include "QxToolText.h"
#include "error/KvError.h"
#include "host/QxHostServices.h"
#include "rx/KvRxInitialize.h"

namespace {

// The error's whole description chain; the code alone when no message texts are available.
std::string describe(const KvError& error)
{
  try {
    return qxtool::toUtf8(error.description());
  } catch (...) {
    return "error code " + std::to_string(static_cast<int>(error.code()));
  }
}

}  // namespace

int main(int argc, char** argv)
{
  CLI::App app{"qxroot: the runtime's command-line host"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every subcommand");
  qxtool::addUnitsCommand(app);
  qxtool::addNumberCommand(app);
  qxtool::addColorCommand(app);
  qxtool::addTextCommand(app);
  qxtool::addTimeCommand(app);
  qxtool::addModulesCommand(app);

  // The runtime is up for the whole run, so that every subcommand finds its registries and every
  // error its message text.
  QxHostServices services(u"qxroot");
  kvrxInitialize(&services);
  struct Uninitialize {
    ~Uninitialize()
    {
      try {
        kvrxUninitialize();
      } catch (const KvError& e) {
        std::cerr << "qxroot: " << describe(e) << '\n';
      } catch (...) {
        std::cerr << "qxroot: the runtime could not end cleanly\n";
      }
    }
  } uninitialize;

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  } catch (const qxtool::UsageError& e) {
    std::cerr << "qxroot: " << e.message << "\nRun with --help for usage.\n";
    return 2;
  } catch (const KvError& e) {
    std::cerr << "qxroot: " << describe(e) << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qxroot: " << e.what() << '\n';
    return 1;
  } catch (...) {
    // A module may throw anything from its initApp.
    std::cerr << "qxroot: an exception that is neither a KvError nor a std::exception\n";
    return 1;
  }
  return 0;
}
