// Everything a host includes, and the header templates it instantiates first, so that the
// optimiser's warnings about inline code (bounds, uninitialised values) have code to look at.
#include <QxRoot.h>
#include <host/QxHostServices.h>
#include <host/QxTerminateHandler.h>

namespace {
class Counted : public KvRxObject {};
}  // namespace

int useTheHeaders(int n)
{
  KvArray<int, KvMemoryAllocator<int>> numbers;
  for (int i = 0; i < n; ++i)
    numbers.append(i);
  numbers.resize(static_cast<KvArray<int>::size_type>(n) * 2, 7);
  KvArray<KvString> texts;
  texts.append(KvString(u"a"));
  texts.insertAt(0, texts[0]);
  KvVariant value(n);
  value.setInt32Array(numbers);
  KvSmartPtr<Counted> object = KvRxObjectImpl<Counted>::createObject();
  KvString text(u"headers");
  text += texts.getAt(0);
  for (int& number : numbers)
    ++number;
  return static_cast<int>(numbers.length()) + value.varType() + object->numRefs() + text.getLength() +
         static_cast<int>(std::hash<KvString>()(text) & 1);
}

int walk(const KvRxDictionary& dictionary)
{
  int n = 0;
  for (const auto& [key, value] : dictionary)
    n += key.getLength() + (value.isNull() ? 0 : 1);
  return n;
}
