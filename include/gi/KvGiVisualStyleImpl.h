/// \file
/// The in-memory visual style: a KvGiFaceStyleImpl, a KvGiEdgeStyleImpl and a KvGiDisplayStyleImpl
/// held as fields; setFaceStyle and its twins copy into them. A value a host can hold directly (a
/// KvStaticRxObject: not counted) or make counted with KvRxObjectImpl<KvGiVisualStyleImpl>; with
/// configureForType it gives the presets without a rendering module. Not registered: isA() is
/// KvGiVisualStyle's descriptor.
#pragma once

#include "gi/KvGiDisplayStyleImpl.h"
#include "gi/KvGiEdgeStyleImpl.h"
#include "gi/KvGiFaceStyleImpl.h"
#include "gi/KvGiVisualStyle.h"
#include "rx/KvRxObjectImpl.h"

/// A visual style that keeps its properties in memory.
class KVROOT_API KvGiVisualStyleImpl : public KvStaticRxObject<KvGiVisualStyle> {
 public:
  KvGiVisualStyleImpl() = default;
  /// Copies every property of source.
  KvGiVisualStyleImpl(const KvGiVisualStyleImpl& source) : KvStaticRxObject<KvGiVisualStyle>()
  {
    KvGiVisualStyle::operator=(source);
  }
  /// Copies every property of source.
  KvGiVisualStyleImpl& operator=(const KvGiVisualStyleImpl& source)
  {
    KvGiVisualStyle::operator=(source);
    return *this;
  }
  /// Assignment from any visual style.
  using KvGiVisualStyle::operator=;

  ///@{
  /// The faceStyle property, for reading and for changing in place.
  const KvGiFaceStyle& faceStyle() const override { return m_faceStyle; }
  KvGiFaceStyle& faceStyle() override { return m_faceStyle; }
  ///@}
  ///@{
  /// The edgeStyle property, for reading and for changing in place.
  const KvGiEdgeStyle& edgeStyle() const override { return m_edgeStyle; }
  KvGiEdgeStyle& edgeStyle() override { return m_edgeStyle; }
  ///@}
  ///@{
  /// The displayStyle property, for reading and for changing in place.
  const KvGiDisplayStyle& displayStyle() const override { return m_displayStyle; }
  KvGiDisplayStyle& displayStyle() override { return m_displayStyle; }
  ///@}
  /// Stores the faceStyle property.
  void setFaceStyle(const KvGiFaceStyle& style) override { m_faceStyle.set(style); }
  /// Stores the edgeStyle property.
  void setEdgeStyle(const KvGiEdgeStyle& style) override { m_edgeStyle.set(style); }
  /// Stores the displayStyle property.
  void setDisplayStyle(const KvGiDisplayStyle& style) override { m_displayStyle.set(style); }

 private:
  KvGiFaceStyleImpl m_faceStyle;
  KvGiEdgeStyleImpl m_edgeStyle;
  KvGiDisplayStyleImpl m_displayStyle;
};
