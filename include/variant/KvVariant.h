/// \file
/// A variant holds nothing, or one value of one of nine element types (a wide string, a narrow
/// string, a boolean, an 8-, 16-, 32- or 64-bit integer, a double, an object pointer), or a KvArray
/// of one of them, or a pointer to such a value or array that the caller owns (by reference). The
/// whole tag is the type word (varType()): the element type in bits 0 to 5 (type()), kByRef in bit
/// 6, kArray in bit 7. Signed and unsigned integers of one width share one tag: the variant does not
/// record signedness, and the unsigned accessors keep the bit pattern.
///
/// Sharing. A variant is a plain value: copies are independent. What it holds is copied the way the
/// held type copies itself, so a copied string or array shares its data by its own reference count
/// until one side changes it (copy on write), and a copied object pointer holds one more reference.
/// A by-reference variant and its copies point at the same caller-owned value; the variant never
/// creates, copies or frees what it points to. Threads: one variant object is used by one thread
/// at a time; copies on other threads are as safe as copies of what they hold.
///
/// Reads. A getter accepts only the words listed at it and throws KvError_InvalidVariantType for
/// any other, leaving the variant as it was. Integer getters widen: a narrower stored integer (or a
/// boolean) reads zero-extended, so an 8-bit -1 read with getInt32 gives 255. Nothing converts
/// between integers and doubles, numbers and text, or from a wider integer to a narrower one.
///
/// Storage. Each storage kind is created and destroyed by a stateless TypeFactory (typeFactory()).
/// Every change of kind goes through the virtual setVarType; setting the same kind again keeps the
/// storage (a held string is assigned to). Every change of kind clears the data field, except
/// between the 64-bit integer and the by-reference kinds, which share one factory. A setter may be
/// given a value that lives in the variant's own storage (an element of the array it holds): the
/// value is taken before the old storage goes. The signed and unsigned array accessors of one width
/// are two views of the one array held.
///
/// Platform widths. The 32-bit kind holds 32-bit integers (int, std::int32_t); long and long long
/// are 64 bits here and go where the 64-bit integer goes. The pointer-sized integer of setIntPtr and
/// getIntPtr is 64 bits here, so it is stored as kInt64: a 32-bit tag would cut pointers.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "rx/KvArray.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvObjectsAllocator.h"
#include "rx/KvRootExport.h"
#include "rx/KvSmartPtr.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

/// The library's general tagged value.
class KVROOT_API KvVariant {
 public:
  /// The element types, bits 0 to 5 of the type word.
  enum Type : int {
    kVoid = 0,
    kString = 1,
    kBool = 2,
    kInt8 = 3,
    kInt16 = 4,
    kInt32 = 5,
    kInt64 = 6,
    kDouble = 7,
    kAnsiString = 8,
    kRxObjectPtr = 9,
  };
  /// The flag bits are plain integers, not a second enumeration, so that combining them with a Type
  /// (kArray | kInt32) is ordinary integer arithmetic in every language mode.
  /// The element type's bits of a type word.
  static constexpr int kTypeMask = 0x3F;
  /// The data holds a pointer to a caller-owned value or array.
  static constexpr int kByRef = 0x40;
  /// The value is a KvArray of the element type.
  static constexpr int kArray = 0x80;

  ///@{
  /// The array types, one per element type; an unsigned one shares its signed twin's word.
  typedef KvArray<KvString, KvObjectsAllocator<KvString>> StringArray;
  typedef KvArray<KvAnsiString, KvObjectsAllocator<KvAnsiString>> AnsiStringArray;
  typedef KvArray<KvRxObjectPtr, KvObjectsAllocator<KvRxObjectPtr>> RxObjectPtrArray;
  typedef KvArray<bool, KvMemoryAllocator<bool>> BoolArray;
  typedef KvArray<signed char, KvMemoryAllocator<signed char>> Int8Array;
  typedef KvArray<unsigned char, KvMemoryAllocator<unsigned char>> UInt8Array;
  typedef KvArray<std::int16_t, KvMemoryAllocator<std::int16_t>> Int16Array;
  typedef KvArray<std::uint16_t, KvMemoryAllocator<std::uint16_t>> UInt16Array;
  typedef KvArray<std::int32_t, KvMemoryAllocator<std::int32_t>> Int32Array;
  typedef KvArray<std::uint32_t, KvMemoryAllocator<std::uint32_t>> UInt32Array;
  typedef KvArray<std::int64_t, KvMemoryAllocator<std::int64_t>> Int64Array;
  typedef KvArray<std::uint64_t, KvMemoryAllocator<std::uint64_t>> UInt64Array;
  typedef KvArray<double, KvMemoryAllocator<double>> DoubleArray;
  ///@}

