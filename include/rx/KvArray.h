/// \file
/// KvArray<T, A>: the library's growable array, reference counted and copy-on-write.
///
/// Sharing. An array is one pointer to its first element; the elements follow a KvArrayBuffer
/// header in one allocation. Copying an array shares its buffer (one atomic increment); the first
/// write through any copy gives that copy a private buffer, so copies never see each other's
/// changes. A buffer, once shared, reports as many places as elements (physicalLength), so that
/// append tells a free place by one comparison; the owner left alone grows it again. Every empty
/// array shares KvArrayBuffer::g_empty_array_buffer and allocates nothing.
/// Two arrays sharing a buffer may be used on two threads; one array object by one thread at a
/// time.
///
/// Element policy A: KvMemoryAllocator<T> for plain data (moved as bytes, grown in place with
/// kvrxRealloc) or KvObjectsAllocator<T> (the default) for types with constructors.
///
/// Growth. A buffer that must grow gets the number of places its step gives (KvArrayBuffer): by
/// default three times the current length. Shrinking keeps the places. Growing a buffer no other
/// array shares moves the elements (when their move cannot throw) instead of copying them; plain
/// data is resized in place with kvrxRealloc.
///
/// Read access (getAt, the const operator[], begin/end) never copies; write access (at, the
/// non-const operator[], asArrayPtr, setAt and every change) first makes the buffer private.
/// Pointers and references to elements stay valid until the next change of the array.
///
/// Values from the array itself. resize(n, value), insertAt, append and setAt accept an element of
/// the same array as the value: it is read as it was before the call.
///
/// Size limit. A buffer's byte size, 16 + n * sizeof(T), must fit in 32 bits, so an array holds at
/// most maxLength() elements. A request beyond that is refused before anything is allocated; growth
/// by the step is cut to maxLength() so that a request that fits is never refused for the step's
/// sake.
///
/// Errors: an index outside the elements throws KvError_InvalidIndex (code 28), except insertAt
/// beyond the end, which throws a plain KvError with code 28. When memory runs out or a request
/// passes maxLength(), KvError code 9 (eOutOfMemory) is thrown and the array keeps its old buffer
/// and elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "alloc/KvAlloc.h"
#include "error/KvAssert.h"
#include "error/KvError.h"
#include "rx/KvArrayBuffer.h"
#include "rx/KvMemoryAllocator.h"
#include "rx/KvObjectsAllocator.h"
#include "rx/KvScopeExit.h"

/// The library's growable array of T, reference counted and copy-on-write; A is the element policy.
template <class T, class A = KvObjectsAllocator<T>>
class KvArray {
 public:
  ///@{
  /// The standard container types.
  typedef std::uint32_t size_type;
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  ///@}

  static_assert(alignof(T) <= sizeof(KvArrayBuffer), "elements follow the 16-byte header");

  KvArray() noexcept : m_pData(emptyData()) { addRef(&KvArrayBuffer::g_empty_array_buffer); }
  /// An empty array whose first buffer has nPhysicalLength places and the growth step nGrowBy.
  explicit KvArray(size_type nPhysicalLength, std::int32_t nGrowBy = KvArrayBuffer::kDefaultGrowBy)
      : m_pData(elementsOf(allocateBuffer(nPhysicalLength, nGrowBy)))
  {
  }
  /// Shares other's buffer.
  KvArray(const KvArray& other) noexcept : m_pData(other.m_pData) { share(buffer()); }
  /// The source is left empty.
  KvArray(KvArray&& other) noexcept : m_pData(other.m_pData)
  {
    other.m_pData = emptyData();
    addRef(&KvArrayBuffer::g_empty_array_buffer);
  }
  ~KvArray() { release(buffer()); }

  /// Shares other's buffer and releases the old one.
  KvArray& operator=(const KvArray& other) noexcept
  {
    if (m_pData != other.m_pData) {
      share(other.buffer());
      KvArrayBuffer* pOld = buffer();
      m_pData = other.m_pData;
      release(pOld);
    }
    return *this;
  }
  /// Takes over other's buffer; other is left empty.
  KvArray& operator=(KvArray&& other) noexcept
  {
    if (this != &other) {
      KvArrayBuffer* pOld = buffer();
      m_pData = other.m_pData;
      other.m_pData = emptyData();
      addRef(&KvArrayBuffer::g_empty_array_buffer);
      release(pOld);
    }
    return *this;
  }

