// Random sequences of KvVariant operations on a few variants that copy, share and convert each
// other's values, checked after every step against std::variant models: the type word, the value,
// every integer getter (widening or refusing), and the reference counts of the objects held.
// Writing through one variant must leave the others as they were: each is checked at the end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"
#include "variant/KvVariant.h"

namespace {

// Few slots and objects make it likely that steps meet: variants soon share a value, and one
// object is soon held by several of them.
constexpr int kSlots = 4;
constexpr int kObjects = 2;
constexpr int kOwned = 2;

// Aborts rather than using assert, so a failed check ends the run in every build type.
void check(bool condition)
{
  if (!condition)
    std::abort();
}

// Adds nothing to its base, because the checks need only its address and its reference count.
class FuzzObject : public KvRxObject {};

// The model of one variant. Integers are kept as their stored bit pattern, as the variant does.
struct Int8 {
  // Unsigned, so a stored -1 is 0xFF and widens to 255 without sign extension.
  std::uint8_t bits;
};
struct Int16 {
  std::uint16_t bits;
};
struct Int32 {
  std::uint32_t bits;
};
struct Int64 {
  std::uint64_t bits;
};
struct Narrow {
  std::string bytes;
};
struct Object {
  int index;
};  // -1: null
// Index into World::owned. The variant holds the address of that element, so the check compares
// pointers, not the integers behind them.
struct Int32Ref {
  int index;
};
// The order of the alternatives is tied to kWords in wordOf, which is looked up by index: the
// Int32 array is alternative 10 and so has word 0x85. A new alternative needs its word at the same
// position there. Each kind also needs a type of its own, since get_if finds the alternative by
// type.
typedef std::variant<std::monostate, std::u16string, bool, Int8, Int16, Int32, Int64, double, Narrow, Object,
                     std::vector<std::int32_t>, std::vector<std::u16string>, Int32Ref>
    Model;

int wordOf(const Model& m)
{
  static const int kWords[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x85, 0x81, 0x45};
  return kWords[m.index()];
}

// The zero-extended integer a getter of width nBytes reads, when the model holds an integer kind
// no wider than that; false when the getter must refuse.
bool integerRead(const Model& m, int nBytes, std::uint64_t& value)
{
  // Stays 0 for the kinds that are not integers, which makes the result false. value can be set
  // even when the result is false, so callers use it only on true. Int16 with bits 0xFFFF gives
  // 65535 for a 4-byte getter and false for a 1-byte one.
  int width = 0;
  if (const bool* p = std::get_if<bool>(&m)) {
    value = *p;
    width = 1;
  } else if (const Int8* p8 = std::get_if<Int8>(&m)) {
    value = p8->bits;
    width = 1;
  } else if (const Int16* p16 = std::get_if<Int16>(&m)) {
    value = p16->bits;
    width = 2;
  } else if (const Int32* p32 = std::get_if<Int32>(&m)) {
    value = p32->bits;
    width = 4;
  } else if (const Int64* p64 = std::get_if<Int64>(&m)) {
    value = p64->bits;
    width = 8;
  }
  return width != 0 && width <= nBytes;
}

// Counts only the invalid type error as a refusal; an exception of another type passes through and
// ends the run as a failure.
template <class F>
bool refuses(F&& read)
{
  try {
    read();
    return false;
  } catch (const KvError_InvalidVariantType&) {
    return true;
  }
}

// This and kvText pass the length explicitly, so text with a zero code unit inside is carried over
// whole.
std::u16string textOf(const KvString& s) { return std::u16string(s.c_str(), static_cast<std::size_t>(s.getLength())); }
KvString kvText(const std::u16string& s) { return KvString(s.data(), static_cast<int>(s.size())); }

// models[i] describes what variants[i] must hold, so each step has to change both in the same way.
// objects keeps one reference of its own to each object, which lets checkCounts read the count
// even when no variant holds it.
struct World {
  KvVariant variants[kSlots];
  Model models[kSlots];
  KvRxObjectPtr objects[kObjects];
  std::int32_t owned[kOwned] = {};

