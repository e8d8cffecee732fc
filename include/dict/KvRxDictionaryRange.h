/// \file
/// Range-for over a dictionary: its entries as (key, value) pairs.
///
/// \code
///   for (const auto& [key, value] : *pDictionary) ...                          // id order
///   for (const auto& [key, value] : KvRxDictionaryRange(*pDictionary, KvRx::kByKey)) ...
/// \endcode
///
/// A walk is one dictionary iterator (createIterator), created when the loop starts and released
/// when it ends, with that iterator's rules: entries holding null are passed over, the dictionary
/// may change during the walk, and a synchronised dictionary stays locked for the whole loop.
/// Each step reads the current entry's key and value; the value is a counted reference.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"

/// A walk over a dictionary's entries as (key, value) pairs, in the order asked for.
class KvRxDictionaryRange {
 public:
  /// One entry of the walk.
  struct Entry {
    KvString key;         ///< the entry's key
    KvRxObjectPtr value;  ///< the entry's value, counted
  };
  /// The end of a walk: reached when the iterator is done.
  struct Sentinel {};
  /// An input iterator: copies share one dictionary iterator.
  class Iterator {
   public:
    ///@{
    /// The standard iterator types.
    typedef std::input_iterator_tag iterator_category;
    typedef Entry value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const Entry* pointer;
    typedef const Entry& reference;
    ///@}

    /// Starts at the iterator's current entry; a null iterator is at the end already.
    explicit Iterator(KvSmartPtr<KvRxDictionaryIterator> pIterator) : m_pIterator(std::move(pIterator)) { read(); }
    ///@{
    /// The current entry.
    const Entry& operator*() const noexcept { return m_entry; }
    const Entry* operator->() const noexcept { return &m_entry; }
    ///@}
    /// Steps to the next entry.
    Iterator& operator++()
    {
      m_pIterator->next();
      read();
      return *this;
    }
    /// Whether the walk is over.
    bool atEnd() const { return m_pIterator.isNull() || m_pIterator->done(); }

    ///@{
    /// Whether the walk is over.
    friend bool operator==(const Iterator& it, Sentinel) { return it.atEnd(); }
    friend bool operator!=(const Iterator& it, Sentinel) { return !it.atEnd(); }
    friend bool operator==(Sentinel, const Iterator& it) { return it.atEnd(); }
    friend bool operator!=(Sentinel, const Iterator& it) { return !it.atEnd(); }
    ///@}

   private:
    void read()
    {
      if (atEnd())
        return;
      m_entry.key = m_pIterator->key();
      m_entry.value = m_pIterator->object();
    }

    KvSmartPtr<KvRxDictionaryIterator> m_pIterator;
    Entry m_entry;
  };

  /// A walk over dictionary in the order given; the dictionary must outlive the walk.
  explicit KvRxDictionaryRange(const KvRxDictionary& dictionary, KvRx::IterationOrder order = KvRx::kById) noexcept
      : m_dictionary(dictionary), m_order(order)
  {
  }
  /// An order outside KvRx::IterationOrder walks nothing (createIterator gives null).
  Iterator begin() const { return Iterator(m_dictionary.createIterator(m_order)); }
  /// The end of the walk.
  Sentinel end() const noexcept { return Sentinel(); }

 private:
  const KvRxDictionary& m_dictionary;
  KvRx::IterationOrder m_order;
};

/// Range-for straight over a dictionary walks it in id order.
inline KvRxDictionaryRange::Iterator begin(const KvRxDictionary& dictionary)
{
  return KvRxDictionaryRange(dictionary).begin();
}
/// The end of that walk.
inline KvRxDictionaryRange::Sentinel end(const KvRxDictionary&) noexcept { return KvRxDictionaryRange::Sentinel(); }
