/*
 * Holds one value whose type can change: nothing, a boolean, an integer, a double, a string, a
 * colour or a table of named variants, which may be tables themselves. A type tag says how to read
 * the embedded variant, so both must change together. Simple values sit in the embedded variant
 * directly, colours and tables in container objects it refers to. Reads check the tag first and
 * throw on a mismatch. Copying goes through one deep copy, so that changing a copy leaves its
 * source as it was.
 */
#include "gi/KvGiVariant.h"

#include <algorithm>

#include "KvGiVariantContainers.h"
#include "error/KvError.h"
#include "rx/KvRxObjectImpl.h"

KV_RX_DEFINE_CONCRETE(KvGiVariant, KvRxObject, "KvGiVariant");

namespace {

typedef KvGiVariantTableContainer::Entry Entry;

// Exactly, code unit by code unit: embedded zero characters count too.
bool sameName(const KvString& a, const KvString& b)
{
  // The lengths are compared first, so that std::equal cannot run past the end of the shorter
  // name.
  const int n = a.getLength();
  return n == b.getLength() && std::equal(a.c_str(), a.c_str() + n, b.c_str());
}

// T keeps the exact argument type, so overload resolution finds the matching set; a character
// pointer reaches the string form and not the bool one.
template <class T>
KvSmartPtr<KvGiVariant> made(const T& value)
{
  KvSmartPtr<KvGiVariant> pVariant = KvGiVariant::createObject();
  pVariant->set(value);
  return pVariant;
}

}  // namespace

// ---- Creation ----

KvSmartPtr<KvGiVariant> KvGiVariant::createObject(const KvGiVariant& value)
{
  KvSmartPtr<KvGiVariant> pVariant = createObject();
  copyDataFrom(*pVariant, value);
  return pVariant;
}

KvSmartPtr<KvGiVariant> KvGiVariant::createObject(bool value) { return made(value); }
KvSmartPtr<KvGiVariant> KvGiVariant::createObject(std::int32_t value) { return made(value); }
KvSmartPtr<KvGiVariant> KvGiVariant::createObject(double value) { return made(value); }
KvSmartPtr<KvGiVariant> KvGiVariant::createObject(const KvString& value) { return made(value); }
KvSmartPtr<KvGiVariant> KvGiVariant::createObject(const KvChar* pValue) { return made(pValue); }
KvSmartPtr<KvGiVariant> KvGiVariant::createObject(const KvCmEntityColor& value) { return made(value); }

// ---- Values ----
// The embedded variant is changed first: when that fails, the type still describes the value.

void KvGiVariant::set(bool value)
{
  m_value.setBool(value);
  m_type = kBoolean;
}

void KvGiVariant::set(std::int32_t value)
{
  m_value.setInt32(value);
  m_type = kInt;
}

void KvGiVariant::set(double value)
{
  m_value.setDouble(value);
  m_type = kDouble;
}

void KvGiVariant::set(const KvString& value)
{
  m_value.setString(value);
  m_type = kString;
}

// A null pointer gives an empty string, and the variant's type is still kString, not kUndefined.
void KvGiVariant::set(const KvChar* pValue) { set(pValue != nullptr ? KvString(pValue) : KvString()); }

void KvGiVariant::set(const KvCmEntityColor& value)
{
  // The copy is taken before the old container goes: value may be the colour it holds.
  KvSmartPtr<KvGiVariantColorContainer> pColor = KvRxObjectImpl<KvGiVariantColorContainer>::createObject();
  pColor->m_color = value;
  m_value.setRxObjectPtr(KvRxObjectPtr(pColor.detach(), kKvRxObjAttach));
  m_type = kColor;
}

// No conversion between types takes place: asDouble on a variant holding an integer throws.
void KvGiVariant::checkType(VariantType type) const
{
  if (m_type != type)
    throw KvError_InvalidVariantType();
}

bool KvGiVariant::asBoolean() const
{
  checkType(kBoolean);
  return m_value.getBool();
}

std::int32_t KvGiVariant::asInt() const
{
  checkType(kInt);
  return m_value.getInt32();
}

double KvGiVariant::asDouble() const
{
  checkType(kDouble);
  return m_value.getDouble();
}