  /// Creates and destroys the storage of one kind in a variant's 8-byte data field. Stateless; the
  /// library holds one instance per kind.
  struct KVROOT_API TypeFactory {
    /// Fresh storage of the kind: an empty string or array, a null pointer, or eight zero bytes.
    virtual void construct(void* pData) const = 0;
    /// Ends the storage's lifetime in place.
    virtual void destruct(void* pData) const = 0;

   protected:
    ~TypeFactory() = default;
  };
  /// The factory of a type word; null for a word that is not valid. The valid words are 0, 1 to 9,
  /// 0x41 to 0x49, 0x81 to 0x89 and 0xC1 to 0xC9. The 64-bit integer word and every by-reference
  /// word share one factory.
  static const TypeFactory* typeFactory(int nType) noexcept;

  /// Holds nothing (kVoid).
  KvVariant() noexcept : m_nVarType(kVoid) { clearData(); }
  ///@{
  /// A variant holding the value; long and long long go to the 64-bit kind, unsigned types to their signed twin's.
  KvVariant(const KvString& value) : m_nVarType(kString) { ::new (m_data) KvString(value); }
  KvVariant(const KvAnsiString& value) : m_nVarType(kAnsiString) { ::new (m_data) KvAnsiString(value); }
  KvVariant(const KvRxObjectPtr& value) : m_nVarType(kRxObjectPtr) { ::new (m_data) KvRxObjectPtr(value); }
  KvVariant(bool value) noexcept { initValue(kBool, value); }
  KvVariant(signed char value) noexcept { initValue(kInt8, value); }
  KvVariant(unsigned char value) noexcept { initValue(kInt8, value); }
  KvVariant(short value) noexcept { initValue(kInt16, value); }
  KvVariant(unsigned short value) noexcept { initValue(kInt16, value); }
  KvVariant(int value) noexcept { initValue(kInt32, value); }
  KvVariant(unsigned int value) noexcept { initValue(kInt32, value); }
  KvVariant(long value) noexcept { initValue(kInt64, static_cast<std::int64_t>(value)); }
  KvVariant(unsigned long value) noexcept { initValue(kInt64, static_cast<std::uint64_t>(value)); }
  KvVariant(long long value) noexcept { initValue(kInt64, static_cast<std::int64_t>(value)); }
  KvVariant(unsigned long long value) noexcept { initValue(kInt64, static_cast<std::uint64_t>(value)); }
  KvVariant(double value) noexcept { initValue(kDouble, value); }
  ///@}
  /// A raw pointer would otherwise become a kBool (the built-in conversion to bool beats the
  /// conversions to KvString and KvRxObjectPtr): say KvString(text) or KvRxObjectPtr(pObject).
  template <class T>
  KvVariant(T*) = delete;
  /// The same as assigning the source to a void variant (here setVarType is always this class's
  /// own, so the source's kind is built directly in place).
  KvVariant(const KvVariant& source) : m_nVarType(kVoid)
  {
    clearData();
    constructFrom(source);
  }
  /// Throws KvError_InvalidVariantType when the source's word is not valid; this variant then stays
  /// as it was. Assigning a variant to itself changes nothing.
  KvVariant& operator=(const KvVariant& source);
  virtual ~KvVariant()
  {
    if (ownsStorage(m_nVarType))
      releaseStorage();
    m_nVarType = kVoid;
  }

  ///@{
  /// The type word, its element type, and its two flag bits.
  int varType() const noexcept { return m_nVarType; }
  Type type() const noexcept { return static_cast<Type>(m_nVarType & kTypeMask); }
  bool isArray() const noexcept { return (m_nVarType & kArray) != 0; }
  bool isByRef() const noexcept { return (m_nVarType & kByRef) != 0; }
  ///@}

