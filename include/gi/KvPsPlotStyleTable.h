/// \file
/// Declares KvPsPlotStyleTable.
#pragma once

#include <cstdint>

#include "gi/KvPsPlotStyle.h"

class KvStreamBuf;

/// A set of plot styles, by colour index or by name, with the table's scale and
/// line weights.
class KVROOT_API KvPsPlotStyleTable : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvPsPlotStyleTable);

  /// Whether the styles are by colour index (one per index) rather than named.
  virtual bool isAciTableAvailable() const = 0;
  ///@{
  /// The scaleFactor property: the setter stores it, the getter returns it.
  virtual double scaleFactor() const = 0;
  virtual void setScaleFactor(double scale) = 0;
  ///@}
  /// Whether the table's scale factor is applied.
  virtual bool isApplyScaleFactor() const = 0;
  /// Stores the applyScaleFactor property.
  virtual void setApplyScaleFactor(bool bApply) = 0;
  /// Whether custom line weights are shown in inches rather than millimetres.
  virtual bool displayCustomLineweightUnits() const = 0;
  /// Stores the displayCustomLineweightUnits property.
  virtual void setDisplayCustomLineweightUnits(bool bInches) = 0;
  ///@{
  /// The description property: the setter stores it, the getter returns it.
  virtual KvString description() const = 0;
  virtual void setDescription(const KvString& description) = 0;
  ///@}
  /// The plotStyleSize property.
  virtual std::uint32_t plotStyleSize() const = 0;
  /// The plot style at nIndex.
  virtual KvSmartPtr<KvPsPlotStyle> plotStyleAt(std::uint32_t nIndex) const = 0;
  /// The lineweightSize property.
  virtual std::uint32_t lineweightSize() const = 0;
  /// The line weight at an index; false for an index beyond them.
  virtual bool getLineweightAt(std::uint32_t nIndex, double& value) const = 0;
  /// Stores the lineweightAt property.
  virtual void setLineweightAt(std::uint32_t nIndex, double value) = 0;
  /// A new plot style named name, added to the table.
  virtual KvSmartPtr<KvPsPlotStyle> addNewPlotStyle(const KvString& name) = 0;
  /// Removes a plot style from the table.
  virtual void delPlotStyle(KvPsPlotStyle* pStyle) = 0;
  /// The plot style named name; empty when there is none.
  virtual KvSmartPtr<KvPsPlotStyle> findPlotStyle(const KvString& name) const = 0;
  /// The index of a named style; -1 when there is none.
  virtual std::int32_t plotStyleIndex(const KvString& name) const = 0;
  /// Reads and writes the table in the module's file format.
  virtual void load(KvStreamBuf* pStream) = 0;
  /// Writes the table to pStream.
  virtual void save(KvStreamBuf* pStream) const = 0;
  /// Whether it is modified.
  virtual bool isModified() const = 0;
  /// Stores the modified property.
  virtual void setModified(bool bModified) = 0;
  ///@{
  /// The fileName property: the setter stores it, the getter returns it.
  virtual KvString fileName() const = 0;
  virtual void setFileName(const KvString& fileName) = 0;
  ///@}
  /// Removes every style.
  virtual void clear() = 0;
};
