/// \file
/// Declares KvPsPlotStyleServices.
#pragma once

#include "gi/KvPsPlotStyleTable.h"
#include "module/KvRxModule.h"

/// The module that creates, reads and writes plot style tables.
class KVROOT_API KvPsPlotStyleServices : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvPsPlotStyleServices);

  /// The createPlotStyleTable property.
  virtual KvSmartPtr<KvPsPlotStyleTable> createPlotStyleTable() = 0;
  /// A table read from pStream.
  virtual KvSmartPtr<KvPsPlotStyleTable> loadPlotStyleTable(KvStreamBuf* pStream) = 0;
  /// Writes pTable to pStream.
  virtual void savePlotStyleTable(KvStreamBuf* pStream, const KvPsPlotStyleTable* pTable) = 0;
};
