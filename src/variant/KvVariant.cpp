// KvVariant: the change of storage kind, assignment and destruction.
#include "variant/KvVariant.h"

#include "error/KvError.h"

void KvVariant::throwInvalidType() { throw KvError_InvalidVariantType(); }

void KvVariant::setVarType(int nType, int& nVarType, void* pData)
{
  if (nType == nVarType)
    return;
  const TypeFactory* pOld = typeFactory(nVarType);
  const TypeFactory* pNew = typeFactory(nType);
  if (pNew == nullptr || pOld == nullptr)
    throwInvalidType();
  if (pOld != pNew) {
    pOld->destruct(pData);
    nVarType = kVoid;  // the field holds no live storage until the new kind is built
    pNew->construct(pData);
  }
  nVarType = nType;
}

void KvVariant::releaseStorage() noexcept
{
  typeFactory(m_nVarType)->destruct(m_data);
}

KvVariant& KvVariant::operator=(const KvVariant& source)
{
  const int nType = source.m_nVarType;
  switch (nType) {
    case kString:
      return setString(source.getString());
    case kAnsiString:
      return setAnsiString(source.getAnsiString());
    case kRxObjectPtr:
      return setRxObjectPtr(source.getRxObjectPtr());
    case kArray | kString:
      return setStringArray(source.getStringArray());
    case kArray | kBool:
      return setBoolArray(source.getBoolArray());
    case kArray | kInt8:
      return setInt8Array(source.getInt8Array());
    case kArray | kInt16:
      return setInt16Array(source.getInt16Array());
    case kArray | kInt32:
      return setInt32Array(source.getInt32Array());
    case kArray | kInt64:
      return setInt64Array(source.getInt64Array());
    case kArray | kDouble:
      return setDoubleArray(source.getDoubleArray());
    case kArray | kAnsiString:
      return setAnsiStringArray(source.getAnsiStringArray());
    case kArray | kRxObjectPtr:
      return setRxObjectPtrArray(source.getRxObjectPtrArray());
    default:
      break;
  }
  // Void, plain values and stored pointers: the eight bytes of the field are the whole value
  // (beyond a value's width they are zero).
  if (typeFactory(nType) == nullptr)
    throwInvalidType();
  unsigned char bytes[sizeof m_data];
  std::memcpy(bytes, source.m_data, sizeof bytes);
  setVarType(nType, m_nVarType, m_data);
  std::memcpy(m_data, bytes, sizeof bytes);
  return *this;
}
