#include "text/KvSetLocale.h"

#include "platform/KvPlatformLocale.h"

KvMutex KvSetLocale::_mutex;

KvSetLocale::KvSetLocale(int category, const KvString& locale) : m_pLock(&_mutex), m_category(category) {
  m_pLock->lock();
  set(category, locale);
}

KvSetLocale::KvSetLocale(int category, int codePage) : m_pLock(&_mutex), m_category(category) {
  m_pLock->lock();
  if (codePage != 0) {
    // "." followed by the decimal number; built by hand, the formatting engine is not needed here.
    KvString name(u".");
    const long long value = codePage;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    KvChar digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<KvChar>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
      name += u'-';
    while (count > 0)
      name += digits[--count];
    set(category, name);
  }
}

KvSetLocale::KvSetLocale(const KvSetLocale& other)
    : m_pLock(&_mutex), m_savedLocale(other.m_savedLocale), m_category(other.m_category) {
  m_pLock->lock();
}

KvSetLocale::~KvSetLocale() {
  reset();
  m_pLock->unlock();
}

void KvSetLocale::set(int category, const KvString& locale) {
  m_category = category;
  const KvString current = kvplatform::currentLocale(category);
  if (current.iCompare(locale) != 0 && kvplatform::switchLocale(category, locale))
    m_savedLocale = current;
}

void KvSetLocale::reset() {
  if (!m_savedLocale.isEmpty()) {
    kvplatform::switchLocale(m_category, m_savedLocale);
    m_savedLocale.empty();
  }
}