  // Compares one variant with its model in three stages: the type word, which getters answer and
  // which refuse, then the value itself. Empty and integer kinds have no branch in the last stage,
  // because the word and the integer getters already cover them.
  void checkSlot(int i) const
  {
    const KvVariant& v = variants[i];
    const Model& m = models[i];
    check(v.varType() == wordOf(m));
    // Every integer getter widens or refuses as the model says.
    struct IntGetter {
      int bytes;
      std::uint64_t (*read)(const KvVariant&);
    };
    static const IntGetter kGetters[] = {
        {1, [](const KvVariant& x) -> std::uint64_t { return x.getUInt8(); }},
        {2, [](const KvVariant& x) -> std::uint64_t { return x.getUInt16(); }},
        {4, [](const KvVariant& x) -> std::uint64_t { return x.getUInt32(); }},
        {8, [](const KvVariant& x) -> std::uint64_t { return x.getUInt64(); }},
    };
    for (const IntGetter& g : kGetters) {
      std::uint64_t expected = 0;
      if (integerRead(m, g.bytes, expected))
        check(g.read(v) == expected);
      else
        check(refuses([&] { g.read(v); }));
    }
    // Here refusing and holding the kind must be opposites, so != demands exactly one of the two.
    // Nothing converts: an Int8 of 1 must refuse getBool, although a bool can be read through the
    // integer getters.
    check(refuses([&] { v.getBool(); }) != std::holds_alternative<bool>(m));
    check(refuses([&] { v.getDouble(); }) != std::holds_alternative<double>(m));
    check(refuses([&] { v.getString(); }) != std::holds_alternative<std::u16string>(m));
    check(refuses([&] { v.getInt32Array(); }) != std::holds_alternative<std::vector<std::int32_t>>(m));
    check(refuses([&] { v.getInt32Ptr(); }) != std::holds_alternative<Int32Ref>(m));

    if (const bool* pBool = std::get_if<bool>(&m))
      check(v.getBool() == *pBool);
    else if (const double* pDouble = std::get_if<double>(&m)) {
      const double held = v.getDouble();
      // Compares bytes, because == would take 0.0 and -0.0 as equal.
      check(std::memcmp(pDouble, &held, sizeof held) == 0);
    } else if (const std::u16string* pText = std::get_if<std::u16string>(&m))
      check(textOf(v.getString()) == *pText);
    else if (const Narrow* pNarrow = std::get_if<Narrow>(&m))
      check(std::string(v.getAnsiString().c_str(), static_cast<std::size_t>(v.getAnsiString().getLength())) ==
            pNarrow->bytes);
    else if (const Object* pObject = std::get_if<Object>(&m))
      check(v.getRxObjectPtr().get() == (pObject->index < 0 ? nullptr : objects[pObject->index].get()));
    else if (const auto* pInts = std::get_if<std::vector<std::int32_t>>(&m))
      check(std::vector<std::int32_t>(v.getInt32Array().begin(), v.getInt32Array().end()) == *pInts);
    else if (const auto* pTexts = std::get_if<std::vector<std::u16string>>(&m)) {
      const KvVariant::StringArray& held = v.getStringArray();
      check(held.length() == pTexts->size());
      for (std::uint32_t k = 0; k < held.length(); ++k)
        check(textOf(held[k]) == (*pTexts)[k]);
    } else if (const Int32Ref* pRef = std::get_if<Int32Ref>(&m)) {
      check(v.getInt32Ptr() == &owned[pRef->index]);
    }
  }

