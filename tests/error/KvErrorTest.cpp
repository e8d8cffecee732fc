#include "error/KvError.h"

#include <gtest/gtest.h>

#include <vector>

#include "QxTestSupport.h"
#include "module/CFxRootExtension.h"

namespace {

// Counts the handles and chain links that hold this context; the error must have one, since a null
// context is not checked for.
int refsOf(const KvError& e) { return e.context()->numRefs(); }

TEST(KvError, CodesOfTheConstructors)
{
  struct Case {
    const char* name;
    KvError error;
    KvResult code;
  };
  // An error made from text alone has no specific code and reports eGeneralError, while the file
  // errors keep their own code next to the file name.
  const Case cases[] = {
      {"code", KvError(eInvalidIndex), eInvalidIndex},
      {"InvalidIndex", KvError_InvalidIndex(), eInvalidIndex},
      {"InvalidKey", KvError_InvalidKey(), eInvalidKey},
      {"InvalidVariantType", KvError_InvalidVariantType(), eInvalidVariantType},
      {"text", KvError(KvString(u"broken")), eGeneralError},
      {"CantOpenFile", KvError_CantOpenFile(KvString(u"a.txt")), eCantOpenFile},
      {"FileWriteError", KvError_FileWriteError(KvString(u"a.txt")), eFileWriteError},
      {"FileNotFound", KvError_FileNotFound(KvString(u"a.txt")), eFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error.code(), c.code);
  }
}

TEST(KvError, TextChainsDescribeNewestFirst)
{
  // The chain is built from the inside out: c is the oldest error, and each newer one holds the
  // one before it. Describing a therefore walks A, B, C.
  const KvError c(KvString(u"C"));
  const KvError b(KvString(u"B"), c);
  const KvError a(KvString(u"A"), b);
  EXPECT_EQ(KvError(KvString(u"only")).description(), u"only");
  EXPECT_EQ(b.description(), u"B\n Previous error: C");
  EXPECT_EQ(a.description(), u"A\n Previous error: B\n Previous error: C");
}

TEST(KvError, AttachPreviousErrorReplacesTheChain)
{
  KvError a(KvString(u"A"), KvError(KvString(u"old")));
  // Attaching drops the link to "old" instead of adding behind it, so only "new" remains in the
  // description.
  a.attachPreviousError(KvError(KvString(u"new")));
  EXPECT_EQ(a.description(), u"A\n Previous error: new");
  // Setting the same previous context again changes nothing.
  KvErrorContext* pPrevious = a.context()->getPreviousError();
  // Comparing the count before and after shows that setting the same pointer neither leaks a
  // reference nor gives one up.
  const int nRefs = pPrevious->numRefs();
  a.context()->setPreviousError(pPrevious);
  EXPECT_EQ(pPrevious->numRefs(), nRefs);
}

TEST(KvError, CopiesShareOneContext)
{
  KvError original(eInvalidInput);
  EXPECT_EQ(refsOf(original), 1);
  {
    KvError copy(original);
    KvError assigned(eOk);
    assigned = original;
    EXPECT_EQ(copy.context(), original.context());
    // The context made for eOk was released by the assignment, leaving original, copy and assigned
    // as the three holders.
    EXPECT_EQ(refsOf(original), 3);
    const KvError& self = assigned;
    // Assigning an error to itself through the alias must keep the context alive and the count at
    // 3.
    assigned = self;
    EXPECT_EQ(refsOf(original), 3);
  }
  EXPECT_EQ(refsOf(original), 1);
}

TEST(KvError, FileExceptionKeepsItsFileName)
{
  const KvError_CantOpenFile e(KvString(u"C:\\data\\plan.dwg"));
  EXPECT_EQ(e.getFileName(), u"C:\\data\\plan.dwg");
}

TEST(KvError, ErrorWithoutContextCanBeCopied)
{
  // The cast selects the constructor that takes a context. Copying such an error must not touch
  // the count of a context that is not there.
  KvError empty(static_cast<KvErrorContext*>(nullptr));
  KvError copy(empty);
  EXPECT_EQ(copy.context(), nullptr);
}

TEST(KvError, DefaultDescriptionsNeedTheRuntime)
{
  // Message texts come from the host's services; before initialisation asking for one fails.
  try {
    // Creating the error works without the runtime; it is the request for its default text that
    // throws. The test would fail if the runtime were still initialised at this point.
    KvError(eInvalidIndex).description();
    FAIL();
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eRuntimeNotInitialized);
  }
  try {
    KvError_NotThatKindOfClass(KvRxObject::desc(), KvRxObject::desc()).description();
    FAIL();
  } catch (const KvError& e) {
    EXPECT_EQ(e.code(), eRuntimeNotInitialized);
  }
}

