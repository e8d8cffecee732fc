// System services with nothing behind them, for benchmarks that initialise the runtime: no files,
// empty message texts. The library's own defaults load modules.
#pragma once

#include "module/KvRxSystemServices.h"

namespace qxbench {

class BenchHost : public KvRxSystemServices {
 public:
  void addRef() override {}
  void release() override {}
  KvSmartPtr<KvStreamBuf> createFile(const KvString&, std::uint32_t, std::uint32_t, std::uint32_t) override
  {
    return KvSmartPtr<KvStreamBuf>();
  }
  bool accessFile(const KvString&, std::uint32_t) override { return false; }
  std::int64_t getFileCTime(const KvString&) override { return -1; }
  std::int64_t getFileMTime(const KvString&) override { return -1; }
  std::int64_t getFileSize(const KvString&) override { return -1; }
  KvString formatMessage(std::uint32_t, va_list*) override { return KvString(); }
  KvString installationPath() override { return KvString(); }
  KvString findFile(const KvString&) override { return KvString(); }
  KvString productName() override { return KvString(); }
};

}  // namespace qxbench
