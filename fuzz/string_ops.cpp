// Random sequences of KvString operations on a few strings that share and unshare their data,
// checked after every step against std::u16string models.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "text/KvString.h"

namespace {

// With so few slots, a and b often name the same string, which brings self-assignment and
// self-append into the sequences.
constexpr int kSlots = 4;

// Cuts both texts at their first zero unit, so "a\0b" and "a\0c" compare equal. Without a zero,
// find gives npos and substr keeps the whole text. The sign is reduced to -1, 0 or 1 because the
// caller tests for equality with compare.
int zeroTerminatedCompare(const std::u16string& a, const std::u16string& b)
{
  const std::u16string ta = a.substr(0, a.find(u'\0'));
  const std::u16string tb = b.substr(0, b.find(u'\0'));
  const int c = ta.compare(tb);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void check(bool condition)
{
  if (!condition)
    std::abort();
}

// Compares by length rather than up to a terminator, so zero units inside the text count too; the
// unit after the last must still be zero.
void checkEqual(const KvString& s, const std::u16string& model)
{
  check(s.getLength() == static_cast<int>(model.size()));
  check(s.getAllocLength() >= s.getLength());
  const KvChar* p = s.c_str();
  check(p != nullptr);
  check(model.compare(0, model.size(), p, model.size()) == 0);
  check(p[model.size()] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  KvString strings[kSlots];
  std::u16string models[kSlots];
  // Tracks which slots have an open lockBuffer call, so that each gets its unlockBuffer and no
  // unlocked slot does.
  bool locked[kSlots] = {};

  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const int a = in.below(kSlots);
    const int b = in.below(kSlots);
    switch (in.below(12)) {
      case 0: {
        const std::u16string text = in.text(12);
        strings[a] = KvString(text.data(), static_cast<int>(text.size()));
        models[a] = text;
        locked[a] = false;
        break;
      }
      case 1:
        if (!locked[a]) {  // a locked target keeps its buffer; copying into it is covered by case 0
          strings[a] = strings[b];
          models[a] = models[b];
        }
        break;
      case 2: {
        const std::u16string text = in.text(8);
        strings[a] += KvString(text.data(), static_cast<int>(text.size()));
        models[a] += text;
        break;
      }
      case 3: {
        const KvChar ch = static_cast<KvChar>(in.byte() % 3 == 0 ? 0 : u'x');
        strings[a] += ch;
        // Appending a zero character must leave the string as it was, so the model skips it.
        if (ch != 0)
          models[a] += ch;
        break;
      }
      case 4: {
        const KvString sum = strings[a] + strings[b];
        std::u16string expected = models[a] + models[b];
        checkEqual(sum, expected);
        break;
      }
      case 5:
        if (!models[a].empty()) {
          const int i = static_cast<int>(in.below(static_cast<std::uint32_t>(models[a].size())));
          strings[a].setAt(i, u'Z');
          models[a][i] = u'Z';
        }
        break;
      case 6: {
        const int n = static_cast<int>(in.below(20));
        KvChar* pBuffer = strings[a].getBuffer(n);
        const int cap = strings[a].getAllocLength();
        // Any length up to the real capacity may be kept. With length 5 and capacity 12, keep 9
        // fills units 5 to 8 with 'q' before release, while keep 3 simply cuts the text.
        const int keep = static_cast<int>(in.below(static_cast<std::uint32_t>(cap + 1)));
        for (int i = static_cast<int>(models[a].size()); i < keep; ++i)
          pBuffer[i] = u'q';
        strings[a].releaseBuffer(keep);
        models[a].resize(static_cast<std::size_t>(keep), u'q');
        break;
      }
      case 7:
        strings[a].freeExtra();
        check(strings[a].getAllocLength() == strings[a].getLength());
        break;
      case 8:
        // Locks and unlocks in turn. Appends, setAt and getBuffer still run on a locked slot in
        // between.
        if (locked[a]) {
          strings[a].unlockBuffer();
          locked[a] = false;
        } else if (!models[a].empty()) {
          strings[a].lockBuffer();
          locked[a] = true;
        }
        break;
      case 9:
        check(strings[a].compare(strings[b]) == zeroTerminatedCompare(models[a], models[b]));
        // There is no model for iCompare, so only its symmetry is tested; when a equals b, this
        // forces the result to be 0.
        check(strings[a].iCompare(strings[b]) == -strings[b].iCompare(strings[a]));
        break;
      case 10:
        if (!locked[a]) {
          strings[a].empty();
          models[a].clear();
        }
        break;
      case 11: {
        // The copy dies at the end of this case, so the loop below also shows that releasing it
        // left the original intact.
        KvString copy(strings[a]);
        checkEqual(copy, models[a]);
        break;
      }
    }
    // All slots are checked, not just the target, because a write through shared data would show
    // up in another slot.
    for (int i = 0; i < kSlots; ++i)
      checkEqual(strings[i], models[i]);
  }
  for (int i = 0; i < kSlots; ++i)
    if (locked[i])
      strings[i].unlockBuffer();
  return 0;
}