  ///@{
  /// Setters by value.
  KvVariant& setString(const KvString& value) { return writeObject(kString, value); }
  KvVariant& setAnsiString(const KvAnsiString& value) { return writeObject(kAnsiString, value); }
  /// Holding the object already held changes no count.
  KvVariant& setRxObjectPtr(const KvRxObjectPtr& value) { return writeObject(kRxObjectPtr, value); }
  KvVariant& setBool(bool value) { return writeValue(kBool, value); }
  KvVariant& setInt8(std::int8_t value) { return writeValue(kInt8, value); }
  KvVariant& setUInt8(std::uint8_t value) { return writeValue(kInt8, value); }
  KvVariant& setInt16(std::int16_t value) { return writeValue(kInt16, value); }
  KvVariant& setUInt16(std::uint16_t value) { return writeValue(kInt16, value); }
  KvVariant& setInt32(std::int32_t value) { return writeValue(kInt32, value); }
  KvVariant& setUInt32(std::uint32_t value) { return writeValue(kInt32, value); }
  KvVariant& setInt64(std::int64_t value) { return writeValue(kInt64, value); }
  KvVariant& setUInt64(std::uint64_t value) { return writeValue(kInt64, value); }
  KvVariant& setIntPtr(std::intptr_t value) { return writeValue(kIntPtrType, value); }
  KvVariant& setDouble(double value) { return writeValue(kDouble, value); }
  ///@}

  ///@{
  /// Setters of arrays: the array's buffer is shared, not copied.
  KvVariant& setStringArray(const StringArray& value) { return writeObject(kArray | kString, value); }
  KvVariant& setBoolArray(const BoolArray& value) { return writeObject(kArray | kBool, value); }
  KvVariant& setInt8Array(const Int8Array& value) { return writeObject(kArray | kInt8, value); }
  KvVariant& setUInt8Array(const UInt8Array& value) { return writeObject(kArray | kInt8, value); }
  KvVariant& setInt16Array(const Int16Array& value) { return writeObject(kArray | kInt16, value); }
  KvVariant& setUInt16Array(const UInt16Array& value) { return writeObject(kArray | kInt16, value); }
  KvVariant& setInt32Array(const Int32Array& value) { return writeObject(kArray | kInt32, value); }
  KvVariant& setUInt32Array(const UInt32Array& value) { return writeObject(kArray | kInt32, value); }
  KvVariant& setInt64Array(const Int64Array& value) { return writeObject(kArray | kInt64, value); }
  KvVariant& setUInt64Array(const UInt64Array& value) { return writeObject(kArray | kInt64, value); }
  KvVariant& setDoubleArray(const DoubleArray& value) { return writeObject(kArray | kDouble, value); }
  KvVariant& setAnsiStringArray(const AnsiStringArray& value) { return writeObject(kArray | kAnsiString, value); }
  KvVariant& setRxObjectPtrArray(const RxObjectPtrArray& value) { return writeObject(kArray | kRxObjectPtr, value); }
  ///@}

  ///@{
  /// Setters by reference: the pointer is stored; the caller keeps the value alive.
  KvVariant& setStringPtr(KvString* p) { return writePointer(kByRef | kString, p); }
  KvVariant& setBoolPtr(bool* p) { return writePointer(kByRef | kBool, p); }
  KvVariant& setInt8Ptr(std::int8_t* p) { return writePointer(kByRef | kInt8, p); }
  KvVariant& setUInt8Ptr(std::uint8_t* p) { return writePointer(kByRef | kInt8, p); }
  KvVariant& setInt16Ptr(std::int16_t* p) { return writePointer(kByRef | kInt16, p); }
  KvVariant& setUInt16Ptr(std::uint16_t* p) { return writePointer(kByRef | kInt16, p); }
  KvVariant& setInt32Ptr(std::int32_t* p) { return writePointer(kByRef | kInt32, p); }
  KvVariant& setUInt32Ptr(std::uint32_t* p) { return writePointer(kByRef | kInt32, p); }
  KvVariant& setInt64Ptr(std::int64_t* p) { return writePointer(kByRef | kInt64, p); }
  KvVariant& setUInt64Ptr(std::uint64_t* p) { return writePointer(kByRef | kInt64, p); }
  KvVariant& setDoublePtr(double* p) { return writePointer(kByRef | kDouble, p); }
  KvVariant& setAnsiStringPtr(KvAnsiString* p) { return writePointer(kByRef | kAnsiString, p); }
  KvVariant& setRxObjectPtrPtr(KvRxObjectPtr* p) { return writePointer(kByRef | kRxObjectPtr, p); }
  KvVariant& setStringArrayPtr(StringArray* p) { return writePointer(kByRefArray | kString, p); }
  KvVariant& setBoolArrayPtr(BoolArray* p) { return writePointer(kByRefArray | kBool, p); }
  KvVariant& setInt8ArrayPtr(Int8Array* p) { return writePointer(kByRefArray | kInt8, p); }
  KvVariant& setUInt8ArrayPtr(UInt8Array* p) { return writePointer(kByRefArray | kInt8, p); }
  KvVariant& setInt16ArrayPtr(Int16Array* p) { return writePointer(kByRefArray | kInt16, p); }
  KvVariant& setUInt16ArrayPtr(UInt16Array* p) { return writePointer(kByRefArray | kInt16, p); }
  KvVariant& setInt32ArrayPtr(Int32Array* p) { return writePointer(kByRefArray | kInt32, p); }
  KvVariant& setUInt32ArrayPtr(UInt32Array* p) { return writePointer(kByRefArray | kInt32, p); }
  KvVariant& setInt64ArrayPtr(Int64Array* p) { return writePointer(kByRefArray | kInt64, p); }
  KvVariant& setUInt64ArrayPtr(UInt64Array* p) { return writePointer(kByRefArray | kInt64, p); }
  KvVariant& setDoubleArrayPtr(DoubleArray* p) { return writePointer(kByRefArray | kDouble, p); }
  KvVariant& setAnsiStringArrayPtr(AnsiStringArray* p) { return writePointer(kByRefArray | kAnsiString, p); }
  KvVariant& setRxObjectPtrArrayPtr(RxObjectPtrArray* p) { return writePointer(kByRefArray | kRxObjectPtr, p); }
  ///@}

