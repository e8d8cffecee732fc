#include "error/KvErrorMessages.h"

#include "error/KvError.h"

// The host's message texts come through its system services, which exist only while the runtime is
// initialised; until then a description fails like every other use of the services.

KvString kvrxResultMessage(KvResult)
{
  throw KvError(eRuntimeNotInitialized);
}

KvString kvrxNotThatKindOfClassMessage(const KvString&, const KvString&)
{
  throw KvError(eRuntimeNotInitialized);
}
