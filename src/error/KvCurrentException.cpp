#include "error/KvCurrentException.h"

#include <exception>

#include "error/KvError.h"
#include "platform/KvPlatformUtf8.h"

KvString kvrxDescribeCurrentException()
{
  try {
    throw;
  } catch (const KvError& error) {
    return error.description();
  } catch (const std::exception& exception) {
    const char* pText = exception.what();
    if (pText == nullptr)
      return KvString();
    const std::u16string text = kvplatform::fromUtf8(pText);
    return KvString(text.data(), static_cast<int>(text.size()));
  } catch (...) {
    return KvString(u"an exception that is neither a KvError nor a std::exception");
  }
}
