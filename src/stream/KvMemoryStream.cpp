/*
 * Creates paged memory streams behind the abstract stream type and gives each a file name made
 * from its own address.
 */
#include "stream/KvMemoryStream.h"

#include <cstdint>

#include "rx/KvRxObjectImpl.h"
#include "stream/KvMemoryStreamImpl.h"

KV_RX_DEFINE_ABSTRACT(KvMemoryStream, KvStreamBuf, "KvMemoryStream");

KvSmartPtr<KvMemoryStream> KvMemoryStream::createNew(std::uint32_t nPageSize)
{
  KvSmartPtr<KvMemoryStream> stream =
      KvRxObjectImpl<KvMemoryStreamImpl<KvMemoryStream>, KvMemoryStream>::createObject();
  // Set while the chain has no pages, since a different size is refused later; zero throws.
  stream->setPageSize(nPageSize);
  return stream;
}

KvString KvMemoryStream::fileName()
{
  // The address as %p writes it: 16 upper-case hexadecimal digits.
  static const char kDigits[] = "0123456789ABCDEF";
  KvString name(u"MemoryStream0x");
  std::uintptr_t address = reinterpret_cast<std::uintptr_t>(this);
  KvChar digits[16];
  // Filled from the right, so address 0x1A2B gives twelve zeros and then 1A2B.
  for (int i = 15; i >= 0; --i, address >>= 4)
    digits[i] = static_cast<KvChar>(kDigits[address & 0xF]);
  name += KvString(digits, 16);
  name += u".TMP";
  return name;
}