  /// The number of elements.
  size_type length() const noexcept { return buffer()->logicalLength; }
  /// Whether there are no elements.
  bool isEmpty() const noexcept { return length() == 0; }
  /// The number of places of the buffer.
  size_type physicalLength() const noexcept { return placesOf(buffer()); }
  /// The most elements an array of T can hold: 16 + n * sizeof(T) bytes must fit in 32 bits.
  static constexpr size_type maxLength() noexcept
  {
    return size_type((KvArrayBuffer::kMaxBytes - sizeof(KvArrayBuffer)) / sizeof(T));
  }
  /// The growth step (see KvArrayBuffer).
  std::int32_t growLength() const noexcept { return buffer()->growBy; }

  ///@{
  /// The element at nIndex for reading; KvError_InvalidIndex outside the elements.
  const T& getAt(size_type nIndex) const
  {
    checkIndex(nIndex);
    return m_pData[nIndex];
  }
  const T& operator[](size_type nIndex) const { return getAt(nIndex); }
  const T& at(size_type nIndex) const { return getAt(nIndex); }
  ///@}
  ///@{
  /// The element at nIndex for writing (the buffer made private); KvError_InvalidIndex outside the elements.
  T& at(size_type nIndex)
  {
    checkIndex(nIndex);
    makePrivate();
    return m_pData[nIndex];
  }
  T& operator[](size_type nIndex) { return at(nIndex); }
  ///@}
  /// Replaces the element at nIndex with value; KvError_InvalidIndex outside the elements.
  KvArray& setAt(size_type nIndex, const T& value)
  {
    checkIndex(nIndex);
    // Making a shared buffer private drops this array's hold on the buffer the value may lie in.
    KeepAlive keep(isShared() && isInside(&value) ? buffer() : nullptr);
    makePrivate();
    m_pData[nIndex] = value;
    return *this;
  }

  /// The elements for reading, null when there are none.
  const T* getPtr() const noexcept { return isEmpty() ? nullptr : m_pData; }
  /// The elements for writing (the buffer made private), null when there are none.
  T* asArrayPtr()
  {
    if (isEmpty())
      return nullptr;
    makePrivate();
    return m_pData;
  }
  ///@{
  /// Read-only iteration, which never copies.
  const_iterator begin() const noexcept { return getPtr(); }
  const_iterator end() const noexcept { return getPtr() + length(); }
  const_iterator cbegin() const noexcept { return getPtr(); }
  const_iterator cend() const noexcept { return getPtr() + length(); }
  ///@}
  ///@{
  /// Writable iteration (for (auto& x : array) x = ...): write access, so the first call makes a
  /// shared buffer private and the iterators stay valid until the next change of the array.
  iterator begin() { return asArrayPtr(); }
  iterator end()
  {
    T* pData = asArrayPtr();
    return pData + length();
  }
  ///@}

  /// New elements are zero (plain data) or default-constructed; dropped ones are destroyed.
  void resize(size_type nLength)
  {
    if (nLength > length())
      growTo(nLength, nullptr);
    else if (nLength < length())
      shrinkTo(nLength);
  }
  /// New elements are copies of value.
  void resize(size_type nLength, const T& value)
  {
    if (nLength > length())
      growTo(nLength, &value);
    else if (nLength < length())
      shrinkTo(nLength);
  }
  /// At least nPlaces places, the length unchanged.
  void reserve(size_type nPlaces)
  {
    if (physicalLength() < nPlaces)
      replaceBuffer(nPlaces);
  }

