/// \file
/// Linear styles read the value in drawing units; the engineering and architectural styles take one
/// unit as an inch and twelve as a foot. Angles are passed and returned in radians.
///
/// dimzin, the zero suppression: bits 0-1 select the feet-and-inches rule (0 suppresses zero feet
/// and zero inches, 1 shows both, 2 shows zero feet and suppresses zero inches, 3 suppresses zero
/// feet and shows zero inches); bit 2 drops the leading zero of decimals below 1; bit 3 drops
/// trailing zeros of decimals.
///
/// unitMode 0 gives the display form of feet and fractions (1'-3 1/2"); any other value the input
/// form (1'3-1/2"), which unformatL reads back as well.
///
/// Every function is static and thread-safe; parsing failures throw KvError code 5
/// (eInvalidInput). The class is registered ("KvUnitsFormatter") only when rxInit is called.
#pragma once

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

/// Distances, areas and angles as drawing text, and back.
class KVROOT_API KvUnitsFormatter : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvUnitsFormatter);

  /// The styles of distances and areas (formatL, formatArea).
  enum LUnits { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
  /// The styles of angles (formatA).
  enum AUnits { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };

  /// A style that cannot show the value (too large for its feet or fraction counts, or not a
  /// number) writes it in scientific notation; an unknown style is decimal. The precision is
  /// clamped to 0 ... 14.
  static KvString formatL(double value, LUnits units, int precision, int dimzin, int unitMode, KvChar decimalSeparator,
                          KvChar thousandsSeparator);
  /// Engineering and architectural areas are written as square inches and square feet, both
  /// decimal: "288.00 sq. in. (2.00 sq. ft.)".
  static KvString formatArea(double value, LUnits units, int precision, int dimzin, int unitMode,
                             KvChar decimalSeparator, KvChar thousandsSeparator);
  /// The angle's part within one turn; an unknown style is decimal degrees. The precision is
  /// clamped to 0 ... 13.
  static KvString formatA(double radians, AUnits units, int precision, int dimzin, int unitMode,
                          KvChar decimalSeparator);

  /// A distance in any style's display or input form; code 5 for text that is none.
  static double unformatL(const KvString& text);
  /// In 0 ... 2 pi.
  static double unformatA(const KvString& text);
  /// Not brought into one turn.
  static double unformatA_unnorm(const KvString& text);

  ///@{
  /// What the feet-and-inches rule of dimzin (bits 0-1) suppresses.
  static bool isZeroFeetSuppressed(int dimzin);
  static bool isZeroInchesSuppressed(int dimzin);
  ///@}

 protected:
  KvUnitsFormatter() = default;

 private:
  static KvString _formatL(double value, bool area, LUnits units, int precision, int dimzin, int unitMode,
                           KvChar decimalSeparator, KvChar thousandsSeparator);
};
