// Random sequences of KvArray operations on a few arrays that share and unshare their buffers,
// checked after every step against std::vector models: plain data and objects, values taken from
// the array itself, and the index errors.
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "error/KvError.h"
#include "rx/KvArray.h"
#include "text/KvString.h"

namespace {

// Applies the same operation to one of three KvArray slots and to its vector twin, then compares
// the results. The entry point spends the first input byte on choosing ints or KvStrings. After
// that, run draws two slots, a value and an operation for each step, up to 96 steps. Every slot is
// compared after each step, not just the changed one, so a write that leaks into an array sharing
// the buffer is caught.
constexpr int kSlots = 3;

void check(bool condition)
{
  if (!condition)
    std::abort();
}

// The letter comes from n % 26 and the count from n % 5: 28 gives 'c' and 3, while a multiple of 5
// gives the count 0.
KvString textOf(std::uint32_t n) { return KvString(KvChar(u'a' + n % 26), int(n % 5)); }

template <class T>
T valueOf(std::uint32_t n);
template <>
int valueOf<int>(std::uint32_t n)
{
  return int(n);
}
template <>
KvString valueOf<KvString>(std::uint32_t n)
{
  return textOf(n);
}

template <class T, class A>
void checkEqual(const KvArray<T, A>& array, const std::vector<T>& model)
{
  check(array.length() == model.size());
  check(array.physicalLength() >= array.length());
  for (std::uint32_t i = 0; i < array.length(); ++i)
    check(array.getAt(i) == model[i]);
  // The pointer must be null exactly when there are no elements, so an empty array reports null
  // even after reserve has given it places.
  check((array.getPtr() == nullptr) == model.empty());
}

// Runs one call that must throw code 28, and checks that it did.
template <class TCall>
void expectIndexError(TCall call)
{
  try {
    call();
  } catch (const KvError& e) {
    check(e.code() == eInvalidIndex);
    return;
  }
  // Reached only when the call returned normally; an exception of another type is not caught here
  // and ends the run.
  check(false);
}

template <class T, class A>
void run(qxfuzz::FuzzInput& in)
{
  KvArray<T, A> arrays[kSlots];
  std::vector<T> models[kSlots];
  for (int step = 0; step < 96 && !in.empty(); ++step) {
    const int a = int(in.below(kSlots));
    const int b = int(in.below(kSlots));
    KvArray<T, A>& x = arrays[a];
    std::vector<T>& m = models[a];
    const std::uint32_t n = std::uint32_t(m.size());
    // A value from outside, or an element of the array itself (read before the call changes it).
    const bool bInside = n > 0 && in.byte() % 2 == 0;
    const std::uint32_t nFrom = in.below(n == 0 ? 1 : n);
    const T outside = valueOf<T>(in.byte());
    const T& value = bInside ? x.getAt(nFrom) : outside;
    // A copy rather than a reference, because the vector may move its elements while it inserts or
    // grows.
    const T expected = bInside ? m[nFrom] : outside;
    switch (in.below(10)) {
      case 0:
        x = arrays[b];
        m = models[b];
        break;
      case 1:
        x.append(value);
        m.push_back(expected);
        break;
      case 2: {
        // Draws 0 to n + 1. With n = 3, places 0 to 3 insert (3 appends) and 4 must throw.
        const std::uint32_t i = in.below(n + 2);
        if (i > n) {
          expectIndexError([&] { x.insertAt(i, value); });
        } else {
          x.insertAt(i, value);
          m.insert(m.begin() + i, expected);
        }
        break;
      }
      case 3: {
        // Draws 0 to n, where n is one past the last element; an empty array can only draw 0 and
        // so must throw.
        const std::uint32_t i = in.below(n + 1);
        if (i == n) {
          expectIndexError([&] { x.removeAt(i); });
        } else {
          x.removeAt(i);
          m.erase(m.begin() + i);
        }
        break;
      }
      case 4: {
        const std::uint32_t nNew = in.below(24);
        x.resize(nNew, value);
        m.resize(nNew, expected);
        break;
      }
      case 5: {
        const std::uint32_t nNew = in.below(24);
        x.resize(nNew);
        m.resize(nNew, T());
        break;
      }
      case 6:
        if (n > 0) {
          const std::uint32_t i = in.below(n);
          x.setAt(i, value);
          m[i] = expected;
        } else {
          expectIndexError([&] { x.setAt(0, value); });
        }
        break;
      case 7:
        if (n > 0) {
          const std::uint32_t i = in.below(n);
          // Only this slot's model changes, so the comparison after the switch fails if the write
          // shows in a slot that shared the buffer.
          x.at(i) = outside;
          m[i] = outside;
        }
        break;
      case 8: {
        const std::uint32_t nPlaces = in.below(64);
        x.reserve(nPlaces);
        check(x.physicalLength() >= nPlaces);
        break;
      }
      case 9: {
        KvArray<T, A> copy(x);
        // A fresh copy must point at the same buffer; for an empty array both pointers are null.
        check(copy.getPtr() == x.getPtr());
        checkEqual(copy, m);
        break;
      }
    }
    for (int i = 0; i < kSlots; ++i)
      checkEqual(arrays[i], models[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  if (in.byte() % 2 == 0)
    run<int, KvMemoryAllocator<int>>(in);
  else
    run<KvString, KvObjectsAllocator<KvString>>(in);
  return 0;
}