// The reference leads into this variant, so it must not be used after the value is next changed.
const KvString& KvGiVariant::asString() const
{
  checkType(kString);
  return m_value.getString();
}

const KvCmEntityColor& KvGiVariant::asColor() const
{
  checkType(kColor);
  // The unchecked cast rests on the tag: kColor is set only together with a colour container. The
  // reference lives no longer than that container.
  return static_cast<const KvGiVariantColorContainer*>(m_value.getRxObjectPtr().get())->m_color;
}

// ---- Tables ----

KvGiVariantTableContainer& KvGiVariant::table() const
{
  // The container is reached through a pointer, so a const variant still gives modifiable access
  // to it; getElem and getElemAt hand out modifiable elements this way.
  checkType(kTable);
  return *static_cast<KvGiVariantTableContainer*>(m_value.getRxObjectPtr().get());
}

// A linear search, giving -1 when the name is absent. On a variant that is not a table it throws,
// and so do the element methods that rely on it.
std::int32_t KvGiVariant::find(const KvString& name) const
{
  const KvArray<Entry>& entries = table().m_entries;
  const std::int32_t n = static_cast<std::int32_t>(entries.length());
  for (std::int32_t i = 0; i < n; ++i) {
    if (sameName(entries[static_cast<std::uint32_t>(i)].name, name))
      return i;
  }
  return -1;
}

std::int32_t KvGiVariant::getElemCount() const { return static_cast<std::int32_t>(table().m_entries.length()); }

// The pointer is borrowed from the table. Setting the same name again writes into this very
// element, so the pointer stays good and shows the new value; a caller that must outlast a
// deletion needs its own reference.
KvGiVariant* KvGiVariant::getElem(const KvString& name) const
{
  const std::int32_t i = find(name);
  return i < 0 ? nullptr : table().m_entries[static_cast<std::uint32_t>(i)].element.get();
}

// Gives a deep copy, independent of the table. When the name is absent, out is left as it was.
bool KvGiVariant::getElem(const KvString& name, KvGiVariant& out) const
{
  const KvGiVariant* pElement = getElem(name);
  if (pElement == nullptr)
    return false;
  copyDataFrom(out, *pElement);
  return true;
}

KvGiVariant* KvGiVariant::getElemAt(std::int32_t index, KvString& name) const
{
  const KvArray<Entry>& entries = table().m_entries;
  // Lets a caller count up from 0 until null comes back: with 3 elements, index 3 returns null and
  // leaves name unchanged.
  if (index >= 0 && static_cast<std::uint32_t>(index) >= entries.length())
    return nullptr;
  // A negative index reaches the array as a huge one, which it refuses.
  const Entry& entry = entries.getAt(static_cast<std::uint32_t>(index));
  name = entry.name;
  return entry.element.get();
}

bool KvGiVariant::getElemAt(std::int32_t index, KvString& name, KvGiVariant& out) const
{
  const KvGiVariant* pElement = getElemAt(index, name);
  if (pElement == nullptr)
    return false;
  copyDataFrom(out, *pElement);
  return true;
}

// A variant of another type becomes a table with this one element, and its old value is lost. In a
// table, a known name keeps its place and a new one goes to the end, which keeps names unique.
void KvGiVariant::setElem(const KvString& name, const KvGiVariant& value)
{
  if (m_type == kTable) {
    const std::int32_t i = find(name);
    if (i >= 0) {
      // Into the element already held; kept alive meanwhile, whatever value is.
      const KvSmartPtr<KvGiVariant> pElement = table().m_entries[static_cast<std::uint32_t>(i)].element;
      copyDataFrom(*pElement, value);
      return;
    }
    // The copy is complete before the table changes: value may be this very table.
    const KvSmartPtr<KvGiVariant> pElement = createObject(value);
    table().m_entries.append(Entry{name, pElement});
    return;
  }
  // value may be this variant: it is copied before the old value goes.
  const KvSmartPtr<KvGiVariant> pElement = createObject(value);
  KvSmartPtr<KvGiVariantTableContainer> pTable = KvRxObjectImpl<KvGiVariantTableContainer>::createObject();
  pTable->m_entries.append(Entry{name, pElement});
  m_value.setRxObjectPtr(KvRxObjectPtr(pTable.detach(), kKvRxObjAttach));
  m_type = kTable;
}

