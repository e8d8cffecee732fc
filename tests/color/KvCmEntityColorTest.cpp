/*
 * Pins down the 32-bit colour word, whose top byte is the method and whose lower bytes hold either
 * red, green and blue or an index in the low 16 bits. The tests are largely tables of words with
 * expected results, run through the static functions on a plain word and in places through the
 * member functions too. Inputs that must be rejected go through expectInvalidInput, usually
 * followed by a check that the word kept its value. The last test drives the same word through the
 * KvCmColorBase interface, using a small class that forwards to a KvCmEntityColor.
 */
#include "color/KvCmEntityColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "color/KvCmColorBase.h"
#include "error/KvError.h"

namespace {

using Method = KvCmEntityColor::ColorMethod;

// The cast lets the tests pass method bytes that the class rejects, such as 0xC6.
Method method(unsigned value) { return static_cast<Method>(value); }

// Runs f and expects it to throw code 5.
template <typename F>
void expectInvalidInput(F f)
{
  try {
    // The failure below is reached only when f returns normally. An exception that is not a
    // KvError passes through the handler and fails the test by itself.
    f();
    ADD_FAILURE() << "no error";
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(KvCmEntityColor, Constructors)
{
  const KvCmEntityColor black;
  EXPECT_EQ(black.color(), 0xC2000000u);
  EXPECT_TRUE(black.isByColor());
  // Red sits in bits 16 to 23 and blue in the lowest byte: 10, 20, 30 become 0A, 14, 1E.
  EXPECT_EQ(KvCmEntityColor(10, 20, 30).color(), 0xC20A141Eu);
  EXPECT_EQ(KvCmEntityColor(KvCmEntityColor::kByLayer).color(), 0xC0000000u);
  // The word starts cleared, so an index method holds index 0.
  EXPECT_EQ(KvCmEntityColor(KvCmEntityColor::kByACI).color(), 0xC3000000u);
  // Foreground is not stored under its own method byte: it becomes the index method with index 7.
  EXPECT_EQ(KvCmEntityColor(KvCmEntityColor::kForeground).color(), 0xC3000007u);
  expectInvalidInput([] { KvCmEntityColor c(method(0xC6)); });

  const KvCmEntityColor copy(black);
  KvCmEntityColor assigned(1, 2, 3);
  EXPECT_NE(assigned, copy);
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  // The object is exactly its word, so a virtual function or a second member would break this.
  EXPECT_EQ(sizeof(KvCmEntityColor), 4u);
}

// Layer, block, true colour and none clear the low 24 bits, even when the method was already set.
// The index methods keep the low 16 bits and drop bits 16 to 23, so 0xC2AB1234 with method 0xC3
// gives 0xC3001234.
TEST(KvCmEntityColor, SetColorMethod)
{
  const std::uint32_t start = 0xC2AB1234u;
  const struct {
    unsigned method;
    std::uint32_t expected;
  } cases[] = {
      {0xC0, 0xC0000000u}, {0xC1, 0xC1000000u}, {0xC2, 0xC2000000u}, {0xC8, 0xC8000000u},
      {0xC3, 0xC3001234u}, {0xC4, 0xC4001234u}, {0xC7, 0xC7001234u}, {0xC5, 0xC3000007u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    KvCmEntityColor colour;
    colour.setColor(start);
    colour.setColorMethod(method(c.method));
    EXPECT_EQ(colour.color(), c.expected);
    std::uint32_t word = start;
    KvCmEntityColor::setColorMethod(&word, method(c.method));
    EXPECT_EQ(word, c.expected);
  }
  const KvCmEntityColor foreground(KvCmEntityColor::kForeground);
  // Both queries hold at once, because foreground is recognised by index 7 under the index method.
  EXPECT_TRUE(foreground.isForeground());
  EXPECT_TRUE(foreground.isByACI());
  EXPECT_EQ(foreground.colorIndex(), 7);

  // These are the values just outside the range 0xC0 to 0xC8, the gap at 0xC6 inside it, and the
  // two extremes of a byte.
  for (unsigned bad : {0x00u, 0xBFu, 0xC6u, 0xC9u, 0xFFu}) {
    SCOPED_TRACE(bad);
    std::uint32_t word = start;
    expectInvalidInput([&] { KvCmEntityColor::setColorMethod(&word, method(bad)); });
    EXPECT_EQ(word, start);
  }
}

// setColor stores a normalised word rather than the one it is given. Method 0xC7 turns into 0xC3,
// and the special indices turn into methods: 0 into by block, 256 into by layer, 257 into none.
TEST(KvCmEntityColor, SetColor)
{
  // With all the low bits set, a bit that setColor forgets to clear shows up in the result.
  const std::uint32_t start = 0xC2FFFFFFu;
  const struct {
    std::uint32_t word;
    std::uint32_t expected;
  } cases[] = {
      {0xC0123456u, 0xC0000000u}, {0xC1123456u, 0xC1000000u}, {0xC2123456u, 0xC2123456u}, {0xC3000005u, 0xC3000005u},
      {0xC3AB0005u, 0xC3000005u}, {0xC7000005u, 0xC3000005u}, {0xC3000000u, 0xC1000000u}, {0xC3000100u, 0xC0000000u},
      {0xC7000101u, 0xC8000000u}, {0xC4AB1234u, 0xC4001234u}, {0xC5123456u, 0xC3000007u}, {0xC8123456u, 0xC8000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    KvCmEntityColor colour;
    colour.setColor(start);
    colour.setColor(c.word);
    EXPECT_EQ(colour.color(), c.expected);
    std::uint32_t word = start;
    KvCmEntityColor::setColor(&word, c.word);
    EXPECT_EQ(word, c.expected);
  }
  // A rejected method or index leaves the word as it was (the method is not half applied).
  for (std::uint32_t bad : {0xC6000000u, 0x00000000u, 0xC3000102u, 0xC300FFFFu, 0xC7000200u}) {
    SCOPED_TRACE(bad);
    std::uint32_t word = start;
    // The indices tried here are 258, 0xFFFF and 512, all beyond 257, the highest one accepted.
    expectInvalidInput([&] { KvCmEntityColor::setColor(&word, bad); });
    EXPECT_EQ(word, start);
  }
}

// The words go straight to the static function, because setColor would normalise or reject several
// of them. By layer reads as 256, none as 257 and by block as 0, while a true colour gives its
// nearest palette index. The index is read as a signed 16-bit value, so 0xFFFF gives -1, and
// unknown methods give 0.
TEST(KvCmEntityColor, ColorIndex)
{
  const struct {
    std::uint32_t word;
    int expected;
  } cases[] = {
      {0xC0000000u, 256}, {0xC2FF0000u, 1}, {0xC2FFFFFFu, 7},   {0xC3000005u, 5}, {0xC300FFFFu, -1}, {0xC7000009u, 9},
      {0xC4001234u, 7},   {0xC5000000u, 7}, {0xC8000000u, 257}, {0xC1000000u, 0}, {0xC6001234u, 0},  {0x12345678u, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(KvCmEntityColor::colorIndex(&c.word), c.expected);
  }
}

TEST(KvCmEntityColor, SetColorIndex)
{
  const struct {
    int index;
    std::uint32_t expected;
  } cases[] = {
      {0, 0xC1000000u}, {256, 0xC0000000u}, {257, 0xC8000000u}, {1, 0xC3000001u}, {7, 0xC3000007u}, {255, 0xC30000FFu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    KvCmEntityColor colour;
    colour.setColorIndex(static_cast<std::int16_t>(c.index));
    EXPECT_EQ(colour.color(), c.expected);
    // Reading back gives the same number although 0, 256 and 257 are stored as methods without an
    // index.
    EXPECT_EQ(colour.colorIndex(), c.index);
  }
  // 258 is the first value past the accepted range. All four fit in 16 bits, so the cast does not
  // change them.
  for (int bad : {258, -1, INT16_MIN, INT16_MAX}) {
    SCOPED_TRACE(bad);
    KvCmEntityColor colour(1, 2, 3);
    expectInvalidInput([&] { colour.setColorIndex(static_cast<std::int16_t>(bad)); });
    EXPECT_EQ(colour.color(), 0xC2010203u);
  }
}

// Layer, block, foreground and none are each recognised in two forms, by their own method or by
// the matching index under method 0xC3. Other methods do not get the second form: 0xC7000007 is
// not foreground and 0xC4000100 is not by layer.
TEST(KvCmEntityColor, Queries)
{
  // One bit per query, so that a word can be expected to satisfy two of them.
  enum { kLayer = 1, kBlock = 2, kForeground = 4, kNone = 8, kColor = 16, kACI = 32, kDgn = 64 };
  const struct {
    std::uint32_t word;
    int expected;
  } cases[] = {
      {0xC0000000u, kLayer},
      {0xC3000100u, kLayer | kACI},
      {0xC1000000u, kBlock},
      {0xC3000000u, kBlock | kACI},
      {0xC5000000u, kForeground},
      {0xC3000007u, kForeground | kACI},
      {0xC8000000u, kNone},
      {0xC3000101u, kNone | kACI},
      {0xC2000007u, kColor},
      {0xC3000001u, kACI},
      {0xC7000007u, kDgn},
      {0xC4000100u, 0},
      {0xC3010007u, kForeground | kACI},  // bits 16-23 are not part of the index
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::uint32_t* p = &c.word;
    // Each query is compared with its bit in both directions, so an unexpected true fails as well
    // as a missing one.
    EXPECT_EQ(KvCmEntityColor::isByLayer(p), (c.expected & kLayer) != 0);
    EXPECT_EQ(KvCmEntityColor::isByBlock(p), (c.expected & kBlock) != 0);
    EXPECT_EQ(KvCmEntityColor::isForeground(p), (c.expected & kForeground) != 0);
    EXPECT_EQ(KvCmEntityColor::isNone(p), (c.expected & kNone) != 0);
    EXPECT_EQ(KvCmEntityColor::isByColor(p), (c.expected & kColor) != 0);
    EXPECT_EQ(KvCmEntityColor::isByACI(p), (c.expected & kACI) != 0);
    EXPECT_EQ(KvCmEntityColor::isByDgnIndex(p), (c.expected & kDgn) != 0);
  }
}

TEST(KvCmEntityColor, Components)
{
  KvCmEntityColor colour;
  colour.setRGB(1, 2, 3);
  colour.setGreen(200);
  // 200 is 0xC8. Red and blue keep the values from setRGB.
  EXPECT_EQ(colour.color(), 0xC201C803u);
  colour.setRed(0xAA);
  colour.setBlue(0xBB);
  EXPECT_EQ(colour.color(), 0xC2AAC8BBu);
  EXPECT_EQ(colour.red(), 0xAA);
  EXPECT_EQ(colour.green(), 200);
  EXPECT_EQ(colour.blue(), 0xBB);
  EXPECT_EQ(colour.colorMethod(), KvCmEntityColor::kByColor);
  // A byte setter touches only its byte, whatever the method.
  std::uint32_t word = 0xC3000005u;
  KvCmEntityColor::setRed(&word, 0x7F);
  // Red lies above the 16 index bits, so the word still means index 5.
  EXPECT_EQ(word, 0xC37F0005u);
}

// An index from 0 to 255 under method 0xC3 or 0xC7 is replaced by its dark palette colour. For
// example, 0xFA is entry 250, the grey of level 51, which gives 0xC2333333.
TEST(KvCmEntityColor, SetTrueColor)
{
  const struct {
    std::uint32_t word;
    std::uint32_t expected;
  } cases[] = {
      {0xC3000001u, 0xC2FF0000u},
      {0xC7000005u, 0xC20000FFu},
      {0xC30000FAu, 0xC2333333u},
      {0xC3000014u, 0xC2FF3F00u},
      {0xC3000000u, 0xC2000000u},
      // unchanged: by layer, index 256 and above, other methods
      {0xC0000000u, 0xC0000000u},
      {0xC3000100u, 0xC3000100u},
      {0xC300FFFFu, 0xC300FFFFu},
      {0xC2123456u, 0xC2123456u},
      {0xC4000001u, 0xC4000001u},
      {0xC8000000u, 0xC8000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    std::uint32_t word = c.word;
    KvCmEntityColor::setTrueColor(&word);
    EXPECT_EQ(word, c.expected);
  }
}

// The protected index accessors, reached from a class of the kit that derives from the colour.
struct IndirectColor : KvCmEntityColor {
  using KvCmEntityColor::indirect;
  using KvCmEntityColor::setIndirect;
};

// The accessors treat the low 16 bits as a signed number and leave the method alone. Storing -2
// writes FFFE there and also clears bits 16 to 23, so the AB of the starting word disappears.
TEST(KvCmEntityColor, Indirect)
{
  IndirectColor colour;
  colour.setColor(0xC2AB1234u);
  EXPECT_EQ(colour.indirect(), 0x1234);
  colour.setIndirect(-2);
  EXPECT_EQ(colour.color(), 0xC200FFFEu);
  EXPECT_EQ(colour.indirect(), -2);
}

TEST(KvCmEntityColor, AllocationOperators)
{
  // The two smart pointers release with delete and delete[], so both the single and the array
  // forms are exercised.
  std::unique_ptr<KvCmEntityColor> one(new KvCmEntityColor(1, 2, 3));
  EXPECT_EQ(one->color(), 0xC2010203u);
  std::unique_ptr<KvCmEntityColor[]> many(new KvCmEntityColor[3]);
  EXPECT_EQ(many[2].color(), 0xC2000000u);
  alignas(KvCmEntityColor) unsigned char storage[sizeof(KvCmEntityColor)];
  // A class that declares its own operator new hides the global placement form, so this line
  // compiles only while a placement form stays reachable. The object lives in the local array and
  // must not be deleted.
  KvCmEntityColor* placed = new (storage) KvCmEntityColor(KvCmEntityColor::kNone);
  EXPECT_EQ(static_cast<void*>(placed), static_cast<void*>(storage));
  EXPECT_TRUE(placed->isNone());
}

// A minimal colour class of the kit: the runtime reaches it only through color() and setColor().
class WordColor : public KvCmColorBase {
 public:
  KvCmEntityColor::ColorMethod colorMethod() const override { return m_colour.colorMethod(); }
  void setColorMethod(KvCmEntityColor::ColorMethod m) override { m_colour.setColorMethod(m); }
  bool isByColor() const override { return m_colour.isByColor(); }
  bool isByLayer() const override { return m_colour.isByLayer(); }
  bool isByBlock() const override { return m_colour.isByBlock(); }
  bool isByACI() const override { return m_colour.isByACI(); }
  bool isForeground() const override { return m_colour.isForeground(); }
  bool isByDgnIndex() const override { return m_colour.isByDgnIndex(); }
  std::uint32_t color() const override { return m_colour.color(); }
  void setColor(std::uint32_t color) override { m_colour.setColor(color); }
  void setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) override { m_colour.setRGB(r, g, b); }
  void setRed(std::uint8_t r) override { m_colour.setRed(r); }
  void setGreen(std::uint8_t g) override { m_colour.setGreen(g); }
  void setBlue(std::uint8_t b) override { m_colour.setBlue(b); }
  std::uint8_t red() const override { return m_colour.red(); }
  std::uint8_t green() const override { return m_colour.green(); }
  std::uint8_t blue() const override { return m_colour.blue(); }
  std::int16_t colorIndex() const override { return m_colour.colorIndex(); }
  void setColorIndex(std::int16_t index) override { m_colour.setColorIndex(index); }
  // This class stores no names, so setting them reports false and the name getters return empty
  // strings.
  bool setNames(const KvString&, const KvString&) override { return false; }
  KvString colorName() const override { return KvString(); }
  KvString bookName() const override { return KvString(); }
  KvString colorNameForDisplay() override { return KvString(); }

 private:
  // It starts as black, 0xC2000000, which the copy check in the test below relies on.
  KvCmEntityColor m_colour;
};

TEST(KvCmColorBase, ImplementedThroughTheInterface)
{
  std::unique_ptr<KvCmColorBase> colour(new WordColor);
  // The forwarded call keeps the normalisation of the entity colour, so method 0xC7 comes back as
  // 0xC3.
  colour->setColor(0xC7000005u);
  EXPECT_EQ(colour->color(), 0xC3000005u);
  // The base copies nothing: a derived copy decides what it holds.
  WordColor a, b;
  a.setColor(0xC2010203u);
  // The casts select the assignment of the base class. A plain b = a would use the one generated
  // for WordColor and copy m_colour.
  static_cast<KvCmColorBase&>(b) = static_cast<const KvCmColorBase&>(a);
  EXPECT_EQ(b.color(), 0xC2000000u);
}

}  // namespace
