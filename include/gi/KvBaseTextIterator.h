/// \file
/// Declares KvBaseTextIterator.
#pragma once

#include "rx/KvRxObject.h"
#include "text/KvChar.h"

/// Walks the characters of a text for a font module, control sequences
/// interpreted. It has no descriptor of its own; the library never calls it.
class KVROOT_API KvBaseTextIterator : public KvRxObject {
 public:
  /// The next character, moving past it; 0 at the end.
  virtual KvChar nextChar() = 0;
  /// Whether the text is exhausted.
  virtual bool isDone() const = 0;
  /// Whether the character last returned came from a control sequence.
  virtual bool currentIsControl() const = 0;

 protected:
  KvBaseTextIterator() = default;
};
