// The storage factories of KvVariant and the table that maps every type word to one of them.
//
// The instances are constant-initialised, so variants made during static initialisation of any
// library find them ready.
#include <cstring>
#include <new>

#include "variant/KvVariant.h"

namespace {

struct _void_factory final : KvVariant::TypeFactory {
  constexpr _void_factory() noexcept = default;
  void construct(void*) const override {}
  void destruct(void*) const override {}
};

// Plain values and stored pointers: eight zero bytes, nothing to end.
template <class T>
struct _mem_factory final : KvVariant::TypeFactory {
  static_assert(sizeof(T) <= 8, "fits the data field");
  constexpr _mem_factory() noexcept = default;
  void construct(void* pData) const override { std::memset(pData, 0, 8); }
  void destruct(void*) const override {}
};

// Objects constructed in place: strings, the object pointer and the arrays. Every one of them
// starts empty without allocating (the shared empty string data, a null pointer, the shared empty
// array buffer).
template <class T>
struct _obj_factory final : KvVariant::TypeFactory {
  static_assert(sizeof(T) <= 8, "fits the data field");
  constexpr _obj_factory() noexcept = default;
  void construct(void* pData) const override { ::new (pData) T(); }
  void destruct(void* pData) const override { std::launder(static_cast<T*>(pData))->~T(); }
};

constexpr _void_factory kVoidFactory;
constexpr _obj_factory<KvString> kStringFactory;
constexpr _mem_factory<bool> kBoolFactory;
constexpr _mem_factory<signed char> kInt8Factory;
constexpr _mem_factory<std::int16_t> kInt16Factory;
constexpr _mem_factory<std::int32_t> kInt32Factory;
// Also every by-reference kind: a change between them keeps the bytes.
constexpr _mem_factory<std::int64_t> kInt64Factory;
constexpr _mem_factory<double> kDoubleFactory;
constexpr _obj_factory<KvAnsiString> kAnsiStringFactory;
constexpr _obj_factory<KvRxObjectPtr> kRxObjectPtrFactory;
constexpr _obj_factory<KvVariant::StringArray> kStringArrayFactory;
constexpr _obj_factory<KvVariant::BoolArray> kBoolArrayFactory;
constexpr _obj_factory<KvVariant::Int8Array> kInt8ArrayFactory;
constexpr _obj_factory<KvVariant::Int16Array> kInt16ArrayFactory;
constexpr _obj_factory<KvVariant::Int32Array> kInt32ArrayFactory;
constexpr _obj_factory<KvVariant::Int64Array> kInt64ArrayFactory;
constexpr _obj_factory<KvVariant::DoubleArray> kDoubleArrayFactory;
constexpr _obj_factory<KvVariant::AnsiStringArray> kAnsiStringArrayFactory;
constexpr _obj_factory<KvVariant::RxObjectPtrArray> kRxObjectPtrArrayFactory;

// The factories of the element types 1 to 9, by value and as arrays.
constexpr const KvVariant::TypeFactory* kValueFactories[] = {
    &kStringFactory, &kBoolFactory,   &kInt8Factory,       &kInt16Factory,       &kInt32Factory,
    &kInt64Factory,  &kDoubleFactory, &kAnsiStringFactory, &kRxObjectPtrFactory,
};
constexpr const KvVariant::TypeFactory* kArrayFactories[] = {
    &kStringArrayFactory, &kBoolArrayFactory,       &kInt8ArrayFactory,
    &kInt16ArrayFactory,  &kInt32ArrayFactory,      &kInt64ArrayFactory,
    &kDoubleArrayFactory, &kAnsiStringArrayFactory, &kRxObjectPtrArrayFactory,
};
constexpr int kElementTypes = sizeof kValueFactories / sizeof kValueFactories[0];

struct FactoryTable {
  const KvVariant::TypeFactory* entries[0xCA] = {};
};

constexpr FactoryTable makeFactoryTable()
{
  FactoryTable table;
  table.entries[KvVariant::kVoid] = &kVoidFactory;
  for (int i = 0; i < kElementTypes; ++i) {
    const int nType = i + 1;
    table.entries[nType] = kValueFactories[i];
    table.entries[KvVariant::kByRef | nType] = &kInt64Factory;
    table.entries[KvVariant::kArray | nType] = kArrayFactories[i];
    table.entries[KvVariant::kByRef | KvVariant::kArray | nType] = &kInt64Factory;
  }
  return table;
}

}  // namespace

const KvVariant::TypeFactory* KvVariant::typeFactory(int nType) noexcept
{
  static constexpr FactoryTable kTable = makeFactoryTable();
  return static_cast<unsigned>(nType) < sizeof kTable.entries / sizeof kTable.entries[0] ? kTable.entries[nType]
                                                                                         : nullptr;
}
