// Random sequences of KvAnsiString operations on a few strings that share and unshare their data,
// checked after every step against std::string models of the bytes and of the code page, with
// conversions to and from KvString on the way.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "text/KvAnsiString.h"
#include "text/KvString.h"

namespace {

// Few slots make it likely that two strings share data, or that an operation gets the same string
// as both operands.
constexpr int kSlots = 4;

// What a string should hold. The defaults match a newly constructed KvAnsiString: no bytes and an
// undefined code page.
struct Model {
  std::string bytes;
  KvCodePageId codePage = CP_UNDEFINED;
};

// Calls abort directly instead of using assert, so the checks stay active in builds that define
// NDEBUG.
void check(bool condition)
{
  if (!condition)
    std::abort();
}

// The header lies immediately before the characters, so one header back from c_str() reaches it.
// This depends on the string's memory layout and must change with it.
const KvStringDataA* headerOf(const KvAnsiString& s) { return reinterpret_cast<const KvStringDataA*>(s.c_str()) - 1; }
bool isShared(const KvAnsiString& s) { return headerOf(s)->refCount.load() > 1; }
// Read from the data: an operation that reallocates a locked buffer ends the lock.
bool isLocked(const KvAnsiString& s)
{
  // A negative reference count marks a locked buffer. The static empty data is ruled out by its
  // address, whatever its count says.
  return headerOf(s) != &KvAnsiString::kEmptyData.header && headerOf(s)->refCount.load() < 0;
}

void checkEqual(const KvAnsiString& s, const Model& model)
{
  check(s.getLength() == static_cast<int>(model.bytes.size()));
  check(s.getAllocLength() >= s.getLength());
  // The lengths are passed explicitly because the text may contain zero bytes, at which a C string
  // comparison would stop.
  check(model.bytes.compare(0, model.bytes.size(), s.c_str(), model.bytes.size()) == 0);
  check(s.c_str()[model.bytes.size()] == 0);
  check(s.codepage() == model.codePage);
}

// Narrow text over a small alphabet: ASCII letters, spaces, zero bytes and bytes above 0x7F.
std::string bytesFrom(qxfuzz::FuzzInput& in, std::size_t nMaxLength)
{
  static const char alphabet[] = {'a', 'b', 'A', ' ', '\0', '\xE9', '\xC9', '\\'};
  std::string out;
  // The length is drawn first, but the text ends sooner if the input runs out.
  const std::size_t n = in.below(static_cast<std::uint32_t>(nMaxLength + 1));
  for (std::size_t i = 0; i < n && !in.empty(); ++i)
    out += alphabet[in.byte() % sizeof alphabet];
  return out;
}

// The part of a text that a C string parameter conveys: a, zero, b becomes just a. Without a zero
// byte, find returns npos and substr keeps everything.
std::string zeroTerminated(const std::string& s) { return s.substr(0, s.find('\0')); }

KvCodePageId codePageFrom(qxfuzz::FuzzInput& in)
{
  static const KvCodePageId ids[] = {CP_UNDEFINED, CP_ANSI_1252, CP_ANSI_1251, CP_ANSI_932, CP_CNT};
  return ids[in.byte() % (sizeof ids / sizeof ids[0])];
}

}  // namespace