  /// Inserts value before position nIndex; nIndex == length() appends.
  KvArray& insertAt(size_type nIndex, const T& value)
  {
    const size_type nLength = length();
    if (nIndex == nLength)
      return append(value);
    if (nIndex > nLength)
      throw KvError(eInvalidIndex);
    const std::uint64_t nNewLength = std::uint64_t(nLength) + 1;
    const T* pValue = &value;
    const bool bNewBuffer = needsNewBuffer(nNewLength);
    KeepAlive keep(bNewBuffer && isInside(pValue) ? buffer() : nullptr);
    if (bNewBuffer)
      replaceBuffer(nNewLength);
    else if (isInside(pValue) && pValue >= m_pData + nIndex && pValue < m_pData + nLength)
      ++pValue;  // the move below carries it one place up
    A::constructDefault(m_pData + nLength, 1);
    buffer()->logicalLength = nLength + 1;
    A::move(m_pData + nIndex + 1, m_pData + nIndex, nLength - nIndex);
    m_pData[nIndex] = *pValue;
    checkHeader();
    return *this;
  }
  /// Appends value.
  KvArray& append(const T& value)
  {
    // The common case in a few instructions: a free place, which only a private buffer shows.
    KvArrayBuffer* pBuffer = buffer();
    const size_type nLength = pBuffer->logicalLength;
    if (hasFreePlace(pBuffer, nLength)) {
      A::constructCopy(m_pData + nLength, value);
      pBuffer->logicalLength = nLength + 1;
      checkHeader();
      return *this;
    }
    return appendGrowing(T(value));
  }
  /// Removes the element at nIndex, the later ones moving down; KvError_InvalidIndex outside the elements.
  KvArray& removeAt(size_type nIndex)
  {
    checkIndex(nIndex);
    const size_type nLength = length();
    if (nIndex != nLength - 1) {
      makePrivate();
      A::move(m_pData + nIndex, m_pData + nIndex + 1, nLength - 1 - nIndex);
    }
    shrinkTo(nLength - 1);
    return *this;
  }

  /// Linear search from nStart with the element type's ==.
  bool find(const T& value, size_type& nIndex, size_type nStart = 0) const
  {
    const size_type nLength = length();
    for (size_type i = nStart; i < nLength; ++i) {
      if (m_pData[i] == value) {
        nIndex = i;
        return true;
      }
    }
    return false;
  }
  /// Whether value is an element at nStart or later.
  bool contains(const T& value, size_type nStart = 0) const
  {
    size_type nIndex = 0;
    return find(value, nIndex, nStart);
  }

 private:
  /// Holds an extra reference to a buffer for the length of one operation, so that a value lying
  /// in it stays readable while the array moves to a new buffer.
  class KeepAlive {
   public:
    explicit KeepAlive(KvArrayBuffer* pBuffer) noexcept : m_pBuffer(pBuffer)
    {
      if (m_pBuffer != nullptr)
        addRef(m_pBuffer);
    }
    ~KeepAlive()
    {
      if (m_pBuffer != nullptr)
        release(m_pBuffer);
    }
    explicit operator bool() const noexcept { return m_pBuffer != nullptr; }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

   private:
    KvArrayBuffer* m_pBuffer;
  };

  static T* emptyData() noexcept { return elementsOf(&KvArrayBuffer::g_empty_array_buffer); }
  /// The shared empty buffer has no places behind its header. Its fields are writable memory (its
  /// count changes), so the optimiser cannot see that its lengths stay 0: it is recognised by its
  /// address wherever elements behind a header would be touched.
  static bool isEmptyBuffer(const KvArrayBuffer* pBuffer) noexcept
  {
    return pBuffer == &KvArrayBuffer::g_empty_array_buffer;
  }
  static T* elementsOf(KvArrayBuffer* pBuffer) noexcept { return reinterpret_cast<T*>(pBuffer + 1); }
  KvArrayBuffer* buffer() const noexcept { return reinterpret_cast<KvArrayBuffer*>(m_pData) - 1; }

