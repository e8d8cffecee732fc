#include "text/KvSetLocale.h"

#include "platform/KvPlatformLocale.h"

KvMutex KvSetLocale::_mutex;

KvSetLocale::KvSetLocale(int category, const KvString& locale) : m_pLock(&_mutex), m_category(category)
{
  m_pLock->lock();
  set(category, locale);
}

KvSetLocale::KvSetLocale(int category, int codePage) : m_pLock(&_mutex), m_category(category)
{
  m_pLock->lock();
  if (codePage != 0) {
    KvString name;
    name.format(u".%d", codePage);
    set(category, name);
  }
}

KvSetLocale::KvSetLocale(const KvSetLocale& other)
    : m_pLock(&_mutex), m_savedLocale(other.m_savedLocale), m_category(other.m_category)
{
  m_pLock->lock();
}

KvSetLocale::~KvSetLocale()
{
  reset();
  m_pLock->unlock();
}

void KvSetLocale::set(int category, const KvString& locale)
{
  m_category = category;
  const std::u16string name = kvplatform::currentLocale(category);
  const KvString current(name.data(), static_cast<int>(name.size()));
  if (current.iCompare(locale) != 0 &&
      kvplatform::switchLocale(category, locale.c_str(), static_cast<std::size_t>(locale.getLength())))
    m_savedLocale = current;
}

void KvSetLocale::reset()
{
  if (!m_savedLocale.isEmpty()) {
    kvplatform::switchLocale(m_category, m_savedLocale.c_str(), static_cast<std::size_t>(m_savedLocale.getLength()));
    m_savedLocale.empty();
  }
}