// Each step picks two slots and an operation from the input, applies it to the string and to its
// model, then compares all slots. The run ends after 64 steps or when the input is used up, and a
// failed check aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::FuzzInput in(pData, nSize);
  KvAnsiString strings[kSlots];
  Model models[kSlots];

  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const int a = static_cast<int>(in.below(kSlots));
    const int b = static_cast<int>(in.below(kSlots));
    KvAnsiString& s = strings[a];
    Model& m = models[a];
    // Read before the operation, which may itself end the lock; the cases below need the state the
    // string started with.
    const bool locked = isLocked(s);
    switch (in.below(16)) {
      case 0: {
        if (locked)
          break;
        const std::string text = bytesFrom(in, 12);
        const KvCodePageId id = codePageFrom(in);
        s = KvAnsiString(text.data(), static_cast<int>(text.size()), id);
        m.bytes = text;
        // An empty text is expected to drop the code page it was given.
        m.codePage = text.empty() ? CP_UNDEFINED : id;
        break;
      }
      case 1:
        // The assignment is tried only when neither side is locked. Afterwards both strings should
        // agree in bytes and code page, and later steps test that changing one leaves the other
        // alone.
        if (!locked && !isLocked(strings[b])) {
          s = strings[b];
          models[a].bytes = models[b].bytes;
          models[a].codePage = models[b].codePage;
        }
        break;
      case 2: {
        const std::string text = zeroTerminated(bytesFrom(in, 8));
        // Must be worked out before the append changes the string. With length 3 and capacity 8,
        // five more bytes fit in place and keep the code page, while six need new data and lose
        // it.
        const bool inPlace = !isShared(s) && s.getAllocLength() >= s.getLength() + static_cast<int>(text.size()) &&
                             s.getAllocLength() > 0;
        s += text.c_str();
        m.bytes += text;
        if (!text.empty() && !inPlace)
          m.codePage = CP_UNDEFINED;  // new data from a concatenation
        break;
      }
      case 3: {
        // Appending a zero character is expected to change nothing, so the model grows only for
        // the x.
        const char ch = in.byte() % 3 == 0 ? '\0' : 'x';
        s += ch;
        if (ch != 0)
          m.bytes += ch;
        break;
      }
      case 4: {
        const KvAnsiString sum = s + strings[b];
        // The sum keeps the zero bytes of both operands, and its code page is undefined even when
        // both operands have the same one.
        checkEqual(sum, Model{m.bytes + models[b].bytes, CP_UNDEFINED});
        break;
      }
      case 5:
        // setAt needs an existing character, so an empty string is skipped.
        if (!m.bytes.empty()) {
          const int i = static_cast<int>(in.below(static_cast<std::uint32_t>(m.bytes.size())));
          s.setAt(i, 'Z');
          m.bytes[static_cast<std::size_t>(i)] = 'Z';
        }
        break;
      case 6: {
        const int n = static_cast<int>(in.below(20));
        char* pBuffer = s.getBuffer(n);
        // Asked after getBuffer, which may have reallocated; the kept length is drawn from 0 up to
        // this capacity.
        const int nCapacity = s.getAllocLength();
        const int nKeep = static_cast<int>(in.below(static_cast<std::uint32_t>(nCapacity + 1)));
        // Fills the bytes past the old text, whose content is otherwise unspecified, just as
        // resize does in the model. With length 3 and nKeep 5, positions 3 and 4 become q; a
        // smaller nKeep cuts the text.
        for (int i = static_cast<int>(m.bytes.size()); i < nKeep; ++i)
          pBuffer[i] = 'q';
        s.releaseBuffer(nKeep);
        m.bytes.resize(static_cast<std::size_t>(nKeep), 'q');
        if (nCapacity == 0)
          m.codePage = CP_UNDEFINED;  // the shared empty data
        break;
      }
      case 7:
        s.freeExtra();
        check(s.getAllocLength() == s.getLength());
        if (m.bytes.empty())
          m.codePage = CP_UNDEFINED;
        break;
      case 8:
        // One operation toggles the lock, so later steps run on locked strings too. Empty strings
        // are never locked here.
        if (locked) {
          s.unlockBuffer();
        } else if (!m.bytes.empty()) {
          s.lockBuffer();
        }
        break;
      case 9: {
        const std::string ta = zeroTerminated(m.bytes);
        const std::string tb = zeroTerminated(models[b].bytes);
        const int expected = ta < tb ? -1 : (tb < ta ? 1 : 0);  // std::string compares bytes unsigned
        check(s.compare(strings[b].c_str()) == expected);
        // There is no model of case folding, so only symmetry is checked: swapping the operands
        // must swap the sign.
        check((s.iCompare(strings[b].c_str()) < 0) == (strings[b].iCompare(s.c_str()) > 0));
        break;
      }
      case 10: {
        const int first = static_cast<int>(in.below(16)) - 2;
        const int count = static_cast<int>(in.below(16)) - 2;
        const KvAnsiString part = s.mid(first, count);
        const int length = static_cast<int>(m.bytes.size());
        // A negative start counts as 0 without shortening the count, and the count is cut at the
        // end of the text. For length 5, start 3 and count 10 give f = 3 and c = 2.
        const int f = std::max(first, 0);
        const int c = std::min(std::max(count, 0), std::max(length - f, 0));
        Model expected;
        if (f == 0 && c == length) {
          // The whole text is a copy of the string: shared, or for a locked string its bytes up to
          // the first zero byte.
          expected.bytes = locked ? zeroTerminated(m.bytes) : m.bytes;
          expected.codePage = locked && expected.bytes.empty() ? CP_UNDEFINED : m.codePage;
        } else if (f <= length && c > 0) {
          expected.bytes = m.bytes.substr(static_cast<std::size_t>(f), static_cast<std::size_t>(c));
          expected.codePage = m.codePage;
        }
        checkEqual(part, expected);
        break;
      }
      case 11: {
        const std::string text = zeroTerminated(bytesFrom(in, 3));
        // Ranges from -2 to 13: an index below zero inserts at the front and one past the end
        // appends. The return value is the new length, even when nothing was inserted.
        const int index = static_cast<int>(in.below(16)) - 2;
        const int length = s.insert(index, text.c_str());
        if (!text.empty()) {
          const std::size_t at =
              static_cast<std::size_t>(std::min(std::max(index, 0), static_cast<int>(m.bytes.size())));
          m.bytes.insert(at, text);
        }
        check(length == static_cast<int>(m.bytes.size()));
        break;
      }
      case 12: {
        const int index = static_cast<int>(in.below(16)) - 2;
        const int count = static_cast<int>(in.below(8)) - 1;
        const int length = static_cast<int>(m.bytes.size());
        s.deleteChars(index, count);
        const int i = std::max(index, 0);
        // Only what lies behind the index can go: length 5, index 3 and count 6 remove two bytes.
        // A count of zero or less, or an index at the end, removes nothing.
        if (count > 0 && i < length)
          m.bytes.erase(static_cast<std::size_t>(i), static_cast<std::size_t>(std::min(count, length - i)));
        break;
      }
      case 13: {
        if (m.bytes.empty() && isShared(s))
          m.codePage = CP_UNDEFINED;  // a private copy of no bytes is the shared empty data
        const int removed = s.remove('a');
        const std::size_t before = m.bytes.size();
        m.bytes.erase(std::remove(m.bytes.begin(), m.bytes.end(), 'a'), m.bytes.end());
        check(removed == static_cast<int>(before - m.bytes.size()));
        break;
      }
      case 14: {
        const KvCodePageId id = codePageFrom(in);
        const KvCodePageId old = m.codePage;
        const KvAnsiString before(s);  // shared: setCodepage must leave this copy alone
        s.setCodepage(id);
        m.codePage = id;
        // A copy of a locked string may hold only the bytes up to the first zero, as in the mid
        // case, so it is not compared with the full model.
        if (!locked)
          checkEqual(before, Model{m.bytes, old});
        break;
      }
      case 15: {
        // Through a narrow-only KvString and back: the cache in the same code page is shared.
        const KvString wide(s);
        // Equal pointers prove that no conversion or copy took place. Empty and locked strings are
        // left out because their data need not be shared this way.
        const KvAnsiString back(wide, s.codepage());
        if (!m.bytes.empty() && !locked)
          check(back.c_str() == s.c_str());
        const std::string text = zeroTerminated(m.bytes);
        const KvString converted(text.c_str(), CP_ANSI_1252);
        // Passing c_str() builds the inner string from the wide characters alone, so the way back
        // to code page 1252 is a real conversion.
        check(KvAnsiString(KvString(converted.c_str()), CP_ANSI_1252).compare(text.c_str()) == 0);  // round trip
        break;
      }
    }
    // All slots are compared, not just the one worked on, so a write that leaks into shared data
    // shows up at the step that caused it.
    for (int i = 0; i < kSlots; ++i)
      checkEqual(strings[i], models[i]);
  }
  // Ends locks still held before the strings are destroyed; it is called on unlocked strings as
  // well.
  for (int i = 0; i < kSlots; ++i)
    strings[i].unlockBuffer();
  return 0;
}
