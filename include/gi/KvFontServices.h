/// \file
/// Declares KvFontServices.
#pragma once

#include "gi/KvFont.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvGiTextStyle;

/// The service that finds and loads fonts for text styles. A font module registers
/// one in the system registry under "KvDbFontServices" (kvrxFontServicesKey()); KvGiTextStyle asks
/// it for its default font, for loading a style's fonts and for the full paths of their files.
class KVROOT_API KvFontServices : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvFontServices);

  /// Loads the style's font and big font into it (setFont, setBigFont), for the database the
  /// style belongs to (may be null).
  virtual void loadStyleRec(KvGiTextStyle& style, KvRxObject* pDatabase) = 0;
  /// The full paths of the style's font file and big font file; empty when not found.
  virtual KvString getFontFilePath(KvGiTextStyle& style, KvRxObject* pDatabase) = 0;
  /// The bigFontFilePath property.
  virtual KvString getBigFontFilePath(KvGiTextStyle& style, KvRxObject* pDatabase) = 0;
  /// The font a new text style starts with; may be null.
  virtual KvSmartPtr<KvFont> defaultFont() = 0;
};
