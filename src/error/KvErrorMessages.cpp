#include "error/KvErrorMessages.h"

#include "module/KvRxSystemServices.h"

// The host's message texts come through its system services, which exist only while the runtime is
// initialised; until then a description fails with code 254 like every other use of the services.

KvString kvrxResultMessage(KvResult code)
{
  return kvrxSystemServices()->formatMessage(static_cast<std::uint32_t>(code), nullptr);
}

KvString kvrxNotThatKindOfClassMessage(const KvString& fromClassName, const KvString& toClassName)
{
  return kvrxSystemServices()->formatMsg(eNotThatKindOfClassMessage, fromClassName.c_str(), toClassName.c_str());
}