  void checkCounts() const
  {
    // Each object: our reference plus one per variant holding it.
    for (int k = 0; k < kObjects; ++k) {
      // Starts at 1 for the reference in objects. Two slots modelled as Object{0} make the
      // expected count of object 0 equal to 3.
      int holders = 1;
      for (const Model& m : models) {
        const Object* pObject = std::get_if<Object>(&m);
        holders += pObject != nullptr && pObject->index == k;
      }
      check(objects[k]->numRefs() == holders);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  World w;
  for (KvRxObjectPtr& object : w.objects)
    object = KvRxObjectPtr(KvRxObjectImpl<FuzzObject>::createObject());

  // Ends after 64 steps or when the input is used up, whichever comes first.
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    // a is the slot that changes, b the source for the copying cases. They may be equal, which
    // makes case 12 a self-assignment.
    const int a = static_cast<int>(in.below(kSlots));
    const int b = static_cast<int>(in.below(kSlots));
    KvVariant& v = w.variants[a];
    Model& m = w.models[a];
    switch (in.below(17)) {
      case 0: {
        const std::u16string text = in.text(8);
        v.setString(kvText(text));
        m = text;
        break;
      }
      case 1: {
        const bool flag = (in.byte() & 1) != 0;
        v.setBool(flag);
        m = flag;
        break;
      }
      case 2: {
        const std::uint8_t bits = in.byte();
        // The low bit of the value picks the setter, and the model is the same for both: 0xFF goes
        // in as -1, 0xFE as 254, and each must read back as its plain bits.
        if (bits & 1)
          v.setInt8(static_cast<std::int8_t>(bits));
        else
          v.setUInt8(bits);
        m = Int8{bits};
        break;
      }
      case 3: {
        const std::uint16_t bits = in.u16();
        v.setInt16(static_cast<std::int16_t>(bits));
        m = Int16{bits};
        break;
      }
      case 4: {
        const std::uint32_t bits = in.u32();
        v.setUInt32(bits);
        m = Int32{bits};
        break;
      }
      case 5: {
        const std::uint64_t bits = (static_cast<std::uint64_t>(in.u32()) << 32) | in.u32();
        v.setInt64(static_cast<std::int64_t>(bits));
        m = Int64{bits};
        break;
      }
      case 6: {
        // Dividing by 7 gives mostly fractional values of either sign, all of them finite.
        const double value = static_cast<double>(static_cast<std::int32_t>(in.u32())) / 7.0;
        v.setDouble(value);
        m = value;
        break;
      }
      case 7: {
        std::string bytes;
        // The value is passed on as a C string, so a zero unit becomes 'z' instead of ending the
        // text early, and the mask keeps the rest within 7 bits.
        for (char16_t ch : in.text(6))
          bytes += static_cast<char>(ch == 0 ? 'z' : (ch & 0x7F));
        v.setAnsiString(KvAnsiString(bytes.c_str()));
        m = Narrow{bytes};
        break;
      }
      case 8: {
        // Gives -1, 0 or 1, where -1 stores a null pointer.
        const int k = static_cast<int>(in.below(kObjects + 1)) - 1;
        v.setRxObjectPtr(k < 0 ? KvRxObjectPtr() : w.objects[k]);
        m = Object{k};
        break;
      }
      case 9: {
        const std::int32_t value = static_cast<std::int32_t>(in.u16());
        // A variant of another kind is expected to become an empty array before the append, and
        // the model does the same below. One that already holds such an array keeps its elements.
        v.asInt32Array().append(value);
        if (!std::holds_alternative<std::vector<std::int32_t>>(m))
          m = std::vector<std::int32_t>();
        std::get<std::vector<std::int32_t>>(m).push_back(value);
        break;
      }
      case 10: {
        const std::u16string text = in.text(4);
        v.asStringArray().append(kvText(text));
        if (!std::holds_alternative<std::vector<std::u16string>>(m))
          m = std::vector<std::u16string>();
        std::get<std::vector<std::u16string>>(m).push_back(text);
        break;
      }
      case 11: {
        const int k = static_cast<int>(in.below(kOwned));
        v.setInt32Ptr(&w.owned[k]);
        m = Int32Ref{k};
        break;
      }
      case 12:
        v = w.variants[b];
        m = w.models[b];
        break;
      case 13: {
        // The copy shares the value of slot b while v is assigned, also when b is a. It ends with
        // this block, so an object it holds is back to its expected count before checkCounts runs.
        const KvVariant copy(w.variants[b]);
        w.models[a] = w.models[b];
        v = copy;
        break;
      }
      case 14: {
        // The model stays untouched, so assigning a variant to itself must keep its value and its
        // reference counts.
        const KvVariant& self = v;
        v = self;
        break;
      }
      case 15:
        // An element of the held array becomes the value: it must outlive the array.
        if (const auto* pTexts = std::get_if<std::vector<std::u16string>>(&m)) {
          if (!pTexts->empty()) {
            const std::uint32_t k = in.below(static_cast<std::uint32_t>(pTexts->size()));
            // Copied first, because assigning to m destroys the vector that pTexts points to.
            const std::u16string text = (*pTexts)[k];
            v.setString(v.getStringArray()[k]);
            m = text;
          }
        }
        break;
      case 16:
        // Changing a shared array through one variant leaves the others as they were.
        if (auto* pInts = std::get_if<std::vector<std::int32_t>>(&m)) {
          if (!pInts->empty()) {
            // Each model owns its vector, so only slot a changes there. If the write reached a
            // variant sharing the array, that slot would no longer match its model.
            v.asInt32Array()[0] += 1;
            (*pInts)[0] += 1;
          }
        }
        break;
    }
    // Only the target changes in a step; the counts can change with any of them.
    w.checkSlot(a);
    w.checkCounts();
  }
  // The steps check only their target, so a change that leaked into another slot shows up here,
  // unless a later step replaced that value.
  for (int i = 0; i < kSlots; ++i)
    w.checkSlot(i);
  return 0;
}
