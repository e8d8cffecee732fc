// qxroot modules load and qxroot demo: module libraries through the dynamic linker, narrated.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "QxConsoleUserIO.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "ed/KvEdCommandStack.h"
#include "error/KvError.h"
#include "module/KvRxDLinkerReactor.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModule.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxInitialize.h"

namespace qxtool {
namespace {

// Prints every linker event as it happens.
class EventPrinter : public KvRxDLinkerReactor {
 public:
  void addRef() override {}
  void release() override {}
  void rxAppWillBeLoaded(const KvString& name) override { say("will be loaded", name); }
  void rxAppLoaded(KvRxModule* pModule) override { say("loaded", pModule->moduleName()); }
  void rxAppLoadAborted(const KvString& name) override { say("load aborted", name); }
  void rxAppWillBeUnloaded(KvRxModule* pModule) override { say("will be unloaded", pModule->moduleName()); }
  void rxAppUnloaded(const KvString& name) override { say("unloaded", name); }
  void rxAppUnloadAborted(KvRxModule* pModule) override { say("unload aborted", pModule->moduleName()); }

 private:
  static void say(const char* what, const KvString& name)
  {
    std::cout << "   [linker] " << toUtf8(name) << ": " << what << '\n';
  }
};

// Adds the printer for the life of a scope.
class ReactorScope {
 public:
  ReactorScope() { kvrxDynamicLinker()->addReactor(&m_printer); }
  ~ReactorScope() { kvrxDynamicLinker()->removeReactor(&m_printer); }

 private:
  EventPrinter m_printer;
};

// The directories where an installed or a build-tree qxroot finds the sample modules.
std::vector<std::string> sampleModuleDirectories()
{
  std::vector<std::string> directories;
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n > 0) {
    std::string bin(self, static_cast<std::size_t>(n));
    bin.erase(bin.rfind('/'));
    directories.push_back(bin + "/../lib/qxroot/modules");
  }
  directories.push_back(QX_SAMPLE_MODULE_DIR);
  return directories;
}

// Module names are looked up in the directories of PATH; the sample modules' directories join it.
void addSampleModulesToPath()
{
  std::string path;
  for (const std::string& directory : sampleModuleDirectories())
    path += (path.empty() ? "" : ":") + directory;
  const char* old = std::getenv("PATH");
  if (old != nullptr && *old != 0)
    path += std::string(":") + old;
  ::setenv("PATH", path.c_str(), 1);
}

void loadModules(const std::vector<std::string>& paths)
{
  addSampleModulesToPath();
  ReactorScope printer;
  for (const std::string& path : paths) {
    KvRxModulePtr module = kvrxDynamicLinker()->loadModule(fromUtf8(path), false);
    std::cout << toUtf8(module->moduleName()) << " is loaded; " << kvrxDynamicLinker()->numModules()
              << " module(s) in the table\n";
  }
  std::cout << "Unloading what nothing uses any more:\n";
  kvrxDynamicLinker()->unloadUnreferenced();
}

// Runs a command of the stack with the console as its user I/O.
void runCommand(const KvString& name, ConsoleUserIO& io)
{
  KvSmartPtr<KvEdCommand> command = kvedRegCmds()->lookupCmd(name);
  if (command.isNull())
    throw KvError(KvString(u"No loaded module has a command ") + name);
  ConsoleCommandContext context(io);
  kvedRegCmds()->executeCommand(command.get(), &context);
}

void runModuleCommand(const std::string& moduleName, const std::string& commandName)
{
  addSampleModulesToPath();
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(fromUtf8(moduleName), false);
  ConsoleUserIO io;
  runCommand(fromUtf8(commandName), io);
}

void demo()
{
  std::cout << "1. The runtime is initialised with the host's services (QX_Host): the system registry holds\n"
               "   the class and service dictionaries.\n";
  addSampleModulesToPath();
  ReactorScope printer;

  std::cout << "2. Loading the sample module by name, \"qxhello\" (found as qxhello_3.05_9.kvm on PATH):\n";
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(KvString(u"qxhello"), false);
  std::cout << "   " << toUtf8(module->moduleName()) << " registered its classes in initApp.\n";

  std::cout << "3. Creating an object of its class by class name, \"QxHelloGreeter\":\n";
  KvRxObjectPtr greeter = kvrxCreateObject(KvString(u"QxHelloGreeter"));
  if (greeter.isNull())
    throw KvError(KvString(u"The class QxHelloGreeter is not registered"));
  KvRxClass* pClass = greeter->isA();
  std::cout << "   an object of class " << toUtf8(pClass->name()) << ", derived from "
            << toUtf8(pClass->myParent()->name()) << ", made by the module's pseudo-constructor.\n";

  std::cout << "4. Running its command HELLO through the command stack; the demo answers the prompt:\n   ";
  ConsoleUserIO scripted({"QX_Root"});
  runCommand(KvString(u"HELLO"), scripted);

  std::cout << "5. Unloading: the object and the module reference go first, then the linker unloads\n"
               "   (the module removes its command group in uninitApp).\n";
  greeter = nullptr;
  module = nullptr;
  const bool unloaded = kvrxDynamicLinker()->unloadModule(KvString(u"qxhello"));
  std::cout << "   unloaded: " << (unloaded ? "yes" : "no") << "; the class is "
            << (kvrxCreateObject(KvString(u"QxHelloGreeter")).isNull() ? "gone" : "still registered")
            << ", the command " << (kvedRegCmds()->lookupCmd(KvString(u"HELLO")).isNull() ? "gone" : "still there")
            << ".\n";
  std::cout << "6. The runtime shuts down as qxroot exits (kvrxUninitialize).\n";
}

}  // namespace

void addModulesCommand(CLI::App& app)
{
  CLI::App* modules = app.add_subcommand("modules", "Module libraries through the dynamic linker");
  modules->require_subcommand(1);
  auto paths = std::make_shared<std::vector<std::string>>();
  CLI::App* load = modules->add_subcommand("load", "Load modules by path or name, showing the linker's events");
  load->add_option("paths", *paths, "Module files (a bare name is searched on PATH)")->required();
  load->callback([paths] { loadModules(*paths); });

  auto run = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* r = app.add_subcommand("run", "Load a module and run one of its commands; prompts read standard input");
  r->add_option("module", run->first, "The module, by name or path")->required();
  r->add_option("command", run->second, "The command, by global or local name")->required();
  r->callback([run] { runModuleCommand(run->first, run->second); });

  CLI::App* d =
      app.add_subcommand("demo", "The life of a module, narrated: load, create by class name, run its command, unload");
  d->callback(demo);
}

}  // namespace qxtool
