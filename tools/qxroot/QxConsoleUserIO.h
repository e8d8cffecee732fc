// The console's user I/O for commands run by qxroot: prompts on standard error, so that results stay
// alone on standard output, and answers from standard input (or from a script of answers, echoed
// where the prompts go, for the demo).
#pragma once

#include <deque>
#include <ostream>
#include <string>

#include "dict/KvRxDictionary.h"
#include "ed/KvEdCommandContext.h"
#include "ed/KvEdUserIO.h"
#include "rx/KvSmartPtr.h"

namespace qxtool {

// An empty answer takes the default; the end of the input cancels (KvEdCancel). An answer that is
// none of the keywords and not of the asked kind is other input (KvEdOtherInput).
class ConsoleUserIO : public KvEdUserIO {
 public:
  // With script empty, answers come from standard input; otherwise from the script, echoed.
  explicit ConsoleUserIO(std::ostream& prompts, std::deque<std::string> script = {})
      : m_prompts(prompts), m_script(std::move(script))
  {
  }

  void addRef() override {}
  void release() override {}

  std::int32_t getKeyword(const KvString& prompt, const KvString& keywords, std::int32_t defaultIndex,
                          std::int32_t options) override;
  std::int32_t getInt(const KvString& prompt, std::int32_t options, std::int32_t defaultValue, const KvString& keywords,
                      KvEdIntegerTracker* pTracker) override;
  double getReal(const KvString& prompt, std::int32_t options, double defaultValue, const KvString& keywords,
                 KvEdRealTracker* pTracker) override;
  KvString getString(const KvString& prompt, std::int32_t options, const KvString& defaultValue,
                     const KvString& keywords, KvEdStringTracker* pTracker) override;

 private:
  // The answer's text after showing the prompt with its default; cancels at the end of input.
  std::string answer(const KvString& prompt, const KvString& defaultText);
  std::ostream& m_prompts;
  std::deque<std::string> m_script;
};

// A command context whose user I/O is the console.
class ConsoleCommandContext : public KvEdCommandContext {
 public:
  explicit ConsoleCommandContext(ConsoleUserIO& io);
  void addRef() override {}
  void release() override {}
  KvEdUserIO* userIO() override { return &m_io; }
  KvEdFunctionIO* funcIO() override { return nullptr; }
  KvRxObject* baseDatabase() override { return nullptr; }
  void setArbitraryData(const KvString& key, KvRxObject* pData) override;
  KvRxObjectPtr arbitraryData(const KvString& key) const override;

 private:
  ConsoleUserIO& m_io;
  KvSmartPtr<KvRxDictionary> m_data;
};

}  // namespace qxtool