TEST(KvError, NotThatKindOfClassStoresBothNames)
{
  const KvError_NotThatKindOfClass e(KvRxObject::desc(), KvRxObject::desc());
  EXPECT_EQ(e.code(), eNotThatKindOfClass);
  // The names are kept in the context and can be read without the runtime, although describing the
  // same error needs it.
  EXPECT_EQ(e.fromClassName(), u"KvRxObject");
  EXPECT_EQ(e.toClassName(), u"KvRxObject");
}

// Records what the root extension is told.
class RecordingExtension : public CFxRootExtension {
 public:
  bool cancelCommand(KvEdCommandStackReactorArray*) override { return false; }
  void onCommandStart(KvEdCommandStackReactorArray*) override {}
  void reserved() override {}
  void onErrorCreated(KvError* pError, void* p1, void* p2) override
  {
    errors.push_back(pError);
    EXPECT_EQ(p1, nullptr);
    EXPECT_EQ(p2, nullptr);
    if (KvError_NotThatKindOfClassContext* pContext =
            dynamic_cast<KvError_NotThatKindOfClassContext*>(pError->context()))
      namesAtCreation.push_back(pContext->m_fromClassName);
  }
  std::vector<KvError*> errors;
  std::vector<KvString> namesAtCreation;
};

TEST(KvError, RootExtensionHearsOfEveryNewErrorOnce)
{
  RecordingExtension extension;
  // The extension is registered globally by address while it lives on this stack frame, so it has
  // to be unregistered before the test returns.
  SetFxRootExtension(&extension);
  EXPECT_EQ(GetFxRootExtension(), &extension);
  {
    KvError byCode(eInvalidInput);
    KvError byText(KvString(u"t"));
    KvError withPrevious(KvString(u"t"), byText);
    // Wrapping an existing context still counts as a new error and is reported, unlike the plain
    // copies further down.
    KvError byContext(byCode.context());
    KvError_FileNotFound file(KvString(u"f"));
    KvError_InvalidIndex index;
    KvError_NotThatKindOfClass cast(KvRxObject::desc(), KvRxObject::desc());
    // Seven constructions give seven reports, so a derived class such as KvError_FileNotFound is
    // reported once, not again for its base. The check is fatal because the next lines index into
    // the list.
    ASSERT_EQ(extension.errors.size(), 7u);
    EXPECT_EQ(extension.errors[0], &byCode);
    EXPECT_EQ(extension.errors[4], &file);
    EXPECT_EQ(extension.errors[5], &index);
    // The cast error is reported before its class names are stored.
    ASSERT_EQ(extension.namesAtCreation.size(), 1u);
    EXPECT_TRUE(extension.namesAtCreation[0].isEmpty());

    KvError copy(byCode);
    copy = byText;
    EXPECT_EQ(extension.errors.size(), 7u);  // copies are not reported
  }
  SetFxRootExtension(nullptr);
  // With the extension removed, a new error leaves the list at seven entries.
  KvError after(eInvalidInput);
  EXPECT_EQ(extension.errors.size(), 7u);
}

}  // namespace
