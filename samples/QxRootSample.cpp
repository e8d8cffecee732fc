// A tour of the runtime for a newcomer: strings, counted objects and errors.
#include <QxRoot.h>

#include <cstdio>
#include <string>

namespace {

std::string narrow(const KvString& text)
{
  std::string out;
  // Stops at the first zero character, and works per UTF-16 unit, so a surrogate pair prints as
  // two question marks.
  for (const KvChar* p = text.c_str(); *p != 0; ++p)
    out += *p < 0x80 ? static_cast<char>(*p) : '?';
  return out;
}

class Greeter : public KvRxObject {
 public:
  KvString greet(const KvString& name) const { return KvString(u"Hello, ") + name + u'!'; }
};

}  // namespace

int main()
{
  std::puts("== Strings: copies share one buffer until one of them changes");
  KvString a(u"drawing");
  KvString b(a);
  // Appending gives b its own buffer, so a still prints "drawing"; the case-blind comparison below
  // gives 0.
  b += u" units";
  std::printf("a = \"%s\", b = \"%s\", a.iCompare(\"DRAWING\") = %d\n", narrow(a).c_str(), narrow(b).c_str(),
              a.iCompare(u"DRAWING"));

  std::puts("== Objects: counted, handed out through smart pointers");
  KvSmartPtr<Greeter> greeter = KvRxObjectImpl<Greeter>::createObject();
  {
    // The second pointer adds a reference, so the count reads 2 inside this block and 1 once it
    // ends.
    KvSmartPtr<Greeter> second = greeter;
    std::printf("references while shared: %d\n", greeter->numRefs());
  }
  std::printf("references after: %d; %s\n", greeter->numRefs(), narrow(greeter->greet(u"host")).c_str());

  std::puts("== Errors: a code and a chain of contexts");
  try {
    try {
      throw KvError(KvString(u"the map file has no marker"));
    } catch (const KvError& inner) {
      // The caught error becomes the context of the new one, so the outer handler receives the
      // failure together with its cause.
      throw KvError(KvString(u"cannot convert the text"), inner);
    }
  } catch (const KvError& e) {
    std::printf("code %d:\n%s\n", static_cast<int>(e.code()), narrow(e.description()).c_str());
  }
  return 0;
}