  ///@{
  /// Getters of values. The object getters return a reference into the variant, valid until it
  /// changes kind or is destroyed. The integer getters accept every narrower integer and kBool.
  const KvString& getString() const { return readObject<KvString>(kString); }
  const KvAnsiString& getAnsiString() const { return readObject<KvAnsiString>(kAnsiString); }
  const KvRxObjectPtr& getRxObjectPtr() const { return readObject<KvRxObjectPtr>(kRxObjectPtr); }
  bool getBool() const { return readValue<bool>(kBool); }
  std::int8_t getInt8() const { return readValue<std::int8_t>(kInt8); }
  std::uint8_t getUInt8() const { return readValue<std::uint8_t>(kInt8); }
  std::int16_t getInt16() const { return readValue<std::int16_t>(kInt16); }
  std::uint16_t getUInt16() const { return readValue<std::uint16_t>(kInt16); }
  std::int32_t getInt32() const { return readValue<std::int32_t>(kInt32); }
  std::uint32_t getUInt32() const { return readValue<std::uint32_t>(kInt32); }
  std::int64_t getInt64() const { return readValue<std::int64_t>(kInt64); }
  std::uint64_t getUInt64() const { return readValue<std::uint64_t>(kInt64); }
  std::intptr_t getIntPtr() const { return readValue<std::intptr_t>(kIntPtrType); }
  /// Exactly kDouble.
  double getDouble() const { return readValue<double>(kDouble, kDouble); }
  ///@}

  ///@{
  /// Getters of arrays, each accepting exactly its array word.
  const StringArray& getStringArray() const { return readObject<StringArray>(kArray | kString); }
  const BoolArray& getBoolArray() const { return readObject<BoolArray>(kArray | kBool); }
  const Int8Array& getInt8Array() const { return readObject<Int8Array>(kArray | kInt8); }
  const UInt8Array& getUInt8Array() const { return readObject<UInt8Array>(kArray | kInt8); }
  const Int16Array& getInt16Array() const { return readObject<Int16Array>(kArray | kInt16); }
  const UInt16Array& getUInt16Array() const { return readObject<UInt16Array>(kArray | kInt16); }
  const Int32Array& getInt32Array() const { return readObject<Int32Array>(kArray | kInt32); }
  const UInt32Array& getUInt32Array() const { return readObject<UInt32Array>(kArray | kInt32); }
  const Int64Array& getInt64Array() const { return readObject<Int64Array>(kArray | kInt64); }
  const UInt64Array& getUInt64Array() const { return readObject<UInt64Array>(kArray | kInt64); }
  const DoubleArray& getDoubleArray() const { return readObject<DoubleArray>(kArray | kDouble); }
  const AnsiStringArray& getAnsiStringArray() const { return readObject<AnsiStringArray>(kArray | kAnsiString); }
  const RxObjectPtrArray& getRxObjectPtrArray() const { return readObject<RxObjectPtrArray>(kArray | kRxObjectPtr); }
  ///@}