// An absent name is no error. The elements after the removed one move down, so a loop by index
// must not step forward after a deletion.
void KvGiVariant::deleteElem(const KvString& name)
{
  const std::int32_t i = find(name);
  if (i >= 0)
    table().m_entries.removeAt(static_cast<std::uint32_t>(i));
}

// ---- Copies ----

KvGiVariant& KvGiVariant::operator=(const KvGiVariant& source)
{
  copyDataFrom(*this, source);
  return *this;
}

void KvGiVariant::copyFrom(const KvRxObject* pSource)
{
  if (pSource == nullptr)
    throw KvError(eNullObjectPointer);
  // The classes must be exactly the same; an object of a derived class is refused as well.
  if (pSource->isA() != isA())
    throw KvError(eWrongObjectType);
  const KvSmartPtr<KvGiVariant> pVariant = cast(pSource);
  if (pVariant.isNull())
    throw KvError(eWrongObjectType);
  copyDataFrom(*this, *pVariant);
}

void KvGiVariant::copyDataFrom(KvGiVariant& dest, const KvGiVariant& src)
{
  if (&dest == &src)
    return;
  switch (src.m_type) {
    case kUndefined:
      // Assigning a fresh variant lets go of any container dest was holding.
      dest.m_value = KvVariant();
      dest.m_type = kUndefined;
      break;
    case kBoolean: dest.set(src.m_value.getBool()); break;
    case kInt: dest.set(src.m_value.getInt32()); break;
    case kDouble: dest.set(src.m_value.getDouble()); break;
    case kString: dest.set(src.m_value.getString()); break;
    case kColor: dest.set(src.asColor()); break;
    case kTable: {
      // The copy is built aside and stored when complete: src may be an element of dest's old
      // table, which storing releases, or dest may be an element of src.
      const KvArray<Entry>& from = src.table().m_entries;
      KvSmartPtr<KvGiVariantTableContainer> pTable = KvRxObjectImpl<KvGiVariantTableContainer>::createObject();
      pTable->m_entries.reserve(from.length());
      // createObject copies each element through copyDataFrom again, so nested tables are copied
      // to their full depth.
      for (const Entry& entry : from)
        pTable->m_entries.append(Entry{entry.name, createObject(*entry.element)});
      dest.m_value.setRxObjectPtr(KvRxObjectPtr(pTable.detach(), kKvRxObjAttach));
      dest.m_type = kTable;
      break;
    }
  }
}

// ---- Comparison ----

bool KvGiVariant::isEquivalent(const KvGiVariant* a, const KvGiVariant* b)
{
  // Two null pointers are equivalent; a null and a variant are not.
  if (a == nullptr || b == nullptr)
    return a == b;
  // Types are never converted for the comparison: integer 1 and double 1.0 differ.
  if (a->m_type != b->m_type)
    return false;
  switch (a->m_type) {
    case kUndefined: return true;
    case kBoolean: return a->m_value.getBool() == b->m_value.getBool();
    case kInt: return a->m_value.getInt32() == b->m_value.getInt32();
    // An exact comparison without tolerance; a NaN is not equivalent even to itself.
    case kDouble: return a->m_value.getDouble() == b->m_value.getDouble();
    case kColor: return a->asColor().color() == b->asColor().color();
    case kString: return a->m_value.getString() == b->m_value.getString();
    case kTable: {
      const KvArray<Entry>& entriesA = a->table().m_entries;
      const KvArray<Entry>& entriesB = b->table().m_entries;
      const std::uint32_t n = entriesA.length();
      // With equal counts and unique names, finding each entry of a in b is enough; no second pass
      // from b to a is needed. Order does not matter: {x, y} matches {y, x} when the values agree.
      if (n != entriesB.length())
        return false;
      for (std::uint32_t i = 0; i < n; ++i) {
        const Entry& entry = entriesA[i];
        // Tables copied from one another keep their order: the entry at the same place is tried
        // before the search by name.
        const KvGiVariant* pOther =
            sameName(entriesB[i].name, entry.name) ? entriesB[i].element.get() : b->getElem(entry.name);
        if (pOther == nullptr || !isEquivalent(entry.element.get(), pOther))
          return false;
      }
      return true;
    }
  }
  return false;
}
