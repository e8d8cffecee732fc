// The command that KvEdCommand::createObject makes: six stored values and a plain function.
#pragma once

#include <cstdint>

#include "ed/KvEdCommand.h"
#include "text/KvString.h"

class KvEdCommandImpl : public KvEdCommand {
 public:
  KvEdCommandImpl(const KvString& groupName, const KvString& globalName, const KvString& localName, std::uint32_t flags,
                  KvEdCommandFunction pFunction, const KvRxModule* pModule)
      : m_groupName(groupName),
        m_globalName(globalName),
        m_localName(localName),
        m_flags(flags),
        m_pFunction(pFunction),
        m_pModule(pModule)
  {
  }

  KvString groupName() const override { return m_groupName; }
  KvString globalName() const override { return m_globalName; }
  KvString localName() const override { return m_localName; }
  void execute(KvEdCommandContext* pContext) override;
  const KvRxModule* module() const override { return m_pModule; }
  void undefine(bool bUndefine) override;
  // The unsigned bits are returned as a signed number: with bit 31 set the result is negative, so
  // test it with masks, not by comparison.
  std::int32_t flags() const override { return static_cast<std::int32_t>(m_flags); }

 private:
  KvString m_groupName;
  KvString m_globalName;
  KvString m_localName;
  // undefine() switches the kUndefined bit alone; the other bits stay as the creator passed them.
  std::uint32_t m_flags = 0;
  KvEdCommandFunction m_pFunction;
  // Not owned: the module must outlive any use of the pointer that module() returns.
  const KvRxModule* m_pModule;
};