  ///@{
  /// Getters of the stored pointers, each accepting exactly its by-reference word.
  KvString* getStringPtr() const { return readPointer<KvString>(kByRef | kString); }
  bool* getBoolPtr() const { return readPointer<bool>(kByRef | kBool); }
  std::int8_t* getInt8Ptr() const { return readPointer<std::int8_t>(kByRef | kInt8); }
  std::uint8_t* getUInt8Ptr() const { return readPointer<std::uint8_t>(kByRef | kInt8); }
  std::int16_t* getInt16Ptr() const { return readPointer<std::int16_t>(kByRef | kInt16); }
  std::uint16_t* getUInt16Ptr() const { return readPointer<std::uint16_t>(kByRef | kInt16); }
  std::int32_t* getInt32Ptr() const { return readPointer<std::int32_t>(kByRef | kInt32); }
  std::uint32_t* getUInt32Ptr() const { return readPointer<std::uint32_t>(kByRef | kInt32); }
  std::int64_t* getInt64Ptr() const { return readPointer<std::int64_t>(kByRef | kInt64); }
  std::uint64_t* getUInt64Ptr() const { return readPointer<std::uint64_t>(kByRef | kInt64); }
  double* getDoublePtr() const { return readPointer<double>(kByRef | kDouble); }
  KvAnsiString* getAnsiStringPtr() const { return readPointer<KvAnsiString>(kByRef | kAnsiString); }
  KvRxObjectPtr* getRxObjectPtrPtr() const { return readPointer<KvRxObjectPtr>(kByRef | kRxObjectPtr); }
  StringArray* getStringArrayPtr() const { return readPointer<StringArray>(kByRefArray | kString); }
  BoolArray* getBoolArrayPtr() const { return readPointer<BoolArray>(kByRefArray | kBool); }
  Int8Array* getInt8ArrayPtr() const { return readPointer<Int8Array>(kByRefArray | kInt8); }
  UInt8Array* getUInt8ArrayPtr() const { return readPointer<UInt8Array>(kByRefArray | kInt8); }
  Int16Array* getInt16ArrayPtr() const { return readPointer<Int16Array>(kByRefArray | kInt16); }
  UInt16Array* getUInt16ArrayPtr() const { return readPointer<UInt16Array>(kByRefArray | kInt16); }
  Int32Array* getInt32ArrayPtr() const { return readPointer<Int32Array>(kByRefArray | kInt32); }
  UInt32Array* getUInt32ArrayPtr() const { return readPointer<UInt32Array>(kByRefArray | kInt32); }
  Int64Array* getInt64ArrayPtr() const { return readPointer<Int64Array>(kByRefArray | kInt64); }
  UInt64Array* getUInt64ArrayPtr() const { return readPointer<UInt64Array>(kByRefArray | kInt64); }
  DoubleArray* getDoubleArrayPtr() const { return readPointer<DoubleArray>(kByRefArray | kDouble); }
  AnsiStringArray* getAnsiStringArrayPtr() const { return readPointer<AnsiStringArray>(kByRefArray | kAnsiString); }
  RxObjectPtrArray* getRxObjectPtrArrayPtr() const { return readPointer<RxObjectPtrArray>(kByRefArray | kRxObjectPtr); }
  ///@}

  ///@{
  /// Converting accessors: an array of the kind already held is returned untouched; anything else
  /// is destroyed and replaced by an empty array. The signed and unsigned forms of one width share
  /// one word and one buffer.
  StringArray& asStringArray() { return convertTo<StringArray>(kArray | kString); }
  BoolArray& asBoolArray() { return convertTo<BoolArray>(kArray | kBool); }
  Int8Array& asInt8Array() { return convertTo<Int8Array>(kArray | kInt8); }
  UInt8Array& asUInt8Array() { return convertTo<UInt8Array>(kArray | kInt8); }
  Int16Array& asInt16Array() { return convertTo<Int16Array>(kArray | kInt16); }
  UInt16Array& asUInt16Array() { return convertTo<UInt16Array>(kArray | kInt16); }
  Int32Array& asInt32Array() { return convertTo<Int32Array>(kArray | kInt32); }
  UInt32Array& asUInt32Array() { return convertTo<UInt32Array>(kArray | kInt32); }
  Int64Array& asInt64Array() { return convertTo<Int64Array>(kArray | kInt64); }
  UInt64Array& asUInt64Array() { return convertTo<UInt64Array>(kArray | kInt64); }
  DoubleArray& asDoubleArray() { return convertTo<DoubleArray>(kArray | kDouble); }
  AnsiStringArray& asAnsiStringArray() { return convertTo<AnsiStringArray>(kArray | kAnsiString); }
  RxObjectPtrArray& asRxObjectPtrArray() { return convertTo<RxObjectPtrArray>(kArray | kRxObjectPtr); }
  ///@}