  static void addRef(KvArrayBuffer* pBuffer) noexcept { pBuffer->refCount.fetch_add(1, std::memory_order_relaxed); }
  /// A second array takes the buffer. A shared buffer shows no free places (its places beyond the
  /// elements are forgotten; the block keeps them), so that append's fast path needs no look at
  /// the count: a shared buffer is read-only anyway, and an owner left alone grows it again, in
  /// place for plain data. While the count is 1 only the one array of the buffer can be copied, and
  /// its copies all store the same value (atomically); the shared empty buffer (count 2 or more) is
  /// never written. The increment is acq_rel, so that a copy made without trimming (the count was
  /// already above 1) sees the trim of the copy that raised the count.
  static void share(KvArrayBuffer* pBuffer) noexcept
  {
    if (pBuffer->refCount.load(std::memory_order_relaxed) == 1)
      __atomic_store_n(&pBuffer->physicalLength, pBuffer->logicalLength, __ATOMIC_RELAXED);
    pBuffer->refCount.fetch_add(1, std::memory_order_acq_rel);
  }
  /// The places of a buffer, read atomically, also by append: threads that copy one array at the
  /// same time (a read of it) may each store the same trimmed value (share), one of them after
  /// another copy is already in use. Relaxed loads are plain loads.
  static size_type placesOf(const KvArrayBuffer* pBuffer) noexcept
  {
    return __atomic_load_n(&pBuffer->physicalLength, __ATOMIC_RELAXED);
  }
  static void release(KvArrayBuffer* pBuffer) noexcept
  {
    // acq_rel: every use of the buffer through other arrays happens before its destruction.
    if (pBuffer->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && !isEmptyBuffer(pBuffer)) {
      A::destroy(elementsOf(pBuffer), pBuffer->logicalLength);
      kvrxFree(pBuffer);
    }
  }
  /// Acquire: a buffer found unshared may be written, so the last release by another array must
  /// be seen complete.
  bool isShared() const noexcept { return buffer()->refCount.load(std::memory_order_acquire) > 1; }
  /// Whether the buffer is private with a place after nLength: shared buffers show no free place
  /// (share), and the shared empty buffer has none, so the count need not be read.
  static bool hasFreePlace(const KvArrayBuffer* pBuffer, size_type nLength) noexcept
  {
    return nLength < placesOf(pBuffer);
  }
  bool needsNewBuffer(std::uint64_t nLength) const noexcept { return isShared() || physicalLength() < nLength; }
  /// Whether pValue lies in this array's places (the shared empty buffer has none).
  bool isInside(const T* pValue) const noexcept
  {
    if (isEmptyBuffer(buffer()))
      return false;
    const std::uintptr_t nAddress = reinterpret_cast<std::uintptr_t>(pValue);
    const std::uintptr_t nBegin = reinterpret_cast<std::uintptr_t>(m_pData);
    return nAddress >= nBegin && nAddress - nBegin < std::uintptr_t(physicalLength()) * sizeof(T);
  }
  void checkIndex(size_type nIndex) const
  {
    if (nIndex >= length())
      throw KvError_InvalidIndex();
  }

  static std::size_t byteSize(size_type nPlaces)
  {
    if (nPlaces > maxLength())
      throw KvError(eOutOfMemory);
    return sizeof(KvArrayBuffer) + std::size_t(nPlaces) * sizeof(T);
  }
  static KvArrayBuffer* allocateBuffer(size_type nPlaces, std::int32_t nGrowBy)
  {
    void* pBlock = kvrxAlloc(byteSize(nPlaces));
    if (pBlock == nullptr)
      throw KvError(eOutOfMemory);
    return ::new (pBlock) KvArrayBuffer{{1}, nGrowBy, nPlaces, 0};
  }

