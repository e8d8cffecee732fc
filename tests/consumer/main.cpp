// Uses the installed headers and libraries the way a host does.
#include <QxRoot.h>

#include <cstdio>

// A level the build asked for must reach the compiler: no flag from a package may lower it.
#if defined(QX_CONSUMER_STANDARD) && QX_CONSUMER_STANDARD >= 20
static_assert(__cplusplus >= 202002L, "the package's flags overrode the consumer's C++20");
#endif

namespace {
class Counted : public KvRxObject {};
}  // namespace

int main()
{
  KvString text(u"consumer");
  text += u" works";
  if (text.compare(u"consumer works") != 0)
    return 1;
  KvSmartPtr<Counted> object = KvRxObjectImpl<Counted>::createObject();
  if (object->numRefs() != 1)
    return 2;
  try {
    throw KvError(KvString(u"thrown across the library boundary"));
  } catch (const KvError& e) {
    if (e.code() != eGeneralError)
      return 3;
  }
  std::puts("consumer: OK");
  return 0;
}