 protected:
  /// Changes the storage kind of the data field at pData, whose type word is nVarType, to the kind
  /// of nType, then stores nType in nVarType. When the two words map to different factories the old
  /// storage is destructed and fresh storage constructed; otherwise the storage stays as it is.
  /// Throws KvError_InvalidVariantType, changing nothing, when nType is not a valid word. Defined
  /// here so that a setter of the kind already held costs one comparison wherever the compiler
  /// knows the variant's class.
  virtual void setVarType(int nType, int& nVarType, void* pData)
  {
    if (nType != nVarType)
      changeKind(nType, nVarType, pData);
  }

 private:
  static constexpr int kByRefArray = kByRef | kArray;
  static constexpr int kIntPtrType = sizeof(std::intptr_t) == 8 ? kInt64 : kInt32;

  /// Strings, object pointers and arrays; every other kind needs no destruction.
  static bool ownsStorage(int nType) noexcept
  {
    return nType == kString || nType == kAnsiString || nType == kRxObjectPtr || (nType & kByRefArray) == kArray;
  }
  [[noreturn]] static void throwInvalidType();
  void releaseStorage() noexcept;
  /// setVarType for two different words.
  static void changeKind(int nType, int& nVarType, void* pData);
  void constructFrom(const KvVariant& source);
  void clearData() noexcept { std::memset(m_data, 0, sizeof m_data); }

  template <class T>
  T& stored() noexcept
  {
    static_assert(sizeof(T) <= sizeof(m_data) && alignof(T) <= alignof(double), "fits the data field");
    return *std::launder(reinterpret_cast<T*>(m_data));
  }
  template <class T>
  const T& stored() const noexcept
  {
    return const_cast<KvVariant*>(this)->stored<T>();
  }

  template <class T>
  void initValue(int nType, T value) noexcept
  {
    m_nVarType = nType;
    clearData();
    std::memcpy(m_data, &value, sizeof value);
  }
  template <class T>
  KvVariant& writeValue(int nType, T value)
  {
    setVarType(nType, m_nVarType, m_data);
    std::memcpy(m_data, &value, sizeof value);
    return *this;
  }
  template <class T>
  KvVariant& writeObject(int nType, const T& value)
  {
    if (m_nVarType == nType) {
      setVarType(nType, m_nVarType, m_data);
      stored<T>() = value;
    } else {
      // The value may live in the storage that the change of kind destroys (an element of a held
      // array, or an object owned through a held pointer): it is taken before.
      T keep(value);
      setVarType(nType, m_nVarType, m_data);
      stored<T>() = static_cast<T&&>(keep);
    }
    return *this;
  }
  template <class T>
  KvVariant& writePointer(int nType, T* p)
  {
    setVarType(nType, m_nVarType, m_data);
    std::memcpy(m_data, &p, sizeof p);  // NOLINT(bugprone-sizeof-expression): the pointer itself is stored
    return *this;
  }
  /// Integers of kBool up to nMaxType, read from the start of the field.
  template <class T>
  T readValue(int nMaxType, int nMinType = kBool) const
  {
    if (static_cast<unsigned>(m_nVarType - nMinType) > static_cast<unsigned>(nMaxType - nMinType))
      throwInvalidType();
    T value;
    std::memcpy(&value, m_data, sizeof value);
    return value;
  }
  template <class T>
  const T& readObject(int nType) const
  {
    if (m_nVarType != nType)
      throwInvalidType();
    return stored<T>();
  }
  template <class T>
  T* readPointer(int nType) const
  {
    if (m_nVarType != nType)
      throwInvalidType();
    T* p;
    std::memcpy(&p, m_data, sizeof p);  // NOLINT(bugprone-sizeof-expression): the pointer itself is read
    return p;
  }
  template <class T>
  T& convertTo(int nType)
  {
    setVarType(nType, m_nVarType, m_data);
    return stored<T>();
  }

  int m_nVarType;
  alignas(double) unsigned char m_data[8];
};

static_assert(sizeof(int) == 4, "the type word is a 32-bit integer");
