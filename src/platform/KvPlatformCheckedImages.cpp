#include "platform/KvPlatformCheckedImages.h"

#include <mutex>

namespace kvplatform {
namespace {

bool operator==(const FileIdentity& a, const FileIdentity& b)
{
  return a.device == b.device && a.file == b.file && a.size == b.size && a.modifiedNs == b.modifiedNs &&
         a.changedNs == b.changedNs;
}

std::mutex& recordLock()
{
  static std::mutex* const pLock = new std::mutex();  // never destroyed: usable until exit
  return *pLock;
}

CheckedImages& record()
{
  static CheckedImages* const pRecord = new CheckedImages();
  return *pRecord;
}

}  // namespace

bool CheckedImages::holds(const FileIdentity& identity) const
{
  for (std::size_t i = 0; i < m_nUsed; ++i) {
    if (m_entries[i] == identity)
      return true;
  }
  return false;
}

void CheckedImages::remember(const FileIdentity& identity, std::int64_t nowNs)
{
  const std::int64_t settled = nowNs - kSettleNs;
  if (identity.modifiedNs >= settled || identity.changedNs >= settled || holds(identity))
    return;
  m_entries[m_nNext] = identity;
  m_nNext = (m_nNext + 1) % kCapacity;
  if (m_nUsed < kCapacity)
    ++m_nUsed;
}

bool isCheckedImage(const FileIdentity& identity)
{
  std::lock_guard<std::mutex> lock(recordLock());
  return record().holds(identity);
}

void rememberCheckedImage(const FileIdentity& identity, std::int64_t nowNs)
{
  std::lock_guard<std::mutex> lock(recordLock());
  record().remember(identity, nowNs);
}

}  // namespace kvplatform
