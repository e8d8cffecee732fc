// Uses the installed headers and libraries the way a host does.
#include <QxRoot.h>

#include <cstdio>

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
