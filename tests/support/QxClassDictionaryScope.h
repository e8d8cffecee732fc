// Sets up what runtime initialisation will: the core class descriptors, a system registry and the
// class dictionary in it; and tears it all down again at the end of the scope.
#pragma once

#include "dict/KvRxDictionary.h"

namespace qxtest {

class ClassDictionaryScope {
 public:
  ClassDictionaryScope();
  ~ClassDictionaryScope();
  ClassDictionaryScope(const ClassDictionaryScope&) = delete;
  ClassDictionaryScope& operator=(const ClassDictionaryScope&) = delete;

  KvRxDictionary* sysRegistry() const { return m_sysRegistry.get(); }
  KvRxDictionary* classDictionary() const;

 private:
  KvSmartPtr<KvRxDictionary> m_sysRegistry;
};

}  // namespace qxtest
