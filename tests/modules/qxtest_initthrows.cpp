// Modules whose initApp throws an exception of a class that only their library defines: a KvError
// subclass (qxtest_initthrows) or, built with QXTEST_THROW_STD, a std::exception subclass
// (qxtest_initthrowsstd). The exception's destructor and text live in the library.
#include <cstring>
#include <exception>

#include "error/KvError.h"
#include "module/KvRxModule.h"

namespace {

class ModuleError : public KvError {
 public:
  ModuleError() : KvError(KvString(u"qxtest_initthrows: its own error")) {}
  ~ModuleError() { std::memset(m_padding, 0, sizeof m_padding); }  // code of this library

 private:
  char m_padding[8] = {};
};

class ModuleException : public std::exception {
 public:
  const char* what() const noexcept override { return "qxtest_initthrows: its own exception"; }
};

class ThrowingModule : public KvRxModule {
 public:
#ifdef QXTEST_THROW_STD
  void initApp() override { throw ModuleException(); }
#else
  void initApp() override { throw ModuleError(); }
#endif
  void uninitApp() override {}
};

}  // namespace

#ifdef QXTEST_THROW_STD
KV_RX_DEFINE_MODULE_ENTRY_POINTS(ThrowingModule, u"qxtest_initthrowsstd");
#else
KV_RX_DEFINE_MODULE_ENTRY_POINTS(ThrowingModule, u"qxtest_initthrows");
#endif
