// Text composed on the stack and handed over as one KvString: the units and time formatters build
// short texts from many small parts, and a string per part (or a growing string) costs an
// allocation each time. Parts that outgrow the stack buffer move the text to the heap, so any
// length is accepted.
#pragma once

#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "error/KvError.h"
#include "text/KvString.h"

namespace kvunits {

class StackText {
 public:
  StackText() = default;
  StackText(const StackText&) = delete;
  StackText& operator=(const StackText&) = delete;

  void put(KvChar c) { *room(1) = c; }
  // n ASCII characters.
  void put(const char* p, int n)
  {
    KvChar* out = room(n);
    for (int i = 0; i < n; ++i)
      out[i] = static_cast<KvChar>(static_cast<unsigned char>(p[i]));
  }
  // The decimal digits of n, a "-" in front when it is negative.
  void putInt(long long n)
  {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* first = end;
    unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0)
      *--first = '-';
    put(first, static_cast<int>(end - first));
  }
  // Room for n more characters at the end, to be written directly and then committed.
  KvChar* reserve(int n)
  {
    if (n > m_capacity - m_length)
      grow(n);
    return m_text + m_length;
  }
  // The text now ends at end, a position in the room last reserved.
  void commit(KvChar* end) { m_length = static_cast<int>(end - m_text); }

  int length() const { return m_length; }
  KvChar* data() { return m_text; }
  const KvChar* data() const { return m_text; }
  KvChar operator[](int i) const { return data()[i]; }
  // Removes the character at i.
  void erase(int i)
  {
    KvChar* p = data();
    std::memmove(p + i, p + i + 1, sizeof(KvChar) * static_cast<std::size_t>(m_length - i - 1));
    --m_length;
  }
  void truncate(int n) { m_length = n; }
  KvString str() const { return KvString(data(), m_length); }

 private:
  static constexpr int kLocal = 128;

  // Room for n more characters, counted as written.
  KvChar* room(int n)
  {
    KvChar* const out = reserve(n);
    m_length += n;
    return out;
  }

  void grow(int n)
  {
    if (n > INT_MAX - 1 - m_length)
      throw KvError(eOutOfMemory);
    const int needed = m_length + n;
    const int capacity = needed < INT_MAX / 2 ? 2 * needed : INT_MAX;
    std::unique_ptr<KvChar[]> grown(new (std::nothrow) KvChar[static_cast<std::size_t>(capacity)]);
    if (!grown)
      throw KvError(eOutOfMemory);
    std::memcpy(grown.get(), m_text, sizeof(KvChar) * static_cast<std::size_t>(m_length));
    m_heap = std::move(grown);
    m_text = m_heap.get();
    m_capacity = capacity;
  }

  KvChar m_local[kLocal];
  std::unique_ptr<KvChar[]> m_heap;
  KvChar* m_text = m_local;  // m_local or m_heap
  int m_capacity = kLocal;
  int m_length = 0;
};

}  // namespace kvunits
