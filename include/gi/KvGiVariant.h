/// \file
/// A counted object that holds nothing, a boolean, a 32-bit integer, a double, an entity colour, a
/// wide string, or a table of named elements, each itself a KvGiVariant. Tables nest, so one variant
/// carries a whole tree of named parameters.
///
/// Values. Each reader accepts only its own type and throws KvError_InvalidVariantType (code 68)
/// otherwise: nothing converts, not even a boolean to an integer. Every set discards the previous
/// value. A string is shared with the KvString it was set from (by the string's own counting).
///
/// Tables keep their entries in insertion order; names are unique within a table and compared
/// exactly, code unit by code unit. setElem of a name already present copies the value into the
/// element object already held, so a pointer obtained from getElem shows the new value. Elements
/// belong to their table: getElem hands out a pointer valid until the entry is deleted or the table
/// replaced.
///
/// Copies are deep. createObject(v), operator=, copyFrom, setElem and the getElem forms with an out
/// variant copy every nested table, so no two variants ever share a table or a colour. A copy reads
/// its source completely before it replaces what the destination held, so a variant may be copied
/// from one of its own elements, or into one of them.
///
/// A variant is used by one thread at a time.
#pragma once

#include <cstdint>

#include "color/KvCmEntityColor.h"
#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"
#include "variant/KvVariant.h"

class KvGiVariantTableContainer;

/// The graphics layer's property value.
class KVROOT_API KvGiVariant : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvGiVariant);

  /// The value types of a variant.
  enum VariantType : std::int32_t {
    kUndefined = 0,
    kBoolean = 1,
    kInt = 2,
    kDouble = 3,
    kColor = 4,
    kString = 5,
    kTable = 6,
  };

  ///@{
  /// A new variant (through the class descriptor: code 254 when the class is not registered), then
  /// a deep copy of value, or the matching set.
  static KvSmartPtr<KvGiVariant> createObject(const KvGiVariant& value);
  static KvSmartPtr<KvGiVariant> createObject(bool value);
  static KvSmartPtr<KvGiVariant> createObject(std::int32_t value);
  static KvSmartPtr<KvGiVariant> createObject(double value);
  static KvSmartPtr<KvGiVariant> createObject(const KvString& value);
  static KvSmartPtr<KvGiVariant> createObject(const KvChar* pValue);
  static KvSmartPtr<KvGiVariant> createObject(const KvCmEntityColor& value);
  ///@}

  ///@{
  /// The value, the variant taking its type.
  void set(bool value);
  void set(std::int32_t value);
  void set(double value);
  void set(const KvString& value);
  ///@}
  /// A string of the zero-terminated text; null gives the empty string.
  void set(const KvChar* pValue);
  /// A colour of the variant's own, holding a copy of value.
  void set(const KvCmEntityColor& value);

  /// The type property.
  VariantType type() const { return m_type; }
  /// The asBoolean property.
  bool asBoolean() const;
  /// The asInt property.
  std::int32_t asInt() const;
  /// The asDouble property.
  double asDouble() const;
  /// The asString property.
  const KvString& asString() const;
  /// The asColor property.
  const KvCmEntityColor& asColor() const;

  /// The table operations; all but setElem throw code 68 on a variant that is not a table.
  std::int32_t getElemCount() const;
  /// The element of that name, or null.
  KvGiVariant* getElem(const KvString& name) const;
  /// False when there is no such element; otherwise a deep copy of it into out.
  bool getElem(const KvString& name, KvGiVariant& out) const;
  /// The element at index, its name written to name; null, name untouched, for an index at or
  /// beyond the count. A negative index throws KvError_InvalidIndex.
  KvGiVariant* getElemAt(std::int32_t index, KvString& name) const;
  /// False when the form above gives null; otherwise a deep copy of the element into out.
  bool getElemAt(std::int32_t index, KvString& name, KvGiVariant& out) const;
  /// Copies value into the element of that name, or appends a copy under the name. A variant that
  /// is not a table becomes a table of this one entry (the value read before the old one goes).
  void setElem(const KvString& name, const KvGiVariant& value);
  /// Removes the entry of that name, the later ones moving down; nothing when there is none.
  void deleteElem(const KvString& name);

  /// A deep copy of source.
  KvGiVariant& operator=(const KvGiVariant& source);
  ///@{
  /// A deep copy of pSource: code 20 (eNullObjectPointer) for null, code 39 (eWrongObjectType) for an
  /// object whose class is not exactly this one's; the variant then keeps its value.
  /// The negation of ==.
  void copyFrom(const KvRxObject* pSource) override;
  bool operator==(const KvGiVariant& other) const { return isEquivalent(this, &other); }
  ///@}
  /// The negation of ==.
  bool operator!=(const KvGiVariant& other) const { return !isEquivalent(this, &other); }
  /// Same type and equal values: doubles exactly, colours by their colour words, strings by the
  /// string's comparison, tables by equal counts and, for every entry of pA, an equivalent element of
  /// the same name in pB (in any order). Null is equivalent only to null.
  static bool isEquivalent(const KvGiVariant* pA, const KvGiVariant* pB);

 protected:
  KvGiVariant() = default;

 private:
  static void copyDataFrom(KvGiVariant& dest, const KvGiVariant& src);
  void checkType(VariantType type) const;
  KvGiVariantTableContainer& table() const;
  /// The index of the entry of that name, or -1.
  std::int32_t find(const KvString& name) const;

  VariantType m_type = kUndefined;
  KvVariant m_value;
};
