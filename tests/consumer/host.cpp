// A host on the installed package's ready-made services: the runtime starts, describes an error in
// the services' English texts, and shuts down.
#include <QxRoot.h>
#include <host/QxHostServices.h>

#include <cstdio>

int main()
{
  QxHostServices services(u"consumer host");
  if (!kvrxInitialize(&services))
    return 1;
  const bool described = KvError(eInvalidInput).description() == KvString(u"Invalid input");
  const bool registered = kvrxCreateObject(KvString(u"KvGiWoodTexture")).get() != nullptr;
  kvrxUninitialize();
  if (!described || !registered)
    return 2;
  std::puts("host consumer: OK");
  return 0;
}
