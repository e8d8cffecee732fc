// KvGiVariant trees against a model tree: values, nested tables, setElem, deleteElem, the copying
// getElem forms and assignment, with sources and destinations taken anywhere in the trees, a
// variant's own elements and ancestors included. After every step each tree equals its model.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "FuzzRuntime.h"
#include "error/KvError.h"
#include "gi/KvGiVariant.h"

namespace {

// Input bytes drive up to 64 steps on three variant trees, and each step makes the same change to
// a variant and to the Node that mirrors it. Roots and models both start as the integer 0. pick
// walks a variant tree and its model in parallel, so a Place names the same spot in both, and step
// applies one operation there. checkEqual then compares all three trees recursively, not just the
// one changed, so a write that reaches another tree through shared data is noticed.
struct Node {
  KvGiVariant::VariantType type = KvGiVariant::kUndefined;
  bool b = false;
  std::int32_t i = 0;
  double d = 0;
  std::uint32_t color = 0;
  std::u16string s;
  // Kept in insertion order, since checkEqual compares entry k with getElemAt(k).
  std::vector<std::pair<std::u16string, Node>> table;
};

constexpr int kRoots = 3;
// "a" and "A" differ only in case and count as two entries, because findIn compares exactly.
const char16_t* const kNames[] = {u"a", u"b", u"A", u"ab"};

void checkEqual(const KvGiVariant& variant, const Node& node)
{
  QX_FUZZ_CHECK(variant.type() == node.type);
  switch (node.type) {
    case KvGiVariant::kUndefined: break;
    case KvGiVariant::kBoolean: QX_FUZZ_CHECK(variant.asBoolean() == node.b); break;
    case KvGiVariant::kInt: QX_FUZZ_CHECK(variant.asInt() == node.i); break;
    // Exact comparison works: the value is stored and read back, and setScalar never produces a
    // NaN.
    case KvGiVariant::kDouble: QX_FUZZ_CHECK(variant.asDouble() == node.d); break;
    case KvGiVariant::kColor: QX_FUZZ_CHECK(variant.asColor().color() == node.color); break;
    case KvGiVariant::kString:
      QX_FUZZ_CHECK(variant.asString() == KvString(node.s.data(), static_cast<int>(node.s.size())));
      break;
    case KvGiVariant::kTable: {
      QX_FUZZ_CHECK(variant.getElemCount() == static_cast<std::int32_t>(node.table.size()));
      for (std::size_t k = 0; k < node.table.size(); ++k) {
        KvString name;
        const KvGiVariant* pElement = variant.getElemAt(static_cast<std::int32_t>(k), name);
        QX_FUZZ_CHECK(pElement != nullptr);
        QX_FUZZ_CHECK(name == KvString(node.table[k].first.data(), static_cast<int>(node.table[k].first.size())));
        checkEqual(*pElement, node.table[k].second);
      }
      break;
    }
  }
}

// Borrowed pointers, good only until the tree changes: growing a table may move its nodes, and
// replacing a node destroys those below it.
struct Place {
  KvGiVariant* pVariant;
  Node* pNode;
};

// A place in one of the trees: a root, then a few steps down through table entries.
Place pick(qxfuzz::FuzzInput& in, std::vector<KvSmartPtr<KvGiVariant>>& roots, std::vector<Node>& models)
{
  const std::uint32_t r = in.below(kRoots);
  Place place{roots[r].get(), &models[r]};
  while (place.pNode->type == KvGiVariant::kTable && !place.pNode->table.empty() && in.byte() % 2 == 0) {
    // One index serves both trees because the check after the previous step proved their tables
    // equal in size and order.
    const std::uint32_t k = in.below(static_cast<std::uint32_t>(place.pNode->table.size()));
    KvString name;
    place.pVariant = place.pVariant->getElemAt(static_cast<std::int32_t>(k), name);
    place.pNode = &place.pNode->table[k].second;
  }
  return place;
}

Node* findIn(Node& node, const std::u16string& name)
{
  for (auto& entry : node.table) {
    if (entry.first == name)
      return &entry.second;
  }
  return nullptr;
}

void setScalar(qxfuzz::FuzzInput& in, Place place)
{
  // Starting from a fresh Node means that a scalar set over a table drops all its entries in the
  // model too.
  Node value;
  switch (in.byte() % 5) {
    case 0: value.type = KvGiVariant::kBoolean, value.b = in.byte() % 2 != 0, place.pVariant->set(value.b); break;
    case 1:
      value.type = KvGiVariant::kInt, value.i = static_cast<std::int32_t>(in.u32()), place.pVariant->set(value.i);
      break;
    case 2:
      value.type = KvGiVariant::kDouble, value.d = static_cast<double>(in.u32()) / 7.0, place.pVariant->set(value.d);
      break;
    case 3: {
      value.type = KvGiVariant::kColor;
      // The compiler may read the three bytes in any order, so the model takes its value from the
      // finished color instead of reading bytes itself.
      KvCmEntityColor color(in.byte(), in.byte(), in.byte());
      value.color = color.color();
      place.pVariant->set(color);
      break;
    }
    default:
      value.type = KvGiVariant::kString;
      value.s = in.text(6);
      place.pVariant->set(KvString(value.s.data(), static_cast<int>(value.s.size())));
      break;
  }
  *place.pNode = value;
}

void step(qxfuzz::FuzzInput& in, std::vector<KvSmartPtr<KvGiVariant>>& roots, std::vector<Node>& models)
{
  const std::uint8_t op = in.byte() % 5;
  const Place target = pick(in, roots, models);
  const std::u16string name = kNames[in.below(4)];
  const KvString kvName(name.data(), static_cast<int>(name.size()));
  // Taken before the operation, since setElem can turn a scalar target into a table.
  const bool bTable = target.pNode->type == KvGiVariant::kTable;
  switch (op) {
    case 0: setScalar(in, target); break;
    case 1: {  // setElem from anywhere, the target's own elements and ancestors included
      const Place source = pick(in, roots, models);
      // Copied before anything changes, as the source may be the target or lie inside it. If the
      // target is the integer 5 and is set as its own "a", the result is a table whose "a" is 5.
      const Node value = *source.pNode;
      target.pVariant->setElem(kvName, *source.pVariant);
      // On a non-table, setElem discards the old value and starts from an empty table.
      if (!bTable) {
        *target.pNode = Node();
        target.pNode->type = KvGiVariant::kTable;
      }
      // A known name keeps its index and only its value changes; a new name goes to the end.
      if (Node* pExisting = findIn(*target.pNode, name))
        *pExisting = value;
      else
        target.pNode->table.emplace_back(name, value);
      break;
    }
    case 2: {  // assignment from anywhere
      const Place source = pick(in, roots, models);
      // The copy keeps the value alive when a table is assigned from its own element: {a: 5}
      // assigned from its "a" becomes 5.
      const Node value = *source.pNode;
      *target.pVariant = *source.pVariant;
      *target.pNode = value;
      break;
    }
    case 3:
      try {
        target.pVariant->deleteElem(kvName);
        // Returning without an exception is right only for a table; a name that is absent is no
        // error and changes nothing.
        QX_FUZZ_CHECK(bTable);
        auto& table = target.pNode->table;
        for (auto it = table.begin(); it != table.end(); ++it) {
          if (it->first == name) {
            table.erase(it);
            break;
          }
        }
      } catch (const KvError& error) {
        QX_FUZZ_CHECK(!bTable && error.code() == eInvalidVariantType);
      }
      break;
    default: {  // the copying getElem into anywhere
      const Place out = pick(in, roots, models);
      try {
        const Node* pFound = bTable ? findIn(*target.pNode, name) : nullptr;
        // Found and copied before the call, because the output may be the target itself or one of
        // its ancestors.
        const Node value = pFound != nullptr ? *pFound : Node();
        const bool bGot = target.pVariant->getElem(kvName, *out.pVariant);
        QX_FUZZ_CHECK(bTable && bGot == (pFound != nullptr));
        // When the name is absent the output must keep its old value, so its model is left alone
        // and the next checkEqual verifies that.
        if (bGot)
          *out.pNode = value;
      } catch (const KvError& error) {
        QX_FUZZ_CHECK(!bTable && error.code() == eInvalidVariantType);
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::initializeRuntime();
  qxfuzz::FuzzInput in(pData, nSize);
  std::vector<KvSmartPtr<KvGiVariant>> roots;
  for (int r = 0; r < kRoots; ++r)
    roots.push_back(KvGiVariant::createObject(std::int32_t{0}));
  std::vector<Node> models(kRoots);
  for (Node& model : models)
    model.type = KvGiVariant::kInt;
  for (int n = 0; n < 64 && !in.empty(); ++n) {
    step(in, roots, models);
    for (int r = 0; r < kRoots; ++r)
      checkEqual(*roots[r], models[r]);
  }
  return 0;
}
