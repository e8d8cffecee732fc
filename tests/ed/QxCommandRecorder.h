// Test doubles for the command stack: a reactor that writes every event to a log and can act on
// it, and a command that logs its runs and does what the test tells it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "QxTestSupport.h"
#include "ed/KvEdCommand.h"
#include "ed/KvEdCommandStackReactor.h"
#include "rx/KvRxObjectImpl.h"

namespace qxtest {

typedef std::vector<std::string> CommandLog;

// Writes "<tag>:<event> <global name>" for each event ("unknown <name>" for unknownCommand), then
// calls the hook with the event name.
class RecordingReactor : public KvEdCommandStackReactor {
 public:
  RecordingReactor(CommandLog& log, const char* pTag) : m_log(log), m_tag(pTag) {}

  void commandAdded(const KvEdCommand* pCommand) override { record("added", pCommand); }
  void commandWillBeRemoved(const KvEdCommand* pCommand) override { record("willBeRemoved", pCommand); }
  void commandWillStart(const KvEdCommand* pCommand, KvEdCommandContext*) override { record("willStart", pCommand); }
  void commandEnded(const KvEdCommand* pCommand, KvEdCommandContext*) override { record("ended", pCommand); }
  void commandCancelled(const KvEdCommand* pCommand, KvEdCommandContext*) override { record("cancelled", pCommand); }
  void commandFailed(const KvEdCommand* pCommand, KvEdCommandContext*) override { record("failed", pCommand); }
  KvSmartPtr<KvEdCommand> unknownCommand(const KvString& name, KvEdCommandContext*) override
  {
    m_log.push_back(m_tag + ":unknown " + utf8(name));
    return m_answer;
  }

  std::function<void(const std::string& event)> m_hook;
  KvSmartPtr<KvEdCommand> m_answer;

 private:
  void record(const char* pEvent, const KvEdCommand* pCommand)
  {
    m_log.push_back(m_tag + ":" + pEvent + " " + utf8(pCommand->globalName()));
    if (m_hook)
      m_hook(pEvent);
  }

  CommandLog& m_log;
  std::string m_tag;
};

inline KvSmartPtr<RecordingReactor> newRecorder(CommandLog& log, const char* pTag)
{
  return KvRxObjectImpl<RecordingReactor>::createObject(log, pTag);
}

// Writes "execute <global name>" when run, then runs the body. The local name, when not given,
// is the global name (the default of KvEdCommand).
class ScriptedCommand : public KvEdCommand {
 public:
  ScriptedCommand(CommandLog& log, const KvString& group, const KvString& global, std::function<void()> body)
      : m_log(log), m_group(group), m_global(global), m_body(std::move(body))
  {
  }
  KvString groupName() const override { return m_group; }
  KvString globalName() const override { return m_global; }
  void execute(KvEdCommandContext*) override
  {
    m_log.push_back("execute " + utf8(m_global));
    if (m_body)
      m_body();
  }

 private:
  CommandLog& m_log;
  KvString m_group;
  KvString m_global;
  std::function<void()> m_body;
};

inline KvSmartPtr<KvEdCommand> newScriptedCommand(CommandLog& log, const char16_t* pGroup, const char16_t* pGlobal,
                                                  std::function<void()> body = {})
{
  return KvRxObjectImpl<ScriptedCommand, KvEdCommand>::createObject(log, KvString(pGroup), KvString(pGlobal),
                                                                    std::move(body));
}

}  // namespace qxtest
