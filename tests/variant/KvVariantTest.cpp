/*
 * Checks a tagged value class from the outside: which type word each setter gives, which getters
 * accept that word, and who owns what is stored. A table of setters is crossed with a table of
 * getters, so that every pair is tried. Ownership is followed through the reference counts of
 * strings, arrays and objects, which small helpers read from the headers in front of the data
 * where needed. Later tests take up copies, changes of kind, the typed arrays, the per-word
 * factories and a subclass that records or spoils the word. The tests that read the shared
 * destruction counter set it to zero first.
 */
#include "variant/KvVariant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "QxTestSupport.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

namespace {

using qxtest::countOf;

// The header of an array's buffer, through the public knowledge that an array is one pointer to
// its first element, which follows the header.
template <class TArray>
const KvArrayBuffer* bufferOf(const TArray& array)
{
  const void* pFirst;
  // Copying the bytes gets at the private pointer without an aliasing cast. This holds only while
  // an array is one pointer wide; a further member ahead of that pointer would make the step back
  // land on something else.
  std::memcpy(&pFirst, &array, sizeof pFirst);
  return static_cast<const KvArrayBuffer*>(pFirst) - 1;
}
// Number of arrays that share the buffer. The argument is taken by reference, since a by-value
// copy would raise the very count being read.
template <class TArray>
std::int32_t arrayCount(const TArray& array)
{
  return bufferOf(array)->refCount.load();
}

int ansiCount(const KvAnsiString& s)
{
  // Relies on c_str() pointing at the first character directly behind the header, so one step back
  // in header units reaches the count.
  return (reinterpret_cast<const KvStringDataA*>(s.c_str()) - 1)->refCount.load();
}

// Counts its destructions.
int g_destroyed = 0;
class Counted : public KvRxObject {
 public:
  // Runs when the last smart pointer lets go, which lets a test tell a released object from a
  // leaked one.
  ~Counted() override { ++g_destroyed; }
};
// Converts the typed pointer to the general one. The temporary is gone on return, so the caller is
// the only holder and counts start at 1.
KvRxObjectPtr newCounted() { return KvRxObjectPtr(KvRxObjectImpl<Counted>::createObject()); }

// Passes only when read throws exactly this error type with its code. Another exception type is
// not caught here and reaches the test framework, which reports it as a failure.
void expectInvalidType(const std::function<void()>& read)
{
  try {
    read();
    // Reached only if read returned normally. The failure is recorded without leaving the
    // function, so a table loop goes on with its next row.
    ADD_FAILURE() << "no KvError_InvalidVariantType";
  } catch (const KvError_InvalidVariantType& e) {
    EXPECT_EQ(e.code(), eInvalidVariantType);
  }
}

// Every getter with the words it accepts.
struct Getter {
  // Shown through SCOPED_TRACE, because a failure inside a shared loop would otherwise not tell
  // which row it belongs to.
  const char* name;
  std::function<void(const KvVariant&)> read;
  // Complete words with their flag bits: 5 and kArray | 5 are different entries.
  std::set<int> accepts;
};

// Integer getters accept their own width and every narrower one, booleans included: getInt32 takes
// 2 to 5 but not 6, as that would lose bits. The remaining getters accept a single word each.
// Signed and unsigned forms of one width have equal sets, because the word does not record the
// sign.
std::vector<Getter> allGetters()
{
  using V = KvVariant;
  const int A = V::kArray;
  const int R = V::kByRef;
  const int RA = V::kByRef | V::kArray;
  return {
      {"getString", [](const V& v) { v.getString(); }, {1}},
      {"getAnsiString", [](const V& v) { v.getAnsiString(); }, {8}},
      {"getRxObjectPtr", [](const V& v) { v.getRxObjectPtr(); }, {9}},
      {"getBool", [](const V& v) { v.getBool(); }, {2}},
      {"getInt8", [](const V& v) { v.getInt8(); }, {2, 3}},
      {"getUInt8", [](const V& v) { v.getUInt8(); }, {2, 3}},
      {"getInt16", [](const V& v) { v.getInt16(); }, {2, 3, 4}},
      {"getUInt16", [](const V& v) { v.getUInt16(); }, {2, 3, 4}},
      {"getInt32", [](const V& v) { v.getInt32(); }, {2, 3, 4, 5}},
      {"getUInt32", [](const V& v) { v.getUInt32(); }, {2, 3, 4, 5}},
      {"getInt64", [](const V& v) { v.getInt64(); }, {2, 3, 4, 5, 6}},
      {"getUInt64", [](const V& v) { v.getUInt64(); }, {2, 3, 4, 5, 6}},
      {"getIntPtr", [](const V& v) { v.getIntPtr(); }, {2, 3, 4, 5, 6}},
      {"getDouble", [](const V& v) { v.getDouble(); }, {7}},
      {"getStringArray", [](const V& v) { v.getStringArray(); }, {A | 1}},
      {"getBoolArray", [](const V& v) { v.getBoolArray(); }, {A | 2}},
      {"getInt8Array", [](const V& v) { v.getInt8Array(); }, {A | 3}},
      {"getUInt8Array", [](const V& v) { v.getUInt8Array(); }, {A | 3}},
      {"getInt16Array", [](const V& v) { v.getInt16Array(); }, {A | 4}},
      {"getUInt16Array", [](const V& v) { v.getUInt16Array(); }, {A | 4}},
      {"getInt32Array", [](const V& v) { v.getInt32Array(); }, {A | 5}},
      {"getUInt32Array", [](const V& v) { v.getUInt32Array(); }, {A | 5}},
      {"getInt64Array", [](const V& v) { v.getInt64Array(); }, {A | 6}},
      {"getUInt64Array", [](const V& v) { v.getUInt64Array(); }, {A | 6}},
      {"getDoubleArray", [](const V& v) { v.getDoubleArray(); }, {A | 7}},
      {"getAnsiStringArray", [](const V& v) { v.getAnsiStringArray(); }, {A | 8}},
      {"getRxObjectPtrArray", [](const V& v) { v.getRxObjectPtrArray(); }, {A | 9}},
      {"getStringPtr", [](const V& v) { v.getStringPtr(); }, {R | 1}},
      {"getBoolPtr", [](const V& v) { v.getBoolPtr(); }, {R | 2}},
      {"getInt8Ptr", [](const V& v) { v.getInt8Ptr(); }, {R | 3}},
      {"getUInt8Ptr", [](const V& v) { v.getUInt8Ptr(); }, {R | 3}},
      {"getInt16Ptr", [](const V& v) { v.getInt16Ptr(); }, {R | 4}},
      {"getUInt16Ptr", [](const V& v) { v.getUInt16Ptr(); }, {R | 4}},
      {"getInt32Ptr", [](const V& v) { v.getInt32Ptr(); }, {R | 5}},
      {"getUInt32Ptr", [](const V& v) { v.getUInt32Ptr(); }, {R | 5}},
      {"getInt64Ptr", [](const V& v) { v.getInt64Ptr(); }, {R | 6}},
      {"getUInt64Ptr", [](const V& v) { v.getUInt64Ptr(); }, {R | 6}},
      {"getDoublePtr", [](const V& v) { v.getDoublePtr(); }, {R | 7}},
      {"getAnsiStringPtr", [](const V& v) { v.getAnsiStringPtr(); }, {R | 8}},
      {"getRxObjectPtrPtr", [](const V& v) { v.getRxObjectPtrPtr(); }, {R | 9}},
      {"getStringArrayPtr", [](const V& v) { v.getStringArrayPtr(); }, {RA | 1}},
      {"getBoolArrayPtr", [](const V& v) { v.getBoolArrayPtr(); }, {RA | 2}},
      {"getInt8ArrayPtr", [](const V& v) { v.getInt8ArrayPtr(); }, {RA | 3}},
      {"getUInt8ArrayPtr", [](const V& v) { v.getUInt8ArrayPtr(); }, {RA | 3}},
      {"getInt16ArrayPtr", [](const V& v) { v.getInt16ArrayPtr(); }, {RA | 4}},
      {"getUInt16ArrayPtr", [](const V& v) { v.getUInt16ArrayPtr(); }, {RA | 4}},
      {"getInt32ArrayPtr", [](const V& v) { v.getInt32ArrayPtr(); }, {RA | 5}},
      {"getUInt32ArrayPtr", [](const V& v) { v.getUInt32ArrayPtr(); }, {RA | 5}},
      {"getInt64ArrayPtr", [](const V& v) { v.getInt64ArrayPtr(); }, {RA | 6}},
      {"getUInt64ArrayPtr", [](const V& v) { v.getUInt64ArrayPtr(); }, {RA | 6}},
      {"getDoubleArrayPtr", [](const V& v) { v.getDoubleArrayPtr(); }, {RA | 7}},
      {"getAnsiStringArrayPtr", [](const V& v) { v.getAnsiStringArrayPtr(); }, {RA | 8}},
      {"getRxObjectPtrArrayPtr", [](const V& v) { v.getRxObjectPtrArrayPtr(); }, {RA | 9}},
  };
}

// Caller-owned values for the by-reference setters.
struct Owned {
  // The by-reference tests compare addresses only, so the contents of these members do not matter.
  // The object has to outlive the setter table and the variants filled from it.
  KvString string;
  bool b = false;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  double d = 0;
  KvAnsiString ansi;
  KvRxObjectPtr object;
  // The arrays serve twice: the array setters receive the array itself, the pointer setters its
  // address.
  KvVariant::StringArray strings;
  KvVariant::BoolArray bools;
  KvVariant::Int8Array i8s;
  KvVariant::UInt8Array u8s;
  KvVariant::Int16Array i16s;
  KvVariant::UInt16Array u16s;
  KvVariant::Int32Array i32s;
  KvVariant::UInt32Array u32s;
  KvVariant::Int64Array i64s;
  KvVariant::UInt64Array u64s;
  KvVariant::DoubleArray ds;
  KvVariant::AnsiStringArray ansis;
  KvVariant::RxObjectPtrArray objects;
};

// Every setter with the word it gives and, for the by-reference ones, the pointer it stores.
struct Setter {
  const char* name;
  std::function<void(KvVariant&)> set;
  // The expected varType() after set has run.
  int word;
  // Null for setters that store a value, matching the null that storedPointer returns for those
  // words.
  const void* pointer;
};

// The [&] lambdas refer to the caller's Owned object, not to a copy, so the returned table may be
// used only while that object lives.
std::vector<Setter> allSetters(Owned& o)
{
  using V = KvVariant;
  // The low digits give the kind, 1 to 9; 0x40 marks by-reference and 0x80 an array. An array of
  // kind 5 is 0x85, a pointer to an int32 is 0x45, and a pointer to such an array is 0xC5.
  // setIntPtr takes the integer word that fits the width of a pointer.
  return {
      {"setString", [](V& v) { v.setString(KvString(u"text")); }, 0x01, nullptr},
      {"setBool", [](V& v) { v.setBool(true); }, 0x02, nullptr},
      {"setInt8", [](V& v) { v.setInt8(-3); }, 0x03, nullptr},
      {"setUInt8", [](V& v) { v.setUInt8(3); }, 0x03, nullptr},
      {"setInt16", [](V& v) { v.setInt16(-3); }, 0x04, nullptr},
      {"setUInt16", [](V& v) { v.setUInt16(3); }, 0x04, nullptr},
      {"setInt32", [](V& v) { v.setInt32(-3); }, 0x05, nullptr},
      {"setUInt32", [](V& v) { v.setUInt32(3); }, 0x05, nullptr},
      {"setInt64", [](V& v) { v.setInt64(-3); }, 0x06, nullptr},
      {"setUInt64", [](V& v) { v.setUInt64(3); }, 0x06, nullptr},
      {"setIntPtr", [](V& v) { v.setIntPtr(3); }, sizeof(std::intptr_t) == 8 ? 0x06 : 0x05, nullptr},
      {"setDouble", [](V& v) { v.setDouble(0.5); }, 0x07, nullptr},
      {"setAnsiString", [](V& v) { v.setAnsiString(KvAnsiString("text")); }, 0x08, nullptr},
      {"setRxObjectPtr", [](V& v) { v.setRxObjectPtr(newCounted()); }, 0x09, nullptr},
      {"setStringArray", [&](V& v) { v.setStringArray(o.strings); }, 0x81, nullptr},
      {"setBoolArray", [&](V& v) { v.setBoolArray(o.bools); }, 0x82, nullptr},
      {"setInt8Array", [&](V& v) { v.setInt8Array(o.i8s); }, 0x83, nullptr},
      {"setUInt8Array", [&](V& v) { v.setUInt8Array(o.u8s); }, 0x83, nullptr},
      {"setInt16Array", [&](V& v) { v.setInt16Array(o.i16s); }, 0x84, nullptr},
      {"setUInt16Array", [&](V& v) { v.setUInt16Array(o.u16s); }, 0x84, nullptr},
      {"setInt32Array", [&](V& v) { v.setInt32Array(o.i32s); }, 0x85, nullptr},
      {"setUInt32Array", [&](V& v) { v.setUInt32Array(o.u32s); }, 0x85, nullptr},
      {"setInt64Array", [&](V& v) { v.setInt64Array(o.i64s); }, 0x86, nullptr},
      {"setUInt64Array", [&](V& v) { v.setUInt64Array(o.u64s); }, 0x86, nullptr},
      {"setDoubleArray", [&](V& v) { v.setDoubleArray(o.ds); }, 0x87, nullptr},
      {"setAnsiStringArray", [&](V& v) { v.setAnsiStringArray(o.ansis); }, 0x88, nullptr},
      {"setRxObjectPtrArray", [&](V& v) { v.setRxObjectPtrArray(o.objects); }, 0x89, nullptr},
      {"setStringPtr", [&](V& v) { v.setStringPtr(&o.string); }, 0x41, &o.string},
      {"setBoolPtr", [&](V& v) { v.setBoolPtr(&o.b); }, 0x42, &o.b},
      {"setInt8Ptr", [&](V& v) { v.setInt8Ptr(&o.i8); }, 0x43, &o.i8},
      {"setUInt8Ptr", [&](V& v) { v.setUInt8Ptr(&o.u8); }, 0x43, &o.u8},
      {"setInt16Ptr", [&](V& v) { v.setInt16Ptr(&o.i16); }, 0x44, &o.i16},
      {"setUInt16Ptr", [&](V& v) { v.setUInt16Ptr(&o.u16); }, 0x44, &o.u16},
      {"setInt32Ptr", [&](V& v) { v.setInt32Ptr(&o.i32); }, 0x45, &o.i32},
      {"setUInt32Ptr", [&](V& v) { v.setUInt32Ptr(&o.u32); }, 0x45, &o.u32},
      {"setInt64Ptr", [&](V& v) { v.setInt64Ptr(&o.i64); }, 0x46, &o.i64},
      {"setUInt64Ptr", [&](V& v) { v.setUInt64Ptr(&o.u64); }, 0x46, &o.u64},
      {"setDoublePtr", [&](V& v) { v.setDoublePtr(&o.d); }, 0x47, &o.d},
      {"setAnsiStringPtr", [&](V& v) { v.setAnsiStringPtr(&o.ansi); }, 0x48, &o.ansi},
      {"setRxObjectPtrPtr", [&](V& v) { v.setRxObjectPtrPtr(&o.object); }, 0x49, &o.object},
      {"setStringArrayPtr", [&](V& v) { v.setStringArrayPtr(&o.strings); }, 0xC1, &o.strings},
      {"setBoolArrayPtr", [&](V& v) { v.setBoolArrayPtr(&o.bools); }, 0xC2, &o.bools},
      {"setInt8ArrayPtr", [&](V& v) { v.setInt8ArrayPtr(&o.i8s); }, 0xC3, &o.i8s},
      {"setUInt8ArrayPtr", [&](V& v) { v.setUInt8ArrayPtr(&o.u8s); }, 0xC3, &o.u8s},
      {"setInt16ArrayPtr", [&](V& v) { v.setInt16ArrayPtr(&o.i16s); }, 0xC4, &o.i16s},
      {"setUInt16ArrayPtr", [&](V& v) { v.setUInt16ArrayPtr(&o.u16s); }, 0xC4, &o.u16s},
      {"setInt32ArrayPtr", [&](V& v) { v.setInt32ArrayPtr(&o.i32s); }, 0xC5, &o.i32s},
      {"setUInt32ArrayPtr", [&](V& v) { v.setUInt32ArrayPtr(&o.u32s); }, 0xC5, &o.u32s},
      {"setInt64ArrayPtr", [&](V& v) { v.setInt64ArrayPtr(&o.i64s); }, 0xC6, &o.i64s},
      {"setUInt64ArrayPtr", [&](V& v) { v.setUInt64ArrayPtr(&o.u64s); }, 0xC6, &o.u64s},
      {"setDoubleArrayPtr", [&](V& v) { v.setDoubleArrayPtr(&o.ds); }, 0xC7, &o.ds},
      {"setAnsiStringArrayPtr", [&](V& v) { v.setAnsiStringArrayPtr(&o.ansis); }, 0xC8, &o.ansis},
      {"setRxObjectPtrArrayPtr", [&](V& v) { v.setRxObjectPtrArrayPtr(&o.objects); }, 0xC9, &o.objects},
  };
}

// The stored pointer of a by-reference variant, through its getter; null for other kinds.
const void* storedPointer(const KvVariant& v)
{
  // The getter must match the word, or it would throw. Signed getters serve the unsigned setters
  // too, because both share one word and only the address is compared. Value words and plain array
  // words end in the default branch.
  switch (v.varType()) {
    case 0x41: return v.getStringPtr();
    case 0x42: return v.getBoolPtr();
    case 0x43: return v.getInt8Ptr();
    case 0x44: return v.getInt16Ptr();
    case 0x45: return v.getInt32Ptr();
    case 0x46: return v.getInt64Ptr();
    case 0x47: return v.getDoublePtr();
    case 0x48: return v.getAnsiStringPtr();
    case 0x49: return v.getRxObjectPtrPtr();
    case 0xC1: return v.getStringArrayPtr();
    case 0xC2: return v.getBoolArrayPtr();
    case 0xC3: return v.getInt8ArrayPtr();
    case 0xC4: return v.getInt16ArrayPtr();
    case 0xC5: return v.getInt32ArrayPtr();
    case 0xC6: return v.getInt64ArrayPtr();
    case 0xC7: return v.getDoubleArrayPtr();
    case 0xC8: return v.getAnsiStringArrayPtr();
    case 0xC9: return v.getRxObjectPtrArrayPtr();
    default: return nullptr;
  }
}

TEST(KvVariant, DefaultIsVoidAndRefusesEveryGetter)
{
  const KvVariant v;
  EXPECT_EQ(v.varType(), 0);
  EXPECT_EQ(v.type(), KvVariant::kVoid);
  EXPECT_FALSE(v.isArray());
  EXPECT_FALSE(v.isByRef());
  // Word 0 is in no accepts set, so not one getter may succeed.
  for (const Getter& g : allGetters()) {
    SCOPED_TRACE(g.name);
    expectInvalidType([&] { g.read(v); });
  }
}

// Every setter against every getter: a getter succeeds exactly on the words it accepts, and a
// refused read leaves the variant as it was.
TEST(KvVariant, SettersGiveTheirWordAndGettersAcceptExactlyTheirWords)
{
  // Declared ahead of the setter table and the variants, so it is destroyed after them.
  Owned owned;
  const std::vector<Getter> getters = allGetters();
  for (const Setter& s : allSetters(owned)) {
    SCOPED_TRACE(s.name);
    // A fresh variant per setter, so that nothing left by the previous row can hide a wrong word.
    KvVariant v;
    s.set(v);
    EXPECT_EQ(v.varType(), s.word);
    // The mask strips the two flags: 0xC5 becomes 5.
    EXPECT_EQ(v.type(), s.word & KvVariant::kTypeMask);
    EXPECT_EQ(v.isArray(), (s.word & KvVariant::kArray) != 0);
    EXPECT_EQ(v.isByRef(), (s.word & KvVariant::kByRef) != 0);
    for (const Getter& g : getters) {
      SCOPED_TRACE(g.name);
      if (g.accepts.count(s.word) != 0)
        EXPECT_NO_THROW(g.read(v));
      else
        expectInvalidType([&] { g.read(v); });
      // Checked after each read, refused or not, so a getter that converts the variant in passing
      // shows up at once.
      EXPECT_EQ(v.varType(), s.word);
    }
    EXPECT_EQ(storedPointer(v), s.pointer);
    // Copies have the word, and by reference the same caller-owned value.
    const KvVariant copied(v);
    // Starts out as a double, so that for every row but setDouble the assignment also has to
    // change the kind.
    KvVariant assigned(2.0);
    assigned = v;
    for (const KvVariant* pCopy : std::initializer_list<const KvVariant*>{&copied, &assigned}) {
      EXPECT_EQ(pCopy->varType(), s.word);
      EXPECT_EQ(storedPointer(*pCopy), s.pointer);
    }
    // The reference keeps compilers from warning about a plain v = v. Self-assignment must not
    // release the value before it has been copied.
    const KvVariant& self = v;
    v = self;
    EXPECT_EQ(v.varType(), s.word);
    EXPECT_EQ(storedPointer(v), s.pointer);
  }
}

TEST(KvVariant, IntegerGettersWidenWithZeros)
{
  KvVariant v;
  // 200 is the byte 0xC8. Read as signed it is 200 - 256 = -56, but the wider getters see 0x00C8
  // and give 200.
  v.setUInt8(200);
  EXPECT_EQ(v.getInt8(), -56);
  EXPECT_EQ(v.getUInt16(), 200);
  EXPECT_EQ(v.getInt32(), 200);

  // Only the byte 0xFF is kept. The sign is not extended, so each wider getter returns 255 and not
  // -1.
  v.setInt8(-1);
  EXPECT_EQ(v.getUInt8(), 255);
  EXPECT_EQ(v.getInt32(), 255);
  EXPECT_EQ(v.getInt64(), 255);

  // A boolean counts as the integers 0 and 1 but is refused as a double.
  v.setBool(true);
  EXPECT_EQ(v.getInt8(), 1);
  EXPECT_EQ(v.getInt16(), 1);
  EXPECT_EQ(v.getInt32(), 1);
  EXPECT_EQ(v.getInt64(), 1);
  expectInvalidType([&] { v.getDouble(); });

  // -2 in 16 bits is 0xFFFE, and widening puts zeros above it: 65534.
  v.setInt16(-2);
  EXPECT_EQ(v.getUInt16(), 0xFFFE);
  EXPECT_EQ(v.getInt32(), 0xFFFE);
  EXPECT_EQ(v.getUInt64(), 0xFFFEu);

  v.setInt32(-1);
  EXPECT_EQ(v.getUInt32(), 0xFFFFFFFFu);
  EXPECT_EQ(v.getInt64(), 0xFFFFFFFFll);

  // The bits of the largest unsigned value are those of -1, so the signed getter of the same width
  // returns -1.
  v.setUInt64(UINT64_MAX);
  EXPECT_EQ(v.getInt64(), -1);
  expectInvalidType([&] { v.getInt32(); });  // no narrowing

  v.setInt32(5);
  expectInvalidType([&] { v.getDouble(); });  // no conversion to double
  // The refusal works in both directions: a double is not read as an integer either, even when it
  // holds a whole number.
  v.setDouble(5.0);
  expectInvalidType([&] { v.getInt64(); });
}

// A change of kind clears the whole field, so a narrower value never reads the old high bytes.
TEST(KvVariant, ChangeOfKindClearsTheOldBytes)
{
  KvVariant v;
  // 70000 is 0x11170. If setInt8 replaced just the lowest byte on a little-endian machine, the
  // 32-bit read would give 0x11101, or 69889.
  v.setInt32(70000);
  v.setInt8(1);
  EXPECT_EQ(v.getInt32(), 1);

  // All 64 bits are ones, so any byte that escaped the clearing would show in the wide read.
  v.setInt64(-1);
  v.setInt16(2);
  EXPECT_EQ(v.getInt64(), 2);

  // The set bits of -1.0 sit in its upper bytes, so only a 64-bit read can tell whether they were
  // cleared.
  v.setDouble(-1.0);
  v.setBool(true);
  EXPECT_EQ(v.getInt64(), 1);

  std::int64_t owned = 0;
  // The stored address is cleared like any other value; otherwise its upper bytes would be mixed
  // into the 7.
  v.setInt64Ptr(&owned);
  v.setUInt8(7);
  EXPECT_EQ(v.getUInt64(), 7u);

  // Unsigned and signed of one width share the word and keep the bit pattern.
  v.setUInt32(0xFFFFFFFFu);
  EXPECT_EQ(v.getInt32(), -1);
  // -128 is the byte 0x80, which reads as 128 when unsigned.
  v.setInt8(-128);
  EXPECT_EQ(v.getUInt8(), 128);
}

TEST(KvVariant, IntPtrHoldsAWholePointer)
{
  int target = 0;
  const std::intptr_t address = reinterpret_cast<std::intptr_t>(&target);
  KvVariant v;
  v.setIntPtr(address);
  EXPECT_EQ(v.getIntPtr(), address);
  EXPECT_EQ(v.getInt64(), address);
  // A narrower value is widened with zeros here too, giving 4294967295 and not -1.
  v.setInt32(-1);
  EXPECT_EQ(v.getIntPtr(), 0xFFFFFFFF);
}

TEST(KvVariant, ConstructorsPickTheWordOfTheWidth)
{
  struct Row {
    const char* name;
    KvVariant v;
    int word;
    std::int64_t bits;  // the value read with getInt64, for the integer kinds
  };
  // Narrow negative inputs come back positive, since getInt64 fills with zeros: -1 as a signed
  // char is 0xFF. The 64-bit rows have no upper bits to fill and keep their sign.
  const Row rows[] = {
      {"bool", KvVariant(true), 2, 1},
      {"signed char", KvVariant(static_cast<signed char>(-1)), 3, 0xFF},
      {"unsigned char", KvVariant(static_cast<unsigned char>(200)), 3, 200},
      {"short", KvVariant(static_cast<short>(-1)), 4, 0xFFFF},
      {"unsigned short", KvVariant(static_cast<unsigned short>(40000)), 4, 40000},
      {"int", KvVariant(-1), 5, 0xFFFFFFFF},
      {"unsigned int", KvVariant(4000000000u), 5, 4000000000ll},
      {"long", KvVariant(-2L), 6, -2},
      {"unsigned long", KvVariant(3UL), 6, 3},
      {"long long", KvVariant(-4LL), 6, -4},
      {"std::uint64_t", KvVariant(UINT64_MAX), 6, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.v.varType(), row.word);
    EXPECT_EQ(row.v.getInt64(), row.bits);
  }
  EXPECT_EQ(KvVariant(2.5).varType(), 7);
  EXPECT_EQ(KvVariant(2.5).getDouble(), 2.5);
  EXPECT_EQ(KvVariant(KvString(u"w")).getString(), KvString(u"w"));
  EXPECT_EQ(KvVariant(KvAnsiString("n")).getAnsiString().compare("n"), 0);
  // A null object pointer still has the object kind; it does not make the variant void.
  EXPECT_EQ(KvVariant(KvRxObjectPtr()).varType(), 9);
  // A raw pointer would quietly become a boolean: it does not compile.
  static_assert(!std::is_constructible<KvVariant, const char*>::value, "text is no boolean");
  static_assert(!std::is_constructible<KvVariant, const KvChar*>::value, "text is no boolean");
  static_assert(!std::is_constructible<KvVariant, KvRxObject*>::value, "an object is no boolean");
  // A typed smart pointer goes in as the object pointer it converts to.
  g_destroyed = 0;
  {
    // The temporary smart pointer is gone after this statement, so the variant alone holds the
    // object and the count is 1. The end of the block must then destroy it.
    const KvVariant typed(KvRxObjectImpl<Counted>::createObject());
    EXPECT_EQ(typed.varType(), 9);
    EXPECT_EQ(typed.getRxObjectPtr()->numRefs(), 1);
  }
  EXPECT_EQ(g_destroyed, 1);
}

TEST(KvVariant, StringIsAssignedInPlaceAndShared)
{
  const KvString first(u"first");
  const KvString second(u"second");
  KvVariant v;
  v.setString(first);
  // The address of the string the variant holds. The next two checks place it inside the bytes of
  // v itself, so the string object lives in the variant and not in a separate allocation.
  const KvString* pHeld = &v.getString();
  EXPECT_GE(reinterpret_cast<const char*>(pHeld), reinterpret_cast<const char*>(&v));
  EXPECT_LT(reinterpret_cast<const char*>(pHeld), reinterpret_cast<const char*>(&v + 1));
  // One reference is first itself, the other the variant's string. Equal text in separate buffers
  // would leave the count at 1.
  EXPECT_EQ(countOf(first), 2);
  // The kind stays the same, so the held string is assigned rather than rebuilt: its address
  // remains, the old text is released and the new one shared.
  v.setString(second);
  EXPECT_EQ(&v.getString(), pHeld);
  EXPECT_EQ(v.getString(), second);
  EXPECT_EQ(countOf(first), 1);
  EXPECT_EQ(countOf(second), 2);
  // A change to an integer has to destroy the held string, or second would keep a count of 2.
  v.setInt32(1);
  EXPECT_EQ(countOf(second), 1);
}

TEST(KvVariant, AnsiStringSharesItsDataAndCodePage)
{
  const KvAnsiString text("bytes", CP_ANSI_1252);
  {
    // The count rises by one per variant, which shows that the bytes are shared and not
    // duplicated.
    KvVariant v(text);
    EXPECT_EQ(ansiCount(text), 2);
    EXPECT_EQ(v.getAnsiString().codepage(), CP_ANSI_1252);
    KvVariant copy(v);
    EXPECT_EQ(ansiCount(text), 3);
    // Replacing the text in the copy gives up that copy's share only; v goes on reading the old
    // bytes.
    copy.setAnsiString(KvAnsiString("other"));
    EXPECT_EQ(ansiCount(text), 2);
    EXPECT_EQ(v.getAnsiString().compare("bytes"), 0);
  }
  EXPECT_EQ(ansiCount(text), 1);
}

TEST(KvVariant, ObjectPointerCountsItsReference)
{
  g_destroyed = 0;
  KvRxObjectPtr object = newCounted();
  {
    KvVariant v;
    v.setRxObjectPtr(object);
    EXPECT_EQ(object->numRefs(), 2);
    // Setting the object already held must take and drop one reference, leaving the count at 2.
    v.setRxObjectPtr(object);
    EXPECT_EQ(object->numRefs(), 2);
    EXPECT_EQ(v.getRxObjectPtr().get(), object.get());
    KvVariant copy = v;
    EXPECT_EQ(object->numRefs(), 3);
    copy.setDouble(1.0);
    EXPECT_EQ(object->numRefs(), 2);
    // A null pointer releases the held object at once, not only when the variant is destroyed.
    v.setRxObjectPtr(KvRxObjectPtr());
    EXPECT_EQ(object->numRefs(), 1);
    // Set again so that the end of the block has a reference to release.
    v.setRxObjectPtr(object);
  }
  EXPECT_EQ(object->numRefs(), 1);
  // A variant holding the last reference releases the object when it goes.
  {
    // The braces matter: with parentheses this would declare a function. The variant gets its own
    // reference, so after object is cleared it is the last holder.
    KvVariant last{KvRxObjectPtr(object)};
    object = nullptr;
    EXPECT_EQ(g_destroyed, 0);
  }
  EXPECT_EQ(g_destroyed, 1);
}

// A value that lives in the variant's own storage, set as a value of another kind, is read before
// that storage goes.
TEST(KvVariant, ValueFromTheHeldArrayOutlivesTheChangeOfKind)
{
  g_destroyed = 0;
  KvVariant v;
  // On a void variant the accessor first installs an empty array and then returns it by reference,
  // so the append lands in the variant.
  v.asStringArray().append(KvString(u"element"));
  // The argument refers to an element inside the array that this call destroys. Without a copy or
  // reference taken first, the setter would read freed memory.
  v.setString(v.getStringArray()[0]);
  EXPECT_EQ(v.getString(), KvString(u"element"));
  // The array's share is gone, so the variant is the only holder.
  EXPECT_EQ(countOf(v.getString()), 1);

  // Throws the string away and starts an array of objects, whose single element holds the only
  // reference.
  v.asRxObjectPtrArray().append(newCounted());
  v.setRxObjectPtr(v.getRxObjectPtrArray()[0]);
  // Zero shows that the object was kept alive while its array was destroyed; had the array gone
  // first, the counter would be 1.
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(v.getRxObjectPtr()->numRefs(), 1);
  v = KvVariant();
  EXPECT_EQ(g_destroyed, 1);
}

TEST(KvVariant, ByReferenceCopiesPointAtTheCallersValue)
{
  std::int32_t value = 5;
  KvVariant v;
  v.setInt32Ptr(&value);
  KvVariant copy(v);
  KvVariant assigned;
  assigned = v;
  EXPECT_EQ(copy.getInt32Ptr(), &value);
  EXPECT_EQ(assigned.getInt32Ptr(), &value);
  *v.getInt32Ptr() = 9;
  // The write went through the pointer held by v, and the copy sees it because both hold the same
  // address.
  EXPECT_EQ(*copy.getInt32Ptr(), 9);
  // A by-reference variant is not its value: the value getters refuse it.
  expectInvalidType([&] { v.getInt32(); });

  // The variant never frees what it points to: the caller's string keeps its count.
  KvString text(u"owned");
  {
    KvVariant byRef;
    byRef.setStringPtr(&text);
    KvVariant other(byRef);
    // Two variants point at the string, yet its count stays 1: they store an address and take no
    // share in the text.
    EXPECT_EQ(countOf(text), 1);
  }
  EXPECT_EQ(text, KvString(u"owned"));
}

// The array kinds, as one typed case each.
template <class TArray, class TElement>
struct ArrayCase {
  // Lets checkArrayKind name the array type with the case type as its only template argument.
  typedef TArray Array;
  std::function<KvVariant&(KvVariant&, const TArray&)> set;
  // The lambdas behind get and as must spell out a reference as return type. A deduced return type
  // would copy the array, and the checks on buffers and addresses would look at a temporary.
  std::function<const TArray&(const KvVariant&)> get;
  std::function<TArray&(KvVariant&)> as;
  int word;
  // Two different values: a fills the source array, b is appended to the copy alone.
  TElement a;
  TElement b;
};

// Takes one array kind through sharing, copying, detaching, conversion and release, following the
// source buffer's count: 2 with v, 3 with the copy, 2 after the copy detaches, 1 once v changes
// kind.
template <class TCase>
void checkArrayKind(const TCase& c)
{
  typename TCase::Array source;
  source.append(c.a);
  KvVariant v;
  c.set(v, source);
  EXPECT_EQ(v.varType(), c.word);
  EXPECT_TRUE(v.isArray());
  // The buffer is shared, not copied.
  EXPECT_EQ(bufferOf(c.get(v)), bufferOf(source));
  EXPECT_EQ(arrayCount(source), 2);
  {
    KvVariant copy(v);
    EXPECT_EQ(arrayCount(source), 3);
    // Self-assignment must leave the share of the buffer as it is.
    const KvVariant& self = copy;
    copy = self;
    EXPECT_EQ(arrayCount(source), 3);
    // Writing through the converting accessor detaches this variant only.
    typename TCase::Array& held = c.as(copy);
    // The accessor returns the held array itself, so changes made through it reach the variant.
    EXPECT_EQ(&held, &c.get(copy));
    // Appending to a shared buffer makes a private one first. The copy then has two elements, v
    // and source still have one, and the old buffer loses a holder.
    held.append(c.b);
    EXPECT_EQ(c.get(copy).length(), 2u);
    EXPECT_EQ(c.get(v).length(), 1u);
    EXPECT_EQ(source.length(), 1u);
    EXPECT_EQ(arrayCount(source), 2);
  }
  // Setting the array already held changes no count.
  c.set(v, c.get(v));
  EXPECT_EQ(arrayCount(source), 2);
  // Any other kind is replaced by an empty array; the old array is released.
  KvVariant text(KvString(u"discarded"));
  // The string is not converted to an element; the accessor drops it and starts empty.
  EXPECT_EQ(c.as(text).length(), 0u);
  EXPECT_EQ(text.varType(), c.word);
  v.setBool(false);
  EXPECT_EQ(arrayCount(source), 1);
}

TEST(KvVariant, EveryArrayKindSharesSetsAndConverts)
{
  using V = KvVariant;
  // Created outside the macro, so that the last two checks can show that no array kept a
  // reference.
  KvRxObjectPtr first = newCounted();
  KvRxObjectPtr second = newCounted();
// Builds the type and accessor names from one word: Int8 becomes V::Int8Array, setInt8Array,
// getInt8Array and asInt8Array. The values go through brace initialisation, which refuses
// narrowing, so each constant has to fit its element type, as 200 fits an unsigned char.
#define QX_ARRAY_CASE(Name, Element, word, a, b)                                   \
  {                                                                                \
    SCOPED_TRACE(#Name);                                                           \
    checkArrayKind(ArrayCase<V::Name##Array, Element>{                                        \
        [](V& v, const V::Name##Array& x) -> V& { return v.set##Name##Array(x); },            \
        [](const V& v) -> const V::Name##Array& { return v.get##Name##Array();     \
  }                                                                                \
  , [](V & v) -> V::Name##Array& { return v.as##Name##Array(); }                   \
  , word, a, b                                                                     \
  }); \
  }
  // Where signed and unsigned rows share a word, the unsigned value lies above the signed range,
  // such as 60000 for 16 bits.
  QX_ARRAY_CASE(String, KvString, 0x81, KvString(u"a"), KvString(u"b"))
  QX_ARRAY_CASE(Bool, bool, 0x82, true, false)
  QX_ARRAY_CASE(Int8, signed char, 0x83, -1, 2)
  QX_ARRAY_CASE(UInt8, unsigned char, 0x83, 200, 2)
  QX_ARRAY_CASE(Int16, std::int16_t, 0x84, -1, 2)
  QX_ARRAY_CASE(UInt16, std::uint16_t, 0x84, 60000, 2)
  QX_ARRAY_CASE(Int32, std::int32_t, 0x85, -1, 2)
  QX_ARRAY_CASE(UInt32, std::uint32_t, 0x85, 4000000000u, 2)
  QX_ARRAY_CASE(Int64, std::int64_t, 0x86, -1, 2)
  QX_ARRAY_CASE(UInt64, std::uint64_t, 0x86, UINT64_MAX, 2)
  QX_ARRAY_CASE(Double, double, 0x87, 0.5, 2.0)
  QX_ARRAY_CASE(AnsiString, KvAnsiString, 0x88, KvAnsiString("a"), KvAnsiString("b"))
  QX_ARRAY_CASE(RxObjectPtr, KvRxObjectPtr, 0x89, first, second)
#undef QX_ARRAY_CASE
  EXPECT_EQ(first->numRefs(), 1);
  EXPECT_EQ(second->numRefs(), 1);
}

// Signed and unsigned forms of one width are one word and one buffer.
TEST(KvVariant, SignedAndUnsignedArraysShareTheWord)
{
  KvVariant v;
  v.asInt32Array().append(-1);
  // Remembers where the elements lie, so that a later check can tell reinterpretation from
  // copying. The pointer is compared before the next append, which may move the elements.
  const std::int32_t* pSigned = v.getInt32Array().getPtr();
  // The word for both forms is 0x85, so no change of kind takes place and the element -1 stays,
  // now read as 0xFFFFFFFF.
  KvVariant::UInt32Array& asUnsigned = v.asUInt32Array();
  EXPECT_EQ(v.varType(), 0x85);
  ASSERT_EQ(asUnsigned.length(), 1u);
  EXPECT_EQ(asUnsigned[0], 0xFFFFFFFFu);
  EXPECT_EQ(static_cast<const void*>(asUnsigned.getPtr()), static_cast<const void*>(pSigned));
  asUnsigned.append(7);
  // The element appended through the unsigned reference is visible through the signed getter, as
  // both name one array object.
  EXPECT_EQ(v.getInt32Array().length(), 2u);
  EXPECT_EQ(v.getInt32Array()[1], 7);

  // An empty array of the kind already held stays; a string is discarded.
  KvString text(u"held");
  v.setString(text);
  EXPECT_EQ(countOf(text), 2);
  EXPECT_TRUE(v.asInt32Array().isEmpty());
  EXPECT_EQ(countOf(text), 1);
}

TEST(KvVariant, TypeFactoriesCoverExactlyTheValidWords)
{
  // Void plus nine kinds in four forms each: 1 + 9 * 4 = 37 words.
  std::set<int> valid = {0};
  for (int t = 1; t <= 9; ++t)
    valid.insert({t, 0x40 | t, 0x80 | t, 0xC0 | t});
  std::set<const KvVariant::TypeFactory*> distinct;
  // The range goes past 0xFF on purpose: 0x105 has a valid low byte, and a lookup that masked the
  // word would wrongly accept it. Negative words must not index anything either.
  for (int word = -2; word <= 0x1FF; ++word) {
    SCOPED_TRACE(word);
    const KvVariant::TypeFactory* pFactory = KvVariant::typeFactory(word);
    EXPECT_EQ(pFactory != nullptr, valid.count(word) != 0);
    // By-reference words are left out, as they reuse the 64-bit integer factory and add nothing
    // new.
    if (pFactory != nullptr && (word & KvVariant::kByRef) == 0)
      distinct.insert(pFactory);
  }
  // One factory for each of the void, nine value and nine array kinds...
  EXPECT_EQ(distinct.size(), 19u);
  // ...and the 64-bit one serves every by-reference word.
  for (int word : {0x41, 0x45, 0x49, 0xC1, 0xC5, 0xC9})
    EXPECT_EQ(KvVariant::typeFactory(word), KvVariant::typeFactory(KvVariant::kInt64));
  // A flag without a kind is no type, and neither is kind 10, with or without flags.
  EXPECT_EQ(KvVariant::typeFactory(0x40), nullptr);
  EXPECT_EQ(KvVariant::typeFactory(0x80), nullptr);
  EXPECT_EQ(KvVariant::typeFactory(10), nullptr);
  EXPECT_EQ(KvVariant::typeFactory(0xCA), nullptr);

  // The factories work on any suitably aligned field of eight bytes.
  alignas(double) unsigned char field[8];
  // Filled with a non-zero pattern, so that the zeros found afterwards must come from construct.
  std::memset(field, 0xAB, sizeof field);
  KvVariant::typeFactory(KvVariant::kDouble)->construct(field);
  for (unsigned char byte : field)
    EXPECT_EQ(byte, 0);
  KvString text(u"in place");
  const KvVariant::TypeFactory* pStrings = KvVariant::typeFactory(KvVariant::kString);
  // Construction has to come first: assigning to a KvString releases its old value, and raw bytes
  // are no valid string.
  pStrings->construct(field);
  *reinterpret_cast<KvString*>(field) = text;
  EXPECT_EQ(countOf(text), 2);
  // Ends the string's life before another factory builds an array in the same bytes; skipping it
  // would leave text with a count of 2.
  pStrings->destruct(field);
  EXPECT_EQ(countOf(text), 1);
  const KvVariant::TypeFactory* pArrays = KvVariant::typeFactory(KvVariant::kArray | KvVariant::kInt32);
  // The empty buffer is one global shared by the whole process, so the test compares against the
  // count found here and not against a fixed number.
  const std::int32_t emptyCount = KvArrayBuffer::g_empty_array_buffer.refCount.load();
  pArrays->construct(field);
  // A new array allocates nothing; it points at the global empty buffer and counts as one more
  // holder.
  EXPECT_EQ(bufferOf(*reinterpret_cast<KvVariant::Int32Array*>(field)), &KvArrayBuffer::g_empty_array_buffer);
  EXPECT_EQ(KvArrayBuffer::g_empty_array_buffer.refCount.load(), emptyCount + 1);
  pArrays->destruct(field);
  EXPECT_EQ(KvArrayBuffer::g_empty_array_buffer.refCount.load(), emptyCount);
}

// A subclass sees every change of kind through setVarType; it can also break the word.
class RecordingVariant : public KvVariant {
 public:
  using KvVariant::operator=;
  // The requested words in call order, with repeats.
  std::vector<int> words;
  // When not -1, the word written in place of the one asked for, storage untouched.
  int forcedWord = -1;
  // The base implementation on any word and field.
  void baseSetVarType(int nType, int& nVarType, void* pData) { KvVariant::setVarType(nType, nVarType, pData); }

