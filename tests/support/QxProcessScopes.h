// Scopes that put process-wide state back as they found it, so that every test leaves the process
// as it was and a suite passes run whole in one process as well as one case per process.
#pragma once

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "QxTestSystem.h"

namespace qxtest {

// Restores one category of the process's locale.
class LocaleScope {
 public:
  explicit LocaleScope(int category) : m_category(category), m_saved(std::setlocale(category, nullptr)) {}
  ~LocaleScope() { std::setlocale(m_category, m_saved.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  int m_category;
  std::string m_saved;
};

// Restores one environment variable, or its absence; a variable of the C library's time zone
// rules (TZ) is read again on the way out.
class EnvironmentScope {
 public:
  explicit EnvironmentScope(const char* pName) : m_name(pName) { m_bHadValue = getEnvironment(m_name, m_saved); }
  ~EnvironmentScope()
  {
    if (m_bHadValue)
      setEnvironment(m_name, m_saved);
    else
      unsetEnvironment(m_name);
    rereadTimeZone();
  }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::string m_name;
  std::string m_saved;
  bool m_bHadValue = false;
};

// Stores a value in a process-wide hook and puts the previous one back.
template <class T>
class AtomicScope {
 public:
  AtomicScope(std::atomic<T>& hook, T value) : m_hook(hook), m_saved(hook.exchange(value)) {}
  ~AtomicScope() { m_hook = m_saved; }
  AtomicScope(const AtomicScope&) = delete;
  AtomicScope& operator=(const AtomicScope&) = delete;

 private:
  std::atomic<T>& m_hook;
  const T m_saved;
};

}  // namespace qxtest
