/// \file
/// It has no data of its own: copying or assigning one copies nothing, so an implementation's own
/// copy operations decide what a copy holds. The runtime itself uses only color() and setColor(),
/// which exchange the whole colour word in KvCmEntityColor's layout (method in the top byte).
/// Instances take their memory from the allocator library.
#pragma once

#include <cstdint>

#include "alloc/KvAllocOperators.h"
#include "color/KvCmEntityColor.h"
#include "rx/KvRootExport.h"
#include "text/KvString.h"

/// The abstract colour interface that the richer colour classes of the kit implement.
class KVROOT_API KvCmColorBase {
 public:
  KvCmColorBase() noexcept = default;
  ///@{
  /// Copies nothing: the class has no data of its own.
  KvCmColorBase(const KvCmColorBase&) noexcept {}
  KvCmColorBase& operator=(const KvCmColorBase&) noexcept { return *this; }
  ///@}
  virtual ~KvCmColorBase();

  KV_ALLOC_OPERATORS

  ///@{
  /// The colour method (KvCmEntityColor::ColorMethod) and its replacement.
  virtual KvCmEntityColor::ColorMethod colorMethod() const = 0;
  virtual void setColorMethod(KvCmEntityColor::ColorMethod method) = 0;
  ///@}
  ///@{
  /// Whether the colour is given by that method.
  virtual bool isByColor() const = 0;
  virtual bool isByLayer() const = 0;
  virtual bool isByBlock() const = 0;
  virtual bool isByACI() const = 0;
  virtual bool isForeground() const = 0;
  virtual bool isByDgnIndex() const = 0;
  ///@}

  /// The whole colour word.
  virtual std::uint32_t color() const = 0;
  /// Replaces the whole colour word.
  virtual void setColor(std::uint32_t color) = 0;

  ///@{
  /// The red, green and blue components; setting them makes the colour by RGB.
  virtual void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
  virtual void setRed(std::uint8_t red) = 0;
  virtual void setGreen(std::uint8_t green) = 0;
  virtual void setBlue(std::uint8_t blue) = 0;
  virtual std::uint8_t red() const = 0;
  virtual std::uint8_t green() const = 0;
  virtual std::uint8_t blue() const = 0;
  ///@}

  ///@{
  /// The colour's ACI index, and setting the colour by one.
  virtual std::int16_t colorIndex() const = 0;
  virtual void setColorIndex(std::int16_t index) = 0;
  ///@}

  /// A colour may carry a name within a named colour book. setNames returns false when the
  /// implementation does not accept the pair (for example a name without a book).
  virtual bool setNames(const KvString& colorName, const KvString& bookName) = 0;
  ///@{
  /// The colour's name and the name of its colour book.
  virtual KvString colorName() const = 0;
  virtual KvString bookName() const = 0;
  ///@}
  /// The text to show a user: the colour's name, or a description of its value.
  virtual KvString colorNameForDisplay() = 0;
};