  /// Moves the array to a buffer for nRequested places, keeping the first min(length, nRequested)
  /// elements. bUseRealloc allows resizing the old block in place (plain data only); otherwise the
  /// elements are copied into a new buffer and the old one is released. On failure nothing changes.
  void reallocate(std::uint64_t nRequested, bool bUseRealloc)
  {
    KvArrayBuffer* pOld = buffer();
    const size_type nPlaces =
        KvArrayBuffer::newPhysicalLength(pOld->growBy, pOld->logicalLength, nRequested, maxLength());
    // Nothing is ever copied out of the shared empty buffer.
    const size_type nOldLength = isEmptyBuffer(pOld) ? 0 : pOld->logicalLength;
    const size_type nKeep = nRequested < nOldLength ? size_type(nRequested) : nOldLength;
    if (bUseRealloc && A::useRealloc && nOldLength != 0) {
      const std::size_t nNewBytes = byteSize(nPlaces);
      void* pBlock = nullptr;
      try {
        pBlock = kvrxRealloc(pOld, nNewBytes, byteSize(placesOf(pOld)));
      } catch (const std::bad_alloc&) {
        throw KvError(eOutOfMemory);  // the old block is untouched
      }
      KvArrayBuffer* pNew = static_cast<KvArrayBuffer*>(pBlock);
      pNew->physicalLength = nPlaces;
      pNew->logicalLength = nKeep;
      m_pData = elementsOf(pNew);
      checkHeader();
      return;
    }
    // A buffer only this array holds is released right after, so its elements may be moved out.
    const bool bPrivate = !isShared();
    KvArrayBuffer* pNew = allocateBuffer(nPlaces, pOld->growBy);
    auto freeNew = kvrxScopeExit([pNew] { kvrxFree(pNew); });
    if (bPrivate)
      A::relocate(elementsOf(pNew), m_pData, nKeep);
    else
      A::copyConstruct(elementsOf(pNew), m_pData, nKeep);
    freeNew.release();
    pNew->logicalLength = nKeep;
    m_pData = elementsOf(pNew);
    release(pOld);
    checkHeader();
  }
  /// Before a write that needs nLength places: a shared buffer is replaced by a private copy, a
  /// private one that is too small is resized. Out of line: inlined into a caller (reserve before
  /// a loop of appends), GCC no longer keeps the array's pointer in a register in that loop.
  [[gnu::noinline]] void replaceBuffer(std::uint64_t nLength) { reallocate(nLength, !isShared()); }
  void makePrivate()
  {
    if (isShared())
      reallocate(physicalLength(), false);
  }

  /// append's way when the buffer must grow or be made private. It appends its own copy: the
  /// caller's value may be an element of this array, and its address does not escape, so that a
  /// caller's loop keeps the value (and with it the length) in registers. Kept out of line, so
  /// that the caller's loop holds nothing for it.
  [[gnu::noinline]] KvArray& appendGrowing(T value)
  {
    growTo(std::uint64_t(length()) + 1, &value);
    return *this;
  }
  /// Appends elements up to nLength: copies of *pFill, or default elements when pFill is null.
  void growTo(std::uint64_t nLength, const T* pFill)
  {
    const size_type nOld = length();
    const bool bNewBuffer = needsNewBuffer(nLength);
    KeepAlive keep(bNewBuffer && pFill != nullptr && isInside(pFill) ? buffer() : nullptr);
    if (bNewBuffer)
      replaceBuffer(nLength);
    const size_type nAdded = size_type(nLength - nOld);
    if (pFill != nullptr)
      A::constructFill(m_pData + nOld, nAdded, *pFill);
    else
      A::constructDefault(m_pData + nOld, nAdded);
    buffer()->logicalLength = size_type(nLength);
    checkHeader();
  }
  void shrinkTo(size_type nLength)
  {
    if (isShared()) {
      reallocate(nLength, false);
      return;
    }
    KvArrayBuffer* pBuffer = buffer();
    A::destroy(m_pData + nLength, pBuffer->logicalLength - nLength);
    pBuffer->logicalLength = nLength;
    checkHeader();
  }

  /// The header's invariants, checked after every change of the buffer or the length in builds
  /// without NDEBUG: no more elements than places; the shared empty buffer keeps neither and its
  /// count never falls below 2; any other buffer is held at least by this array.
  void checkHeader() const noexcept
  {
#ifndef NDEBUG
    const KvArrayBuffer* pBuffer = buffer();
    const std::int32_t nCount = pBuffer->refCount.load(std::memory_order_relaxed);
    KV_ASSERT(pBuffer->logicalLength <= placesOf(pBuffer));
    KV_ASSERT(isEmptyBuffer(pBuffer) ? placesOf(pBuffer) == 0 && nCount >= 2 : nCount >= 1);
#endif
  }

  T* m_pData;
};
