// Range-for over a dictionary: its entries as (key, value) pairs.
//
//   for (const auto& [key, value] : *pDictionary) ...                          // id order
//   for (const auto& [key, value] : KvRxDictionaryRange(*pDictionary, KvRx::kByKey)) ...
//
// A walk is one dictionary iterator (createIterator), created when the loop starts and released
// when it ends, with that iterator's rules: entries holding null are passed over, the dictionary
// may change during the walk, and a synchronised dictionary stays locked for the whole loop.
// Each step reads the current entry's key and value; the value is a counted reference.
#pragma once

#include <cstddef>
#include <iterator>

#include "dict/KvRxDictionary.h"
#include "dict/KvRxDictionaryIterator.h"

class KvRxDictionaryRange {
 public:
  struct Entry {
    KvString key;
    KvRxObjectPtr value;
  };
  // The end of a walk: reached when the iterator is done.
  struct Sentinel {};
  // An input iterator: copies share one dictionary iterator.
  class Iterator {
   public:
    typedef std::input_iterator_tag iterator_category;
    typedef Entry value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const Entry* pointer;
    typedef const Entry& reference;

    explicit Iterator(KvSmartPtr<KvRxDictionaryIterator> pIterator) : m_pIterator(pIterator) { read(); }
    const Entry& operator*() const noexcept { return m_entry; }
    const Entry* operator->() const noexcept { return &m_entry; }
    Iterator& operator++()
    {
      m_pIterator->next();
      read();
      return *this;
    }
    bool atEnd() const { return m_pIterator.isNull() || m_pIterator->done(); }

    friend bool operator==(const Iterator& it, Sentinel) { return it.atEnd(); }
    friend bool operator!=(const Iterator& it, Sentinel) { return !it.atEnd(); }
    friend bool operator==(Sentinel, const Iterator& it) { return it.atEnd(); }
    friend bool operator!=(Sentinel, const Iterator& it) { return !it.atEnd(); }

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

  explicit KvRxDictionaryRange(const KvRxDictionary& dictionary, KvRx::IterationOrder order = KvRx::kById) noexcept
      : m_dictionary(dictionary), m_order(order)
  {
  }
  // An order outside KvRx::IterationOrder walks nothing (createIterator gives null).
  Iterator begin() const { return Iterator(m_dictionary.createIterator(m_order)); }
  Sentinel end() const noexcept { return Sentinel(); }

 private:
  const KvRxDictionary& m_dictionary;
  KvRx::IterationOrder m_order;
};

// Range-for straight over a dictionary walks it in id order.
inline KvRxDictionaryRange::Iterator begin(const KvRxDictionary& dictionary)
{
  return KvRxDictionaryRange(dictionary).begin();
}
inline KvRxDictionaryRange::Sentinel end(const KvRxDictionary&) noexcept { return KvRxDictionaryRange::Sentinel(); }
