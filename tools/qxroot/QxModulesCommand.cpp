// qxroot modules load and qxroot demo: module libraries through the dynamic linker, narrated.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "QxConsoleUserIO.h"
#include "QxJson.h"
#include "QxStreams.h"
#include "QxToolCommands.h"
#include "QxToolText.h"
#include "ed/KvEdCommandStack.h"
#include "error/KvError.h"
#include "host/QxHostServices.h"
#include "module/KvRxDLinkerReactor.h"
#include "module/KvRxDynamicLinker.h"
#include "module/KvRxModule.h"
#include "rx/KvRxClass.h"
#include "rx/KvRxInitialize.h"

namespace qxtool {
namespace {

// Prints every linker event as it happens, or keeps it for the JSON output.
class EventPrinter : public KvRxDLinkerReactor {
 public:
  // With a null pEvents the events are printed; otherwise they are appended to that array, which
  // must outlive the printer.
  explicit EventPrinter(Json* pEvents) : m_pEvents(pEvents) {}
  // Reference counting does nothing, because the printer is a member of a ReactorScope and lives
  // exactly as long as it.
  void addRef() override {}
  void release() override {}
  void rxAppWillBeLoaded(const KvString& name) override { say("will be loaded", name); }
  void rxAppLoaded(KvRxModule* pModule) override { say("loaded", pModule->moduleName()); }
  void rxAppLoadAborted(const KvString& name) override { say("load aborted", name); }
  void rxAppWillBeUnloaded(KvRxModule* pModule) override { say("will be unloaded", pModule->moduleName()); }
  void rxAppUnloaded(const KvString& name) override { say("unloaded", name); }
  void rxAppUnloadAborted(KvRxModule* pModule) override { say("unload aborted", pModule->moduleName()); }

 private:
  void say(const char* pWhat, const KvString& name)
  {
    if (m_pEvents != nullptr)
      m_pEvents->element(Json::object().text("module", toUtf8(name)).text("event", pWhat));
    else
      std::cout << "   [linker] " << toUtf8(name) << ": " << pWhat << '\n';
  }
  Json* m_pEvents;
};

// Adds the printer for the life of a scope.
class ReactorScope {
 public:
  // The linker is given the address of the member, so the scope must end while the linker still
  // exists. The destructor takes the printer out before the member is destroyed, also when a
  // failed load unwinds the stack.
  explicit ReactorScope(Json* pEvents = nullptr) : m_printer(pEvents) { kvrxDynamicLinker()->addReactor(&m_printer); }
  ~ReactorScope() { kvrxDynamicLinker()->removeReactor(&m_printer); }

 private:
  EventPrinter m_printer;
};

// Module names are looked up in the directories of PATH; the directories where an installed or a
// build-tree qxroot finds the sample modules join it, the installed one first.
void addSampleModulesToPath()
{
  QxHostServices::addModuleDirectory(fromUtf8(QX_SAMPLE_MODULE_DIR));
  QxHostServices services;
  QxHostServices::addModuleDirectory(services.installationPath() + KvString(u"../lib/qxroot/modules"));
}

}  // namespace

// Loads each path in turn and then unloads what is unreferenced. Plain output appears as things
// happen, while the JSON form collects both arrays and prints a single object at the end. A load
// that throws ends the run before that object is printed.
void runModulesLoad(const ModulesOptions& o)
{
  addSampleModulesToPath();
  Json events = Json::array();
  Json loaded = Json::array();
  {
    // The block ends after the unloading, so that the events of unloadUnreferenced() are still
    // caught, and before the JSON is printed.
    ReactorScope printer(o.json ? &events : nullptr);
    for (const std::string& path : o.paths) {
      // The reference lasts for one pass of the loop. None is held here when unloadUnreferenced()
      // runs, which lets it take these modules.
      KvRxModulePtr module = kvrxDynamicLinker()->loadModule(fromUtf8(path), false);
      if (o.json)
        loaded.element(toUtf8(module->moduleName()));
      else
        std::cout << toUtf8(module->moduleName()) << " is loaded; " << kvrxDynamicLinker()->numModules()
                  << " module(s) in the table\n";
    }
    if (!o.json)
      std::cout << "Unloading what nothing uses any more:\n";
    kvrxDynamicLinker()->unloadUnreferenced();
  }
  if (o.json)
    std::cout << Json::object().nested("loaded", loaded).nested("events", events).str() << '\n';
}

namespace {

// Runs a command of the stack with the console as its user I/O.
void runCommand(const KvString& name, ConsoleUserIO& io)
{
  // The smart pointer holds the command while it runs. A name that is not found is an error here,
  // before any context is made.
  KvSmartPtr<KvEdCommand> command = kvedRegCmds()->lookupCmd(name);
  if (command.isNull())
    throw KvError(KvString(u"No loaded module has a command ") + name);
  ConsoleCommandContext context(io);
  // Modules write with C's stdio: what the tool wrote goes out first, and theirs before the tool
  // writes on.
  std::cout.flush();
  // The context lives on this stack frame and its reference counting does nothing, so a command
  // must not keep a pointer to it after returning.
  kvedRegCmds()->executeCommand(command.get(), &context);
  StandardOutput::instance().flushModules();
}

}  // namespace

void runModuleCommand(const ModulesOptions& o)
{
  addSampleModulesToPath();
  // The reference is held to the end of the function, so the module stays referenced while its
  // command is looked up and run.
  KvRxModulePtr module = kvrxDynamicLinker()->loadModule(fromUtf8(o.module), false);
  // Prompts go to standard error, which keeps the command's results alone on standard output.
  ConsoleUserIO io(std::cerr);
  runCommand(fromUtf8(o.command), io);
}

// Walks through the life of a module: load, create an object, run a command, unload. The steps
// build on each other: the class and the command looked up in steps 3 and 4 come from the module
// loaded in step 2.
void runDemo()
{
  std::cout << "1. The runtime is initialised with the host's services (QX_Host): the system registry holds\n"
               "   the class and service dictionaries.\n";
  addSampleModulesToPath();
  // The printer stays for the rest of the function, so the events of the unloading in step 5 are
  // shown too.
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

  // The text ends in spaces without a line feed, so that the prompt of HELLO follows on the same
  // line.
  std::cout << "4. Running its command HELLO through the command stack; the demo answers the prompt:\n   ";
  // One answer is scripted, for one prompt. It is echoed to standard output, so the demo reads
  // like a typed session.
  ConsoleUserIO scripted(std::cout, {"QX_Root"});
  runCommand(KvString(u"HELLO"), scripted);

  std::cout << "5. Unloading: the object and the module reference go first, then the linker unloads\n"
               "   (the module removes its command group in uninitApp).\n";
  // The object has to go while the code of its class is still loaded, and the module reference has
  // to go so that it does not count as a use of the module. pClass must not be used after the
  // unloading either.
  greeter = nullptr;
  module = nullptr;
  // The result is not taken on trust: creating the object and looking up the command are tried
  // again, and both should now give null.
  const bool unloaded = kvrxDynamicLinker()->unloadModule(KvString(u"qxhello"));
  std::cout << "   unloaded: " << (unloaded ? "yes" : "no") << "; the class is "
            << (kvrxCreateObject(KvString(u"QxHelloGreeter")).isNull() ? "gone" : "still registered")
            << ", the command " << (kvedRegCmds()->lookupCmd(KvString(u"HELLO")).isNull() ? "gone" : "still there")
            << ".\n";
  std::cout << "6. The runtime shuts down as qxroot exits (kvrxUninitialize).\n";
}

}  // namespace qxtool