 protected:
  // Notes the request before passing it on, so a request that the base refuses is recorded as
  // well. With forcedWord set the base is not called, and the word no longer has to match what the
  // storage holds.
  void setVarType(int nType, int& nVarType, void* pData) override
  {
    words.push_back(nType);
    if (forcedWord != -1)
      nVarType = forcedWord;
    else
      KvVariant::setVarType(nType, nVarType, pData);
  }
};

TEST(KvVariant, SettersAndConvertersGoThroughTheVirtualSetVarType)
{
  RecordingVariant v;
  KvString text(u"s");
  v.setInt32(1);
  v.setString(text);
  // The same kind again still goes through setVarType, so the expected list has two entries of 1.
  v.setString(text);
  v.asDoubleArray();
  // Compiles through the using-declaration above: the subclass's own operator= hides the inherited
  // ones and does not take a plain KvVariant.
  v = KvVariant(2.0);
  v = KvVariant();
  // One entry per statement, assignments included, and 0 for the void one.
  EXPECT_EQ(v.words, (std::vector<int>{5, 1, 1, 0x87, 7, 0}));
  EXPECT_EQ(v.varType(), 0);
}

TEST(KvVariant, InvalidWordsAreRefusedWithoutChange)
{
  // setVarType refuses a word that has no factory and leaves the storage as it was.
  RecordingVariant helper;
  // Together with field this forms a loose variant, so the base function can be tried on storage
  // that belongs to no object.
  int word = KvVariant::kString;
  alignas(double) unsigned char field[8];
  // The word says string, so the field must really hold one before setVarType works on it.
  KvVariant::typeFactory(word)->construct(field);
  // Flags without a kind, kind 10 in all four forms, and a negative word.
  for (int bad : {0x40, 0x80, 0xC0, 10, 0x4A, 0x8A, 0xCA, -1}) {
    SCOPED_TRACE(bad);
    expectInvalidType([&] { helper.baseSetVarType(bad, word, field); });
    EXPECT_EQ(word, KvVariant::kString);
  }
  // A valid change still works after all the refusals.
  helper.baseSetVarType(KvVariant::kVoid, word, field);
  EXPECT_EQ(word, 0);

  // A source whose word is not valid is refused; the target keeps its value.
  const KvString kept(u"kept");
  for (int bad : {10, 0x40, 0x8A, 0xCA}) {
    SCOPED_TRACE(bad);
    RecordingVariant broken;
    // Must be set before setBool, whose call to setVarType then writes the bad word.
    broken.forcedWord = bad;
    broken.setBool(true);
    // An ASSERT, because the checks below mean nothing if the word was not spoiled.
    ASSERT_EQ(broken.varType(), bad);
    KvVariant target(kept);
    // The source word has to be checked before the target gives up its own value; the two checks
    // that follow would otherwise find the string gone.
    expectInvalidType([&] { target = broken; });
    EXPECT_EQ(target.varType(), KvVariant::kString);
    EXPECT_EQ(target.getString(), kept);
    expectInvalidType([&] { KvVariant copy(broken); });
  }
  // Every target is destroyed by now, so a higher count would mean that a refused assignment had
  // leaked a share of the text.
  EXPECT_EQ(countOf(kept), 1);
}

}  // namespace
