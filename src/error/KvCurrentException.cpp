#include "error/KvCurrentException.h"

#include <exception>

#include "error/KvError.h"
#include "platform/KvPlatformSystemText.h"

KvString kvrxDescribeCurrentException()
{
  try {
    throw;
  } catch (const KvError& error) {
    return error.description();
  } catch (const std::exception& exception) {
    const char* pText = exception.what();
    return pText != nullptr ? kvplatform::fromSystemText(pText) : KvString();
  } catch (...) {
    return KvString(u"an exception that is neither a KvError nor a std::exception");
  }
}
